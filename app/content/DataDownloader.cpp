/*
 * Downloads the content lists and their media in cooperating tasks, falling back to the cached
 * model kind by kind. DownloadAll resets the state and starts _downloadAll, which checks the
 * connection and then starts one task for each of the five kinds. A kind loads its list, parses it
 * on a worker, merges it with MediaStorage::Model, fetches the missing files through FetchMissing
 * and Store, and finally sets its done flag. The kinds share InternetConnection, _unreachable and
 * _fetchedBytes, so a lost server or a full disk noticed by one affects the others. Update ends
 * the run when the five flags are set or the deadline passes.
 */
#include "app/content/DataDownloader.h"

#include <set>

#include "app/core/AppSettings.h"
#include "app/core/GameData.h"
#include "app/core/ServerAddress.h"
#include "app/storage/MediaStorage.h"
#include "engine/audio/AudioClip.h"
#include "engine/gfx/Texture.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/object/GameObject.h"
#include "engine/task/Background.h"

using engine::Log;
using namespace Kerrow;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// For log lines: a missing id prints as nothing.
std::string Id(const Text& id) { return id.value_or(""); }
std::string Id(std::int32_t id) { return std::to_string(id); }

// Ids are unique on the server; one that is missing or repeated is reported and skipped rather
// than stopping the whole kind (which would keep the app on its start-up screen).
template <class Key, class Value>
void AddEntry(std::map<Key, Value>& table, const Key& key, Value value, const char* kind) {
    if (!table.emplace(key, std::move(value)).second) Log::Error("{0}: the id {1} comes twice; the first one is kept", kind, Id(key));
}

template <class Value>
void AddEntry(std::map<std::string, Value>& table, const Text& key, Value value, const char* kind) {
    if (!key) {
        Log::Error("{0}: a record without an id is skipped", kind);
        return;
    }
    // The dereferenced key is a plain std::string, which matches the overload above exactly, so
    // this does not call itself.
    AddEntry(table, *key, std::move(value), kind);
}

template <class T>
bool Single(const List<T>& list) {
    // Must hold before element [0] of a media list is read; a null list, an empty one and one with
    // several entries all fail.
    return list && list->size() == 1;
}

// A server path with a "." or ".." segment would be collapsed by the HTTP client into another
// path on the server (outside "/storage/"); it is refused before any request.
bool HasDotSegment(const std::string& path) {
    // Only whole segments count. For "a/../b" the first segment is "a" (start 0, end 1), the next
    // ".." (start 2, end 4), so the answer is true; "a/..b" passes. After the last segment, end is
    // the path's size and start becomes one more, which ends the loop.
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        if (segment == "." || segment == "..") return true;
        start = end + 1;
    }
    return false;
}

// Thrown by a decode that a budget refused, so that the file is remembered as refused.
struct RefusedMedia : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

using Decoded = std::pair<std::shared_ptr<engine::Texture>, std::shared_ptr<engine::AudioClip>>;

// One fetched file on its way from the request to the cache. Sound tells which half of the Decoded
// pair the job fills. The raw bytes are kept beside the job because the cache is given them
// together with the decoded result.
struct DataDownloader::Decoding {
    std::string Path;
    Text Version;
    bool Sound = false;
    // Shared with the worker: the task may be stopped while the worker still decodes.
    std::shared_ptr<std::vector<std::uint8_t>> Bytes;
    engine::BackgroundJob<Decoded> Job;
    Report OnError;
};

std::string DataDownloader::CurrentLanguage() { return GameData::Language() == engine::SystemLanguage::Russian ? "ru" : "en"; }

void DataDownloader::Awake() {
    // Only the first object to wake claims Instance and is kept across scene loads; a later one
    // leaves Instance alone.
    if (!Instance) {
        Instance = this;
        engine::GameObject::DontDestroyOnLoad(gameObject());
    }
    // Content::SceneOf looks these names up by exact match, so a key must equal the game's name
    // letter for letter.
    GameScenes = {{"Сундучок", "TestGame"}, {"Лесная тропинка", "Game2"}};
    server = ServerAddress::Get();
    BackgroundImage = "";
}

