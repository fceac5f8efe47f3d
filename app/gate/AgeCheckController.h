#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/task/Behaviour.h"
#include "engine/task/Task.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

// The parental gate in front of the grown-ups' part of the menu: a three-digit number spelled
// out in words, to be typed on a keypad of digit buttons. A child who cannot read yet cannot
// pass it; a parent passes it in a few seconds.
class AgeCheckController : public engine::Behaviour {
public:
    static inline engine::Ref<AgeCheckController> Instance;

    // An integer from `min` up to, but not including, `max`. Empty: the gate's own generator.
    // Tests put a fixed sequence here to know the number on show.
    static inline std::function<int(int min, int max)> RandomRange;
    // How long the card says that an answer was wrong.
    static constexpr double WRONG_SECONDS = 3;

    engine::Ref<engine::Button> ParentsModeButton;
    engine::Ref<engine::GameObject> AgeModal;
    engine::Ref<engine::Button> Close;
    engine::Ref<engine::Text> ShownCode;
    engine::Ref<engine::Text> InputField;
    // Each button types the text of its label, whatever that says at the time of the press.
    std::vector<engine::Ref<engine::Button>> ButtonDigits;
    // What the card asks, and in its place for a while after a wrong answer, the words that
    // say so: a grown-up who mistyped sees why the number changed.
    engine::Ref<engine::GameObject> Prompt;
    engine::Ref<engine::GameObject> WrongAnswer;

    // Opens the gate for one grown-ups' action elsewhere in the menu (a link, sharing, the
    // feedback form): a correct answer closes the gate and runs `onPassed`, if `owner` still
    // lives, instead of opening the parents' screen. A wrong answer leaves it waiting for the
    // right one; Close drops it, and so does a plain press of ParentsModeButton, which opens the
    // gate for the parents' screen.
    void Ask(const engine::Lifetime& owner, std::function<void()> onPassed);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ChangeDigitsLanguage(int lang);
    void OnLanguageGhanged(int lang);
    void Refresh();
    void ButtonPressed(const std::string& numb);
    void CheckAnswer();
    // Refresh, then the modal on show.
    void Open();
    void Hide();
    void Passed();
    // The words of a wrong answer instead of the prompt, for WRONG_SECONDS; and back.
    engine::Task<> SayWrong();
    void StopSayingWrong();

    // What a correct answer does instead of opening the parents' screen.
    struct PendingAction {
        std::weak_ptr<engine::LifeToken> Owner;
        std::function<void()> Action;
    };

    std::int32_t _code = 0;
    std::vector<std::string> Digits;
    std::int32_t _cnt = 0;
    std::unique_ptr<PendingAction> _pending;
    engine::TaskHandle<> _sayingWrong;
    engine::Connection _languageChanged;
};
