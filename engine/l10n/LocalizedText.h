#pragma once
#include <string>

#include "engine/l10n/LanguageFollower.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Keeps the Text of its object showing the localized text of Key in the current language.
class LocalizedText : public LanguageFollower {
public:
    std::string Key;

protected:
    void ApplyLanguage(int) override {
        if (auto* text = gameObject().GetComponent<Text>()) text->SetText(Localization::Text(Key));
    }
};

}  // namespace engine
