#pragma once
#include "app/menu/MenuChrome.h"

// The language choice of the menu: a card with the two languages over the backdrop.
struct LanguageScreenParts {
    engine::GameObject& Object;  // "LanguageCanvas"
    engine::Button& Home;
    engine::Button& EN;
    engine::Button& RU;
};
LanguageScreenParts BuildLanguageScreen(engine::GameObject& menu);

// The white backdrop behind every sub-screen, hidden until one is entered.
engine::GameObject& BuildWhite(engine::GameObject& menu);
