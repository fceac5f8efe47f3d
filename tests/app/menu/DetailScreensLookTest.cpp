/*
 * Measures laid-out screens by their rectangles and texts instead of comparing pictures. The
 * fixture sizes an offscreen display, opens the menu in the wanted language, then parses the demo
 * lists and puts their pictures into the media store and the content's lookup tables. After that a
 * detail screen's test hands the wordiest record to the controller, while the sound test only
 * presses a button. Both end in one shared check that steps frames, walks the object tree under a
 * root and judges what is on show at that moment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DetailMenu.h"
#include "app/core/GameData.h"
#include "engine/ui/ScrollRect.h"

// The detail screens and the sound panel as a child and a parent see them, with the demo
// content in both languages, on a big and a phone-sized screen: every control on the screen
// and apart from the others, every text inside its box and big enough to read. With
// ZAVIKOM_SCREENSHOTS set to a folder, each screen is saved there as a PNG to look at.

namespace {

using engine::GameObject;
using engine::RectF;
using engine::RectTransform;

struct Look {
    int width, height;
    int language;
};

// GoogleTest finds this through the namespace of Look and uses it to describe the parameter in
// failure messages; the language appears as its number.
void PrintTo(const Look& look, std::ostream* os) { *os << look.width << "x" << look.height << " in " << look.language; }

const std::filesystem::path DEMO = ZAVIKOM_SOURCE_DIR "/demo";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A demo picture in the media store, as a download run would have put it there.
void StoreDemoPicture(const Kerrow::Text& path) {
    // A record may have no picture path; then nothing is stored and the test goes on.
    if (!path) return;
    std::string error;
    auto texture = engine::Texture::LoadFromFile(DEMO / "storage" / *path, 1024, error);
    // The assertion leaves only this helper: the caller carries on with the next picture, with the
    // test already marked as failed.
    ASSERT_NE(texture, nullptr) << error;
    MediaStorage::SaveTextureFromBinary(*path, {1}, texture, "1");
}

// Cuts the rectangle by each masked ancestor in turn, so a row scrolled out of its list comes out
// empty. A row 100 high with only its top 30 inside the mask counts as 30 high. A mask on the
// object itself is not applied.
RectF Visible(GameObject& object) {
    RectF r = object.GetComponent<RectTransform>()->ScreenRect();
    for (GameObject* o = object.Parent(); o; o = o->Parent())
        if (o->GetComponent<engine::RectMask>()) r = r.Intersect(o->GetComponent<RectTransform>()->ScreenRect());
    return r;
}

// Starts at the parent, so an object is not under itself.
bool Under(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object->Parent(); o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// The rectangle is a snapshot from the moment of collecting; it does not follow the object through
// later frames.
struct Control {
    GameObject* object;
    RectF visible;
};

// Controls, and texts and pictures that stand on their own (a control's insides are its own);
// and every text that says something.
void Collect(GameObject& object, std::vector<Control>& out, std::vector<engine::Text*>& texts, bool inControl = false) {
    if (!object.ActiveSelf()) return;
    // Taken before the control test, so a button's label is still checked for fit and size
    // although it gets no entry of its own among the controls.
    if (auto* text = object.GetComponent<engine::Text>(); text && !text->GetText().empty()) texts.push_back(text);
    const bool control = object.GetComponent<engine::Selectable>() != nullptr;
    const bool standalone = object.GetComponent<engine::Text>() || object.GetComponent<engine::RawImage>();
    if (!inControl && (control || standalone) && !Visible(object).Empty()) out.push_back({&object, Visible(object)});
    // The flag stays set for the whole subtree of a control. A button with a text child gives one
    // entry in `out`, so the label is not reported as overlapping its own button.
    for (auto& child : object.Children()) Collect(*child, out, texts, inControl || control);
}

class DetailScreensLook : public DetailMenu, public ::testing::WithParamInterface<Look> {
protected:
    // GetParam() is static and its value is set before the fixture is constructed, so it can
    // already choose the display size here.
    DetailScreensLook() : DetailMenu(GetParam().width, GetParam().height) {}

    void SetUp() override {
        GameData::SetLanguage(GetParam().language);
        OpenMenu();
        const std::string lang = GetParam().language == engine::SystemLanguage::Russian ? "ru" : "en";
        mats = *Kerrow::ParseList<Kerrow::Mat>(ReadText(DEMO / "api" / lang / "carpet.json"));
        lifehackList = *Kerrow::ParseList<Kerrow::Lifehack>(ReadText(DEMO / "api" / lang / "lifehack.json"));
        exerciseList = *Kerrow::ParseList<Kerrow::Exercise>(ReadText(DEMO / "api" / lang / "exercise.json"));
        for (const auto& m : mats) {
            StoreDemoPicture((*m.images)[0].path);
            // Keyed by id, with the path that was just stored. The first image is read
            // unconditionally, so each mat in the demo list needs at least one.
            Content().MatToIcon[m.id] = (*m.images)[0].path;
        }
        for (const auto& l : lifehackList) {
            StoreDemoPicture((*l.video)[0].thumbnail);
            Content().LhToCover[*l.id] = (*l.video)[0].thumbnail;
        }
        for (const auto& e : exerciseList) {
            StoreDemoPicture((*e.cover)[0].path);
            Content().ExToIcon[*e.id] = (*e.cover)[0].path;
            // Photos are appended in the order of the content, separately from the cover, which
            // serves as the icon.
            for (const auto& image : *e.images) {
                StoreDemoPicture(image.path);
                Content().ExToPhotos[*e.id].push_back(image.path);
            }
        }
    }

    // Checks what is on show under `root` and saves the frame as `name`.
    void Check(const std::string& name, GameObject& root, const std::vector<std::string>& skip = {}) {
        // Lets the changes made by the test reach layout before any rectangle or font size is
        // read.
        h.Step(2);
        std::vector<Control> controls;
        std::vector<engine::Text*> texts;
        Collect(root, controls, texts);
        // Names in `skip` are compared with the object's own name, not its path. Only the
        // placement checks leave these objects out; their texts are still judged.
        std::erase_if(controls, [&](const Control& c) { return std::find(skip.begin(), skip.end(), c.object->Name()) != skip.end(); });
        // An inactive root collects nothing, and without this the loops below would pass without
        // checking anything.
        ASSERT_FALSE(controls.empty());
        const RectF whole(0, 0, float(GetParam().width), float(GetParam().height));
        for (auto& c : controls) EXPECT_TRUE(whole.Contains(c.visible, 0.5f)) << name << ": " << c.object->Path() << " leaves the screen";
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                // A standalone picture does not hide its children from collecting, so a button
                // lying on it is listed too. Such a pair overlaps by design.
                if (Under(controls[j].object, controls[i].object) || Under(controls[i].object, controls[j].object)) continue;
                const RectF overlap = controls[i].visible.Intersect(controls[j].visible);
                // Less than one square unit is let through as rounding between neighbours: 0.01 by
                // 80 is 0.8 and passes, 0.5 by 80 is 40 and fails.
                EXPECT_TRUE(overlap.Empty() || overlap.w * overlap.h < 1)
                    << name << ": " << controls[i].object->Path() << " overlaps " << controls[j].object->Path();
            }
        for (auto* t : texts) {
            EXPECT_TRUE(t->Fits()) << name << ": " << t->gameObject().Path() << " \"" << t->GetText() << "\" does not fit";
            EXPECT_GE(t->ShownFontSize(), 32) << name << ": " << t->gameObject().Path() << " is too small to read";
        }
        if (const char* folder = std::getenv("ZAVIKOM_SCREENSHOTS")) {
            std::filesystem::create_directories(folder);
            // The name holds the width but not the height, as in "mat-1920-en.png". Each pair of
            // width and language must therefore stay unique among the looks, or one picture
            // overwrites another.
            const std::string file = std::string(folder) + "/" + name + "-" + std::to_string(GetParam().width) + "-" +
                                     (GetParam().language == engine::SystemLanguage::Russian ? "ru" : "en") + ".png";
            std::string error;
            EXPECT_TRUE(Screen().SaveScreenshot(file, error)) << error;
        }
    }

    // The one with the longest text of a list.
    template <class T, class F>
    static const T& Longest(const std::vector<T>& list, F text) {
        // The list must not be empty, as the result of max_element is dereferenced. Length is
        // counted in bytes, and the first of equals wins. The reference points into the list; the
        // tests copy it before changing a field.
        return *std::max_element(list.begin(), list.end(), [&](const T& a, const T& b) { return text(a).size() < text(b).size(); });
    }

    // Hides the base fixture's `mats`, which is a pointer to the mats canvas.
    std::vector<Kerrow::Mat> mats;
    std::vector<Kerrow::Lifehack> lifehackList;
    std::vector<Kerrow::Exercise> exerciseList;
};

TEST_P(DetailScreensLook, TheMatScreen) {
    auto longest = Longest(mats, [](const Kerrow::Mat& m) { return *m.name; });
    MatScreenController::Instance->UpdateInfo(&longest);
    Check("mat", mat->Object);
    // A description five times as long scrolls in its card.
    auto wordy = Longest(mats, [](const Kerrow::Mat& m) { return *m.description; });
    std::string longer = *wordy.description;
    // One copy to start with and four more make five, with a blank line between them.
    for (int i = 0; i < 4; ++i) longer += "\n\n" + *wordy.description;
    wordy.description = longer;
    MatScreenController::Instance->UpdateInfo(&wordy);
    Check("mat-long", mat->Object);
    // The scroll area is three levels above the description text. Moving the text within the
    // hierarchy means changing this chain.
    const auto* scroll = mat->Screen.Description->gameObject().Parent()->Parent()->Parent()->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // A range above zero means that the text is taller than its card.
    EXPECT_GT(scroll->ScrollRange().y, 0);
}

TEST_P(DetailScreensLook, TheLifehackScreen) {
    auto longest = Longest(lifehackList, [](const Kerrow::Lifehack& l) { return *l.name; });
    // Doubling pushes a name past the limit: 20 units become 20 + 1 + 20 = 41.
    longest.name = *longest.name + " " + *longest.name;  // shortened to 34 units
    LifehackScreenController::Instance->UpdateInfo(&longest);
    Check("lifehack", lifehack->Object);
    // Playing, halfway.
    lifehack->Screen.Player->SetFile(DEMO / "storage" / *(*longest.video)[0].path);
    lifehack->Screen.PlayPauseVideo();
    // Waits until the player's clock has moved on, so the check sees the screen during playback
    // and not at its start.
    ASSERT_TRUE(h.StepUntil([&] { return lifehack->Screen.Player->Time() >= 2; }, 20));
    Check("lifehack-playing", lifehack->Object);
}

TEST_P(DetailScreensLook, TheExerciseScreenAndItsPhotos) {
    // Both texts share the screen, so their lengths are added to find the fullest exercise.
    auto wordy = Longest(exerciseList, [](const Kerrow::Exercise& e) { return *e.description + *e.need; });
    ExerciseScreenController::Instance->UpdateInfo(&wordy);
    Check("exercise", exercise->Object);
    ASSERT_TRUE(h.Press("Menu/ExerciseCanvas/Body/MorePics"));
    // Rooted at the photo canvas, so the exercise screen behind it does not count as overlapping.
    Check("photos", exercise->BigPhotoCanvas);
}

TEST_P(DetailScreensLook, TheSoundSettings) {
    ASSERT_TRUE(h.Press("Menu/GameCanvas/SettingsButton"));
    Check("settings", sound->Object);
}

// The sizes cover 16:9 at two scales, 20:9 (2400x1080) and 4:3 (1024x768).
INSTANTIATE_TEST_SUITE_P(Screens, DetailScreensLook,
                         ::testing::Values(Look{1920, 1080, engine::SystemLanguage::English},
                                           Look{1920, 1080, engine::SystemLanguage::Russian},
                                           Look{960, 540, engine::SystemLanguage::English},
                                           Look{960, 540, engine::SystemLanguage::Russian},
                                           Look{2400, 1080, engine::SystemLanguage::Russian},
                                           Look{1024, 768, engine::SystemLanguage::English}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, which gives names like "1920x1080_ru".
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    (info.param.language == engine::SystemLanguage::Russian ? "_ru" : "_en");
                         });

}  // namespace
