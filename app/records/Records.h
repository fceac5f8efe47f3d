#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/records/RecordFields.h"
#include "engine/json/Json.h"

// The content model as the content server sends it and as it is cached per language. Members
// carry the server's names; a missing key leaves a member empty (null text or list, 0, false).
// Each record's Fields lists its keys in the order the cache is written in (RecordFields.h).
namespace Kerrow {

using Text = std::optional<std::string>;
template <class T>
using List = std::optional<std::vector<T>>;
using engine::Json;
using engine::OrderedJson;

struct Pivot {
    Text lifehack_id;
    Text file_id;

    static constexpr auto Fields = Describe("pivot",
        Field("lifehack_id", &Pivot::lifehack_id),
        Field("file_id", &Pivot::file_id));

    static Pivot FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const Pivot&) const = default;
};

// A file on the content server; Cover, Image, Audio, Photo and Preview are its kinds.
template <int Kind>
struct FileRef {
    std::int32_t id = 0;
    Text path;
    std::optional<Kerrow::Pivot> pivot;

    static constexpr auto Fields = Describe("file",
        Field("id", &FileRef::id),
        Field("path", &FileRef::path),
        Field("pivot", &FileRef::pivot));

    static FileRef FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const FileRef&) const = default;
};

using Cover = FileRef<0>;
using Image = FileRef<1>;
using Audio = FileRef<2>;
using Photo = FileRef<3>;
using Preview = FileRef<4>;

struct Video {
    Text id;
    Text path;
    Text thumbnail;
    std::optional<Kerrow::Pivot> pivot;

    static constexpr auto Fields = Describe("video",
        Field("id", &Video::id),
        Field("path", &Video::path),
        Field("thumbnail", &Video::thumbnail),
        Field("pivot", &Video::pivot));

    static Video FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const Video&) const = default;
};

struct Game {
    Text id;
    Text ru_name;
    Text created_at;
    Text updated_at;
    bool is_active = false;
    List<Preview> preview;

    static constexpr auto Fields = Describe("game",
        Field("id", &Game::id),
        Field("ru_name", &Game::ru_name),
        Field("created_at", &Game::created_at),
        Field("updated_at", &Game::updated_at),
        Field("is_active", &Game::is_active),
        Field("preview", &Game::preview));

    static Game FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const Game&) const = default;
};

struct Exercise {
    Text id;
    Text name;
    List<Cover> cover;
    List<Image> images;
    Text description;
    Text need;
    Text created_at;
    Text updated_at;

    static constexpr auto Fields = Describe("exercise",
        Field("id", &Exercise::id),
        Field("name", &Exercise::name),
        Field("cover", &Exercise::cover),
        Field("images", &Exercise::images),
        Field("description", &Exercise::description),
        Field("need", &Exercise::need),
        Field("created_at", &Exercise::created_at),
        Field("updated_at", &Exercise::updated_at));

    static Exercise FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const Exercise&) const = default;
};

struct Lifehack {
    Text id;
    Text name;
    List<Cover> cover;
    List<Video> video;
    float version = 0;
    Text created_at;
    Text updated_at;

    // The address the video plays from, or "" unless there is exactly one video.
    std::string getUrl() const;

    static constexpr auto Fields = Describe("lifehack",
        Field("id", &Lifehack::id),
        Field("name", &Lifehack::name),
        Field("cover", &Lifehack::cover),
        Field("video", &Lifehack::video),
        Field("version", &Lifehack::version),
        Field("created_at", &Lifehack::created_at),
        Field("updated_at", &Lifehack::updated_at));

    static Lifehack FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const Lifehack&) const = default;
};

struct Mat {
    std::int32_t id = 0;
    Text name;
    Text description;
    std::int32_t weight = 0;
    Text created_at;
    Text updated_at;
    List<Image> images;
    List<Audio> audio;

    static constexpr auto Fields = Describe("mat",
        Field("id", &Mat::id),
        Field("name", &Mat::name),
        Field("description", &Mat::description),
        Field("weight", &Mat::weight),
        Field("created_at", &Mat::created_at),
        Field("updated_at", &Mat::updated_at),
        Field("images", &Mat::images),
        Field("audio", &Mat::audio));

    static Mat FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const Mat&) const = default;
};

struct Background {
    std::int32_t id = 0;
    std::int32_t file_id = 0;
    Text created_at;
    Text updated_at;
    std::optional<Kerrow::Image> image;

    static constexpr auto Fields = Describe("background",
        Field("id", &Background::id),
        Field("file_id", &Background::file_id),
        Field("created_at", &Background::created_at),
        Field("updated_at", &Background::updated_at),
        Field("image", &Background::image));

    static Background FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const Background&) const = default;
};

// The whole content of one language.
struct Model {
    List<Game> Games;
    List<Exercise> Exercises;
    List<Lifehack> Lifehacks;
    List<Mat> Mats;
    std::optional<Kerrow::Background> Background;

    static constexpr auto Fields = Describe("model",
        Field("Games", &Model::Games),
        Field("Exercises", &Model::Exercises),
        Field("Lifehacks", &Model::Lifehacks),
        Field("Mats", &Model::Mats),
        Field("Background", &Model::Background));

    static Model FromJson(const Json& j);
    OrderedJson ToJson() const;
    bool operator==(const Model&) const = default;
};

// A JSON array of records; null (or "null") gives no list. Throws on anything else that is not
// an array of records. Only the first MAX_LIST_RECORDS records are kept (the rest are logged
// as cut and never built): a list within the body cap can still hold millions of tiny records.
inline constexpr std::size_t MAX_LIST_RECORDS = 10000;
template <class T>
List<T> ParseList(const std::string& text);
template <class T>
std::optional<T> ParseRecord(const std::string& text);

}  // namespace Kerrow
