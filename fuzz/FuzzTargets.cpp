/*
 * Checks the app's parsers and decoders against arbitrary bytes, one function per kind of input.
 * Input that is refused is a normal outcome and ends the check; accepted input must keep a rule,
 * mostly that writing it and reading it back gives an equal value. A broken rule goes to Broken,
 * which ends the process. Budgets and the log are shared by the whole process, so the functions
 * that use them check or clear them before returning. Targets() pairs the functions with names.
 */
#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/exercises/ExerciseSteps.h"
#include "app/feedback/FeedbackRecords.h"
#include "app/records/Records.h"
#include "app/core/AppSettings.h"
#include "app/storage/MediaMetaInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBudget.h"
#include "engine/automation/Script.h"
#include "engine/gfx/PictureBudget.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"

namespace fuzz {
namespace {

// The size is passed on, so zero bytes within the input stay in the text instead of cutting it
// short.
std::string Text(const std::uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Aborts rather than throws: several callers sit inside a try that catches std::exception, which
// would swallow the finding. As it never returns, the code after a failed check may rely on what
// was checked.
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
        // Refusing the input is allowed. Only the second parse, of text written here, has to
        // succeed.
        return;
    }
    // Compact output with non-ASCII characters left as they are. The replace handler writes
    // invalid UTF-8 as U+FFFD; the default one would throw, outside both try blocks.
    const std::string written = engine::json::Write(records).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    Kerrow::List<T> again;
    try {
        again = Kerrow::ParseList<T>(written);
    } catch (const std::exception&) {
        Broken("a parsed list does not parse again once written");
    }
    if (again != records) Broken("a parsed list changes once written and read back");
}

// An answer the form reads must come back the same once written and read again, and its body
// goes into the log bounded, however long it is.
template <class T>
std::optional<T> AnswerRoundTrip(const std::uint8_t* data, std::size_t size) {
    const std::string text = Text(data, size);
    // Tested before parsing, so the bound holds for answers that are refused as well. Up to 64
    // bytes beyond the limit are accepted.
    if (engine::Log::Body(text).size() > engine::Log::MAX_BODY_BYTES + 64) Broken("an answer's body is logged unbounded");
    const auto read = Kerrow::TryParseAnswerText<T>(text);
    // Failure comes back in the result, with its reason, so there is no try here: an exception
    // escaping the parser would itself end the run.
    if (!read.Record) {
        if (read.Error.empty()) Broken("an answer that cannot be read gives no reason");
        return std::nullopt;
    }
    const std::string written = read.Record->ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    const auto again = Kerrow::TryParseAnswerText<T>(written);
    if (!again.Record) Broken("a read answer does not read again once written");
    if (*again.Record != *read.Record) Broken("a read answer changes once written and read back");
    return read.Record;
}

}  // namespace

// The four lists differ only in their record type; each needs a parser, a writer and a comparison
// for ListRoundTrip to use.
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
    // Parsing can also end without an exception and without a record; there is then nothing to
    // write back.
    if (!background) return;
    const std::string written = background->ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    try {
        // Compares the result with the whole optional, so a second read that gives no record
        // counts as a change too.
        if (Kerrow::ParseRecord<Kerrow::Background>(written) != background) Broken("a background changes once written and read back");
    } catch (const std::exception&) {
        Broken("a parsed background does not parse again once written");
    }
}

// The same check as for a background, on the model record: the first parse may throw or give
// nothing, the second may do neither.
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
        // The missing map is tested first, because the comparison after it reads through the
        // pointer-like result. Only the entries are compared.
        if (!again || again->FileMap.Entries() != map->FileMap.Entries()) Broken("a file map changes once written and read back");
    } catch (const std::exception&) {
        Broken("a parsed file map does not parse again once written");
    }
}

// Has no rule of its own to check: the input passes if Apply returns, whether or not it set an
// error. The log is emptied afterwards so that lines do not pile up over many inputs.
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
    // Four values a pixel: a 3 by 2 picture must hold 24. The sides are widened before
    // multiplying, as the product of two large ints could overflow.
    if (texture && (texture->Width() <= 0 || texture->Height() <= 0 ||
                    texture->Pixels().size() != std::size_t(texture->Width()) * std::size_t(texture->Height()) * 4))
        Broken("a decoded picture's pixels do not match its size");
    // The texture has to go first, since its share is counted while it lives. A decode that failed
    // must leave the count at 0 as well, or the next input would start with less.
    texture.reset();
    if (engine::PictureBudget::Used() != 0) Broken("the picture budget is not given back");
}

