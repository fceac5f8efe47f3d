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

// A mat on an animal's panel: right or wrong for that animal, and, once picked, greyed out.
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

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> _image;
};
