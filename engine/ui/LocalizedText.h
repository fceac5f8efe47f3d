#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/l10n/LanguageFollower.h"
#include "engine/l10n/LocalizedValue.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where a LocalizedText writes: the Text of its object, or the placeholder of its object's
// InputField (the words a field shows while it is empty).
enum class LocalizedSlot { Text, Placeholder };

// Keeps a text of its object showing the localized text of Key in the current language, with
// Args filled into its {0}, {1}, ... ("Taps: {0}"). Arguments go into the pattern as values,
// so a typed name with braces in it stays as typed.
class LocalizedText : public LanguageFollower {
public:
    std::string Key;
    // Words kept as data, one text per language, in place of a key of the tables.
    std::optional<LocalizedString> Pattern;
    std::vector<std::string> Args;
    LocalizedSlot Slot = LocalizedSlot::Text;

    // New arguments, shown at once.
    void SetArgs(std::vector<std::string> args) {
        Args = std::move(args);
        Show();
    }
    // The words in the current language.
    std::string Words() const {
        return Pattern ? Localization::FormatPattern(Pattern->Current(), Args) : Localization::Text(Key, Args);
    }
    // Writes the words now, without waiting for the component's first frame.
    void Show() {
        if (Slot == LocalizedSlot::Placeholder) {
            auto* field = gameObject().GetComponent<InputField>();
            if (!field) return;
            field->Placeholder = Words();
            // The field copies it over in its own update, which may already have run this frame.
            if (field->PlaceholderComponent) field->PlaceholderComponent->SetText(field->Placeholder);
        } else if (auto* text = gameObject().GetComponent<Text>()) {
            text->SetText(Words());
        }
    }

protected:
    void ApplyLanguage(int) override { Show(); }
};

}  // namespace engine
