#include "app/storage/MediaStorage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <filesystem>

#include "engine/audio/MediaLoader.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/runtime/Workers.h"
#include "engine/task/Background.h"

using engine::Log;
namespace fs = std::filesystem;

namespace {

std::string Dump(const engine::OrderedJson& j) { return j.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace); }

std::string Extension(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot);
}

bool OneOf(const std::string& value, const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A picture or sound decoded on a worker, for LoadMedia to store in the map's order.
struct DecodedMedia {
    bool Missing = false;
    // Read whole, yet does not decode: damaged, and worth fetching again.
    bool Undecodable = false;
    // Not decoded: past the picture budget.
    bool Refused = false;
    std::shared_ptr<engine::Texture> Texture;
    std::shared_ptr<engine::AudioClip> Clip;
    std::string Error;
};

DecodedMedia DecodeSound(const std::vector<std::uint8_t>& bytes) {
    DecodedMedia out;
    out.Clip = engine::AudioClip::DecodeWithinBudget(bytes.data(), bytes.size(), out.Error, out.Refused);
    // Without the sound library nothing decodes; the file is not to blame.
    out.Undecodable = !out.Clip && !out.Refused && out.Error != engine::media::UNAVAILABLE;
    return out;
}

DecodedMedia ReadAndDecode(const fs::path& path, bool sound = false) {
    DecodedMedia out;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        out.Missing = true;
        return out;
    }
    std::vector<std::uint8_t> bytes;
    if (!engine::ReadFile(path, bytes, out.Error)) return out;
    if (sound) return DecodeSound(bytes);
    out.Texture = engine::Texture::DecodeWithinBudget(bytes.data(), bytes.size(), out.Error, out.Refused);
    out.Undecodable = !out.Texture && !out.Refused;
    return out;
}

// Media writes that failed, reported by the writer's thread; the main thread takes them out of
// the map. A write that failed for lack of space also stops the start's further writes and
// downloads.
struct FailedWrites {
    std::mutex Mutex;
    std::vector<std::string> Names;
    std::atomic<bool> NoSpace{false};
    // The line that says the disk is full, for a failed write or for a disk found without room.
    std::atomic<bool> Told{false};
};

FailedWrites& Failed() {
    static FailedWrites failed;
    return failed;
}

// The map file is written from the main thread (SaveFileMap) and from workers (SaveFileMapSoon);
// each write carries the number of the snapshot it holds, and an older one that comes late is
// dropped rather than written over a newer one.
struct MapWrites {
    std::mutex Mutex;
    std::uint64_t Taken = 0;
    std::uint64_t Written = 0;
};

MapWrites& Writes() {
    static MapWrites writes;
    return writes;
}

std::uint64_t NextSnapshot() {
    std::lock_guard lock(Writes().Mutex);
    return ++Writes().Taken;
}

bool WriteSnapshot(std::uint64_t number, const fs::path& file, const std::string& text, std::string& error) {
    auto& w = Writes();
    std::lock_guard lock(w.Mutex);
    if (number <= w.Written) return true;
    if (!engine::WriteFileAtomically(file, text, error)) return false;
    w.Written = number;
    return true;
}

}  // namespace

fs::path MediaStorage::_path() { return engine::Storage::PersistentDataPath(); }

std::shared_ptr<engine::Texture> MediaStorage::_defaultTexture() {
    static const std::shared_ptr<engine::Texture> blank = [] {
        auto t = std::make_shared<engine::Texture>(1, 1);
        t->SetPixel(0, 0, engine::Color{0.93f, 0.93f, 0.93f, 1.0f});
        t->Apply();
        t->Name = "blank";
        return t;
    }();
    return blank;
}

std::string MediaStorage::FileName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool MediaStorage::IsSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Longer than a folder entry can be: the file could never be written, yet its map entry
    // would stay and the file would be fetched again at every start.
    if (name.size() > MAX_NAME_BYTES) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == '/') return false;
    if (name == FILE_MAP || name == REFUSED_MAP || name == "en_model.json" || name == "ru_model.json") return false;
    // Files of our own crash-safe writes are never media.
    return !name.starts_with(engine::TEMP_FILE_PREFIX);
}

