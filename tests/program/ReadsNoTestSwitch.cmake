# The shipped program reads only what a user can set: no environment switch of the tests may
# be compiled into it. Run as: cmake -DPROGRAM=... -P this file
file(STRINGS ${PROGRAM} found REGEX "ZAVIKOM_(TEST|REPORT)")
if(found)
  message(FATAL_ERROR "the program carries a test switch: ${found}")
endif()
