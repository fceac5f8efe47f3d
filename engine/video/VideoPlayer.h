#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace engine {

class AudioStream;
class Texture;
class VideoClip;
class VideoDecoder;

// Plays a video file or an http(s) address into a texture, with its sound through the sound
// device. Opening, reading and decoding run on a thread of their own; each frame the player
// puts the picture that is due into the texture (scaled to the texture's size). The clock is
// the engine's real time, held still while the next picture has not arrived (a slow network),
// and the sound follows it; without a sound device the picture plays in real time all the same.
//
//     auto& player = screen.AddComponent<VideoPlayer>();
//     player.TargetTexture = renderTexture;
//     player.SetUrl(lifehack.getUrl());
//     player.Prepare();                 // or just Play(), which prepares first
//     player.Prepared.Add(*this, [this](VideoPlayer& p) { slider->MaxValue = p.Length(); });
//     player.EndReached.Add(*this, [this](VideoPlayer&) { ... });
//     co_await NextRaise(player.EndReached);   // or wait for the end in a task
class VideoPlayer : public Component {
public:
    // The texture the pictures go into. When null the player makes one of the video's size
    // on the first picture (see OutputTexture).
    std::shared_ptr<Texture> TargetTexture;
    // Starts again from the beginning at the end (EndReached is raised each time).
    bool Loop = false;
    // Volume of the sound track, 0 to 1, under the listener's volume.
    float Volume = 1;

    Event<VideoPlayer&> Prepared;
    Event<VideoPlayer&> EndReached;
    Event<VideoPlayer&, const std::string&> ErrorReceived;

    VideoPlayer();
    ~VideoPlayer() override;

    // An address from server data: only http:// and https:// are accepted (anything else
    // fails at Prepare), and the reads underneath may only use http, https, tcp and tls.
    void SetUrl(std::string url);
    // A video file on this device.
    void SetFile(const std::filesystem::path& path);
    // A clip of the app's own (see VideoClip): its file, with the length known before the
    // first picture. Null clears the source.
    void SetClip(std::shared_ptr<VideoClip> clip);
    const std::shared_ptr<VideoClip>& Clip() const { return _clip; }

    // The player plays one sound track, the video's first (track 0); a track turned off before
    // Prepare is not decoded at all. Other track numbers are ignored.
    static constexpr int CONTROLLED_AUDIO_TRACKS = 1;
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const { return track == 0 && _audioTrack; }
    // The certificate authorities https servers are checked against (a PEM bundle); the
    // system's bundle unless set. A server whose certificate does not verify is refused.
    static void SetCertificateAuthorities(std::filesystem::path pemFile);
    static const std::filesystem::path& CertificateAuthorities();

    // Opens the source in the background; IsPrepared turns true and Prepared is raised once the
    // first picture is decoded. Does nothing when already prepared or preparing.
    void Prepare();
    bool IsPrepared() const { return _prepared; }
    void Play();
    void Pause();
    // Closes the source; Time goes back to 0. Play prepares it again.
    void Stop();
    void Seek(double seconds);

    double Time() const { return _clock; }
    // Seconds; 0 until prepared, unless the source is a clip, whose length is known at once.
    double Length() const;
    // Picture size; 0 until prepared.
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Play was asked for and not paused, stopped or ended (true while the source is still
    // opening or the network is slow).
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    // The texture that shows the video: TargetTexture, or the player's own.
    const std::shared_ptr<Texture>& OutputTexture() const;

    // Pictures put into the texture since the source was set, and decoded pictures that were
    // never shown because a later one was already due (a main thread too slow for the video).
    std::uint64_t FramesShown() const { return _framesShown; }
    std::uint64_t FramesSkipped() const { return _framesSkipped; }
    // Frames of the app on which the clock held because the next picture was not decoded yet:
    // the one on show stayed up longer than its time.
    std::uint64_t FramesHeld() const { return _framesHeld; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Close();
    void Fail(const std::string& error);
    void ShowDue(double clock);
    void Step();

    std::string _source;
    std::shared_ptr<VideoClip> _clip;
    bool _isUrl = false;
    bool _audioTrack = true;
    bool _bgra = false;  // the decoder hands out pictures in the screen's byte order
    std::uint64_t _framesShown = 0, _framesSkipped = 0, _framesHeld = 0;
    std::shared_ptr<VideoDecoder> _decoder;
    std::shared_ptr<AudioStream> _sound;
    std::shared_ptr<Texture> _ownTexture;
    bool _prepared = false;
    bool _playing = false;
    bool _paused = false;
    bool _ended = false;
    bool _showNext = false;  // put the next picture up even while paused (after a seek)
    double _clock = 0;
    double _length = 0;
    double _shownEnd = 0;    // when the picture on show runs out
    double _lastRealTime = 0;
    int _width = 0, _height = 0;
};

}  // namespace engine
