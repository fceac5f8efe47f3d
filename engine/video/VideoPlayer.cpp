#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioStream.h"
#include "engine/audio/MediaLoader.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"
#include "engine/media/VideoDecoder.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/video/VideoClip.h"

namespace engine {
namespace {

std::filesystem::path& CaFile() {
    static std::filesystem::path file = "/etc/ssl/certs/ca-certificates.crt";
    return file;
}

bool IsWebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t scheme = head.rfind("https://", 0) == 0 ? 8 : head.rfind("http://", 0) == 0 ? 7 : 0;
    return scheme > 0 && url.size() > scheme && url[scheme] != '/';
}

// What a video opens as without the media library: failed from the start, so the player reports
// it as it reports a file it cannot open.
class UnavailableVideo final : public VideoDecoder {
public:
    void Close() override {}
    Status GetStatus() const override { return Status::Failed; }
    std::string Error() const override { return media::UNAVAILABLE; }
    double Length() const override { return 0; }
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    std::unique_ptr<VideoFrame> TakeDue(double) override { return nullptr; }
    bool HasQueued() const override { return false; }
    double QueuedEnd() const override { return -1; }
    bool Finished() const override { return false; }
    void Seek(double) override {}
};

// Starts opening `options.Address` on the decoder's own thread. Waits for the media library if
// it is still being opened; without it the decoder has failed from the start.
std::shared_ptr<VideoDecoder> StartDecoder(VideoDecoder::Options options) {
    if (const media::Library* library = media::Load()) return library->StartVideo(std::move(options));
    return std::make_shared<UnavailableVideo>();
}

}  // namespace

void VideoPlayer::SetCertificateAuthorities(std::filesystem::path pemFile) { CaFile() = std::move(pemFile); }
const std::filesystem::path& VideoPlayer::CertificateAuthorities() { return CaFile(); }

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() { Close(); }

void VideoPlayer::SetUrl(std::string url) {
    Stop();
    _clip.reset();
    _source = std::move(url);
    _isUrl = true;
    _length = 0;
}

void VideoPlayer::SetFile(const std::filesystem::path& path) {
    Stop();
    _clip.reset();
    _source = path.string();
    _isUrl = false;
    _length = 0;
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    Stop();
    _source = clip ? clip->Path().string() : std::string();
    _isUrl = false;
    _length = 0;
    _clip = std::move(clip);
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    if (track == 0) _audioTrack = enabled;
}

double VideoPlayer::Length() const { return _length > 0 || !_clip ? _length : _clip->Length(); }

const std::shared_ptr<Texture>& VideoPlayer::OutputTexture() const { return TargetTexture ? TargetTexture : _ownTexture; }

void VideoPlayer::Prepare() {
    if (_decoder) return;
    if (_source.empty()) return Fail("no video source");
    if (_isUrl && !IsWebAddress(_source)) return Fail("only http and https addresses may be played");
    if (_audioTrack) _sound = AudioStream::Open();
    VideoDecoder::Options options;
    options.Address = _source;
    options.Network = _isUrl;
    options.CaFile = CaFile().string();
    if (TargetTexture) {
        options.Width = TargetTexture->Width();
        options.Height = TargetTexture->Height();
    }
    // A plain texture takes the pictures in the screen's byte order, so drawing one is a copy;
    // a render target keeps the order its drawing reads back in.
    _bgra = !dynamic_cast<RenderTexture*>(TargetTexture.get());
    options.Bgra = _bgra;
    options.Sound = _sound;
    _prepared = false;
    _ended = false;
    _shownEnd = _clock;
    _lastRealTime = Time::RealTime();
    _decoder = StartDecoder(std::move(options));
    // A time set before preparing is where playback starts.
    if (_clock > 0) _decoder->Seek(_clock);
}

void VideoPlayer::Play() {
    if (_ended) {
        _ended = false;
        Seek(0);
    }
    if (!_decoder) Prepare();
    if (!_decoder) return;
    _playing = true;
    _paused = false;
    _lastRealTime = Time::RealTime();
}

void VideoPlayer::Pause() {
    if (!_decoder) Prepare();
    if (!_decoder) return;
    _playing = true;
    _paused = true;
    if (_sound) _sound->SetClock(_clock, false);
}

void VideoPlayer::Stop() {
    Close();
    _playing = _paused = _ended = _showNext = false;
    _clock = 0;
    _shownEnd = 0;
}

