#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/window/Display.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/l10n/Localization.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"

// A test with the engine running headless on an offscreen target of the given size: frames
// lay out, draw and record what can be touched, exactly as in the app.
class UiTest : public ::testing::Test {
public:
    // What the tests subscribe ends with the test.
    engine::Lifetime scope;

protected:
    explicit UiTest(int width = 1920, int height = 1080) {
        engine::EventSystem::Reset();
        auto display = std::make_unique<engine::Display>(true, width, height);
        _display = display.get();
        engine::Runtime::SetDriver(std::move(display));
    }
    ~UiTest() override {
        engine::Runtime::SetDriver(nullptr);
        engine::EventSystem::Reset();
        engine::Localization::SetCurrentLanguage(engine::SystemLanguage::English);
    }

    void Frame(int n = 1) { _harness.Step(n); }
    engine::Display& Screen() { return *_display; }

    // A canvas filling the screen; at 1920 × 1080 one canvas unit is one pixel.
    engine::GameObject& MakeCanvas(const std::string& name = "Canvas") { return engine::Widgets::Canvas(name); }

    static engine::Vec2 CenterOf(engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    void Tap(engine::Vec2 at, int id = 1) {
        engine::EventSystem::PointerDown(id, at);
        engine::EventSystem::PointerUp(id, at);
    }

    engine::testing::Harness _harness{1.0 / 60};

private:
    engine::Display* _display = nullptr;
};
