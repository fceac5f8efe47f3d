#pragma once
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

void BuildStartScene(engine::Scene& scene);
void BuildDownloadingScene(engine::Scene& scene);
void BuildMenuScene(engine::Scene& scene);