// Running tasks must be stopped first: the media tasks loop over these lists across their awaits,
// and a reset would destroy the list under them. GameScenes and BackgroundImage are left as they
// are.
void DataDownloader::Clear() {
    GamesData.reset();
    Exercises.reset();
    Lifehacks.reset();
    Mats.reset();
    isGamesDownloaded = isExsDownloaded = isLhacksDownloaded = isMatsDownloaded = isBackgroundDownloaded = false;
    ExToIcon.clear();
    LhToIcon.clear();
    GmToIcon.clear();
    LhToCover.clear();
    ExToPhotos.clear();
    MatToIcon.clear();
    MatToAudio.clear();
}

// Done does not mean fetched: a kind's flag is also set when its list is empty, its files failed
// or the time ran out.
bool DataDownloader::AllDownloaded() const { return DownloadedCount() == 5; }

int DataDownloader::DownloadedCount() const {
    return int(isExsDownloaded) + int(isGamesDownloaded) + int(isLhacksDownloaded) + int(isMatsDownloaded) + int(isBackgroundDownloaded);
}

void DataDownloader::DownloadAll(const std::string& lang) {
    // A run still going from an earlier visit would mix its results into this one.
    StopAllTasks();
    // Must come after the tasks are stopped and before the new one starts.
    Clear();
    _unreachable.reset();
    // The stopped tasks' queues no longer count towards the disk space needed.
    _fetchedBytes = 0;
    _running = true;
    // One deadline covers the whole run; each request gets what is left of it as its own limit.
    _deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(AppSettings::Limits().DownloadSeconds));
    _mapSavedAt = Clock::now();
    StartTask(_downloadAll(lang));
}

double DataDownloader::SecondsLeft() const {
    // Never zero or negative, so a request made at or after the deadline still gets a valid, tiny
    // limit: with 2 s overrun the difference is -2 and the result 0.001.
    return std::max(0.001, std::chrono::duration<double>(_deadline - Clock::now()).count());
}

void DataDownloader::Update() {
    if (!_running) return;
    // Checked before the deadline, so a run that finishes just as its time ends is not treated as
    // cut off.
    if (AllDownloaded()) {
        _running = false;
        return;
    }
    // Files that have arrived are listed on disk soon after, a batch at a time: a start that
    // is cut off goes on from there at the next one.
    if (Clock::now() - _mapSavedAt >= std::chrono::seconds(1)) {
        _mapSavedAt = Clock::now();
        MediaStorage::SaveFileMapSoon();
    }
    if (Clock::now() >= _deadline) OutOfTime();
}

namespace {

template <class Key, class Value>
void Quietly(std::map<Key, Value>& table, const std::optional<Key>& key, const Value& value) {
    // Unlike AddEntry this logs nothing: the stopped task may have entered part of the records
    // already, so meeting an existing id is normal here. The existing entry stays.
    if (key) table.emplace(*key, value);
}
template <class Value>
void Quietly(std::map<std::int32_t, Value>& table, std::int32_t key, const Value& value) {
    table.emplace(key, value);
}

}  // namespace

