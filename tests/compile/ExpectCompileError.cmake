# Compiles SOURCE twice: as it stands it must compile; with -DREFUSED=1 it must fail and say
# MESSAGE. Run as: cmake -DCXX=... -DINCLUDE=... -DSOURCE=... -DMESSAGE=... -P this file
foreach(refused 0 1)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE} -DREFUSED=${refused} ${SOURCE}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(refused EQUAL 0 AND NOT result EQUAL 0)
    message(FATAL_ERROR "the safe form does not compile:\n${out}")
  endif()
  if(refused EQUAL 1)
    if(result EQUAL 0)
      message(FATAL_ERROR "the refused form compiled")
    endif()
    string(FIND "${out}" "${MESSAGE}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the refused form failed for another reason:\n${out}")
    endif()
  endif()
endforeach()
