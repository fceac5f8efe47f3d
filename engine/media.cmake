# Drawing, sound and video: SDL2 with its image, font and mixer libraries, fontconfig, FFmpeg.
pkg_check_modules(ZAVIKOM_MEDIA REQUIRED IMPORTED_TARGET
  sdl2 SDL2_image SDL2_ttf SDL2_mixer fontconfig
  libavformat libavcodec libswscale libswresample libavutil)
target_link_libraries(zavikom_engine PUBLIC PkgConfig::ZAVIKOM_MEDIA)
