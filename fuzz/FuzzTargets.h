#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// What the app reads from outside, one entry point each, for libFuzzer (fuzz/main.cpp) and for
// the tests that replay the seeds and every input a fuzzer once broke (fuzz/regressions/).
// Each takes any bytes; a fault is a crash, a sanitizer report or a broken round trip (abort).
namespace fuzz {

using Target = void (*)(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
    const char* Name;
    Target Run;
};

// The content lists as the server sends them, parsed as the download run does and written and
// read back as the cache does.
void Games(const std::uint8_t* data, std::size_t size);
void Lifehacks(const std::uint8_t* data, std::size_t size);
void Exercises(const std::uint8_t* data, std::size_t size);
void Mats(const std::uint8_t* data, std::size_t size);
void Background(const std::uint8_t* data, std::size_t size);
// The cached model file, "fileMap.json" and the settings file.
void Model(const std::uint8_t* data, std::size_t size);
void FileMap(const std::uint8_t* data, std::size_t size);
void Settings(const std::uint8_t* data, std::size_t size);
// A picture and a sound through the decoders the media cache and the download run use.
void Picture(const std::uint8_t* data, std::size_t size);
void Sound(const std::uint8_t* data, std::size_t size);
// A line of an automation script.
void ScriptLine(const std::uint8_t* data, std::size_t size);
// The feedback API's three answers as the feedback form reads them: the address check, the
// promo code and the upload's stored review.
void FeedbackCheck(const std::uint8_t* data, std::size_t size);
void FeedbackPromo(const std::uint8_t* data, std::size_t size);
void FeedbackUpload(const std::uint8_t* data, std::size_t size);
// The exercise video's step list (video/steps.json) as the exercise player reads it.
void ExerciseStepList(const std::uint8_t* data, std::size_t size);
// The development server's input (fuzz/ServerTargets.cpp): a connection's whole bytes; the
// multipart body of an upload (picture, UTF-8 and address checks); the PATH of /storage/PATH;
// a Range header on a stored file.
void ServerRequest(const std::uint8_t* data, std::size_t size);
void ServerUpload(const std::uint8_t* data, std::size_t size);
void ServerStoragePath(const std::uint8_t* data, std::size_t size);
void ServerRanges(const std::uint8_t* data, std::size_t size);

const std::vector<NamedTarget>& Targets();

}  // namespace fuzz
