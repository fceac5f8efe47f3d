#pragma once
#include "engine/l10n/Localization.h"
#include "engine/task/Behaviour.h"

namespace engine {

// A component that shows something in the current language and follows it when it changes.
class LanguageFollower : public Behaviour {
protected:
    virtual void ApplyLanguage(int language) = 0;

    void OnEnable() override { Follow(); }
    void Update() override {
        if (_shown != Localization::CurrentLanguage()) Follow();
    }

private:
    void Follow() {
        _shown = Localization::CurrentLanguage();
        ApplyLanguage(_shown);
    }
    int _shown = -1;
};

}  // namespace engine