void Sound(const std::uint8_t* data, std::size_t size) {
    engine::SoundBudget::SetLimit(engine::SoundBudget::DEFAULT_BYTES);
    std::string error;
    bool refused = false;
    auto clip = engine::AudioClip::DecodeWithinBudget(data, size, error, refused);
    // One second over the limit is tolerated.
    if (clip && clip->Length() > engine::AudioClip::MAX_DECODE_SECONDS + 1) Broken("a sound longer than the limit was decoded");
    // Samples are 16 bits, so 1000 of them need at least 2000 bytes on the budget. Taking more is
    // fine; the check must run while the clip is still alive.
    if (clip && engine::SoundBudget::Used() < clip->Samples().size() * sizeof(std::int16_t))
        Broken("a decoded sound holds more than it took of the sound budget");
    clip.reset();
    if (engine::SoundBudget::Used() != 0) Broken("the sound budget is not given back");
}

// The split arguments are not examined; the check is that splitting any line returns normally.
void ScriptLine(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    engine::Script::Split(Text(data, size), args);
}

void FeedbackCheck(const std::uint8_t* data, std::size_t size) { AnswerRoundTrip<Kerrow::Answer>(data, size); }
void FeedbackPromo(const std::uint8_t* data, std::size_t size) { AnswerRoundTrip<Kerrow::Promocode>(data, size); }

void FeedbackUpload(const std::uint8_t* data, std::size_t size) {
    const std::string text = Text(data, size);
    AnswerRoundTrip<Kerrow::CommentResponse>(data, size);
    // Parsed anew so that ReadStoredReview gets the full result, including one that failed with
    // only a reason.
    const auto stored = Kerrow::ReadStoredReview(Kerrow::TryParseAnswerText<Kerrow::CommentResponse>(text));
    if (!stored.Error.empty()) {
        if (!stored.User.empty() || !stored.Token.empty()) Broken("an answer refused still gives a user or a token");
        return;
    }
    // What is kept goes into the preference store, a request's address and the log.
    for (const std::string* kept : {&stored.User, &stored.Token}) {
        if (kept->empty() || kept->size() > Kerrow::MAX_CREDENTIAL_BYTES) Broken("a kept user or token is empty or too long");
        // The cast matters where char is signed: byte 0xD0 of a UTF-8 letter would be -48 and pass
        // for a control character, while unsigned it is 208.
        for (const char c : *kept)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) Broken("a kept user or token holds a control character");
    }
}

void ExerciseStepList(const std::uint8_t* data, std::size_t size) {
    // The list is read from its file, as the player does, in a folder of this process's own that
    // lives for one input (libFuzzer ends without running destructors).
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zavikom-fuzz-steps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "video");
    // Removes the folder on return and when an exception unwinds. It refers to the path declared
    // before it, which therefore outlives it, and the error_code form keeps the destructor from
    // throwing.
    struct Gone {
        const std::filesystem::path& Dir;
        ~Gone() {
            std::error_code error;
            std::filesystem::remove_all(Dir, error);
        }
    } gone{folder};
    {
        // The inner block closes the stream, and so flushes it, before Load opens the file.
        std::ofstream out(folder / "video" / "steps.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Log::SetConsole(false);
    for (const int language : {engine::SystemLanguage::English, engine::SystemLanguage::Russian}) {
        ExerciseSteps steps = ExerciseSteps::Load(folder, language);
        for (auto& step : steps.Steps) {
            step.Timing.TakePictures();
            // Finiteness needs its own test: NaN < 0 is false, so the sign test alone would let
            // NaN through.
            for (const auto& [number, seconds] : step.Timing.timing.Values)
                if (!std::isfinite(seconds) || seconds < 0) Broken("a step starts at a time no video has");
        }
        // A list that could not be read keeps nothing of it; one without a video keeps its steps.
        if (!steps.Error.empty() && !steps.Steps.empty() && (steps.VideoEn || steps.VideoRu)) Broken("a step list that failed kept its steps");
        for (const auto* clip : {&steps.VideoEn, &steps.VideoRu}) {
            if (!*clip) continue;
            // Works on the path's text without touching the disk: a file in the video folder gives
            // video/name, one in a sibling folder starts with "..". An empty result means no
            // relative path exists, and is tested first because an empty path has no first element
            // to read.
            const auto relative = (*clip)->Path().lexically_relative(folder);
            if (relative.empty() || *relative.begin() == "..") Broken("a video of the step list lies outside its folder");
        }
    }
    engine::Log::Clear();
}

// Built on the first call and kept until the program ends, so callers may hold the reference. A
// new function needs a row here to be found by name.
const std::vector<NamedTarget>& Targets() {
    static const std::vector<NamedTarget> targets = {
        {"games", Games},     {"lifehacks", Lifehacks}, {"exercises", Exercises}, {"mats", Mats},
        {"background", Background}, {"model", Model},   {"filemap", FileMap},     {"settings", Settings},
        {"picture", Picture}, {"sound", Sound},         {"script", ScriptLine},
        {"check", FeedbackCheck}, {"promo", FeedbackPromo}, {"upload", FeedbackUpload}, {"steps", ExerciseStepList},
        {"request", ServerRequest}, {"multipart", ServerUpload}, {"storage-path", ServerStoragePath}, {"ranges", ServerRanges},
    };
    return targets;
}

}  // namespace fuzz
