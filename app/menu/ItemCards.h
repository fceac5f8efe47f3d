#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/records/Records.h"
#include "engine/audio/AudioClip.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

// The cards of the menu's lists. Each is filled from one record and opens it on its detail
// screen when pressed. A card keeps its own copy of the record: the content service replaces
// its arrays on the next download run, and a card must never point into an array that is gone.

// Card titles keep at most this many text units, the last three being "..." when cut.
inline constexpr int CARD_TITLE_CHARS = 28;

// An exercise: its picture and its name.
class ExerciseItemController : public engine::Behaviour {
public:
    std::optional<Kerrow::Exercise> info;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RawImage> icon;

    void SetInfo(const Kerrow::Exercise* ex);
};

// A lifehack: its picture and its name.
class LifehackItemController : public engine::Behaviour {
public:
    std::optional<Kerrow::Lifehack> info;
    engine::Ref<engine::RawImage> icon;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> button;

    void SetInfo(const Kerrow::Lifehack* hack);
};

// A mat: its picture, and its sound kept for later (nothing on the card plays it). Its name is
// the card's own, which the card shows itself.
class MatItemController : public engine::Behaviour {
public:
    std::optional<Kerrow::Mat> info;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::RawImage> Icon;
    std::shared_ptr<engine::AudioClip> Clip;

    void SetInfo(const Kerrow::Mat* mat);
};

// A game still to come. Its card reads as one (its picture faded, its "Soon" ribbon) and answers
// a press at once, opening nothing: the card shakes its head and the ribbon hops, so a child
// who taps it sees that it heard and that this one is not ready yet.
class SoonCard : public engine::Behaviour {
public:
    // How long the answer lasts.
    static constexpr float ANSWER_SECONDS = 0.5f;

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> Ribbon;

    void Answer();

protected:
    void Awake() override;
};

// Shows the name its card was given (a game's Russian name, a mat's name) in the card's title,
// shortened like every card title. A game's name is the one the content server knows it by and
// the one its scene is found by, in Russian whatever the language; where the localization tables
// have a translation under KeyPrefix + name, that is shown instead.
class CardCaption : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Caption;
    std::string KeyPrefix;

protected:
    void Awake() override;
};