std::optional<std::string> MediaStorage::SafeFileName(const std::string& path) {
    std::string name = FileName(path);
    if (IsSafeName(name)) return name;
    Log::Error("MediaStorage: unsafe file name \"{0}\"", name);
    return std::nullopt;
}

void MediaStorage::LoadFileMap() {
    const fs::path file = _path() / FILE_MAP;
    // Writes still in flight (from a run cut short when the scene was reopened) use temporary
    // files too; they must end before the leftovers are cleared.
    FlushWrites();
    TakeFailedWrites();
    // A new start tries the disk again: space may have been freed since.
    Failed().NoSpace = false;
    Failed().Told = false;
    _noRoom = false;
    _modelBytes.reset();
    std::error_code ec;
    // A crash in the middle of a write can leave a temporary file behind; it is never content.
    for (auto it = fs::directory_iterator(_path(), ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().filename().string().starts_with(engine::TEMP_FILE_PREFIX)) fs::remove(it->path(), ec);
    // The refused list is a hint only: unreadable, it is simply empty.
    _refused = MediaMetaInfo();
    if (std::string text, error; fs::exists(_path() / REFUSED_MAP, ec) && engine::ReadTextFile(_path() / REFUSED_MAP, text, error)) {
        try {
            if (auto refused = MediaMetaInfo::FromJsonText(text)) _refused = std::move(*refused);
        } catch (const std::exception&) {
        }
    }
    if (!fs::exists(file, ec)) return;
    std::string text, error;
    if (!engine::ReadTextFile(file, text, error)) {
        Log::Error("MediaStorage: cannot read {0}: {1}", FILE_MAP, error);
        return;
    }
    try {
        auto info = MediaMetaInfo::FromJsonText(text);
        if (!info) {
            Log::Error("MediaStorage: {0} holds no map", FILE_MAP);
            return;
        }
        MediaMetaInfo safe;
        for (auto& [name, version] : info->FileMap.Entries()) {
            if (IsSafeName(name))
                safe.FileMap.Set(name, version);
            else
                Log::Error("MediaStorage: unsafe file name \"{0}\" in {1}", name, FILE_MAP);
        }
        _mediaMetaInfo = std::move(safe);
        _mapChanged = false;
    } catch (const std::exception& e) {
        Log::Error("MediaStorage: cannot read {0}: {1}", FILE_MAP, e.what());
    }
}

void MediaStorage::SaveFileMap() {
    // The map must never list a file that is not yet on disk.
    FlushWrites();
    TakeFailedWrites();
    std::string error;
    if (WriteSnapshot(NextSnapshot(), _path() / FILE_MAP, _mediaMetaInfo.ToJsonText(), error)) {
        _mapChanged = false;
        Log::Info("MediaStorage: FileMap saved");
    } else {
        Log::Error("MediaStorage: FileMap not saved: {0}", error);
    }
    std::error_code ec;
    if (!_refused.FileMap.Entries().empty() || fs::exists(_path() / REFUSED_MAP, ec))
        if (!engine::WriteFileAtomically(_path() / REFUSED_MAP, _refused.ToJsonText(), error))
            Log::Error("MediaStorage: {0} not saved: {1}", REFUSED_MAP, error);
}

void MediaStorage::SaveFileMapSoon() {
    if (!_mapChanged) return;
    _mapChanged = false;
    // Only the files already on disk are listed; those still being written wait for the next
    // save. So the map never lists a file that is not there, and does not wait for a long queue.
    MediaMetaInfo written;
    for (const auto& [name, version] : _mediaMetaInfo.FileMap.Entries()) {
        if (engine::BackgroundWriter::Pending(_path() / name)) {
            _mapChanged = true;
            continue;
        }
        written.FileMap.Set(name, version);
    }
    // A write reports its failure before it stops being pending, so one that was not pending
    // above and failed is among these.
    for (const std::string& name : TakeFailedWrites()) written.FileMap.Remove(name);
    const std::uint64_t number = NextSnapshot();
    const std::string refused = _refused.FileMap.Entries().empty() ? "" : _refused.ToJsonText();
    engine::Workers::Run([number, folder = _path(), map = written.ToJsonText(), refused] {
        std::string error;
        if (!WriteSnapshot(number, folder / FILE_MAP, map, error)) Log::Error("MediaStorage: FileMap not saved: {0}", error);
        if (!refused.empty() && !engine::WriteFileAtomically(folder / REFUSED_MAP, refused, error))
            Log::Error("MediaStorage: {0} not saved: {1}", REFUSED_MAP, error);
    });
}

bool MediaStorage::IsRefused(const std::string& filePath, const std::optional<std::string>& version) {
    const MediaMetaInfo::VersionText* refused = _refused.FileMap.Find(FileName(filePath));
    return refused && *refused == version;
}

void MediaStorage::Refuse(const std::string& filePath, const std::optional<std::string>& version) {
    const std::string name = FileName(filePath);
    if (!IsSafeName(name)) return;
    _refused.FileMap.Set(name, version);
    _mapChanged = true;
}

void MediaStorage::Forget(const std::string& name) {
    _mediaMetaInfo.FileMap.Remove(name);
    // The map on disk lets go of the file before the file goes: a crash in between leaves a
    // file nobody lists, never a listed file that is not there.
    FlushWrites();
    TakeFailedWrites();
    std::string error;
    _mapChanged = !WriteSnapshot(NextSnapshot(), _path() / FILE_MAP, _mediaMetaInfo.ToJsonText(), error);
    std::error_code ec;
    fs::remove(_path() / name, ec);
    Log::Error("MediaStorage: {0} does not decode; it is removed and fetched again at the next download", name);
}

void MediaStorage::LoadModel(const std::string& lang) {
    const fs::path file = _path() / ModelFile(lang);
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::string text, error;
    if (!engine::ReadTextFile(file, text, error)) {
        Log::Error("MediaStorage: cannot read {0}: {1}", ModelFile(lang), error);
        return;
    }
    ApplyModelText(lang, text);
}

void MediaStorage::ApplyModelText(const std::string& lang, const std::string& text) {
    try {
        auto model = Kerrow::ParseRecord<Kerrow::Model>(text);
        if (!model) throw engine::JsonError("no model");
        Model = std::move(*model);
    } catch (const std::exception& e) {
        Log::Error("MediaStorage: cannot read {0}: {1}", ModelFile(lang), e.what());
    }
}

engine::Task<> MediaStorage::LoadModelInBackground(std::string lang) {
    struct Read {
        bool Exists = false;
        std::string ReadError;
        std::optional<Kerrow::Model> Parsed;
        std::string ParseError;
    };
    const fs::path file = _path() / ModelFile(lang);
    auto job = engine::InBackground([file] {
        Read out;
        std::error_code ec;
        if (!fs::exists(file, ec)) return out;
        out.Exists = true;
        std::string text;
        if (!engine::ReadTextFile(file, text, out.ReadError)) return out;
        try {
            out.Parsed = Kerrow::ParseRecord<Kerrow::Model>(text);
            if (!out.Parsed) out.ParseError = "no model";
        } catch (const std::exception& e) {
            out.ParseError = e.what();
        }
        return out;
    });
    Read read = co_await job;
    if (!read.Exists) co_return;
    if (!read.ReadError.empty())
        Log::Error("MediaStorage: cannot read {0}: {1}", ModelFile(lang), read.ReadError);
    else if (!read.ParseError.empty())
        Log::Error("MediaStorage: cannot read {0}: {1}", ModelFile(lang), read.ParseError);
    else
        Model = std::move(*read.Parsed);
}

void MediaStorage::SaveModel(const std::string& lang) {
    std::string error;
    if (engine::WriteFileAtomically(_path() / ModelFile(lang), Dump(Model.ToJson()), error))
        Log::Info("MediaStorage: {0}_model saved", lang);
    else
        Log::Error("MediaStorage: {0}_model not saved: {1}", lang, error);
}

engine::Task<> MediaStorage::LoadMedia() {
    // Nothing adds entries while this runs (the download run starts after it), so a copy of
    // the entries is the map.
    const auto entries = _mediaMetaInfo.FileMap.Entries();
    // Everything is started at once (all of it stays in memory anyway): each picture is read
    // and decoded on a worker; each sound is read through the HTTP client from its file://
    // address in the storage folder and decoded on a worker as soon as its bytes are in. The
    // walk below stores them and logs their errors in the map's order.
    struct Slot {
        bool Sound = false;
        std::optional<engine::HttpRequest> Read;
        std::optional<engine::BackgroundJob<DecodedMedia>> Decode;
    };
    std::vector<Slot> slots(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].first;
        if (!IsSafeName(name)) continue;
        const std::string ext = Extension(name);
        const fs::path path = _path() / name;
        if (OneOf(ext, IMAGE_FORMATS)) {
            slots[i].Decode.emplace(engine::InBackground([path] { return ReadAndDecode(path); }));
        } else if (OneOf(ext, AUDIO_FORMATS)) {
            slots[i].Sound = true;
            std::error_code ec;
            if (fs::is_regular_file(path, ec)) slots[i].Read.emplace(engine::HttpRequest::GetStorageFile(path)).Send();
        }
    }
    auto decodeArrivedSounds = [&slots] {
        for (Slot& slot : slots) {
            if (!slot.Read || slot.Decode || !slot.Read->IsDone()) continue;
            auto bytes = std::make_shared<std::vector<std::uint8_t>>(slot.Read->TakeBytes());
            const std::string failure = slot.Read->Succeeded() ? "" : slot.Read->Error();
            slot.Decode.emplace(engine::InBackground([bytes, failure] {
                if (failure.empty()) return DecodeSound(*bytes);
                DecodedMedia out;
                out.Error = failure;
                return out;
            }));
        }
    };

    _loadProgress = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        _loadProgress = static_cast<float>(i) / static_cast<float>(entries.size());
        decodeArrivedSounds();
        const std::string& name = entries[i].first;
        if (!IsSafeName(name)) {
            Log::Error("MediaStorage: unsafe file name \"{0}\"", name);
            continue;
        }
        Slot& slot = slots[i];
        if (slot.Sound && !slot.Read) {
            Log::Error("MissingFile");
            continue;
        }
        if (!slot.Sound && !slot.Decode) {
            std::error_code ec;
            if (!fs::is_regular_file(_path() / name, ec))
                Log::Error("MissingFile");
            else
                Log::Error("MediaStorage: not supported extension {0}", Extension(name));
            continue;
        }
        if (!slot.Decode) {
            co_await *slot.Read;
            decodeArrivedSounds();
        }
        // Does not suspend when the worker has already finished.
        DecodedMedia decoded = co_await *slot.Decode;
        if (decoded.Missing) {
            Log::Error("MissingFile");
        } else if (decoded.Refused) {
            // Kept on disk and in the map, so it is not fetched again; the menu shows the blank
            // picture, or plays no sound.
            Log::Error("MediaStorage: {0} {1} refused: {2}", slot.Sound ? "sound" : "picture", name, decoded.Error);
        } else if (!slot.Sound) {
            StoreImage(name, decoded.Texture, decoded.Error);
            if (decoded.Undecodable) Forget(name);
        } else {
            if (decoded.Clip)
                decoded.Clip->Name = name;
            else
                Log::Error("MediaStorage: sound {0} was not loaded: {1}", name, decoded.Error);
            _audios[name] = decoded.Clip;
            if (decoded.Undecodable) Forget(name);
        }
    }
    _loadProgress = 1;
}

