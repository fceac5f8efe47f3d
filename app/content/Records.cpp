/*
 * Turns JSON text into typed records and records back into JSON. ParseList and ParseRecord take a
 * text, settle blank and null input, and hand the parsed values to the FromJson of the requested
 * type; ToJson is the way back. Inside both, the shared helpers Read and Write carry the fields,
 * nested records included. Model puts the separate kinds of content into one object, so that a
 * whole set can travel as a single text. A key must be spelled alike in a type's FromJson and
 * ToJson, or what one writes the other does not find.
 */
#include "app/content/Records.h"

#include <algorithm>

#include "app/content/ServerAddress.h"

namespace Kerrow {

using engine::json::Read;
using engine::json::RequireObject;
using engine::json::Write;

Pivot Pivot::FromJson(const Json& j) {
    // RequireObject stands before the first Read in every FromJson, so keys are looked up only
    // once j has passed it. The record starts default-constructed, and a field that Read leaves
    // alone keeps that default.
    RequireObject(j, "pivot");
    Pivot p;
    Read(j, "lifehack_id", p.lifehack_id);
    Read(j, "file_id", p.file_id);
    return p;
}

OrderedJson Pivot::ToJson() const {
    OrderedJson j;
    j["lifehack_id"] = Write(lifehack_id);
    j["file_id"] = Write(file_id);
    return j;
}

// Kind is not used in the body: all kinds share one JSON shape, and the number only makes them
// distinct types to the compiler.
template <int Kind>
FileRef<Kind> FileRef<Kind>::FromJson(const Json& j) {
    RequireObject(j, "file");
    FileRef f;
    Read(j, "id", f.id);
    Read(j, "path", f.path);
    Read(j, "pivot", f.pivot);
    return f;
}

template <int Kind>
OrderedJson FileRef<Kind>::ToJson() const {
    OrderedJson j;
    j["id"] = id;
    j["path"] = Write(path);
    j["pivot"] = Write(pivot);
    return j;
}

// The template's members are defined in this source file, so other source files can link only
// against the kinds instantiated here. A further kind, such as FileRef<5>, needs its own line.
template struct FileRef<0>;
template struct FileRef<1>;
template struct FileRef<2>;
template struct FileRef<3>;
template struct FileRef<4>;

Video Video::FromJson(const Json& j) {
    RequireObject(j, "video");
    Video v;
    Read(j, "id", v.id);
    Read(j, "path", v.path);
    Read(j, "thumbnail", v.thumbnail);
    Read(j, "pivot", v.pivot);
    return v;
}

OrderedJson Video::ToJson() const {
    OrderedJson j;
    j["id"] = Write(id);
    j["path"] = Write(path);
    j["thumbnail"] = Write(thumbnail);
    j["pivot"] = Write(pivot);
    return j;
}

Game Game::FromJson(const Json& j) {
    RequireObject(j, "game");
    Game g;
    Read(j, "id", g.id);
    Read(j, "ru_name", g.ru_name);
    Read(j, "created_at", g.created_at);
    Read(j, "updated_at", g.updated_at);
    Read(j, "is_active", g.is_active);
    Read(j, "preview", g.preview);
    return g;
}

OrderedJson Game::ToJson() const {
    OrderedJson j;
    j["id"] = Write(id);
    j["ru_name"] = Write(ru_name);
    j["created_at"] = Write(created_at);
    j["updated_at"] = Write(updated_at);
    j["is_active"] = is_active;
    j["preview"] = Write(preview);
    return j;
}

Exercise Exercise::FromJson(const Json& j) {
    RequireObject(j, "exercise");
    Exercise e;
    Read(j, "id", e.id);
    Read(j, "name", e.name);
    Read(j, "cover", e.cover);
    Read(j, "images", e.images);
    Read(j, "description", e.description);
    Read(j, "need", e.need);
    Read(j, "created_at", e.created_at);
    Read(j, "updated_at", e.updated_at);
    return e;
}

OrderedJson Exercise::ToJson() const {
    OrderedJson j;
    j["id"] = Write(id);
    j["name"] = Write(name);
    j["cover"] = Write(cover);
    j["images"] = Write(images);
    j["description"] = Write(description);
    j["need"] = Write(need);
    j["created_at"] = Write(created_at);
    j["updated_at"] = Write(updated_at);
    return j;
}

// Gives an address only when the list holds exactly one video; a missing list, an empty one or one
// of two gives "". The slashes around "storage" are added here, so the base must come without a
// trailing slash and the path without a leading one: "a.mp4" becomes the base followed by
// "/storage/a.mp4".
std::string Lifehack::getUrl() const {
    if (!video || video->size() != 1) return "";
    return ServerAddress::Get() + "/storage/" + (*video)[0].path.value_or("");
}

Lifehack Lifehack::FromJson(const Json& j) {
    RequireObject(j, "lifehack");
    Lifehack l;
    Read(j, "id", l.id);
    Read(j, "name", l.name);
    Read(j, "cover", l.cover);
    Read(j, "video", l.video);
    Read(j, "version", l.version);
    Read(j, "created_at", l.created_at);
    Read(j, "updated_at", l.updated_at);
    return l;
}

OrderedJson Lifehack::ToJson() const {
    OrderedJson j;
    j["id"] = Write(id);
    j["name"] = Write(name);
    j["cover"] = Write(cover);
    j["video"] = Write(video);
    j["version"] = engine::json::FloatValue(version);
    j["created_at"] = Write(created_at);
    j["updated_at"] = Write(updated_at);
    return j;
}

Mat Mat::FromJson(const Json& j) {
    RequireObject(j, "mat");
    Mat m;
    Read(j, "id", m.id);
    Read(j, "name", m.name);
    Read(j, "description", m.description);
    Read(j, "weight", m.weight);
    Read(j, "created_at", m.created_at);
    Read(j, "updated_at", m.updated_at);
    Read(j, "images", m.images);
    Read(j, "audio", m.audio);
    return m;
}

OrderedJson Mat::ToJson() const {
    OrderedJson j;
    j["id"] = id;
    j["name"] = Write(name);
    j["description"] = Write(description);
    j["weight"] = weight;
    j["created_at"] = Write(created_at);
    j["updated_at"] = Write(updated_at);
    j["images"] = Write(images);
    j["audio"] = Write(audio);
    return j;
}

Background Background::FromJson(const Json& j) {
    RequireObject(j, "background");
    Background b;
    Read(j, "id", b.id);
    Read(j, "file_id", b.file_id);
    Read(j, "created_at", b.created_at);
    Read(j, "updated_at", b.updated_at);
    Read(j, "image", b.image);
    return b;
}

OrderedJson Background::ToJson() const {
    OrderedJson j;
    j["id"] = id;
    j["file_id"] = file_id;
    j["created_at"] = Write(created_at);
    j["updated_at"] = Write(updated_at);
    j["image"] = Write(image);
    return j;
}

Model Model::FromJson(const Json& j) {
    RequireObject(j, "model");
    Model m;
    // These keys start with a capital, unlike the keys inside the records. Changing one makes
    // texts written earlier by Model::ToJson unreadable for that part.
    Read(j, "Games", m.Games);
    Read(j, "Exercises", m.Exercises);
    Read(j, "Lifehacks", m.Lifehacks);
    Read(j, "Mats", m.Mats);
    Read(j, "Background", m.Background);
    return m;
}

OrderedJson Model::ToJson() const {
    OrderedJson j;
    j["Games"] = Write(Games);
    j["Exercises"] = Write(Exercises);
    j["Lifehacks"] = Write(Lifehacks);
    j["Mats"] = Write(Mats);
    j["Background"] = Write(Background);
    return j;
}

namespace {

// True for an empty text too, since all_of holds on an empty range. The character is taken as
// unsigned char because isspace is undefined for negative values, which the bytes of Cyrillic
// UTF-8 text become where char is signed.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

// Keeps "no list" apart from "a list with nothing in it": blank text and the JSON word null give
// nullopt, while "[]" gives a list of size zero. Callers have to test the optional before using
// the list.
template <class T>
List<T> ParseList(const std::string& text) {
    if (Blank(text)) return std::nullopt;
    const Json j = Json::parse(text);
    if (j.is_null()) return std::nullopt;
    if (!j.is_array()) throw engine::JsonError("not a list");
    std::vector<T> list;
    list.reserve(j.size());
    // The result is all or nothing: an exception from one item's FromJson leaves the function, and
    // the items already read are dropped with it.
    for (auto& item : j) list.push_back(T::FromJson(item));
    return list;
}

// Follows the same blank and null rules as ParseList, but leaves the check of the value's kind to
// the type's own FromJson.
template <class T>
std::optional<T> ParseRecord(const std::string& text) {
    if (Blank(text)) return std::nullopt;
    const Json j = Json::parse(text);
    if (j.is_null()) return std::nullopt;
    return T::FromJson(j);
}

// Both parsers are templates defined in this source file, so each type that other source files
// parse needs a line here, under the parser that fits: Background arrives as a single record, not
// as a list.
template List<Game> ParseList<Game>(const std::string&);
template List<Exercise> ParseList<Exercise>(const std::string&);
template List<Lifehack> ParseList<Lifehack>(const std::string&);
template List<Mat> ParseList<Mat>(const std::string&);
template std::optional<Background> ParseRecord<Background>(const std::string&);
template std::optional<Model> ParseRecord<Model>(const std::string&);

}  // namespace Kerrow
