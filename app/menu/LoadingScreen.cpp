/*
 * Builds the loading screen and gives the builder its object and the bar LoadSceneProgress fills.
 */
#include "app/menu/LoadingScreen.h"

#include "app/look/Shapes.h"
#include "app/menu/MainMenuBuilder.h"

void InstallLoadingScreen(MenuContext& menu) {
    auto loading = Look::LoadingScreen(menu.Canvas, engine::ui::Key("menu.loading"));
    menu.Builder.LoadingScreen = &loading.Object;
    menu.Builder.progressLoading = &loading.Fill;
}
