# The camera capture: FFmpeg's device input (libavdevice) in a library of its own,
# build/lib/libzavikom_camera.so, opened only when a photo is taken. Without libavdevice the
# library is not built and the app's camera reports itself missing.
pkg_check_modules(ZAVIKOM_CAMERA IMPORTED_TARGET libavdevice libavformat libavcodec libswscale libavutil)
if(ZAVIKOM_CAMERA_FOUND)
  add_library(zavikom_camera MODULE ${CMAKE_CURRENT_SOURCE_DIR}/platform/CameraDevice.cpp)
  target_link_libraries(zavikom_camera PRIVATE PkgConfig::ZAVIKOM_CAMERA)
  target_compile_options(zavikom_camera PRIVATE
    $<TARGET_PROPERTY:zavikom_engine,COMPILE_OPTIONS> $<TARGET_PROPERTY:zavikom_engine,INTERFACE_COMPILE_OPTIONS>)
  target_link_options(zavikom_camera PRIVATE $<TARGET_PROPERTY:zavikom_engine,INTERFACE_LINK_OPTIONS>)
  set_target_properties(zavikom_camera PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  add_dependencies(zavikom_engine zavikom_camera)
else()
  message(STATUS "libavdevice not found: the camera capture is not built")
endif()
