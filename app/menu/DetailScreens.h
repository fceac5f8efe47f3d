#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/Records.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Sprite.h"
#include "engine/task/Behaviour.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/video/VideoPlayer.h"

// The three screens that show one record in detail. Each is opened by a press on its item card
// and then switches the menu to its state; each is reached through its static Instance.

// A mat: its name, description and picture; its sound plays on opening and on a press of the
// picture.
class MatScreenController : public engine::Behaviour {
public:
    static inline engine::Ref<MatScreenController> Instance;

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;
    engine::Ref<engine::RawImage> Icon;
    engine::Ref<engine::Button> MatButton;
    std::optional<Kerrow::Mat> Current;

    void UpdateInfo(const Kerrow::Mat* mat);
    void PlayAudio();

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::AudioClip> _currentClip;
};

// A lifehack: its cover, then its video streamed from the server, with play/pause and a
// position slider that can be dragged once the video's length is known, before Play too.
class LifehackScreenController : public engine::Behaviour {
public:
    static inline engine::Ref<LifehackScreenController> Instance;

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::RawImage> Video;
    engine::Ref<engine::VideoPlayer> Player;
    std::shared_ptr<engine::RenderTexture> RenderTexture;
    std::shared_ptr<engine::Texture> PrevievTexture;
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::GameObject> PlayPauseButton;
    std::shared_ptr<engine::Sprite> PlaySprite;
    std::shared_ptr<engine::Sprite> PauseSprite;
    engine::Ref<engine::Button> Back;
    engine::Ref<engine::Button> Home;
    std::optional<Kerrow::Lifehack> Current;
    engine::Ref<engine::GameObject> Download;
    engine::Ref<engine::Text> LoadingText;
    // The menu's music, silenced while the video plays.
    engine::Ref<engine::AudioSource> Music;

    void UpdateInfo(const Kerrow::Lifehack* lifehack);
    void StopVideo();
    void PlayPauseVideo();
    void PlayVideo();
    void PauseVideo();
    void StartDragging();
    void StopDragging();
    void ClearOutRenderTexture(const std::shared_ptr<engine::RenderTexture>& renderTexture);

protected:
    void Awake() override;
    void Update() override;

private:
    void DownloadPressed();
    // The image of PlayPauseButton that shows PlaySprite or PauseSprite.
    engine::Image& PlayPauseImage() const;

    bool _isPlaying = false;
};

// An exercise: its title, description, the tools it needs, a small picture and its photos one
// at a time with next and previous.
class ExerciseScreenController : public engine::Behaviour {
public:
    static inline engine::Ref<ExerciseScreenController> Instance;

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;
    engine::Ref<engine::Text> Tools;
    std::optional<Kerrow::Exercise> Current;
    engine::Ref<engine::RawImage> SmallPic;
    engine::Ref<engine::Button> MorePics;
    engine::Ref<engine::RawImage> BigPhotoHolder;
    engine::Ref<engine::Button> NextPhoto;
    engine::Ref<engine::Button> PrevPhoto;

    void UpdateInfo(const Kerrow::Exercise* exercise);
    void MakeSlider(const Kerrow::Exercise& exercise);
    void Next();
    void Prev();

protected:
    void Awake() override;

private:
    void ShowPhoto();

    std::optional<std::vector<Kerrow::Text>> _slider;
    std::int32_t _currentInd = 0;
};
