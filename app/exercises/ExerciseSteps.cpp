#include "app/exercises/ExerciseSteps.h"
#include "app/look/Art.h"

#include <fstream>
#include <limits>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

#include "app/core/AppSettings.h"
#include "engine/gfx/Texture.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

using engine::Json;
using engine::SystemLanguage;

namespace {

// The previews are 320 × 180; a bigger picture is scaled down to this on loading.
constexpr int PREVIEW_MAX_SIDE = 480;

std::optional<std::filesystem::path>& FolderOverride() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// A path from the file, inside `folder`: a path that is absolute or climbs out of it is refused.
std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder, const std::string& relative) {
    const std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute() || path.has_root_name()) return std::nullopt;
    for (const auto& part : path)
        if (part == "..") return std::nullopt;
    return folder / path;
}

// The text of `object[code]`, "" without one.
std::string Member(const Json& object, const char* code) {
    if (!object.is_object()) return {};
    auto it = object.find(code);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The start of a step in `time[code]`, in seconds: a number from 0 on that a float holds (1e300
// would become infinity, where no video can be sought to); none without one.
std::optional<float> StartTime(const Json& time, const char* code) {
    if (!time.is_object()) return std::nullopt;
    auto it = time.find(code);
    if (it == time.end() || !it->is_number()) return std::nullopt;
    const double seconds = it->get<double>();
    if (!(seconds >= 0) || seconds > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(seconds);
}

// A picture of the list, decoded on a thread of its own: the menu is built without waiting for
// it, and the player takes it when it first opens. A picture that cannot be read is logged
// then, on the main thread.
std::shared_future<std::shared_ptr<engine::Sprite>> StartPicture(const std::filesystem::path& folder,
                                                                  const std::string& relative) {
    const auto path = Inside(folder, relative);
    if (!path) return {};
    auto decoded = std::async(std::launch::async, [path = *path] {
        std::string error;
        auto texture = engine::Texture::LoadFromFile(path, PREVIEW_MAX_SIDE, error);
        return std::pair{std::move(texture), std::move(error)};
    });
    return std::async(std::launch::deferred, [path = *path, decoded = std::move(decoded)]() mutable {
               auto [texture, error] = decoded.get();
               if (!texture) {
                   engine::Log::Error("Exercises: cannot read the picture {}: {}", path.string(), error);
                   return std::shared_ptr<engine::Sprite>();
               }
               texture->Name = path.filename().string();
               return engine::Sprite::Create(std::move(texture));
           })
        .share();
}

}  // namespace

std::filesystem::path ExerciseSteps::Folder() { return FolderOverride().value_or(AssetsDir()); }
void ExerciseSteps::SetFolder(std::filesystem::path folder) { FolderOverride() = std::move(folder); }

ExerciseSteps ExerciseSteps::Load(int language) { return Load(Folder(), language); }

ExerciseSteps ExerciseSteps::Load(const std::filesystem::path& folder, int language) {
    ExerciseSteps out;
    const auto file = folder / "video" / "steps.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        out.Error = "no step list " + file.string();
        engine::Log::Info("Exercises: {}", out.Error);
        return out;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        const Json root = Json::parse(in);
        engine::json::RequireObject(root, "the step list");
        const Json& video = root.value("video", Json::object());
        for (auto [code, clip] : {std::pair{"en", &out.VideoEn}, std::pair{"ru", &out.VideoRu}})
            if (auto path = Inside(folder, Member(video, code))) *clip = std::make_shared<engine::VideoClip>(*path);
        const Json& steps = root.value("steps", Json::array());
        if (!steps.is_array()) throw engine::JsonError("\"steps\" is not a list");
        const bool russian = language == SystemLanguage::Russian;
        for (const Json& item : steps) {
            engine::json::RequireObject(item, "a step");
            Step step;
            step.Id = item.value("id", std::string());
            const Json& title = item.value("title", Json::object());
            const Json& time = item.value("time", Json::object());
            const Json& preview = item.value("preview", Json::object());
            for (auto [code, number] : {std::pair{"en", SystemLanguage::English}, std::pair{"ru", SystemLanguage::Russian}}) {
                if (auto words = Member(title, code); !words.empty()) step.Timing.localization.Values[number] = words;
                if (auto seconds = StartTime(time, code)) step.Timing.timing.Values[number] = *seconds;
            }
            // Only the pictures of the language on show: the menu is built again for another.
            if (russian)
                step.Timing.pending_ru = StartPicture(folder, Member(preview, "ru"));
            else
                step.Timing.pending_eng = StartPicture(folder, Member(preview, "en"));
            out.Steps.push_back(std::move(step));
        }
    } catch (const std::exception& e) {
        out = ExerciseSteps();
        out.Error = "bad step list " + file.string() + ": " + e.what();
        engine::Log::Error("Exercises: {}", out.Error);
        return out;
    }
    if (!out.VideoEn && !out.VideoRu) out.Error = "the step list names no video";
    return out;
}
