#include "app/scenes/SceneParts.h"

// The menu scene.
void BuildMenuScene(engine::Scene&) { engine::GameObject::Create("Menu"); }
