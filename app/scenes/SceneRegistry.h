#pragma once

// Registers every scene of the app with the engine under its name.
void RegisterAppScenes();

// The scene the app opens at launch.
inline constexpr const char* FIRST_SCENE = "start";