void DataDownloader::OutOfTime() {
    Log::Error("The download ran out of its {0} s; what is missing is fetched at the next start",
               AppSettings::Limits().DownloadSeconds);
    _running = false;
    // The tasks must be gone before the tables are completed below, or they could go on adding
    // entries and reporting ids as repeated.
    StopAllTasks();
    auto& model = MediaStorage::Model;
    if (!isGamesDownloaded) {
        // A list that this run has already merged is kept; the cached one steps in only when the
        // kind had not got that far. With neither, the kind is marked done with no list.
        if (!GamesData) GamesData = model.Games;
        if (GamesData)
            for (const Game& game : *GamesData)
                if (Single(game.preview)) Quietly(GmToIcon, game.id, (*game.preview)[0].path);
        isGamesDownloaded = true;
    }
    if (!isExsDownloaded) {
        if (!Exercises) Exercises = model.Exercises;
        if (Exercises)
            for (const Exercise& exercise : *Exercises) {
                // The path is entered whether or not its file has arrived.
                if (Single(exercise.cover)) Quietly(ExToIcon, exercise.id, (*exercise.cover)[0].path);
                // An id already in the table keeps its series, so a repeated id does not add its
                // photos to the first one's.
                if (exercise.id && exercise.images && !ExToPhotos.contains(*exercise.id)) {
                    std::vector<Text> photos;
                    for (const Image& image : *exercise.images) photos.push_back(image.path);
                    if (!photos.empty()) ExToPhotos.emplace(*exercise.id, std::move(photos));
                }
            }
        isExsDownloaded = true;
    }
    if (!isLhacksDownloaded) {
        if (!Lifehacks) Lifehacks = model.Lifehacks;
        if (Lifehacks)
            for (const Lifehack& lifehack : *Lifehacks) {
                if (Single(lifehack.cover)) Quietly(LhToIcon, lifehack.id, (*lifehack.cover)[0].path);
                // As in LifehacksTask, the cover picture serves as the icon and the video's
                // thumbnail as the cover.
                if (Single(lifehack.video) && (*lifehack.video)[0].thumbnail)
                    Quietly(LhToCover, lifehack.id, (*lifehack.video)[0].thumbnail);
            }
        isLhacksDownloaded = true;
    }
    if (!isMatsDownloaded) {
        if (!Mats) Mats = model.Mats;
        if (Mats)
            for (const Mat& mat : *Mats) {
                if (Single(mat.images)) Quietly(MatToIcon, mat.id, (*mat.images)[0].path);
                if (Single(mat.audio)) Quietly(MatToAudio, mat.id, (*mat.audio)[0].path);
            }
        isMatsDownloaded = true;
    }
    if (!isBackgroundDownloaded) {
        // A record that this run managed to parse is already in the model, because MakeBackground
        // puts it there before fetching the picture. Without a usable path BackgroundImage keeps
        // its value.
        if (model.Background && model.Background->image && model.Background->image->path)
            BackgroundImage = *model.Background->image->path;
        isBackgroundDownloaded = true;
    }
}

// The language is taken by value: the task goes on after DownloadAll has returned, when a
// reference to its argument could dangle.
engine::Task<> DataDownloader::_downloadAll(std::string lang) {
    const std::string url = server + "/api/languages";
    auto check = engine::HttpRequest::Get(url);
    check.SetMaxBody(AppSettings::Limits().MaxListBytes).SetTimeLimit(SecondsLeft());
    co_await check;
    if (!check.Succeeded()) {
        Log::Error("isNetworkError {0}, isHttpError {1}", TrueFalse(check.IsNetworkError()), TrueFalse(check.IsHttpError()));
        Log::Error("NO INTERNET! error in request [{0}, {1}]", url, check.Error());
        // Any failed check, an HTTP error included, makes LoadTextFromServer skip its requests, so
        // the lists come from the cache. Media requests are held back by _unreachable instead,
        // which is set only when the server could not be reached.
        InternetConnection = false;
        NoteFailure(check.ServerUnreachable(), check.Error());
    } else {
        InternetConnection = true;
        Log::Info(Log::Body(check.Text()));
    }
    // Started even after a failed check, since each kind must still load its cached list and set
    // its flag. None is awaited, so the five run side by side.
    DownloadGames();
    DownloadLifehacks(lang);
    DownloadExercises(lang);
    DownloadMats(lang);
    DownloadBackground();
}

