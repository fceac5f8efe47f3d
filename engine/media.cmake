# Drawing, sound and video: SDL2 with its image, font and mixer libraries, fontconfig.
pkg_check_modules(ZAVIKOM_MEDIA REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer fontconfig)
target_link_libraries(zavikom_engine PUBLIC PkgConfig::ZAVIKOM_MEDIA)

# FFmpeg is linked into libzavikom_media.so only, which the program opens on a thread of its own
# (engine/media/MediaLibrary.h), so the start never waits for FFmpeg's libraries. Every program
# that links the engine finds it in build/lib, beside its own folder.
pkg_check_modules(ZAVIKOM_FFMPEG REQUIRED IMPORTED_TARGET
  libavformat libavcodec libswscale libswresample libavutil)
add_library(zavikom_media MODULE ${MEDIA_LIBRARY_SOURCES})
target_link_libraries(zavikom_media PRIVATE PkgConfig::ZAVIKOM_FFMPEG Threads::Threads)
# Compiled and linked as the engine and the programs are, with the engine's own options and
# definitions and those it hands on: a sanitizer build instruments both sides alike.
target_compile_options(zavikom_media PRIVATE
  $<TARGET_PROPERTY:zavikom_engine,COMPILE_OPTIONS> $<TARGET_PROPERTY:zavikom_engine,INTERFACE_COMPILE_OPTIONS>)
target_compile_definitions(zavikom_media PRIVATE
  $<TARGET_PROPERTY:zavikom_engine,COMPILE_DEFINITIONS> $<TARGET_PROPERTY:zavikom_engine,INTERFACE_COMPILE_DEFINITIONS>)
target_include_directories(zavikom_media PRIVATE ${CMAKE_SOURCE_DIR})
target_link_options(zavikom_media PRIVATE $<TARGET_PROPERTY:zavikom_engine,INTERFACE_LINK_OPTIONS>)
set_target_properties(zavikom_media PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
  # Only the entry point is looked up; hiding the rest keeps the library quick to open.
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
add_dependencies(zavikom_engine zavikom_media)
