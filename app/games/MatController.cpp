/*
 * Gives a mat its voice and its answers to touch. Awake methods index the clips by language and
 * remember the tile's resting colour; Sound then looks up the clip for the current language.
 * Bounce, Lift, Settle and Wiggle each go through Calm first, so a new animation starts from a
 * tile with no older tween still writing to it. Calm leaves the scale alone, and each animation
 * starts from whatever scale it finds.
 */
#include "app/games/MatController.h"

#include "app/core/GameData.h"
#include "engine/l10n/Localization.h"
#include <cmath>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

using engine::Log;

// MatLocalController

void MatLocalController::Awake() {
    // emplace keeps the first entry, so a second sound for the same language would be ignored.
    for (const auto& entry : _sounds) _soundsD.emplace(entry.Language, entry.Sound);
}

std::shared_ptr<engine::AudioClip> MatLocalController::GetClip(int lang) const {
    if (auto it = _soundsD.find(lang); it != _soundsD.end()) return it->second;
    if (auto it = _soundsD.find(engine::SystemLanguage::English); it != _soundsD.end()) return it->second;
    Log::Error("Smth went wrong in mat localization");
    return nullptr;
}

// TapButton

void TapButton::PointerDown(engine::Vec2 screen) {
    Selectable::PointerDown(screen);
    if (IsInteractable()) Press();
}

void TapButton::PointerUp(engine::Vec2 screen, bool) { Selectable::PointerUp(screen, false); }

// MatController

namespace {

constexpr float LIFTED = 1.12f;
constexpr engine::Color BLUSH{1.0f, 0.72f, 0.76f, 1.0f};

}  // namespace

void MatController::Awake() {
    _image = gameObject().GetComponent<engine::Image>();
    // Read once, before any tint is applied; Calm and Wiggle both return to this colour.
    if (_image) _restColor = _image->Color;
}

std::shared_ptr<engine::AudioClip> MatController::Sound() const {
    auto* local = gameObject().GetComponent<MatLocalController>();
    if (!local) {
        Log::Error("MatLocalController is null");
        return nullptr;
    }
    return local->GetClip(GameData::Language());
}

void MatController::SetInactive() {
    Button->SetEnabled(false);
    _image->Color = Disabled;
}

void MatController::Calm() {
    // What a cut short wiggle left: the tile back in its place and colour.
    engine::GameObject& tile = gameObject();
    // The tween must stop before the resets below, or its next step would overwrite them.
    engine::Tweens::Kill(tile);
    tile.transform.LocalPosition = {};
    // A mat greyed out by SetInactive has its button disabled and so keeps the used tint.
    if (_image && Button && Button->Enabled()) _image->Color = _restColor;
    _lifted = false;
}

void MatController::Bounce() {
    engine::GameObject& tile = gameObject();
    Calm();
    const float from = tile.transform.LocalScale.x;
    engine::Tweens::Value(tile, 0, 1, 0.28f, [&tile, from](float t) {
        // The scale slides to 1 while a half sine adds a hump in the middle: from a lifted 1.12, t
        // = 0.5 gives 1.06 + 0.16 = 1.22, and t = 1 ends at 1.
        const float s = from + (1 - from) * t + 0.16f * std::sin(t * std::numbers::pi_v<float>);
        tile.transform.LocalScale = {s, s};
    }).SetEase(engine::Ease::Linear);
}

void MatController::Lift() {
    engine::GameObject& tile = gameObject();
    Calm();
    _lifted = true;
    engine::Tweens::ScaleLocal(tile, {LIFTED, LIFTED}, 0.12f);
}

void MatController::Settle() {
    engine::GameObject& tile = gameObject();
    Calm();
    engine::Tweens::ScaleLocal(tile, {1, 1}, 0.15f);
}

void MatController::Wiggle() {
    engine::GameObject& tile = gameObject();
    Calm();
    const float from = tile.transform.LocalScale.x;
    const engine::Color rest = _restColor;
    engine::Tweens::Value(tile, 0, 1, 0.45f, [this, &tile, from, rest](float t) {
        // Three swings that die away, the blush coming and going with them.
        const float fade = 1 - t;
        // The sine makes three full periods as fade shrinks: the first peak, at t = 1/12, is 16.5
        // units, and the last step lands back at zero.
        tile.transform.LocalPosition = {18 * fade * std::sin(t * 6 * std::numbers::pi_v<float>), 0};
        const float s = from + (1 - from) * t;
        tile.transform.LocalScale = {s, s};
        if (_image) {
            // k rises from 0 to 1 at half time and falls back, so the colour ends where it rested.
            const float k = std::sin(t * std::numbers::pi_v<float>);
            _image->Color = {rest.r + (BLUSH.r - rest.r) * k, rest.g + (BLUSH.g - rest.g) * k, rest.b + (BLUSH.b - rest.b) * k, rest.a};
        }
    }).SetEase(engine::Ease::Linear);
}