void DataDownloader::NoteFailure(bool serverUnreachable, const std::string& error) {
    // The first error is kept, and later requests report that one as their cause.
    if (serverUnreachable && !_unreachable) _unreachable = error;
}

void DataDownloader::DownloadGames() { StartTask(MakeGames(server + "/api/game")); }
void DataDownloader::DownloadBackground() { StartTask(MakeBackground(server + "/api/background-image")); }
// The language is a segment of the path: "ru" gives "/api/ru/lifehack". Games and the background
// have no such segment, so their lists are the same for both languages.
void DataDownloader::DownloadLifehacks(const std::string& lang) { StartTask(MakeLhacks(server + "/api/" + lang + "/lifehack")); }
void DataDownloader::DownloadExercises(const std::string& lang) { StartTask(MakeExs(server + "/api/" + lang + "/exercise")); }
void DataDownloader::DownloadMats(const std::string& lang) { StartTask(MakeMats(server + "/api/" + lang + "/carpet")); }

engine::Task<DataDownloader::Body> DataDownloader::LoadTextFromServer(std::string url) {
    // An empty result is no dead end: the parse reports it as failed and the kind goes on with its
    // cached list.
    if (!InternetConnection) co_return std::nullopt;
    // The kinds run side by side, so another one may have lost the server since the connection
    // check.
    if (_unreachable) {
        Log::Error("error in request [{0}, {1}]", url, *_unreachable);
        co_return std::nullopt;
    }
    auto request = engine::HttpRequest::Get(url);
    request.SetMaxBody(AppSettings::Limits().MaxListBytes).SetTimeLimit(SecondsLeft());
    co_await request;
    if (!request.Succeeded()) {
        NoteFailure(request.ServerUnreachable(), request.Error());
        Log::Error("error in request [{0}, {1}]", url, request.Error());
        co_return std::nullopt;
    }
    std::string body = request.Text();
    Log::Info(Log::Body(body));
    co_return body;
}

namespace {

// A list parsed on a worker: a big one must not hold up the frames. `Failed` when the text
// was missing or did not parse.
template <class T>
struct Parsed {
    // May be null without Failed being set, when the text parsed but held no record; the cached
    // data is then used just the same.
    List<T> Records;
    bool Failed = false;
};

template <class T>
engine::BackgroundJob<Parsed<T>> ParseInBackground(const std::optional<std::string>& text) {
    // The job owns its copy of the text, so it can finish even if the task that started it is
    // stopped and its locals are gone.
    auto shared = std::make_shared<const std::optional<std::string>>(text);
    return engine::InBackground([shared] {
        Parsed<T> out;
        try {
            // A missing text takes the same way out as a malformed one.
            if (!*shared) throw engine::JsonError("no answer");
            if constexpr (std::is_same_v<T, Background>) {
                // The background is one record, not a list; it is wrapped as a list of one so that
                // it fits the same Parsed type.
                auto record = ParseRecord<Background>(**shared);
                if (record) out.Records = std::vector<Background>{std::move(*record)};
            } else {
                out.Records = ParseList<T>(**shared);
            }
        } catch (const std::exception&) {
            // Failure travels as a flag, so the awaiting task needs no exception handling and goes
            // straight on to the cache.
            out.Failed = true;
        }
        return out;
    });
}

// Takes one kind's parsed list into `field` (a failure, no answer included, is logged with the
// kind's message and leaves the field as it is), then merges it with the cache: a list from the
// server replaces the cached one, otherwise the cached one is used. With no list at all the
// kind is logged as empty and marked done; true when there is a list to go on with.
template <class T>
bool Merge(List<T>& field, List<T>& cached, Parsed<T> parsed, const char* parseError, const char* emptyError, bool& done) {
    if (parsed.Failed)
        Log::Error(parseError);
    else
        field = std::move(parsed.Records);
    // Tests whether there is a list, not whether it has elements: an empty list from the server
    // replaces the cached one and counts as a list to go on with.
    if (field)
        cached = field;
    else
        field = cached;
    if (field) return true;
    Log::Error(emptyError);
    // The caller skips its media task when this returns false, so nothing else would set the flag
    // and the run would last until its deadline.
    done = true;
    return false;
}

}  // namespace

