#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/Records.h"
#include "app/storage/MediaMetaInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/gfx/Texture.h"
#include "engine/task/Task.h"

// The media cache: media files from the content server with their versions and the last
// content model per language, kept in the private storage folder; and every cached picture and
// sound decoded in memory, handed out by file name.
class MediaStorage {
public:
    static constexpr const char* FILE_MAP = "fileMap.json";
    // The files refused for their size or for the picture budget, with the version they were
    // refused at, in the map's own format; they are not fetched again until their version changes.
    static constexpr const char* REFUSED_MAP = "refusedMedia.json";

    // The content model of the current language.
    static inline Kerrow::Model Model;

    static void LoadFileMap();
    static void SaveFileMap();
    // Saves the map, if it changed, after the media files handed to the writer so far and
    // without waiting for them: the map on disk never lists a file that is not there yet.
    static void SaveFileMapSoon();
    static void LoadModel(const std::string& lang);
    // LoadModel with the file read and parsed on a worker: a big model must not hold up the
    // frames. The same messages, on the main thread.
    static engine::Task<> LoadModelInBackground(std::string lang);
    // Whether the file of `filePath` was refused at `version`.
    static bool IsRefused(const std::string& filePath, const std::optional<std::string>& version);
    static void Refuse(const std::string& filePath, const std::optional<std::string>& version);
    static void SaveModel(const std::string& lang);
    // Decodes every file listed in the map into memory, in the map's order.
    static engine::Task<> LoadMedia();
    // How far the running LoadMedia has got through the map, 0 to 1.
    static float LoadMediaProgress() { return _loadProgress; }

    static bool FileExists(const std::string& filePath);

    // A write of this start failed for lack of space (a full disk or quota), or the disk has
    // no room left beyond the writes still waiting and `alsoWaiting` bytes that the caller has
    // yet to hand over; logged once. From then on the download run fetches nothing more, and
    // once a write has failed no media file is written or listed. The map on disk keeps
    // listing the files that are whole. LoadFileMap (the next start) tries again.
    static bool DiskFull(std::uintmax_t alsoWaiting = 0);
    // Whether a file lies under the name of `filePath` that the map does not list: left by a
    // start whose map could not be written (a full disk) or was cut off before it saved it.
    // Every write goes to a temporary file that takes the name only once all its bytes are on
    // disk, so such a file is whole; TakeIn checks that it still decodes.
    static bool UnlistedOnDisk(const std::string& filePath);
    struct TakenIn {
        enum class Result { Taken, NotThere, Refused } State = Result::NotThere;
        // Why it was refused, naming the file.
        std::string Error;
    };
    // Decodes the unlisted file of `filePath` on a worker, within the budget for its kind, as a
    // download would be decoded; when it decodes it is listed at `version` and kept in memory
    // instead of being fetched again. One that does not decode is removed (NotThere: fetch it);
    // one past its budget is removed and remembered as refused.
    static engine::Task<TakenIn> TakeIn(std::string filePath, MediaMetaInfo::VersionText version, bool sound);
    static MediaMetaInfo::VersionText FileVersion(const std::string& filePath);
    static void SaveTextureFromBinary(const std::string& filePath, std::vector<std::uint8_t> imageData,
                                      std::shared_ptr<engine::Texture> cached, const std::optional<std::string>& timestamp);
    static void SaveAudioFromBinary(const std::string& filePath, std::vector<std::uint8_t> audioData,
                                    std::shared_ptr<engine::AudioClip> cached, const std::optional<std::string>& timestamp);
    // The picture cached under the file name of `filePath`, else a shared blank 1 × 1 texture;
    // nothing for no path.
    static std::shared_ptr<engine::Texture> GetImage(const std::optional<std::string>& filePath);
    // The sound cached under the file name of `filePath`, else nothing.
    static std::shared_ptr<engine::AudioClip> GetAudio(const std::optional<std::string>& filePath);

    // The part of a path after its last "/".
    static std::string FileName(const std::string& path);
    // A name the store may write or read: not empty, "." or "..", no "/", "\", NUL or other
    // control character, none of the store's own files, and at most MAX_NAME_BYTES bytes.
    // Anything else could reach outside the folder, overwrite the map or a model, or never be
    // written at all.
    static bool IsSafeName(const std::string& name);
    // The longest file name the usual file systems keep in a folder, in bytes.
    static constexpr std::size_t MAX_NAME_BYTES = 255;
    // The file name of `path` when it is safe; otherwise the name is logged and nothing comes back.
    static std::optional<std::string> SafeFileName(const std::string& path);
    // Waits until every media file handed to the store has been written.
    static void FlushWrites();

private:
    static void SaveData(const std::string& key, std::vector<std::uint8_t> data, const std::optional<std::string>& timestamp);
    // Drops from the map the files whose writes have failed since the last call: the map lists
    // only what is on disk whole. Returns their names.
    static std::vector<std::string> TakeFailedWrites();
    static void StoreImage(const std::string& name, std::shared_ptr<engine::Texture> texture, const std::string& error);
    // A cached file that no longer decodes leaves the map and the folder, so that the next
    // download fetches it again.
    static void Forget(const std::string& name);
    static void ApplyModelText(const std::string& lang, const std::string& text);
    static std::filesystem::path _path();
    static std::string ModelFile(const std::string& lang) { return lang + "_model.json"; }

    static inline const std::vector<std::string> AUDIO_FORMATS{".wav", ".mp3", ".ogg"};
    static inline const std::vector<std::string> IMAGE_FORMATS{".png", ".jpg", ".jpeg"};
    static inline std::map<std::string, std::shared_ptr<engine::Texture>> _images;
    static inline std::map<std::string, std::shared_ptr<engine::AudioClip>> _audios;
    static inline MediaMetaInfo _mediaMetaInfo;
    static inline MediaMetaInfo _refused;
    static inline bool _mapChanged = false;
    // Set when the disk was found without room for more downloads in this start.
    static inline bool _noRoom = false;
    // The size of the model's text, reckoned once a start when the disk is nearly full.
    static inline std::optional<std::uintmax_t> _modelBytes;
    // The room to keep for the map and the model.
    static std::uintmax_t Headroom();
    // Whether the disk has room for `bytes` more beside the writes waiting and the headroom;
    // when it has not, the store stops taking downloads for this start, with its one line.
    static bool RoomFor(std::uintmax_t bytes);
    static inline float _loadProgress = 0;
    static std::shared_ptr<engine::Texture> _defaultTexture();
};
