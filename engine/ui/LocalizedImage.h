#pragma once
#include <map>
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/l10n/LanguageFollower.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Keeps the Image of its object showing the sprite of the current language (English where the
// language has none).
class LocalizedImage : public LanguageFollower {
public:
    std::map<int, std::shared_ptr<Sprite>> Sprites;

protected:
    void ApplyLanguage(int language) override {
        auto* image = gameObject().GetComponent<Image>();
        if (!image) return;
        auto it = Sprites.find(language);
        if (it == Sprites.end()) it = Sprites.find(SystemLanguage::English);
        if (it != Sprites.end()) image->Sprite = it->second;
    }
};

}  // namespace engine
