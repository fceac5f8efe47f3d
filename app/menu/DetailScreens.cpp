#include "app/menu/DetailScreens.h"

#include "app/games/AudioPlayer.h"

#include "app/content/DataDownloader.h"
#include "app/core/GameData.h"
#include "app/core/Utils.h"
#include "app/games/AudioPlayer.h"
#include "app/menu/StateMachine.h"
#include "app/storage/MediaStorage.h"
#include "engine/log/Log.h"
#include "engine/ui/ScrollRect.h"

using engine::Log;

namespace {

StateMachineController* Controller() {
    if (!StateMachineController::Instance) Log::Error("StateMachineController is null");
    return StateMachineController::Instance.Get();
}

DataDownloader* Downloader() {
    if (!DataDownloader::Instance) Log::Error("DataDownloader is null");
    return DataDownloader::Instance.Get();
}

// The entry of a lookup table of the content service for `key`, or null.
template <class Table, class Key>
const typename Table::mapped_type* Find(Table DataDownloader::*table, const Key& key) {
    auto* downloader = Downloader();
    if (!downloader) return nullptr;
    auto it = (downloader->*table).find(key);
    return it == (downloader->*table).end() ? nullptr : &it->second;
}

// The picture a lookup table gives for `key`. A record the table does not know gets the media
// store's blank picture, never the picture the screen showed for the record before it.
template <class Table, class Key>
std::shared_ptr<engine::Texture> PictureOf(Table DataDownloader::*table, const Key& key) {
    const Kerrow::Text* path = Find(table, key);
    return MediaStorage::GetImage(path ? *path : Kerrow::Text(std::string()));
}

void SetText(const engine::Ref<engine::Text>& text, const char* name, std::string value) {
    if (!text) {
        Log::Error("{} is null", name);
        return;
    }
    text->SetText(std::move(value));
}

// A long description is read in a scroll view: a new record starts at its top.
void ScrollToTop(const engine::Ref<engine::Text>& text) {
    if (!text) return;
    for (auto* o = text->gameObject().Parent(); o; o = o->Parent())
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
    if (MatButton) MatButton->OnClick.Add(*this, [this] { PlayAudio(); });
}

void MatScreenController::UpdateInfo(const Kerrow::Mat* mat) {
    if (!mat) {
        Log::Error("mat is null");
        return;
    }
    Current = *mat;
    SetText(Title, "Title", mat->name.value_or(""));
    SetText(Description, "Description", mat->description.value_or(""));
    ScrollToTop(Description);
    if (Icon) Icon->Texture = PictureOf(&DataDownloader::MatToIcon, mat->id);
    if (auto* c = Controller()) c->Switch2BigMat();

    const Kerrow::Text* audio = Find(&DataDownloader::MatToAudio, mat->id);
    if (!audio) {
        Log::Info("empty audio");
        // The last mat's sound is not this mat's: a press on the picture stays quiet.
        _currentClip = nullptr;
        return;
    }
    _currentClip = MediaStorage::GetAudio(*audio);
    AudioPlayer::PlayVoice(gameObject().WorldPosition(), _currentClip, 10, 1, false);
}

void MatScreenController::PlayAudio() {
    if (_currentClip) AudioPlayer::PlayVoice(gameObject(), _currentClip, 5, 1);
}

// LifehackScreenController

void LifehackScreenController::Awake() {
    if (!Instance) Instance = this;
    if (Download)
        if (auto* button = Download->GetComponent<engine::Button>()) button->OnClick.Add(*this, [this] { DownloadPressed(); });
    if (PlayPauseButton)
        if (auto* button = PlayPauseButton->GetComponent<engine::Button>())
            button->OnClick.Add(*this, [this] { PlayPauseVideo(); });
}

engine::Image* LifehackScreenController::PlayPauseImage() const {
    if (!PlayPauseButton) return nullptr;
    // The round button's own image is its coloured ground; the sprite goes on its icon.
    if (auto* icon = PlayPauseButton->Child("Icon"))
        if (auto* image = icon->GetComponent<engine::Image>()) return image;
    return PlayPauseButton->GetComponent<engine::Image>();
}

void LifehackScreenController::UpdateInfo(const Kerrow::Lifehack* lifehack) {
    if (!lifehack) {
        Log::Error("Lifehack is null");
        return;
    }
    if (Slider) Slider->Interactable = false;
    Current = *lifehack;
    SetText(Title, "Title", Utils::Truncate(lifehack->name.value_or(""), 34));

    const std::string id = lifehack->id.value_or("");
    const std::string url = lifehack->getUrl();
    Log::Info("Lifehack [{0}] source: {1}", id, url);

    ClearOutRenderTexture(RenderTexture);

    if (Video) {
        const Kerrow::Text* cover = Find(&DataDownloader::LhToCover, id);
        Video->Texture = cover ? MediaStorage::GetImage(*cover) : PrevievTexture;
    }

    if (Slider) {
        Slider->MinValue = 0;
        Slider->MaxValue = 0;
        Slider->SetValueWithoutNotify(0);
    }
    _isPlaying = false;
    if (auto* image = PlayPauseImage()) image->Sprite = PlaySprite;

    if (Player) {
        if (!url.empty()) {
            Player->SetUrl(url);
            Player->Prepare();
        } else {
            // Without a video of its own, play must not bring back the last lifehack's video.
            Player->SetUrl("");
        }
        Player->Seek(0);
    }
    if (auto* c = Controller()) c->Switch2BigLh();
}

void LifehackScreenController::ClearOutRenderTexture(const std::shared_ptr<engine::RenderTexture>& renderTexture) {
    // So that the last frame of the previous lifehack never shows.
    if (renderTexture) renderTexture->Clear({0, 0, 0, 0});
}

void LifehackScreenController::DownloadPressed() {
    if (Download) Download->SetActive(false);
    SetText(LoadingText, "LoadingText", "Загружаем видео: 0%");
}

void LifehackScreenController::PlayPauseVideo() {
    auto* image = PlayPauseImage();
    if (_isPlaying) {
        if (image) image->Sprite = PlaySprite;
        PauseVideo();
    } else {
        if (image) image->Sprite = PauseSprite;
        PlayVideo();
    }
    _isPlaying = !_isPlaying;
}

void LifehackScreenController::PlayVideo() {
    if (Video && Video->Texture != RenderTexture) {
        Video->Texture = RenderTexture;
        if (Slider) Slider->Interactable = true;
    }
    if (Music) Music->Pause();
    if (Player) Player->Play();
}

void LifehackScreenController::PauseVideo() {
    if (Player) Player->Pause();
    if (Music) {
        // The music goes on from where the video stopped it.
        if (Music->IsPaused())
            Music->UnPause();
        else if (!Music->IsPlaying())
            Music->Play();
    }
}

void LifehackScreenController::Update() {
    if (!_isPlaying || !Player || !Slider) return;
    const float length = static_cast<float>(Player->Length());
    if (Slider->MaxValue != length) Slider->MaxValue = length;
    const float time = static_cast<float>(Player->Time());
    if (Slider->Value() != time) Slider->SetValue(time);
}

void LifehackScreenController::StartDragging() {
    if (!Slider || !Slider->Interactable) return;
    if (!_isPlaying)
        if (auto* image = PlayPauseImage()) image->Sprite = PauseSprite;
    if (Player) Player->Pause();
    _isPlaying = false;
    Log::Info("Down");
}

void LifehackScreenController::StopDragging() {
    if (!Slider || !Slider->Interactable) return;
    if (Player) {
        Player->Seek(Slider->Value());
        Player->Play();
    }
    _isPlaying = true;
    Log::Info("Up");
}

void LifehackScreenController::StopVideo() {
    if (Player && Player->IsPlaying()) Player->Stop();
    // The video silenced the menu's music while it played; leaving it brings the music back.
    if (Music && Music->IsPaused()) Music->UnPause();
}

// ExerciseScreenController

void ExerciseScreenController::Awake() {
    if (!Instance) Instance = this;
    if (NextPhoto) NextPhoto->OnClick.Add(*this, [this] { Next(); });
    if (PrevPhoto) PrevPhoto->OnClick.Add(*this, [this] { Prev(); });
}

void ExerciseScreenController::UpdateInfo(const Kerrow::Exercise* exercise) {
    if (!exercise) {
        Log::Error("Exercise is null");
        return;
    }
    Current = *exercise;
    SetText(Title, "Title", Utils::Truncate(exercise->name.value_or(""), 42));
    SetText(Description, "Description", exercise->description.value_or(""));
    SetText(Tools, "Tools", exercise->need.value_or(""));
    ScrollToTop(Description);
    if (SmallPic) SmallPic->Texture = PictureOf(&DataDownloader::ExToIcon, exercise->id.value_or(""));
    MakeSlider(*exercise);
    if (auto* c = Controller()) c->Switch2BigEx();
}

void ExerciseScreenController::MakeSlider(const Kerrow::Exercise& exercise) {
    _currentInd = 0;
    const auto* photos = Find(&DataDownloader::ExToPhotos, exercise.id.value_or(""));
    if (photos && !photos->empty()) {
        if (MorePics) {
            MorePics->gameObject().SetActive(true);
            MorePics->Interactable = true;
        }
        _slider = *photos;
        ShowPhoto();
    } else {
        _slider.reset();
        if (MorePics) {
            MorePics->Interactable = false;
            MorePics->gameObject().SetActive(false);
        }
    }
}

void ExerciseScreenController::ShowPhoto() {
    if (BigPhotoHolder && _slider) BigPhotoHolder->Texture = MediaStorage::GetImage((*_slider)[_currentInd]);
}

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
