# The desktop portal's file chooser over GLib's D-Bus, in a library of its own,
# build/lib/libzavikom_portal.so, opened only when a picture is picked. Without GIO the library
# is not built and the chooser falls back to zenity or kdialog.
pkg_check_modules(ZAVIKOM_PORTAL IMPORTED_TARGET gio-2.0)
if(ZAVIKOM_PORTAL_FOUND)
  add_library(zavikom_portal MODULE ${CMAKE_CURRENT_SOURCE_DIR}/platform/PortalChooser.cpp)
  target_link_libraries(zavikom_portal PRIVATE PkgConfig::ZAVIKOM_PORTAL)
  target_compile_options(zavikom_portal PRIVATE
    $<TARGET_PROPERTY:zavikom_engine,COMPILE_OPTIONS> $<TARGET_PROPERTY:zavikom_engine,INTERFACE_COMPILE_OPTIONS>)
  target_link_options(zavikom_portal PRIVATE $<TARGET_PROPERTY:zavikom_engine,INTERFACE_LINK_OPTIONS>)
  set_target_properties(zavikom_portal PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  add_dependencies(zavikom_engine zavikom_portal)
else()
  message(STATUS "GIO not found: the desktop portal's file chooser is not built")
endif()