void MediaStorage::StoreImage(const std::string& name, std::shared_ptr<engine::Texture> texture, const std::string& error) {
    if (!texture) {
        Log::Error("MediaStorage: image was not loaded to engine::Texture ({0}: {1})", name, error);
        texture = std::make_shared<engine::Texture>(1, 1);
    }
    texture->Wrap = engine::WrapMode::Clamp;
    texture->Name = name;
    _images[name] = std::move(texture);
}

bool MediaStorage::FileExists(const std::string& filePath) {
    const std::string name = FileName(filePath);
    if (!IsSafeName(name)) return false;
    TakeFailedWrites();
    const fs::path full = _path() / name;
    if (!_mediaMetaInfo.FileMap.Contains(name)) return false;
    std::error_code ec;
    // A file handed to the writer a moment ago counts as on disk.
    return fs::is_regular_file(full, ec) || engine::BackgroundWriter::Pending(full);
}

MediaMetaInfo::VersionText MediaStorage::FileVersion(const std::string& filePath) {
    const MediaMetaInfo::VersionText* version = _mediaMetaInfo.FileMap.Find(FileName(filePath));
    return version ? *version : std::nullopt;
}

void MediaStorage::SaveTextureFromBinary(const std::string& filePath, std::vector<std::uint8_t> imageData,
                                         std::shared_ptr<engine::Texture> cached, const std::optional<std::string>& timestamp) {
    const auto name = SafeFileName(filePath);
    if (!name) return;
    if (cached) cached->Name = *name;
    _images[*name] = std::move(cached);
    SaveData(*name, std::move(imageData), timestamp);
}

