#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/content/DataDownloader.h"
#include "engine/object/GameObject.h"
#include "menu/MenuFixture.h"

// The demo content of demo/ in one language, as a download run leaves it in the content
// service: the lists, their lookup tables, the background, and every picture in the media store.
struct DemoLists {
    std::vector<Kerrow::Game> Games;
    std::vector<Kerrow::Lifehack> Lifehacks;
    std::vector<Kerrow::Exercise> Exercises;
    std::vector<Kerrow::Mat> Mats;
    Kerrow::Text Background;
};
DemoLists LoadDemoLists(int language);
void FillContent(DataDownloader& dd, const DemoLists& demo);

// One screen or panel of the menu on show by itself, entered the way the menu enters it, filled
// with the record of its kind that has the longest words; Show returns what is on show (a
// panel over a screen is checked by itself).
struct MenuView {
    std::string Name;
    std::function<engine::GameObject&()> Show;
};
// Every screen and panel of the menu, in the order a child and a parent meet them. The menu is
// `f`'s, opened with `demo`'s content, which must outlive the views.
std::vector<MenuView> MenuViews(MenuFixture& f, const DemoLists& demo);
