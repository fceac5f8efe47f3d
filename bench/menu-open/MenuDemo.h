#pragma once
#include <string>

#include "app/content/DataDownloader.h"
#include "app/menu/MenuBuild.h"

// The menu as its scene puts it together, for the benchmark and the screen pictures: the
// builder's screens over the content picture, the white backdrop of the sub-screens, and the
// builder itself.
struct DemoMenu {
    GamesScreenParts Games;
    ParentsScreenParts Parents;
    MatsScreenParts Mats;
    LifehacksScreenParts Lifehacks;
    LoadingScreenParts Loading;
    engine::Ref<engine::GameObject> White;
};
// Registers the scene "menu", which fills `menu` as it builds.
void RegisterDemoMenu(DemoMenu& menu);

// A content service holding `perKind` records of each kind in the current language, each with
// a picture of its own in the media store (`pictureWidth` × `pictureHeight`), the way a download
// leaves them; the first call with the largest count makes the pictures.
void FillDemoContent(DataDownloader& content, int perKind, int pictureWidth = 400, int pictureHeight = 300);