void MediaStorage::SaveAudioFromBinary(const std::string& filePath, std::vector<std::uint8_t> audioData,
                                       std::shared_ptr<engine::AudioClip> cached, const std::optional<std::string>& timestamp) {
    const auto name = SafeFileName(filePath);
    if (!name) return;
    if (cached) cached->Name = *name;
    _audios[*name] = std::move(cached);
    SaveData(*name, std::move(audioData), timestamp);
}

void MediaStorage::SaveData(const std::string& key, std::vector<std::uint8_t> data, const std::optional<std::string>& timestamp) {
    const auto safe = SafeFileName(key);
    if (!safe) return;
    const std::string name = *safe;
    // The decoded picture or sound still serves this run from memory.
    if (Failed().NoSpace || !RoomFor(data.size())) return;
    _mediaMetaInfo.FileMap.Set(name, timestamp);
    _mapChanged = true;
    engine::BackgroundWriter::Write(_path() / name, std::move(data), [name](const std::string& error, int errorNumber) {
        auto& failed = Failed();
        if (errorNumber == ENOSPC || errorNumber == EDQUOT) {
            // Every later write would fail the same way: one line says so for all of them.
            failed.NoSpace = true;
            if (!failed.Told.exchange(true))
                Log::Error("MediaStorage: the disk is full ({0} not saved: {1}); no more files are downloaded until the next start",
                           name, error);
        } else {
            Log::Error("MediaStorage: {0} not saved: {1}", name, error);
        }
        std::lock_guard lock(failed.Mutex);
        failed.Names.push_back(name);
    });
}

