#pragma once
#include <map>
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/l10n/Localization.h"
#include "engine/object/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Keeps the Image of its object showing the sprite of the current language (English where the
// language has none).
class LocalizedImage : public Behaviour {
public:
    std::map<int, std::shared_ptr<Sprite>> Sprites;

protected:
    void OnEnable() override { Apply(); }
    void Update() override {
        if (_shown != Localization::CurrentLanguage()) Apply();
    }

private:
    void Apply() {
        _shown = Localization::CurrentLanguage();
        auto* image = gameObject().GetComponent<Image>();
        if (!image) return;
        auto it = Sprites.find(_shown);
        if (it == Sprites.end()) it = Sprites.find(SystemLanguage::English);
        if (it != Sprites.end()) image->Sprite = it->second;
    }
    int _shown = -1;
};

}  // namespace engine