engine::Task<> DataDownloader::MakeGames(std::string url) {
    const Body text = co_await LoadTextFromServer(std::move(url));
    auto parse = ParseInBackground<Game>(text);
    if (!Merge(GamesData, MediaStorage::Model.Games, co_await parse, "Can't deserialize game data", "Empty games",
               isGamesDownloaded))
        co_return;
    std::vector<Game> missing;
    for (const Game& game : *GamesData) {
        // Such a game gets no icon entry, so Content::Picture gives null for it.
        if (!Single(game.preview)) {
            Log::Error("Games: Strange data in icon");
            continue;
        }
        const Text& path = (*game.preview)[0].path;
        // All icons are entered before the first fetch; the other kinds enter each path after its
        // own fetch.
        AddEntry(GmToIcon, game.id, path, "Games");
        // A game without a path is passed on as well, so that FetchMissing reports it.
        if (!path || !MediaStorage::FileExists(*path)) missing.push_back(game);
    }
    // Run even when nothing is missing, because GamesTask sets the done flag.
    co_await GamesTask(std::move(missing));
}

engine::Task<> DataDownloader::MakeLhacks(std::string url) {
    const Body text = co_await LoadTextFromServer(std::move(url));
    auto parse = ParseInBackground<Lifehack>(text);
    // LifehacksTask dereferences the Lifehacks member, so it may run only when Merge returned
    // true. Exercises and mats follow the same pattern.
    if (Merge(Lifehacks, MediaStorage::Model.Lifehacks, co_await parse, "Can't deserialize Lifehacks data", "Empty Lifehacks",
              isLhacksDownloaded))
        co_await LifehacksTask();
}

engine::Task<> DataDownloader::MakeExs(std::string url) {
    const Body text = co_await LoadTextFromServer(std::move(url));
    auto parse = ParseInBackground<Exercise>(text);
    if (Merge(Exercises, MediaStorage::Model.Exercises, co_await parse, "Can't deserialize Exercises data", "Empty Exercises",
              isExsDownloaded))
        co_await ExercisesTask();
}

engine::Task<> DataDownloader::MakeMats(std::string url) {
    const Body text = co_await LoadTextFromServer(std::move(url));
    auto parse = ParseInBackground<Mat>(text);
    if (Merge(Mats, MediaStorage::Model.Mats, co_await parse, "Can't deserialize mats data", "Empty Mats", isMatsDownloaded))
        co_await MatsTask();
}

engine::Task<> DataDownloader::MakeBackground(std::string url) {
    const Body text = co_await LoadTextFromServer(std::move(url));
    auto parse = ParseInBackground<Background>(text);
    Parsed<Background> parsed = co_await parse;
    std::optional<Background> background;
    if (parsed.Failed)
        Log::Error("Can't deserialize background data");
    else if (parsed.Records && !parsed.Records->empty())
        background = std::move(parsed.Records->front());
    if (background)
        MediaStorage::Model.Background = background;
    else
        background = MediaStorage::Model.Background;
    // Called even without a record, because BackgroundTask sets the flag on every path. That is
    // why this kind can do without Merge.
    co_await BackgroundTask(std::move(background));
}

