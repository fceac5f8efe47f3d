#include "app/menu/DetailScreens.h"

#include "app/content/Content.h"
#include "app/core/Utils.h"
#include "app/games/AudioPlayer.h"
#include "app/menu/StateMachine.h"
#include "engine/log/Log.h"
#include "engine/ui/ScrollRect.h"

using engine::Log;

namespace {

StateMachineController& Controller() { return *StateMachineController::Instance; }

// A record without a picture of that kind gets the blank picture, never the picture the screen
// showed for the record before it.
std::shared_ptr<engine::Texture> OrBlank(std::shared_ptr<engine::Texture> picture) {
    return picture ? picture : Content::Blank();
}

// A long description is read in a scroll view: a new record starts at its top.
void ScrollToTop(const engine::Text& text) {
    for (auto* o = text.gameObject().Parent(); o; o = o->Parent())
        if (auto* scroll = o->GetComponent<engine::ScrollRect>()) {
            scroll->StopMovement();
            scroll->SetVerticalNormalizedPosition(1);
            return;
        }
}

}  // namespace

// MatScreenController

void MatScreenController::Awake() {
    if (!Instance) Instance = this;
    MatButton->OnClick.Add(*this, [this] { PlayAudio(); });
}

void MatScreenController::UpdateInfo(const Kerrow::Mat* mat) {
    if (!mat) {
        Log::Error("mat is null");
        return;
    }
    Current = *mat;
    Title->SetText(mat->name.value_or(""));
    Description->SetText(mat->description.value_or(""));
    ScrollToTop(*Description);
    Icon->Texture = OrBlank(Content::Picture(*mat));
    Controller().Switch2BigMat();

    // The last mat's sound is not this mat's: without one, a press on the picture stays quiet.
    _currentClip = Content::Sound(*mat);
    if (!_currentClip) {
        Log::Info("empty audio");
        return;
    }
    AudioPlayer::PlayVoice(gameObject().WorldPosition(), _currentClip, 10, 1, false);
}

void MatScreenController::PlayAudio() {
    if (_currentClip) AudioPlayer::PlayVoice(gameObject(), _currentClip, 5, 1);
}

// LifehackScreenController

void LifehackScreenController::Awake() {
    if (!Instance) Instance = this;
    Download->GetComponent<engine::Button>()->OnClick.Add(*this, [this] { DownloadPressed(); });
    PlayPauseButton->GetComponent<engine::Button>()->OnClick.Add(*this, [this] { PlayPauseVideo(); });
    // The slider can be used as soon as the video's length is known, before any Play: a parent
    // drags to the place to start from.
    Player->Prepared.Add(*this, [this](engine::VideoPlayer& player) {
        if (!(player.Length() > 0)) return;
        Slider->MaxValue = static_cast<float>(player.Length());
        Slider->Interactable = true;
    });
}

engine::Image& LifehackScreenController::PlayPauseImage() const {
    // The round button's disc is its coloured ground; the sprite goes on the disc's icon.
    return *PlayPauseButton->Find("Disc/Icon")->GetComponent<engine::Image>();
}

void LifehackScreenController::UpdateInfo(const Kerrow::Lifehack* lifehack) {
    if (!lifehack) {
        Log::Error("Lifehack is null");
        return;
    }
    Slider->Interactable = false;
    Current = *lifehack;
    Title->SetText(Utils::Truncate(lifehack->name.value_or(""), 34));

    const std::string id = lifehack->id.value_or("");
    const std::string url = lifehack->getUrl();
    Log::Info("Lifehack [{0}] source: {1}", id, url);

    ClearOutRenderTexture(RenderTexture);

    const auto cover = Content::Cover(*lifehack);
    Video->Texture = cover ? cover : PrevievTexture;

    Slider->MinValue = 0;
    Slider->MaxValue = 0;
    Slider->SetValueWithoutNotify(0);
    _isPlaying = false;
    PlayPauseImage().Sprite = PlaySprite;

    if (!url.empty()) {
        Player->SetUrl(url);
        Player->Prepare();
    } else {
        // Without a video of its own, play must not bring back the last lifehack's video.
        Player->SetUrl("");
    }
    Player->Seek(0);
    Controller().Switch2BigLh();
}

