#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/records/Records.h"
#include "engine/object/Ref.h"
#include "engine/task/Behaviour.h"

// The content service: fetches the content lists of a language from the content server,
// merges them with the cached model, fetches the pictures and sounds the cache lacks and fills
// the lookup tables through which the menu finds each record's media. One object, kept across
// scene loads, reached through Instance.
class DataDownloader : public engine::Behaviour {
public:
    using Text = Kerrow::Text;

    Kerrow::List<Kerrow::Game> GamesData;
    Kerrow::List<Kerrow::Exercise> Exercises;
    Kerrow::List<Kerrow::Lifehack> Lifehacks;
    Kerrow::List<Kerrow::Mat> Mats;
    // The content server's base address; the feedback form uses it too.
    std::string server;

    bool isGamesDownloaded = false;
    bool isExsDownloaded = false;
    bool isLhacksDownloaded = false;
    bool isMatsDownloaded = false;
    bool isBackgroundDownloaded = false;

    // Lookup tables from a record's id to the server path of its media.
    std::map<std::string, Text> ExToIcon;
    std::map<std::string, std::vector<Text>> ExToPhotos;
    std::map<std::string, Text> LhToCover;
    std::map<std::string, Text> LhToIcon;
    std::map<std::string, Text> GmToIcon;
    // A game's Russian name to the scene that plays it; fixed, never cleared.
    std::map<std::string, std::string> GameScenes;
    std::map<std::int32_t, Text> MatToIcon;
    std::map<std::int32_t, Text> MatToAudio;
    std::string BackgroundImage;

    static inline engine::Ref<DataDownloader> Instance;
    // The result of the last connection check.
    static inline bool InternetConnection = true;
    // "ru" for Russian, "en" for every other language.
    static std::string CurrentLanguage();

    void DownloadAll(const std::string& lang);
    void DownloadGames();
    void DownloadBackground();
    void DownloadLifehacks(const std::string& lang);
    void DownloadExercises(const std::string& lang);
    void DownloadMats(const std::string& lang);
    void Clear();

    bool AllDownloaded() const;
    int DownloadedCount() const;

    // Ends the run now, as its time limit does: the requests in flight are given up, each kind
    // not yet done takes its list (or the cached one) with its lookup entries, and is marked done.
    // What is missing is fetched at the next start.
    void OutOfTime();

protected:
    void Awake() override;
    // Watches the run's time limit and saves the file map now and then while files arrive.
    void Update() override;

private:
    using Body = std::optional<std::string>;
    struct Decoding;
    using Decodings = std::deque<Decoding>;
    using Report = std::function<void(const std::string&)>;

    engine::Task<> _downloadAll(std::string lang);
    // The body of a content list; empty when there is no connection or the request failed (the
    // failure is logged).
    engine::Task<Body> LoadTextFromServer(std::string url);

    // Each kind top to bottom: its list, merged with the cache, then its missing media.
    engine::Task<> MakeGames(std::string url);
    engine::Task<> MakeLhacks(std::string url);
    engine::Task<> MakeExs(std::string url);
    engine::Task<> MakeMats(std::string url);
    engine::Task<> MakeBackground(std::string url);

    engine::Task<> GamesTask(std::vector<Kerrow::Game> missing);
    engine::Task<> LifehacksTask();
    engine::Task<> ExercisesTask();
    engine::Task<> MatsTask();
    engine::Task<> BackgroundTask(std::optional<Kerrow::Background> background);

    // Requests a missing picture (or sound), one request at a time per kind. Its decode runs on
    // a worker, queued in `queue`, while the kind goes on to its next request; what has been
    // decoded is stored in the cache with `version`, in the queue's order. A failed request or
    // decode goes to `report` and nothing is stored.
    engine::Task<> FetchMissing(Text path, Text version, bool sound, Decodings& queue, Report report);
    // Stores the decoded media at the front of `queue`: those already decoded, or with `all`
    // every one, waiting for each in turn.
    engine::Task<> Store(Decodings& queue, bool all);

    // Set once a request of this run could not connect or timed out: the run's later requests
    // fail at once with that error instead of each waiting out its own time-out.
    std::optional<std::string> _unreachable;
    // Bytes fetched and not yet handed to the store (still decoding): with what the store has
    // yet to write, what the disk must have room for before the next file is worth fetching.
    std::uintmax_t _fetchedBytes = 0;
    void NoteFailure(bool serverUnreachable, const std::string& error);

    using Clock = std::chrono::steady_clock;
    // The run's end at the latest, and when the file map was last saved during it.
    bool _running = false;
    Clock::time_point _deadline{};
    Clock::time_point _mapSavedAt{};
    // Seconds left of the run, for the time limit of its next request.
    double SecondsLeft() const;
};