// Goes through its reasons not to fetch in turn, local ones first and the network last. A return
// without a report means the file is present, is already queued or has nowhere to go; the others
// report why. The queue belongs to the calling task, which awaits this one, so the reference stays
// valid.
engine::Task<> DataDownloader::FetchMissing(Text path, Text version, bool sound, Decodings& queue, Report report) {
    if (!path) {
        report("no path");
        co_return;
    }
    if (MediaStorage::FileExists(*path)) co_return;
    // A file this kind has fetched already but not yet stored counts as present too.
    const std::string name = MediaStorage::FileName(*path);
    for (const Decoding& item : queue)
        if (MediaStorage::FileName(item.Path) == name) co_return;
    if (HasDotSegment(*path)) {
        report("unsafe path \"" + *path + "\"");
        co_return;
    }
    if (!MediaStorage::SafeFileName(*path)) {
        report("unsafe file name \"" + MediaStorage::FileName(*path) + "\"");
        co_return;
    }
    // Written whole at an earlier start that could not list it (its disk was full, or it was
    // cut off): decoded from the disk instead of fetched again.
    if (MediaStorage::UnlistedOnDisk(*path)) {
        const MediaStorage::TakenIn taken = co_await MediaStorage::TakeIn(*path, version, sound);
        // Any result other than Taken or Refused falls through, and the file is fetched like one
        // that is not on disk.
        if (taken.State == MediaStorage::TakenIn::Result::Taken) co_return;
        if (taken.State == MediaStorage::TakenIn::Result::Refused) {
            report(taken.Error);
            co_return;
        }
    }
    // Too big once, too big again while it is the same file: not worth its download every start.
    if (MediaStorage::IsRefused(*path, version)) {
        report("refused before at this version");
        co_return;
    }
    // Nowhere to keep it: the store's one line has said so for every file of this start.
    if (MediaStorage::DiskFull(_fetchedBytes)) co_return;
    // Comes after the disk checks, so that files already on disk are still taken in when the
    // server is gone.
    if (_unreachable) {
        report(*_unreachable);
        co_return;
    }
    auto request = engine::HttpRequest::Get(server + "/storage/" + engine::Http::EncodePath(*path));
    request.SetMaxBody(AppSettings::Limits().MaxMediaBytes).SetTimeLimit(SecondsLeft());
    co_await request;
    if (!request.Succeeded()) {
        // A file that stalls or times out costs itself alone; only a server that cannot be
        // reached any more stops the run's further requests.
        NoteFailure(request.CouldNotConnect(), request.Error());
        // Remembered with the record's version, so the IsRefused test above can skip the download
        // next time.
        if (request.TooLarge()) MediaStorage::Refuse(*path, version);
        report(request.Error());
        co_return;
    }
    // Shared between the worker and the queue entry; whichever lets go last frees the bytes.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(request.TakeBytes());
    // Only media that decode are kept: a captive portal's page or a cut-off file is a failed
    // fetch, tried again on the next start, not a broken picture kept for ever. A picture or
    // sound past its budget is not kept.
    auto decode = engine::InBackground([bytes, sound, name] {
        Decoded result;
        std::string error;
        bool refused = false;
        if (sound)
            result.second = engine::AudioClip::DecodeWithinBudget(bytes->data(), bytes->size(), error, refused);
        else
            result.first = engine::Texture::DecodeWithinBudget(bytes->data(), bytes->size(), error, refused);
        // Tested before the general failure, because Store remembers only a RefusedMedia. Any
        // other exception leaves the file to be tried again.
        if (refused) throw RefusedMedia(name + " refused: " + error);
        if (!result.first && !result.second) throw std::runtime_error("does not decode: " + error);
        return result;
    });
    // Must precede the push, which moves the pointer away. Store takes the same amount off again.
    _fetchedBytes += bytes->size();
    queue.push_back(Decoding{*path, std::move(version), sound, std::move(bytes), std::move(decode), std::move(report)});
    // Stores what is ready without waiting, so memory is freed while the kind goes on to its next
    // request.
    co_await Store(queue, false);
}

