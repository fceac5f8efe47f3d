#pragma once
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

// The scenes the app builds, registered under their names (SceneRegistry.cpp).
void BuildStartScene(engine::Scene& scene);
void BuildDownloadingScene(engine::Scene& scene);
void BuildMenuScene(engine::Scene& scene);
