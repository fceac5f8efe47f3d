/*
 * Loads the demo content from disk, fills the content service with it, and builds the list of menu
 * views that tests put on show one after another. LoadDemoLists parses the lists, FillContent
 * copies them into a DataDownloader together with the picture tables, and MenuViews returns
 * closures that bring the running menu to one screen or panel. The closures hold pointers to the
 * fixture and to the demo lists, so both must stay alive while the views are used. The content has
 * to be filled in before the menu shows it, and a view can be called only once the fixture's menu
 * is open.
 */
#include "menu/MenuViews.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/core/GameData.h"
#include "app/exercises/ExercisesState.h"
#include "app/menu/DetailScreens.h"
#include "app/menu/MenuStates.h"
#include "app/storage/MediaStorage.h"
#include "engine/gfx/Font.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/ScrollRect.h"

using engine::GameObject;

namespace {

// The path is joined from adjacent string literals, so the macro must expand to a literal.
const std::filesystem::path DEMO = ZAVIKOM_SOURCE_DIR "/demo";

// A file that cannot be opened reads as an empty string; the failure shows up later, when the text
// is parsed.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class T>
std::vector<T> List(const std::string& file) {
    // A list that does not parse marks the test as failed and comes back empty, so loading goes on
    // and the other files are still checked. A fatal assertion is not possible here, because the
    // function returns a value.
    auto list = Kerrow::ParseList<T>(ReadText(DEMO / "api" / file));
    EXPECT_TRUE(list) << file;
    return list ? *list : std::vector<T>{};
}

// A demo picture in the media store, as a download run would have put it there.
void Store(const Kerrow::Text& path) {
    // A record may come without a path, and then there is nothing to store.
    if (!path) return;
    std::string error;
    auto texture = engine::Texture::LoadFromFile(DEMO / "storage" / *path, 2048, error);
    // A fatal assertion leaves only this function: the caller goes on and still enters the path in
    // its lookup table.
    ASSERT_NE(texture, nullptr) << *path << ": " << error;
    MediaStorage::SaveTextureFromBinary(*path, {}, texture, "1");
}

template <class List>
bool One(const List& list) {
    // A missing list, an empty one and one with two entries all give false; only a single entry
    // can stand for the record as its icon.
    return list && list->size() == 1;
}

// The record whose words `size` counts the most of.
template <class T, class F>
const T& Wordiest(const std::vector<T>& list, F size) {
    // The list must not be empty, since the result of max_element is dereferenced. On a tie the
    // first record wins. The reference points into the list itself, so it is valid as long as the
    // list is.
    return *std::max_element(list.begin(), list.end(), [&](const T& a, const T& b) { return size(a) < size(b); });
}

}  // namespace

DemoLists LoadDemoLists(int language) {
    // Every language other than Russian reads the English folder.
    const std::string lang = language == engine::SystemLanguage::Russian ? "ru" : "en";
    DemoLists demo;
    // The games come from one file shared by both languages, while tips, exercises and mats have a
    // file for each.
    demo.Games = List<Kerrow::Game>("game.json");
    demo.Lifehacks = List<Kerrow::Lifehack>(lang + "/lifehack.json");
    demo.Exercises = List<Kerrow::Exercise>(lang + "/exercise.json");
    demo.Mats = List<Kerrow::Mat>(lang + "/carpet.json");
    const auto background = Kerrow::Background::FromJson(engine::Json::parse(ReadText(DEMO / "api" / "background-image.json")));
    // Without an image the background stays unset, and FillContent then leaves the service's
    // background alone.
    if (background.image) demo.Background = background.image->path;
    return demo;
}

