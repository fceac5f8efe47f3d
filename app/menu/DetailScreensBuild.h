#pragma once
#include "app/menu/DetailScreens.h"
#include "app/menu/SoundSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Build.h"

// The detail screens of the menu and its sound settings, built under the menu canvas. Each
// screen starts hidden (its state shows it); its controller is on the screen's root and is
// the screen's Instance from the moment it is built, so that a card can open it before it
// was ever shown.

// "MatCanvas": the mat's name, its picture (a press plays its sound again) and its description.
struct MatScreenParts {
    engine::GameObject& Object;
    engine::Button& Home;
    engine::Button& Back;
    MatScreenController& Screen;
};
MatScreenParts BuildMatScreen(engine::GameObject& menu);

// "LifehackCanvas": the tip video with its cover, play/pause and a position slider. The menu's
// music falls silent while the video plays: set Screen.Music to the music of the sound
// settings (SoundSettingsParts::Music).
struct LifehackScreenParts {
    engine::GameObject& Object;
    engine::Button& Home;
    engine::Button& Back;
    LifehackScreenController& Screen;
};
LifehackScreenParts BuildLifehackScreen(engine::GameObject& menu);

// "ExerciseCanvas": the exercise's title, picture, what it needs and its description, with a
// button for its photos; and "BigPhotoCanvas" over it, the photos one at a time, full size.
struct ExerciseScreenParts {
    engine::GameObject& Object;
    engine::Button& Home;
    engine::Button& Back;
    engine::Button& MorePics;
    engine::GameObject& BigPhotoCanvas;
    engine::Button& CloseMorePics;
    ExerciseScreenController& Screen;
};
ExerciseScreenParts BuildExerciseScreen(engine::GameObject& menu);

// The round button of the games screen that opens the sound settings ("SettingsButton").
engine::ui::ButtonParts BuildSettingsButton(engine::ui::Parent parent, engine::ui::Placement at);

// "Settings": the panel with the music and voice sliders and its Close button, opened by
// `settingsButton`; and "Sound", an object that stays active for the whole menu: it holds the
// settings controller with the voice that greets the child once per run, and its child "Music"
// plays the menu's music in a loop.
struct SoundSettingsParts {
    engine::GameObject& Object;  // "Settings"
    engine::Button& Close;
    MusicSettingsController& Controller;
    engine::AudioSource& Music;
};
SoundSettingsParts BuildSoundSettings(engine::GameObject& menu, engine::Button& settingsButton);
