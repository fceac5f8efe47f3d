#include "app/gate/AgeCheckController.h"

#include <charconv>
#include <random>
#include <stdexcept>
#include <system_error>

#include "app/core/GameData.h"
#include "app/menu/StateMachine.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"

using engine::Log;

namespace {

int OwnRandomRange(int min, int max) {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(min, max - 1)(generator);
}

// The typed text as a decimal number. The whole text must be the number: "4x2" is not 4, which
// is what a lenient conversion would make of it.
std::int32_t ParseWhole(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range) throw std::out_of_range("\"" + text + "\" is too large a number");
    if (error != std::errc() || stop != end) throw std::invalid_argument("\"" + text + "\" is not a whole number");
    return value;
}

}  // namespace

void AgeCheckController::Awake() {
    if (!Instance) Instance = this;
    ChangeDigitsLanguage(GameData::Language());
    _languageChanged = GameData::OnLanguageChanged.Add(*this, [this](int lang) { OnLanguageGhanged(lang); });

    ParentsModeButton->OnClick.Add(*this, [this] {
        // The parents' own way in: whatever another button asked for before is forgotten.
        _pending.reset();
        Open();
    });
    Close->OnClick.Add(*this, [this] {
        _pending.reset();
        Hide();
    });

    _cnt = 0;
    for (const engine::Ref<engine::Button>& button : ButtonDigits)
        button->OnClick.Add(*this, [this, button] {
            // The label is read at the press, not now: it is what the parent sees on the key.
            engine::Ref<engine::Text> label = button->gameObject().GetComponentInChildren<engine::Text>(true);
            ButtonPressed(label->GetText());
        });
}

void AgeCheckController::OnDestroy() { _languageChanged.Disconnect(); }

void AgeCheckController::Ask(const engine::Lifetime& owner, std::function<void()> onPassed) {
    _pending = std::make_unique<PendingAction>(PendingAction{owner.Token(), std::move(onPassed)});
    Open();
}

void AgeCheckController::ChangeDigitsLanguage(int lang) {
    if (lang == engine::SystemLanguage::Russian)
        Digits = {"Ноль", "Один", "Два", "Три", "Четыре", "Пять", "Шесть", "Семь", "Восемь", "Девять"};
    else
        Digits = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
}

void AgeCheckController::OnLanguageGhanged(int lang) { ChangeDigitsLanguage(lang); }

void AgeCheckController::Refresh() {
    _code = RandomRange ? RandomRange(100, 999) : OwnRandomRange(100, 999);
    ShownCode->SetText(fmt::format("{0}, {1}, {2}", Digits.at(_code / 100 % 10), Digits.at(_code / 10 % 10),
                                   Digits.at(_code % 10)));
}

void AgeCheckController::ButtonPressed(const std::string& numb) {
    InputField->SetText(InputField->GetText() + numb);
    if (++_cnt < 3) return;
    CheckAnswer();
    InputField->SetText("");
    _cnt = 0;
    Refresh();
}

void AgeCheckController::CheckAnswer() {
    std::int32_t answer = 0;
    try {
        answer = ParseWhole(InputField->GetText());
    } catch (const std::exception& e) {
        Log::Error("exception in check age: {0}", e.what());
        return;
    }
    // A wrong answer says only that it was wrong (no hint that would help a child guess), and
    // what was asked for still waits for the right one; only Close gives it up.
    if (answer == _code) {
        Passed();
        return;
    }
    StopSayingWrong();
    _sayingWrong = StartTask(SayWrong());
}

engine::Task<> AgeCheckController::SayWrong() {
    Prompt->SetActive(false);
    WrongAnswer->SetActive(true);
    co_await engine::RealSeconds(WRONG_SECONDS);
    WrongAnswer->SetActive(false);
    Prompt->SetActive(true);
}

void AgeCheckController::StopSayingWrong() {
    _sayingWrong.Stop();
    WrongAnswer->SetActive(false);
    Prompt->SetActive(true);
}

void AgeCheckController::Passed() {
    Hide();
    if (auto pending = std::move(_pending)) {
        if (!pending->Owner.expired() && pending->Action) pending->Action();
        return;
    }
    StateMachineController::Instance->Switch2ChooseMode();
}

void AgeCheckController::Open() {
    // Each opening asks afresh.
    StopSayingWrong();
    Refresh();
    AgeModal->SetActive(true);
}

void AgeCheckController::Hide() {
    StopSayingWrong();
    AgeModal->SetActive(false);
}
