/*
 * Builds the full menu scene for tests, first supplying a data service whose four lists are
 * present but empty when none exists.
 */
#include "support/TestMenu.h"

#include "app/content/DataDownloader.h"
#include "app/scenes/MenuScreens.h"

MenuContext BuildTestMenu() {
    if (!DataDownloader::Instance) {
        auto& content = engine::GameObject::Create("DataDownloader").AddComponent<DataDownloader>();
        content.GamesData.emplace();
        content.Lifehacks.emplace();
        content.Exercises.emplace();
        content.Mats.emplace();
    }
    return BuildMenu(MenuScreens());
}
