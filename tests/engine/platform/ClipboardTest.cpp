#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "../ui/UiTestSupport.h"
#include "engine/platform/Clipboard.h"

namespace {

using engine::Clipboard;

class ClipboardTest : public UiTest {
protected:
    ClipboardTest() : UiTest(1280, 720) {}

    static void PressCtrlV() {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_v;
        key.key.keysym.mod = KMOD_LCTRL;
        ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    }
};

// Headless, as in the tests and the automation runs: the process keeps the text itself and the
// desktop's clipboard is never touched.
TEST_F(ClipboardTest, CopiedTextIsPastedIntoAFocusedFieldHeadless) {
    engine::InputField* field = nullptr;
    _harness.Build("form", [&](engine::Scene&) {
        auto& canvas = MakeCanvas();
        field = &engine::Widgets::InputField("Message", canvas, "");
    });
    Frame();
    field->Focus();
    ASSERT_TRUE(field->IsFocused());

    EXPECT_FALSE(Clipboard::HasText());
    PressCtrlV();  // nothing copied yet: nothing pasted
    Frame();
    EXPECT_EQ(field->GetText(), "");

    ASSERT_TRUE(Clipboard::SetText("Ёжик и ёлка"));
    EXPECT_TRUE(Clipboard::HasText());
    EXPECT_EQ(Clipboard::GetText(), "Ёжик и ёлка");
    EXPECT_FALSE(SDL_HasClipboardText());
    PressCtrlV();
    Frame();
    EXPECT_EQ(field->GetText(), "Ёжик и ёлка");

    ASSERT_TRUE(Clipboard::SetText(""));
    EXPECT_FALSE(Clipboard::HasText());
}

// With a window the text goes to the desktop's clipboard, where other programs read it, and
// what they copy comes back. SDL's offscreen driver gives a window without a display server.
TEST(ClipboardWithAWindow, IsTheDesktopsClipboard) {
    engine::testing::Harness harness;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    auto window = std::make_unique<engine::Display>(false, 320, 240);
    if (!window->Ok()) GTEST_SKIP() << "no offscreen window: " << window->Error();
    engine::Runtime::SetDriver(std::move(window));

    ASSERT_TRUE(Clipboard::SetText("Коврик №3"));
    char* desktop = SDL_GetClipboardText();
    EXPECT_STREQ(desktop, "Коврик №3");
    SDL_free(desktop);

    ASSERT_EQ(SDL_SetClipboardText("from another program"), 0);
    EXPECT_TRUE(Clipboard::HasText());
    EXPECT_EQ(Clipboard::GetText(), "from another program");
    engine::Runtime::SetDriver(nullptr);
}

}  // namespace