std::vector<std::string> MediaStorage::TakeFailedWrites() {
    std::vector<std::string> names;
    {
        auto& failed = Failed();
        std::lock_guard lock(failed.Mutex);
        names.swap(failed.Names);
    }
    // Its file is not there (or is the older one, which the next download takes in again).
    for (const std::string& name : names) _mediaMetaInfo.FileMap.Remove(name);
    if (!names.empty()) _mapChanged = true;
    return names;
}

std::uintmax_t MediaStorage::Headroom() {
    // An entry of the map is a name of a few dozen bytes and a date.
    const std::uintmax_t map = 32 + 128 * _mediaMetaInfo.FileMap.Entries().size();
    if (!_modelBytes) {
        // The model saved last is as big as the next one, near enough; only a first start has
        // to write it out to know.
        std::error_code ec;
        std::uintmax_t saved = 0;
        for (const char* lang : {"en", "ru"}) {
            const std::uintmax_t size = fs::file_size(_path() / ModelFile(lang), ec);
            if (!ec) saved = std::max(saved, size);
        }
        _modelBytes = saved ? saved : Dump(Model.ToJson()).size();
    }
    // A replacement is written beside the old file before it takes its name.
    return 2 * (map + *_modelBytes) + (std::uintmax_t(64) << 10);
}

