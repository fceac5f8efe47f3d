#pragma once
#include <string>
#include <vector>

// Registers every scene of the app with the engine under its name.
void RegisterAppScenes();

// The scene the app opens at launch.
inline constexpr const char* FIRST_SCENE = "start";
// The pictures of the start and download screens, decoded ahead while the app starts.
inline const std::vector<std::string> START_ART = {"logo_en.png", "logo_ru.png", "download_background.png"};
