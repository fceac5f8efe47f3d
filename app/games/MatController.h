#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/gfx/Rect.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

// One language's sound of a mat.
struct SoundsLocal {
    int Language = 0;
    std::shared_ptr<engine::AudioClip> Sound;
};

// A mat's name said in each language.
class MatLocalController : public engine::Component {
public:
    // Set by the scene; each language at most once.
    std::vector<SoundsLocal> _sounds;

    // The clip for `lang`, else the English one, else none (with the error logged).
    std::shared_ptr<engine::AudioClip> GetClip(int lang) const;

protected:
    void Awake() override;

private:
    std::map<int, std::shared_ptr<engine::AudioClip>> _soundsD;
};

// The touch target of a mat: it answers as the finger lands, not as it lifts. A panel still
// sliding in moves from under a finger before it lifts, and a child's tap there must not be lost.
class TapButton : public engine::Button {
public:
    void PointerDown(engine::Vec2 screen) override;
    // Lifting the finger only lets the button go: the press was the tap.
    void PointerUp(engine::Vec2 screen, bool inside) override;
};

// A mat on an animal's panel: right or wrong for that animal, and, once picked, greyed out.
// Every touch shows on it at once: a mat taken bounces, a wrong one wiggles, and one touched while
// the mats wait for a flight or a sound stays lifted until its turn comes.
class MatController : public engine::Component {
public:
    engine::Ref<engine::Button> Button;
    std::string Name;
    bool IsRight = false;
    // The picture that flies to the animal when the mat is picked right.
    engine::Template ItemTemplate;
    // The tint of a mat that has been used.
    engine::Color Disabled{0.55f, 0.55f, 0.6f, 0.6f};

    // Its name in the current language.
    std::shared_ptr<engine::AudioClip> Sound() const;
    // It no longer reacts and looks used.
    void SetInactive();

    // A touch taken now: a quick bounce.
    void Bounce();
    // A touch that waits its turn: lifted until Settle.
    void Lift();
    bool IsLifted() const { return _lifted; }
    // Back down to its place.
    void Settle();
    // Not the one the animal wants: a shake from side to side with a pink blush.
    void Wiggle();

protected:
    void Awake() override;

private:
    void Calm();

    engine::Ref<engine::Image> _image;
    engine::Color _restColor;
    bool _lifted = false;
};