void VideoPlayer::Seek(double seconds) {
    if (const double length = Length(); length > 0) seconds = std::min(seconds, length);
    seconds = std::max(0.0, seconds);
    _clock = seconds;
    _shownEnd = seconds;
    _ended = false;
    // A paused player shows the picture at the new time, as one expects from dragging a slider.
    _showNext = _playing;
    if (_decoder) _decoder->Seek(seconds);
    if (_sound) _sound->SetClock(_clock, false);
}

void VideoPlayer::Close() {
    if (_decoder) _decoder->Close();
    _decoder.reset();
    if (_sound) _sound->Close();
    _sound.reset();
    _prepared = false;
}

void VideoPlayer::Fail(const std::string& error) {
    Log::Error("Video: {}: {}", error, _source);
    Close();
    _playing = _paused = false;
    ErrorReceived.Invoke(*this, error);
}

void VideoPlayer::ShowDue(double clock) {
    auto frame = _decoder->TakeDue(clock);
    if (!frame) return;
    const int w = _decoder->Width(), h = _decoder->Height();
    if (!TargetTexture && (!_ownTexture || _ownTexture->Width() != w || _ownTexture->Height() != h)) {
        _ownTexture = std::make_shared<Texture>(w, h);
        _ownTexture->Name = "video";
    }
    const auto& texture = OutputTexture();
    // The picture's buffer becomes the texture's and the texture's old one goes back to the
    // decoder for a later picture: nothing is copied or allocated on this thread.
    texture->SwapPixels(frame->Rgba, w, h);
    texture->Order = _bgra ? Texture::PixelOrder::Bgra : Texture::PixelOrder::Rgba;
    texture->KnownOpaque = true;
    texture->Streaming = true;
    texture->Apply();
    _shownEnd = frame->Pts + frame->Duration;
    _showNext = false;
    ++_framesShown;
    _framesSkipped += frame->Skipped;
    _decoder->Recycle(std::move(frame));
}

void VideoPlayer::Update() {
    Step();
    // Opening, playing or showing the picture after a seek: the next frame brings a new one.
    if (_decoder && (IsPlaying() || _showNext)) Runtime::RequestFrame();
}

void VideoPlayer::Step() {
    const double now = Time::RealTime();
    const double elapsed = std::max(0.0, now - _lastRealTime);
    _lastRealTime = now;
    if (!_decoder) return;
    switch (_decoder->GetStatus()) {
        case VideoDecoder::Status::Opening: return;
        case VideoDecoder::Status::Failed: return Fail(_decoder->Error());
        case VideoDecoder::Status::Ready: break;
    }
    if (!_prepared) {
        if (!_decoder->HasQueued() && !_decoder->Finished()) return;
        _prepared = true;
        if (_decoder->Length() > 0) _length = _decoder->Length();
        _width = _decoder->Width();
        _height = _decoder->Height();
        Log::Info("Video: prepared {} ({:.2f} s, {}x{})", _source, _length, _width, _height);
        Prepared.Invoke(*this);
        if (!_decoder) return;  // stopped by a handler
    }

    const bool running = _playing && !_paused && !_ended;
    bool waiting = false;
    if (running) {
        // The clock never runs ahead of the pictures made so far: on a slow network it waits.
        const bool finished = _decoder->Finished();
        const double limit = std::max(_shownEnd, _decoder->QueuedEnd());
        const double next = _clock + elapsed;
        waiting = next > limit && !finished;
        if (waiting) ++_framesHeld;
        _clock = std::min(next, limit);
        ShowDue(_clock);
        if (finished && !_decoder->HasQueued() && _clock >= _shownEnd - 1e-6) {
            if (_sound) _sound->SetClock(_clock, false);
            EndReached.Invoke(*this);
            if (!_decoder) return;
            if (Loop) {
                Seek(0);
                _showNext = false;
            } else {
                _ended = true;
                _playing = false;
            }
            return;
        }
    } else if (_showNext) {
        ShowDue(_clock);
    }
    if (_sound) {
        _sound->SetVolume(Volume);
        _sound->SetClock(_clock, running && !waiting);
    }
}

void VideoPlayer::OnDisable() {
    // Hidden with its screen: hold still until shown and played again.
    if (_playing && !_paused) Pause();
}

void VideoPlayer::OnDestroy() { Close(); }

}  // namespace engine
