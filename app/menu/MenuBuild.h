#pragma once
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class MainMenuBuilder;

// The menu's screens and cards as the menu scene builds them. Each Build... function makes its
// screen under the menu's canvas (hidden, except the games screen) and hands back what the
// scene wires to the states, the builder and the other screens.

// The cards the builder copies.
// A game: its picture and name on a big card; the card is pressed as a whole.
engine::Template GameCardTemplate();
// The games to come, "Soon1" to "Soon3": a picture and a "Soon" ribbon, not pressable.
std::vector<engine::Template> SoonCardTemplates();
// Wide cards, one a row: a picture on the left, the name on the right.
engine::Template ExerciseCardTemplate();
engine::Template LifehackCardTemplate();
// A mat: its picture and name.
engine::Template MatCardTemplate();

// "Background" (the content's picture, behind everything) and "GameCanvas", the games screen:
// the logo, the game cards, the mats and language buttons, the parents' gate, the sound
// settings, the grown-ups' links, the language plate and the notice of no connection.
struct GamesScreenParts {
    engine::Ref<engine::RawImage> Background;
    engine::Ref<engine::GameObject> GameCanvas;
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::GameObject> GamePanel;
    engine::Ref<engine::Button> Mats;
    // Opens the language screen: the scene binds it to Switch2Language.
    engine::Ref<engine::Button> Language;
    // The gate opens from it.
    engine::Ref<engine::Button> ParentsModeButton;
    // The sound settings panel opens from it.
    engine::Ref<engine::Button> SettingsButton;
    // For grown-ups: they open past the gate.
    engine::Ref<engine::Button> InstagramLink, VKLink, YoutubeLink, OKLink, Share, ReviewButton;
    engine::Ref<engine::GameObject> langPlate;
    engine::Ref<engine::Button> EN, RU;
    engine::Ref<engine::GameObject> NoInternet;
};
GamesScreenParts BuildGamesScreen(engine::GameObject& menu);

// "MatsCanvas", the mats catalogue: its cards in a grid under MatContent.
struct MatsScreenParts {
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::Button> Home;
    engine::Ref<engine::RectTransform> MatContent;
};
MatsScreenParts BuildMatsScreen(engine::GameObject& menu);

// "LifehacksCanvas", the list of tip videos.
struct LifehacksScreenParts {
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::Button> Home;
    engine::Ref<engine::Button> Back;
    engine::Ref<engine::RectTransform> LifehackContent;
    engine::Ref<engine::GameObject> LifehackPanel;
};
LifehacksScreenParts BuildLifehacksScreen(engine::GameObject& menu);

// "ChooseModeCanvas", the parents' screen, with the list of exercises, and "AboutCanvas", the
// maker's panel that its About button opens.
struct ParentsScreenParts {
    engine::Ref<engine::GameObject> ChooseModeCanvas;
    engine::Ref<engine::GameObject> AboutCanvas;
    engine::Ref<engine::Button> Home;
    // The exercise player.
    engine::Ref<engine::Button> Exercises;
    engine::Ref<engine::Button> Lifehacks;
    engine::Ref<engine::Button> Share;
    engine::Ref<engine::Button> ReviewButton;
    // Shows AboutCanvas; wired here.
    engine::Ref<engine::Button> About;
    engine::Ref<engine::Button> CloseAbout;
    engine::Ref<engine::Button> EmailLink, InstagramLink, VKLink, YoutubeLink, OKLink;
    engine::Ref<engine::RectTransform> ExContent;
    engine::Ref<engine::GameObject> ExPanel;
};
ParentsScreenParts BuildParentsScreen(engine::GameObject& menu);

// "LoadingScreen", over everything while a game's scene loads.
struct LoadingScreenParts {
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::Image> progressLoading;
};
LoadingScreenParts BuildLoadingScreen(engine::GameObject& menu);

// The pictures of assets/art that these screens and cards show: the scene that comes before the
// menu decodes them ahead (PrefetchArt), so that the menu's first frame does not wait for them.
const std::vector<std::string>& MenuArt();

// The builder on the menu's canvas, with every screen's references, the card templates and the
// two logos. Its ThroughGate is the scene's to set.
MainMenuBuilder& AddMainMenuBuilder(engine::GameObject& menu, const GamesScreenParts& games, const MatsScreenParts& mats,
                                    const LifehacksScreenParts& lifehacks, const ParentsScreenParts& parents,
                                    const LoadingScreenParts& loading);