engine::Task<> DataDownloader::Store(Decodings& queue, bool all) {
    // Only the front is looked at: with the first job still running and the second done, a call
    // without `all` stores neither. That keeps the queue's order.
    while (!queue.empty() && (all || queue.front().Job.IsDone())) {
        Decoding item = std::move(queue.front());
        queue.pop_front();
        // The counter is unsigned, so the amount is capped to keep it from wrapping: with 300
        // counted and an item of 500, 300 is taken off and 0 remains. This happens before the
        // decode result is known, so failed files are taken off too.
        _fetchedBytes -= std::min(_fetchedBytes, std::uintmax_t(item.Bytes->size()));
        Decoded decoded;
        try {
            decoded = co_await item.Job;
        } catch (const RefusedMedia& e) {
            // RefusedMedia is itself a std::exception, so its handler has to come first or
            // refusals would never be remembered.
            MediaStorage::Refuse(item.Path, item.Version);
            item.OnError(e.what());
            continue;
        } catch (const std::exception& e) {
            item.OnError(e.what());
            continue;
        }
        if (item.Sound) {
            // The bytes can be moved out because the job has finished and no longer reads them.
            MediaStorage::SaveAudioFromBinary(item.Path, std::move(*item.Bytes), std::move(decoded.second), item.Version);
        } else {
            // The texture is not null here, as the worker throws when it has neither result. The
            // wrap mode has to be set before the texture is handed over.
            decoded.first->Wrap = engine::WrapMode::Clamp;
            MediaStorage::SaveTextureFromBinary(item.Path, std::move(*item.Bytes), std::move(decoded.first), item.Version);
        }
    }
}

engine::Task<> DataDownloader::GamesTask(std::vector<Game> missing) {
    Decodings queue;
    for (const Game& game : missing) {
        // The id is copied into the report, which may be called from the queue long after this
        // loop step.
        Report report = [id = game.id](const std::string& e) { Log::Error("Games {0} : {1}", Id(id), e); };
        // Reading element [0] relies on MakeGames having let through only games with exactly one
        // preview.
        co_await FetchMissing((*game.preview)[0].path, game.updated_at, false, queue, std::move(report));
    }
    // Waits for the remaining decodes. The flag comes after it, so that the kind is not counted as
    // done while files are still queued.
    co_await Store(queue, true);
    Log::Info("Finished Games");
    isGamesDownloaded = true;
}

engine::Task<> DataDownloader::ExercisesTask() {
    // One queue serves both loops, so a photo whose file is still queued as a cover is not fetched
    // twice.
    Decodings queue;
    for (const Exercise& exercise : *Exercises) {
        if (!Single(exercise.cover)) {
            Log::Error("exercises:{0} Strange data in icon", Id(exercise.id));
            continue;
        }
        const Text& path = (*exercise.cover)[0].path;
        Report report = [id = exercise.id](const std::string& e) { Log::Error("exercises{0} : {1}", Id(id), e); };
        co_await FetchMissing(path, exercise.updated_at, false, queue, std::move(report));
        // Entered even if the fetch failed; the failure has been reported and the path stays
        // known.
        AddEntry(ExToIcon, exercise.id, path, "exercises");
    }
    // A repeated id would add its photos to the first exercise's series; the first one is kept.
    std::set<std::string> withPhotos;
    for (const Exercise& exercise : *Exercises) {
        // Records without an id are not compared with each other. They pass on to the loop below,
        // which fetches their photos but cannot list them.
        if (exercise.id && !withPhotos.insert(*exercise.id).second) {
            if (exercise.images) Log::Error("exercises: the id {0} comes twice; the first one is kept", *exercise.id);
            continue;
        }
        if (!exercise.images) continue;
        for (const Image& image : *exercise.images) {
            Report report = [id = exercise.id](const std::string& e) { Log::Error("exercises{0} : {1}", Id(id), e); };
            co_await FetchMissing(image.path, exercise.updated_at, false, queue, std::move(report));
            if (!exercise.id) {
                Log::Error("exercises: a record without an id is skipped");
                continue;
            }
            // The entry is created with the first photo, so an exercise with an empty image list
            // has none. A photo whose fetch failed is listed too, which keeps the series in the
            // server's order.
            ExToPhotos[*exercise.id].push_back(image.path);
        }
    }
    co_await Store(queue, true);
    Log::Info("Finished exercises");
    isExsDownloaded = true;
}

