#pragma once
#include <string>

#include "app/content/DataDownloader.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"

// The app's own menu, every screen installed as its scene does, and the screens the benchmark
// and the screen pictures show.
struct DemoMenu {
    struct {
        engine::Ref<engine::GameObject> GameCanvas, GamePanel, langPlate, NoInternet;
    } Games;
    struct {
        engine::Ref<engine::GameObject> ChooseModeCanvas, AboutCanvas;
    } Parents;
    struct {
        engine::Ref<engine::GameObject> Canvas;
    } Mats, Lifehacks;
    struct {
        engine::Ref<engine::GameObject> LoadingScreen;
        engine::Ref<engine::Image> progressLoading;
    } Loading;
    engine::Ref<engine::GameObject> White;
};
// Registers the scene "menu", which fills `menu` as it builds.
void RegisterDemoMenu(DemoMenu& menu);

// A content service holding `perKind` records of each kind in the current language, each with
// a picture of its own in the media store (`pictureWidth` × `pictureHeight`), the way a download
// leaves them; the first call with the largest count makes the pictures.
void FillDemoContent(DataDownloader& content, int perKind, int pictureWidth = 400, int pictureHeight = 300);