bool MediaStorage::RoomFor(std::uintmax_t bytes) {
    // The writes lag behind the downloads: what waits to be written counts as written.
    const std::uintmax_t waiting = bytes + engine::BackgroundWriter::PendingBytes();
    std::error_code ec;
    const fs::space_info space = fs::space(_path(), ec);
    if (ec) return true;
    // Room is kept for the map and the model, which are written at the end of the run: with
    // them the next start knows what it has, offline too. Far from full (the lists' caps keep
    // a model well under this), what they take is not worth reckoning.
    constexpr std::uintmax_t FAR = std::uintmax_t(1) << 30;
    if (space.available > waiting + FAR || space.available > waiting + Headroom()) return true;
    if (!_noRoom) {
        _noRoom = true;
        if (!Failed().Told.exchange(true))
            Log::Error("MediaStorage: the disk is full ({0} KiB free, {1} KiB waiting to be written); no more files are "
                       "downloaded until the next start",
                       space.available >> 10, waiting >> 10);
    }
    return false;
}

bool MediaStorage::DiskFull(std::uintmax_t alsoWaiting) {
    if (Failed().NoSpace || _noRoom) return true;
    return !RoomFor(alsoWaiting);
}

bool MediaStorage::UnlistedOnDisk(const std::string& filePath) {
    const std::string name = FileName(filePath);
    if (!IsSafeName(name) || _mediaMetaInfo.FileMap.Contains(name)) return false;
    const fs::path full = _path() / name;
    std::error_code ec;
    return fs::is_regular_file(full, ec) && !engine::BackgroundWriter::Pending(full);
}

engine::Task<MediaStorage::TakenIn> MediaStorage::TakeIn(std::string filePath, MediaMetaInfo::VersionText version, bool sound) {
    TakenIn out;
    const std::string name = FileName(filePath);
    if (!UnlistedOnDisk(name)) co_return out;
    const fs::path path = _path() / name;
    auto job = engine::InBackground([path, sound] { return ReadAndDecode(path, sound); });
    DecodedMedia decoded = co_await job;
    // Listed meanwhile: another record of the same name took it in, or it was fetched.
    if (_mediaMetaInfo.FileMap.Contains(name)) {
        out.State = TakenIn::Result::Taken;
        co_return out;
    }
    std::error_code ec;
    if (decoded.Refused) {
        Refuse(name, version);
        fs::remove(path, ec);
        out.State = TakenIn::Result::Refused;
        out.Error = name + " refused: " + decoded.Error;
        co_return out;
    }
    if (decoded.Undecodable) {
        // Not what the server sends under that name: it makes room for the download.
        fs::remove(path, ec);
        co_return out;
    }
    // Gone, or unreadable. A sound is still taken in when only the sound library is missing:
    // its bytes are whole all the same.
    const bool decodes = sound ? decoded.Clip || decoded.Error == engine::media::UNAVAILABLE : decoded.Texture != nullptr;
    if (decoded.Missing || !decodes) co_return out;
    if (sound) {
        if (decoded.Clip) decoded.Clip->Name = name;
        _audios[name] = std::move(decoded.Clip);
    } else {
        StoreImage(name, std::move(decoded.Texture), "");
    }
    _mediaMetaInfo.FileMap.Set(name, std::move(version));
    _mapChanged = true;
    Log::Info("MediaStorage: {0} was on disk whole and is taken in", name);
    out.State = TakenIn::Result::Taken;
    co_return out;
}

void MediaStorage::FlushWrites() { engine::BackgroundWriter::Flush(); }

std::shared_ptr<engine::Texture> MediaStorage::GetImage(const std::optional<std::string>& filePath) {
    if (!filePath) return nullptr;
    auto it = _images.find(FileName(*filePath));
    return it != _images.end() && it->second ? it->second : _defaultTexture();
}

std::shared_ptr<engine::AudioClip> MediaStorage::GetAudio(const std::optional<std::string>& filePath) {
    if (!filePath) return nullptr;
    auto it = _audios.find(FileName(*filePath));
    return it == _audios.end() ? nullptr : it->second;
}