engine::Task<> DataDownloader::LifehacksTask() {
    Decodings queue;
    for (const Lifehack& lifehack : *Lifehacks) {
        if (Single(lifehack.cover)) {
            const Text& path = (*lifehack.cover)[0].path;
            Report report = [id = lifehack.id](const std::string& e) { Log::Error("Lifehacks: {0} : {1}", Id(id), e); };
            co_await FetchMissing(path, lifehack.updated_at, false, queue, std::move(report));
            // Mind the names: the record's `cover` fills LhToIcon, while LhToCover gets the
            // thumbnail of its video.
            AddEntry(LhToIcon, lifehack.id, path, "Lifehacks");
        } else {
            Log::Error("Lifehacks: Strange data in icon");
        }
        // A missing thumbnail is logged as strange data and gets no entry, whereas a cover without
        // a path is reported by FetchMissing and still entered.
        if (Single(lifehack.video) && (*lifehack.video)[0].thumbnail) {
            const Text& thumbnail = (*lifehack.video)[0].thumbnail;
            Report report = [id = lifehack.id](const std::string& e) { Log::Error("Lifehacks: {0} : {1}", Id(id), e); };
            co_await FetchMissing(thumbnail, lifehack.updated_at, false, queue, std::move(report));
            AddEntry(LhToCover, lifehack.id, thumbnail, "Lifehacks");
        } else {
            Log::Error("Lifehacks: Strange data in cover");
        }
    }
    co_await Store(queue, true);
    Log::Info("Finished Lifehacks");
    isLhacksDownloaded = true;
}

engine::Task<> DataDownloader::MatsTask() {
    Decodings queue;
    for (const Mat& mat : *Mats) {
        if (Single(mat.images)) {
            const Text& path = (*mat.images)[0].path;
            Report report = [id = mat.id](const std::string& e) { Log::Error("Mats: {0} : {1}", id, e); };
            co_await FetchMissing(path, mat.updated_at, false, queue, std::move(report));
            // Mat ids are plain integers, so no record can be skipped for a missing id; only a
            // repeated one is reported.
            AddEntry(MatToIcon, mat.id, path, "Mats");
        } else {
            Log::Error("Mats: Strange data in icon");
        }
        if (Single(mat.audio)) {
            const Text& path = (*mat.audio)[0].path;
            Report report = [](const std::string& e) { Log::Error(e); };
            // The `true` selects the sound decoder and, later, the audio side of the cache.
            // Pictures and sounds of mats share one queue.
            co_await FetchMissing(path, mat.updated_at, true, queue, std::move(report));
            AddEntry(MatToAudio, mat.id, path, "Mats");
        } else {
            Log::Error("Mats {0}: Strange data in audio", mat.name.value_or(""));
        }
    }
    co_await Store(queue, true);
    Log::Info("Finished Mats");
    isMatsDownloaded = true;
}

engine::Task<> DataDownloader::BackgroundTask(std::optional<Background> background) {
    Decodings queue;
    // No record, or one without an image, still reaches the end and counts as done;
    // BackgroundImage then stays unchanged.
    if (!background || !background->image) {
        Log::Error("Background: Strange data");
    } else {
        const Text& path = background->image->path;
        Report report = [](const std::string& e) { Log::Error("Background : {0}", e); };
        co_await FetchMissing(path, background->updated_at, false, queue, std::move(report));
        // Set whether or not the fetch succeeded, but only after it has ended. A record without a
        // path gives the empty name.
        BackgroundImage = path.value_or("");
    }
    co_await Store(queue, true);
    Log::Info("Finished background");
    isBackgroundDownloaded = true;
}
