/*
 * Checks the gallery scene the way an eye would check a screenshot, and then from outside through
 * the built program. The layout test loads the scene at several sizes and languages, collects what
 * can be seen, and looks for controls that leave the screen or overlap, texts that do not fit and
 * texts that left no pixels. The helpers above it do the measuring: they cut rectangles to the
 * masks around them and count pixels in the drawn frame. A second test taps the language button
 * in-process; the last one drives the binary with a script and reads its output and its picture.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "app/scenes/GalleryScene.h"
#include "app/scenes/SceneRegistry.h"
#include "engine/object/ObjectSystem.h"
#include "engine/object/SceneManager.h"

using engine::GameObject;
using engine::RectF;
using engine::RectTransform;

namespace {

struct Screen {
    int width, height;
    int language;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of Screen; a failed
// case then names its size and language instead of raw bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height << " in " << s.language; }

// What the eye checks on a screenshot: controls on the screen, not on each other, texts inside
// their boxes and drawn.
struct Control {
    GameObject* object;
    RectF visible;  // cut to the masks above it
};

// Starts at the parent, so an object does not count as being under itself.
bool Under(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object->Parent(); o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// Cuts the rectangle by each masked ancestor in turn, so nested masks add up. A mask on the object
// itself is not looked at. A row scrolled wholly out of its window comes out empty.
RectF Visible(GameObject& object) {
    RectF r = object.GetComponent<RectTransform>()->ScreenRect();
    for (GameObject* o = object.Parent(); o; o = o->Parent())
        if (o->GetComponent<engine::RectMask>()) r = r.Intersect(o->GetComponent<RectTransform>()->ScreenRect());
    return r;
}

// Controls, and labels and pictures that stand on their own (not inside a control).
void Collect(GameObject& object, std::vector<Control>& out) {
    // Leaves out the whole subtree, as children of an inactive object are not shown either.
    if (!object.ActiveSelf()) return;
    const bool control = object.GetComponent<engine::Selectable>() != nullptr;
    const bool standalone = object.GetComponent<engine::Text>() || object.GetComponent<engine::RawImage>();
    if (control || standalone) {
        const RectF visible = Visible(object);
        if (!visible.Empty()) out.push_back({&object, visible});
    }
    // Without this the parts of one control, such as a label lying on a picture, would be reported
    // as overlapping each other.
    if (control) return;  // a control's insides are its own business
    for (auto& child : object.Children()) Collect(*child, out);
}

std::string PathOf(const GameObject* o) {
    std::string path = o->Name();
    for (o = o->Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

// Pixels of `rect` in the frame that differ clearly from the colour at its corner: the ink of
// the text drawn there.
int InkPixels(SDL_Surface* frame, const RectF& rect) {
    auto at = [frame](int x, int y) {
        // Rows are found by pitch, since a surface may pad them beyond width * 4. Four bytes a
        // pixel are assumed, and only the first three are compared.
        const auto* p = static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const int x0 = std::max(0, int(rect.x)), y0 = std::max(0, int(rect.y));
    const int x1 = std::min(frame->w, int(rect.Right())), y1 = std::min(frame->h, int(rect.Bottom()));
    // Also guards the corner read below: past this check (x0, y0) lies inside the frame.
    if (x1 <= x0 || y1 <= y0) return 0;
    const auto paper = at(x0, y0);
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto c = at(x, y);
            // The differences of the three channels are added up: 40 in each makes 120 and does
            // not count, 41 in each makes 123 and does.
            if (std::abs(c[0] - paper[0]) + std::abs(c[1] - paper[1]) + std::abs(c[2] - paper[2]) > 120) ++ink;
        }
    return ink;
}

}  // namespace

class GalleryLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(GalleryLayout, EveryControlIsOnScreenApartAndItsTextFits) {
    const Screen screen = GetParam();
    engine::testing::Harness harness(1.0 / 60);
    engine::EventSystem::Reset();
    auto owned = std::make_unique<engine::Display>(true, screen.width, screen.height);
    // Ownership moves to the runtime on the next line; this plain pointer is kept to read the
    // frame and save the screenshot, and is not used after the driver is taken away at the end.
    engine::Display* display = owned.get();
    engine::Runtime::SetDriver(std::move(owned));
    // The gallery's words come from the app's localization tables.
    ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
    engine::Localization::SetCurrentLanguage(screen.language);
    RegisterAppScenes();
    engine::SceneManager::LoadImmediately(GALLERY_SCENE);
    harness.Step(3);

    GameObject* root = engine::ObjectSystem::FindByPath("Gallery");
    // Stops the test here, because the collecting below dereferences the root.
    ASSERT_NE(root, nullptr);
    std::vector<Control> controls;
    Collect(*root, controls);
    // An empty or half-built scene would pass the checks below with nothing to compare, so a
    // minimum is asked for first.
    ASSERT_GT(controls.size(), 20u);
    const RectF whole(0, 0, float(screen.width), float(screen.height));
    for (auto& c : controls) EXPECT_TRUE(whole.Contains(c.visible, 0.5f)) << PathOf(c.object) << " leaves the screen";
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            // A text or picture that stands on its own may hold further collected objects, and
            // these naturally lie on it; only unrelated pairs must keep apart.
            if (Under(controls[j].object, controls[i].object) || Under(controls[i].object, controls[j].object)) continue;
            const RectF overlap = controls[i].visible.Intersect(controls[j].visible);
            // Rounding at shared edges is let through up to one square pixel: 0.5 x 1.5 passes,
            // 0.1 x 20 does not.
            EXPECT_TRUE(overlap.Empty() || overlap.w * overlap.h < 1)
                << PathOf(controls[i].object) << " overlaps " << PathOf(controls[j].object);
        }

    // Every text fits its box, and every visible one left ink on the frame.
    std::vector<engine::Text*> texts;
    // Unlike Collect, this walk goes into controls as well, so the labels on buttons are checked
    // too.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf()) continue;
        if (auto* t = o->GetComponent<engine::Text>()) texts.push_back(t);
        for (auto& c : o->Children()) stack.push_back(c.get());
    }
    int checked = 0;
    for (auto* t : texts) {
        if (t->GetText().empty()) continue;
        EXPECT_TRUE(t->Fits()) << PathOf(&t->gameObject()) << " \"" << t->GetText() << "\" does not fit";
        const RectF visible = Visible(t->gameObject());
        // A text that a mask has cut to a sliver may rightly show hardly any ink, so only pieces
        // of at least 20 x 20 are counted; whether it fits its box was asked regardless.
        if (visible.w < 20 || visible.h < 20) continue;
        EXPECT_GT(InkPixels(display->Frame(), visible), 40) << PathOf(&t->gameObject()) << " drew nothing";
        ++checked;
    }
    // Keeps the skips above from emptying the check unnoticed.
    EXPECT_GT(checked, 15);

    // The screenshot is a real PNG of the frame's size.
    const auto file = std::filesystem::temp_directory_path() /
                      ("zavikom-gallery-" + std::to_string(::getpid()) + "-" + std::to_string(screen.width) + ".png");
    std::string error;
    ASSERT_TRUE(display->SaveScreenshot(file.string(), error)) << error;
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses matter: without them the line would declare a function. The file is
    // read whole, so it can be removed before the checks that may end the test.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::Texture::ReadImageSize(bytes.data(), bytes.size(), w, h, error)) << error;
    EXPECT_EQ(w, screen.width);
    EXPECT_EQ(h, screen.height);

    engine::Runtime::SetDriver(nullptr);
    // The language outlives this test, so it is set back for those that follow in the process.
    engine::Localization::SetCurrentLanguage(engine::SystemLanguage::English);
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryLayout,
                         ::testing::Values(Screen{1280, 720, engine::SystemLanguage::English},
                                           Screen{1280, 720, engine::SystemLanguage::Russian},
                                           Screen{1920, 1080, engine::SystemLanguage::Russian},
                                           Screen{2400, 1080, engine::SystemLanguage::English},
                                           Screen{1024, 768, engine::SystemLanguage::Russian}),
                         [](const auto& info) {
                             // GoogleTest needs the names to be unique. 1280x720 is listed in two
                             // languages, so the size alone would not do.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    (info.param.language == engine::SystemLanguage::Russian ? "_ru" : "_en");
                         });

class GalleryLanguage : public UiTest {
protected:
    GalleryLanguage() : UiTest(1280, 720) {}
};

TEST_F(GalleryLanguage, TheLanguageButtonSwitchesEveryLabelToCyrillic) {
    ASSERT_TRUE(engine::Localization::LoadTables(ZAVIKOM_SOURCE_DIR "/assets/l10n"));
    RegisterAppScenes();
    engine::SceneManager::LoadImmediately(GALLERY_SCENE);
    Frame(2);
    // The pointer is kept across the switch, so the new words must appear in the same component.
    auto* title = _harness.Find("Gallery/Header/Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->GetText(), "Zavikom: all the controls");
    // Measured before the tap; the ink is later counted within this same box.
    const RectF box = title->gameObject().GetComponent<RectTransform>()->ScreenRect();
    Tap(CenterOf(*_harness.Find("Gallery/Header/Language")));
    Frame(2);
    EXPECT_EQ(engine::Localization::CurrentLanguage(), engine::SystemLanguage::Russian);
    EXPECT_EQ(title->GetText(), "Завиком: все элементы");
    // Inside the fixture, Screen() is its method for the display, not the struct declared above.
    EXPECT_GT(InkPixels(Screen().Frame(), box), 500);  // Cyrillic glyphs were drawn
    EXPECT_EQ(_harness.Find("Gallery/Left/Buttons/Play/Label")->GetComponent<engine::Text>()->GetText(), "Играть");
}

TEST(GalleryEndToEnd, TheBinaryDrivesTheSliderAndSavesAScreenshot) {
    const auto dir = std::filesystem::temp_directory_path() / ("zavikom-e2e-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "script.txt";
    // Three print-text lines give the three lines expected below: the slider's value before and
    // after it is set, and the tap count. Play is clicked before the language, so the count of one
    // also shows that it survives the switch. The stream closes with the statement, before the
    // program starts.
    std::ofstream(script) << "wait-active Gallery/Left/Slider\n"
                             "print-text Gallery/Left/VolumeValue\n"
                             "set-slider Gallery/Left/Slider 80\n"
                             "click Gallery/Left/Buttons/Play\n"
                             "click Gallery/Header/Language\n"
                             "wait 0.2\n"
                             "print-text Gallery/Left/VolumeValue\n"
                             "print-text Gallery/Left/Taps\n"
                             "screenshot shot.png\n"
                             "quit\n";
    // Error output is dropped, so the pipe carries standard output alone. The process id in the
    // folder's name keeps runs side by side apart.
    const std::string command = std::string(ZAVIKOM_BINARY_DIR) + "/bin/zavikom --headless --size 1280x720 --scene ui-gallery" +
                                " --data-dir " + (dir / "data").string() + " --screenshot-dir " + dir.string() +
                                " --script " + script.string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    // A line longer than the buffer arrives in pieces, and appending joins them again.
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find('[') != 0) lines.push_back(line);  // log lines start with the time
    EXPECT_EQ(lines, (std::vector<std::string>{"50%", "80%", "Нажатий: 1"}));
    const auto shot = dir / "shot.png";
    ASSERT_TRUE(std::filesystem::exists(shot));
    std::ifstream file(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    // Decodes the whole picture, where the layout test reads only its size, so damaged pixel data
    // would be noticed as well.
    auto picture = engine::Texture::Decode(bytes.data(), bytes.size(), error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->Width(), 1280);
    EXPECT_EQ(picture->Height(), 720);
    std::filesystem::remove_all(dir);
}
