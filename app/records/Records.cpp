/*
 * Turns the content server's JSON into records and back. Each record's two conversions pass its
 * own Fields list to the shared reader and writer, so the types differ only in that list.
 * ParseList and ParseRecord start from raw text: blank text and null give an empty optional, while
 * malformed JSON or a wrong shape throws.
 */
#include "app/records/Records.h"

#include <algorithm>

#include "app/core/ServerAddress.h"
#include "engine/log/Log.h"

namespace Kerrow {

// Every record reads and writes through its one list of fields.
Pivot Pivot::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Pivot::ToJson() const { return WriteRecord(*this, Fields); }

template <int Kind>
FileRef<Kind> FileRef<Kind>::FromJson(const Json& j) { return ReadRecord(j, Fields); }
template <int Kind>
OrderedJson FileRef<Kind>::ToJson() const { return WriteRecord(*this, Fields); }

// The member bodies above are visible only in this file, so each kind is instantiated here for the
// others to link against. A new kind needs its own line, placed after those bodies.
template struct FileRef<0>;
template struct FileRef<1>;
template struct FileRef<2>;
template struct FileRef<3>;
template struct FileRef<4>;

Video Video::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Video::ToJson() const { return WriteRecord(*this, Fields); }

Game Game::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Game::ToJson() const { return WriteRecord(*this, Fields); }

Exercise Exercise::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Exercise::ToJson() const { return WriteRecord(*this, Fields); }

Lifehack Lifehack::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Lifehack::ToJson() const { return WriteRecord(*this, Fields); }

// The size check also guards the [0] below: no list, an empty one or two videos all give "". A
// single video with the path "a.mp4" gives the server's address followed by "/storage/a.mp4".
std::string Lifehack::getUrl() const {
    if (!video || video->size() != 1) return "";
    return ServerAddress::Get() + "/storage/" + (*video)[0].path.value_or("");
}

Mat Mat::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Mat::ToJson() const { return WriteRecord(*this, Fields); }

Background Background::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Background::ToJson() const { return WriteRecord(*this, Fields); }

Model Model::FromJson(const Json& j) { return ReadRecord(j, Fields); }
OrderedJson Model::ToJson() const { return WriteRecord(*this, Fields); }

namespace {

// Empty text counts as blank, since all_of is true for no characters. Taking unsigned char
// matters: isspace is undefined for negative values, which bytes of UTF-8 text can be as plain
// char.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

template <class T>
List<T> ParseList(const std::string& text) {
    if (Blank(text)) return std::nullopt;
    // The records past the cap are parsed (the text must still be valid) but never kept.
    std::size_t items = 0;
    const Json::parser_callback_t keep = [&items](int depth, Json::parse_event_t event, Json&) {
        // Depth 1 is the list's direct elements; the list itself is at 0 and a record's own
        // members lie deeper.
        if (depth != 1) return true;
        if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start ||
            event == Json::parse_event_t::value)
            return ++items <= MAX_LIST_RECORDS;
        // End events at depth 1 must not count, or each record would be counted twice.
        return true;
    };
    const Json j = Json::parse(text, keep);
    if (j.is_null()) return std::nullopt;
    if (!j.is_array()) throw engine::JsonError("not a list");
    // With 10002 records, items ends at 10002 while j holds 10000, so the log can give the full
    // number.
    if (items > MAX_LIST_RECORDS)
        engine::Log::Error("a list of {} records is cut to its first {}", items, MAX_LIST_RECORDS);
    std::vector<T> list;
    list.reserve(j.size());
    // One element that is not an object throws and loses the whole list, not just itself.
    for (auto& item : j) list.push_back(T::FromJson(item));
    return list;
}

template <class T>
std::optional<T> ParseRecord(const std::string& text) {
    if (Blank(text)) return std::nullopt;
    const Json j = Json::parse(text);
    if (j.is_null()) return std::nullopt;
    return T::FromJson(j);
}

// Callers see only the declarations in the header, so a type not instantiated here compiles there
// but fails to link.
template List<Game> ParseList<Game>(const std::string&);
template List<Exercise> ParseList<Exercise>(const std::string&);
template List<Lifehack> ParseList<Lifehack>(const std::string&);
template List<Mat> ParseList<Mat>(const std::string&);
template std::optional<Background> ParseRecord<Background>(const std::string&);
template std::optional<Model> ParseRecord<Model>(const std::string&);

}  // namespace Kerrow