void LifehackScreenController::ClearOutRenderTexture(const std::shared_ptr<engine::RenderTexture>& renderTexture) {
    // So that the last frame of the previous lifehack never shows.
    if (renderTexture) renderTexture->Clear({0, 0, 0, 0});
}

void LifehackScreenController::DownloadPressed() {
    Download->SetActive(false);
    LoadingText->SetText("Загружаем видео: 0%");
}

void LifehackScreenController::PlayPauseVideo() {
    if (_isPlaying) {
        PlayPauseImage().Sprite = PlaySprite;
        PauseVideo();
    } else {
        PlayPauseImage().Sprite = PauseSprite;
        PlayVideo();
    }
    _isPlaying = !_isPlaying;
}

void LifehackScreenController::PlayVideo() {
    if (Video->Texture != RenderTexture) {
        Video->Texture = RenderTexture;
        Slider->Interactable = true;
    }
    Music->Pause();
    Player->Play();
}

void LifehackScreenController::PauseVideo() {
    Player->Pause();
    // The music goes on from where the video stopped it.
    if (Music->IsPaused())
        Music->UnPause();
    else if (!Music->IsPlaying())
        Music->Play();
}

void LifehackScreenController::Update() {
    if (!_isPlaying) return;
    const float length = static_cast<float>(Player->Length());
    if (Slider->MaxValue != length) Slider->MaxValue = length;
    const float time = static_cast<float>(Player->Time());
    if (Slider->Value() != time) Slider->SetValue(time);
}

void LifehackScreenController::StartDragging() {
    if (!Slider->Interactable) return;
    if (!_isPlaying) PlayPauseImage().Sprite = PauseSprite;
    Player->Pause();
    _isPlaying = false;
    Log::Info("Down");
}

void LifehackScreenController::StopDragging() {
    if (!Slider->Interactable) return;
    Player->Seek(Slider->Value());
    // Let go before the first Play, the video starts from there as Play would start it: it takes
    // the cover's place and the music falls silent.
    if (Video->Texture != RenderTexture)
        PlayVideo();
    else
        Player->Play();
    _isPlaying = true;
    Log::Info("Up");
}

void LifehackScreenController::StopVideo() {
    if (Player->IsPlaying()) Player->Stop();
    // The video silenced the menu's music while it played; leaving it brings the music back.
    if (Music->IsPaused()) Music->UnPause();
}

// ExerciseScreenController

void ExerciseScreenController::Awake() {
    if (!Instance) Instance = this;
    NextPhoto->OnClick.Add(*this, [this] { Next(); });
    PrevPhoto->OnClick.Add(*this, [this] { Prev(); });
}

void ExerciseScreenController::UpdateInfo(const Kerrow::Exercise* exercise) {
    if (!exercise) {
        Log::Error("Exercise is null");
        return;
    }
    Current = *exercise;
    Title->SetText(Utils::Truncate(exercise->name.value_or(""), 42));
    Description->SetText(exercise->description.value_or(""));
    Tools->SetText(exercise->need.value_or(""));
    ScrollToTop(*Description);
    SmallPic->Texture = OrBlank(Content::Picture(*exercise));
    MakeSlider(*exercise);
    Controller().Switch2BigEx();
}

void ExerciseScreenController::MakeSlider(const Kerrow::Exercise& exercise) {
    _currentInd = 0;
    _slider = Content::Photos(exercise);
    MorePics->gameObject().SetActive(_slider.has_value());
    MorePics->Interactable = _slider.has_value();
    if (_slider) ShowPhoto();
}

void ExerciseScreenController::ShowPhoto() { BigPhotoHolder->Texture = Content::Image((*_slider)[_currentInd]); }

void ExerciseScreenController::Next() {
    if (!_slider || _slider->size() <= 1) return;
    _currentInd = (_currentInd + 1) % static_cast<std::int32_t>(_slider->size());
    ShowPhoto();
    Log::Info("Next image!");
}

void ExerciseScreenController::Prev() {
    if (!_slider || _slider->size() <= 1) return;
    _currentInd = _currentInd == 0 ? static_cast<std::int32_t>(_slider->size()) - 1 : _currentInd - 1;
    ShowPhoto();
    Log::Info("Prev image!");
}
