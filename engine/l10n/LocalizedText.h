#pragma once
#include <string>

#include "engine/l10n/Localization.h"
#include "engine/object/Behaviour.h"
#include "engine/ui/Controls.h"

namespace engine {

// Keeps the Text of its object showing the localized text of Key in the current language.
class LocalizedText : public Behaviour {
public:
    std::string Key;

protected:
    void OnEnable() override { Apply(); }
    void Update() override {
        if (_shown != Localization::CurrentLanguage()) Apply();
    }

private:
    void Apply() {
        _shown = Localization::CurrentLanguage();
        if (auto* text = gameObject().GetComponent<Text>()) text->SetText(Localization::Text(Key));
    }
    int _shown = -1;
};

}  // namespace engine
