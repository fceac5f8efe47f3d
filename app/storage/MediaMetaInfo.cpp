/*
 * Keeps file names with optional versions in insertion order and turns them into JSON and back. A
 * vector holds the entries, and an index maps each name to its position there; Set and Remove keep
 * the two in step.
 */
#include "app/storage/MediaMetaInfo.h"

#include "engine/json/Json.h"

void MediaMetaInfo::Map::Set(const std::string& name, VersionText version) {
    if (auto it = _index.find(name); it != _index.end()) {
        // A known name keeps its place in the order; only its version changes.
        _entries[it->second].second = std::move(version);
        return;
    }
    _index[name] = _entries.size();
    _entries.emplace_back(name, std::move(version));
}

void MediaMetaInfo::Map::Remove(const std::string& name) {
    auto it = _index.find(name);
    if (it == _index.end()) return;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Later entries have moved down by one, so the positions are rebuilt: removing b from a, b, c
    // takes c from 2 to 1.
    _index.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) _index[_entries[i].first] = i;
}

// Null means an unknown name, while a pointer to an empty version means a known file without one.
// The pointer leads into the vector, so don't keep it across Set or Remove.
const MediaMetaInfo::VersionText* MediaMetaInfo::Map::Find(const std::string& name) const {
    auto it = _index.find(name);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

std::string MediaMetaInfo::ToJsonText() const {
    engine::OrderedJson map = engine::OrderedJson::object();
    for (auto& [name, version] : FileMap.Entries()) map[name] = version ? engine::OrderedJson(*version) : engine::OrderedJson(nullptr);
    engine::OrderedJson root;
    root["FileMap"] = std::move(map);
    // Bytes that aren't valid UTF-8 are replaced instead of making the dump throw.
    return root.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
}

std::optional<MediaMetaInfo> MediaMetaInfo::FromJsonText(const std::string& text) {
    const auto j = engine::OrderedJson::parse(text);
    // A bare null gives no info at all, whereas an object without a FileMap gives an empty one;
    // malformed text throws.
    if (j.is_null()) return std::nullopt;
    if (!j.is_object()) throw engine::JsonError("the file map is not an object");
    MediaMetaInfo info;
    const auto it = j.find("FileMap");
    if (it == j.end() || it->is_null()) return info;
    if (!it->is_object()) throw engine::JsonError("\"FileMap\" is not an object");
    for (auto& [name, version] : it->items()) {
        if (version.is_null())
            info.FileMap.Set(name, std::nullopt);
        else if (version.is_string())
            info.FileMap.Set(name, version.get<std::string>());
        else
            throw engine::JsonError("the version of " + name + " is not text");
    }
    return info;
}
