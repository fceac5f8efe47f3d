#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/records/Records.h"
#include "app/core/AppSettings.h"
#include "app/storage/MediaMetaInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/automation/Script.h"
#include "engine/gfx/PictureBudget.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"

namespace fuzz {
namespace {

std::string Text(const std::uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// A list that parses must come back the same through the cache's writer and reader: what is
// saved in the model file is what the next start shows.
template <class T>
void ListRoundTrip(const std::uint8_t* data, std::size_t size) {
    Kerrow::List<T> records;
    try {
        records = Kerrow::ParseList<T>(Text(data, size));
    } catch (const std::exception&) {
        return;
    }
    const std::string written = engine::json::Write(records).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    Kerrow::List<T> again;
    try {
        again = Kerrow::ParseList<T>(written);
    } catch (const std::exception&) {
        Broken("a parsed list does not parse again once written");
    }
    if (again != records) Broken("a parsed list changes once written and read back");
}

}  // namespace

void Games(const std::uint8_t* data, std::size_t size) { ListRoundTrip<Kerrow::Game>(data, size); }
void Lifehacks(const std::uint8_t* data, std::size_t size) { ListRoundTrip<Kerrow::Lifehack>(data, size); }
void Exercises(const std::uint8_t* data, std::size_t size) { ListRoundTrip<Kerrow::Exercise>(data, size); }
void Mats(const std::uint8_t* data, std::size_t size) { ListRoundTrip<Kerrow::Mat>(data, size); }

void Background(const std::uint8_t* data, std::size_t size) {
    std::optional<Kerrow::Background> background;
    try {
        background = Kerrow::ParseRecord<Kerrow::Background>(Text(data, size));
    } catch (const std::exception&) {
        return;
    }
    if (!background) return;
    const std::string written = background->ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    try {
        if (Kerrow::ParseRecord<Kerrow::Background>(written) != background) Broken("a background changes once written and read back");
    } catch (const std::exception&) {
        Broken("a parsed background does not parse again once written");
    }
}

void Model(const std::uint8_t* data, std::size_t size) {
    std::optional<Kerrow::Model> model;
    try {
        model = Kerrow::ParseRecord<Kerrow::Model>(Text(data, size));
    } catch (const std::exception&) {
        return;
    }
    if (!model) return;
    const std::string written = model->ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    try {
        if (Kerrow::ParseRecord<Kerrow::Model>(written) != model) Broken("a model changes once written and read back");
    } catch (const std::exception&) {
        Broken("a parsed model does not parse again once written");
    }
}

void FileMap(const std::uint8_t* data, std::size_t size) {
    std::optional<MediaMetaInfo> map;
    try {
        map = MediaMetaInfo::FromJsonText(Text(data, size));
    } catch (const std::exception&) {
        return;
    }
    if (!map) return;
    const std::string written = map->ToJsonText();
    try {
        auto again = MediaMetaInfo::FromJsonText(written);
        if (!again || again->FileMap.Entries() != map->FileMap.Entries()) Broken("a file map changes once written and read back");
    } catch (const std::exception&) {
        Broken("a parsed file map does not parse again once written");
    }
}

void Settings(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetConsole(false);
    std::string error;
    AppSettings::Apply(Text(data, size), error);
    engine::Log::Clear();
}

void Picture(const std::uint8_t* data, std::size_t size) {
    // The budget the app runs with, so a picture the fuzzer makes huge is refused, not decoded.
    engine::PictureBudget::SetLimit(engine::PictureBudget::DEFAULT_BYTES);
    std::string error;
    bool refused = false;
    auto texture = engine::Texture::DecodeWithinBudget(data, size, error, refused);
    if (texture && (texture->Width() <= 0 || texture->Height() <= 0 ||
                    texture->Pixels().size() != std::size_t(texture->Width()) * std::size_t(texture->Height()) * 4))
        Broken("a decoded picture's pixels do not match its size");
    texture.reset();
    if (engine::PictureBudget::Used() != 0) Broken("the picture budget is not given back");
}

void Sound(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto clip = engine::AudioClip::Decode(data, size, error);
    if (clip && clip->Length() > engine::AudioClip::MAX_DECODE_SECONDS + 1) Broken("a sound longer than the limit was decoded");
}

void ScriptLine(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    engine::Script::Split(Text(data, size), args);
}

const std::vector<NamedTarget>& Targets() {
    static const std::vector<NamedTarget> targets = {
        {"games", Games},     {"lifehacks", Lifehacks}, {"exercises", Exercises}, {"mats", Mats},
        {"background", Background}, {"model", Model},   {"filemap", FileMap},     {"settings", Settings},
        {"picture", Picture}, {"sound", Sound},         {"script", ScriptLine},
        {"request", ServerRequest}, {"upload", ServerUpload}, {"storage-path", ServerStoragePath}, {"ranges", ServerRanges},
    };
    return targets;
}

}  // namespace fuzz