void FillContent(DataDownloader& dd, const DemoLists& demo) {
    dd.GamesData = demo.Games;
    dd.Lifehacks = demo.Lifehacks;
    dd.Exercises = demo.Exercises;
    dd.Mats = demo.Mats;
    for (const auto& game : demo.Games)
        if (game.id && One(game.preview)) {
            // The picture goes into the store under the same path that the table gives for the id,
            // so a lookup by id leads to a stored picture.
            Store((*game.preview)[0].path);
            dd.GmToIcon[*game.id] = (*game.preview)[0].path;
        }
    for (const auto& hack : demo.Lifehacks) {
        if (!hack.id) continue;
        if (One(hack.cover)) {
            Store((*hack.cover)[0].path);
            dd.LhToIcon[*hack.id] = (*hack.cover)[0].path;
        }
        // A tip has two separate pictures: its cover becomes the icon, and the thumbnail of its
        // video becomes the cover. Either may be missing without affecting the other.
        if (One(hack.video) && (*hack.video)[0].thumbnail) {
            Store((*hack.video)[0].thumbnail);
            dd.LhToCover[*hack.id] = (*hack.video)[0].thumbnail;
        }
    }
    for (const auto& exercise : demo.Exercises) {
        if (!exercise.id) continue;
        if (One(exercise.cover)) {
            Store((*exercise.cover)[0].path);
            dd.ExToIcon[*exercise.id] = (*exercise.cover)[0].path;
        }
        // Unlike the covers, any number of photos is taken, in the order of the list. They are
        // appended, so filling the same service twice would double them, whereas the other tables
        // would merely be overwritten.
        if (exercise.images)
            for (const auto& image : *exercise.images) {
                Store(image.path);
                dd.ExToPhotos[*exercise.id].push_back(image.path);
            }
    }
    for (const auto& mat : demo.Mats)
        if (One(mat.images)) {
            Store((*mat.images)[0].path);
            dd.MatToIcon[mat.id] = (*mat.images)[0].path;
        }
    if (demo.Background) {
        Store(demo.Background);
        dd.BackgroundImage = *demo.Background;
    }
}

