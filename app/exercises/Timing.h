#pragma once
#include <future>
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/l10n/LocalizedValue.h"

// One step of the exercise video: where it starts in each language's clip, its picture and
// its title, whose {0} takes the step's length ("Squats {0}" → "Squats 0.30").
struct Timing {
    engine::LocalizedValue<float> timing;
    std::shared_ptr<engine::Sprite> preview_ru;
    std::shared_ptr<engine::Sprite> preview_eng;
    engine::LocalizedString localization;

    // Pictures still being decoded when the scene was built (on threads of their own, so the
    // menu opens without waiting for them); TakePictures puts them in place.
    std::shared_future<std::shared_ptr<engine::Sprite>> pending_ru;
    std::shared_future<std::shared_ptr<engine::Sprite>> pending_eng;

    void TakePictures() {
        if (pending_ru.valid()) preview_ru = pending_ru.get();
        if (pending_eng.valid()) preview_eng = pending_eng.get();
        pending_ru = {};
        pending_eng = {};
    }

    // The start in the current language's clip, in seconds.
    float time() const { return timing.Current(); }
    // The picture of the current language, or the other one while it has none.
    std::shared_ptr<engine::Sprite> preview() const {
        if (engine::Localization::CurrentLanguage() == engine::SystemLanguage::Russian) return preview_ru ? preview_ru : preview_eng;
        return preview_eng ? preview_eng : preview_ru;
    }
};
