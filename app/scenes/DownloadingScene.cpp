#include "app/scenes/SceneParts.h"
#include "engine/ui/Controls.h"

// The start-up download screen.
void BuildDownloadingScene(engine::Scene&) {
    auto& root = engine::GameObject::Create("Downloading");
    auto& notice = engine::GameObject::Create("ErrorMessage", &root);
    notice.SetActive(false);
    notice.AddComponent<engine::Text>();
}