std::vector<MenuView> MenuViews(MenuFixture& f, const DemoLists& demo) {
    // Pointers, so that the views keep reaching the fixture after this returns.
    MenuFixture* fixture = &f;
    engine::testing::Harness* h = &f.h;
    auto find = [h](const std::string& path) -> GameObject& {
        GameObject* object = h->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    };
    // The panels that open over a screen, all closed before a view is put on show.
    auto closePanels = [h] {
        // The panels are switched off directly and not through their close buttons, so this works
        // from whatever state the previous view left. A panel that is not found is skipped.
        for (const char* path : {"Menu/GameCanvas/langPlate", "Menu/Settings", "Menu/AgeModal", "Menu/SharePanel", "Menu/AboutCanvas",
                                 "Menu/BigPhotoCanvas", "Menu/LoadingScreen", "Menu/ReviewCanvas/ChooseMode",
                                 "Menu/ReviewCanvas/ErrorCanvas", "Menu/ReviewCanvas/EmailCanvas", "Menu/ReviewCanvas/AboutCanvas"})
            if (GameObject* panel = h->Find(path)) panel->SetActive(false);
    };
    // The pointer argument carries only a type: callers pass a null State pointer, and the
    // template parameter is deduced from it.
    auto enter = [fixture, closePanels]<class State>(State*) {
        closePanels();
        auto& machine = fixture->menu->Machine;
        // Views that share a state follow one another without a new switch, so the games view and
        // the language plate both use one entry into MainState. With no current state the switch
        // is always made.
        if (!machine.Current || !machine.Current->template Is<State>()) machine.template SwitchState<State>();
        fixture->h.Step();
    };
    auto press = [h](const std::string& path) {
        EXPECT_TRUE(h->Press(path)) << path;
        h->Step();
    };
    // Switches a panel on without the button that normally leads to it, for panels whose way in
    // would need more steps or is not part of the check.
    auto open = [h](const std::string& path) -> GameObject& {
        GameObject* panel = h->Find(path);
        EXPECT_NE(panel, nullptr) << path;
        panel->SetActive(true);
        return *panel;
    };
    // The closures copy these pointers and not the lists, and the detail screens are handed
    // addresses of records inside them.
    const auto* mats = &demo.Mats;
    const auto* hacks = &demo.Lifehacks;
    const auto* exercises = &demo.Exercises;
    return {
        {"games", [=]() -> GameObject& { enter((MainState*)nullptr); return find("Menu/GameCanvas"); }},
        {"language plate", [=]() -> GameObject& { enter((MainState*)nullptr); return open("Menu/GameCanvas/langPlate"); }},
        {"sound", [=]() -> GameObject& {
             enter((MainState*)nullptr);
             press("Menu/GameCanvas/SettingsButton");
             return find("Menu/Settings");
         }},
        {"gate", [=]() -> GameObject& {
             enter((MainState*)nullptr);
             // The gate is opened by its button first and its text replaced afterwards, so that
             // opening it cannot overwrite the words set here.
             press("Menu/GameCanvas/ParentsModeButton");
             // The widest of the words three times: every number the gate can show is narrower.
             auto& shown = *find("Menu/AgeModal/Card/ShownCode").GetComponent<engine::Text>();
             const bool russian = GameData::Language() == engine::SystemLanguage::Russian;
             const std::vector<std::string> words =
                 russian ? std::vector<std::string>{"Ноль", "Один", "Два", "Три", "Четыре", "Пять", "Шесть", "Семь", "Восемь", "Девять"}
                         : std::vector<std::string>{"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
             // The width is measured in the font at the label's own size, because the longest word
             // in letters need not be the widest one drawn. If Three were the widest, the label
             // would read Three, Three, Three.
             const auto& widest = Wordiest(words, [&](const std::string& w) { return engine::Fonts::Width(w, shown.FontSize, true); });
             shown.SetText(widest + ", " + widest + ", " + widest);
             return find("Menu/AgeModal");
         }},
        {"loading", [=]() -> GameObject& { enter((MainState*)nullptr); return open("Menu/LoadingScreen"); }},
        {"language", [=]() -> GameObject& { enter((LanguageState*)nullptr); return find("Menu/LanguageCanvas"); }},
        {"mats", [=]() -> GameObject& { enter((MatsState*)nullptr); return find("Menu/MatsCanvas"); }},
        {"mats at the end", [=]() -> GameObject& {
             enter((MatsState*)nullptr);
             // Another frame for the list before it is scrolled; position 0 is its lower end.
             h->Step();
             find("Menu/MatsCanvas/Panel/MatList").GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
             return find("Menu/MatsCanvas");
         }},
        {"mat", [=]() -> GameObject& {
             closePanels();
             // Needs at least one mat, and a name on each one compared.
             MatScreenController::Instance->UpdateInfo(&Wordiest(*mats, [](const Kerrow::Mat& m) { return m.name->size(); }));
             return find("Menu/MatCanvas");
         }},
        {"lifehacks", [=]() -> GameObject& { enter((LifehacksState*)nullptr); return find("Menu/LifehacksCanvas"); }},
        {"lifehack", [=]() -> GameObject& {
             closePanels();
             LifehackScreenController::Instance->UpdateInfo(
                 &Wordiest(*hacks, [](const Kerrow::Lifehack& l) { return l.name->size(); }));
             return find("Menu/LifehackCanvas");
         }},
        {"parents", [=]() -> GameObject& { enter((ChooseModeState*)nullptr); return find("Menu/ChooseModeCanvas"); }},
        {"about", [=]() -> GameObject& {
             enter((ChooseModeState*)nullptr);
             press("Menu/ChooseModeCanvas/About");
             return find("Menu/AboutCanvas");
         }},
        {"share", [=]() -> GameObject& { enter((ChooseModeState*)nullptr); return open("Menu/SharePanel"); }},
        {"exercise", [=]() -> GameObject& {
             closePanels();
             // The three texts share one screen, so their lengths are added up: a name of 10, a
             // description of 200 and needs of 30 make 240 and win over 40, 150 and 20, which make
             // 210.
             ExerciseScreenController::Instance->UpdateInfo(&Wordiest(
                 *exercises, [](const Kerrow::Exercise& e) { return e.name->size() + e.description->size() + e.need->size(); }));
             return find("Menu/ExerciseCanvas");
         }},
        {"photos", [=]() -> GameObject& {
             closePanels();
             // Takes the first exercise, not the wordiest, since this view is about its pictures.
             // That exercise must offer the MorePics button, or the press below fails the test.
             ExerciseScreenController::Instance->UpdateInfo(&exercises->front());
             h->Step();
             press("Menu/ExerciseCanvas/Body/MorePics");
             return find("Menu/BigPhotoCanvas");
         }},
        {"player", [=]() -> GameObject& { enter((ExercisesState*)nullptr); return find("Menu/ExercisesCanvas"); }},
        {"review", [=]() -> GameObject& { enter((ReviewState*)nullptr); return find("Menu/ReviewCanvas"); }},
        {"review photo", [=]() -> GameObject& { enter((ReviewState*)nullptr); return open("Menu/ReviewCanvas/ChooseMode"); }},
        {"review error", [=]() -> GameObject& { enter((ReviewState*)nullptr); return open("Menu/ReviewCanvas/ErrorCanvas"); }},
        {"review e-mail", [=]() -> GameObject& { enter((ReviewState*)nullptr); return open("Menu/ReviewCanvas/EmailCanvas"); }},
        {"review about", [=]() -> GameObject& { enter((ReviewState*)nullptr); return open("Menu/ReviewCanvas/AboutCanvas"); }},
    };
}
