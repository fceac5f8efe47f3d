/*
 * Ties each scene name to the function that builds it, so that SceneManager can open scenes by
 * name; the game scenes add themselves through GameScene::Register.
 */
#include "app/scenes/SceneRegistry.h"

#include "app/core/DataInit.h"
#include "app/games/GameSceneParts.h"
#include "app/scenes/GalleryScene.h"
#include "app/scenes/SceneParts.h"
#include "engine/object/SceneManager.h"

void RegisterAppScenes() {
    engine::SceneManager::Register(FIRST_SCENE, BuildStartScene);
    engine::SceneManager::Register(Scenes::Downloading, BuildDownloadingScene);
    engine::SceneManager::Register(Scenes::MainMenu, BuildMenuScene);
    engine::SceneManager::Register(GALLERY_SCENE, BuildGalleryScene);
    GameScene::Register();
}
