#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The file-version map: for each cached media file, by its name, the version it was saved
// with (or none). Entries keep the order in which they were first added. It is only the map
// and its text; where the files are and which names are allowed is the store's business.
class MediaMetaInfo {
public:
    using VersionText = std::optional<std::string>;

    class Map {
    public:
        void Set(const std::string& name, VersionText version);
        // Drops the entry of `name`, if any; the others keep their order.
        void Remove(const std::string& name);
        const VersionText* Find(const std::string& name) const;
        bool Contains(const std::string& name) const { return Find(name) != nullptr; }
        const std::vector<std::pair<std::string, VersionText>>& Entries() const { return _entries; }

    private:
        std::vector<std::pair<std::string, VersionText>> _entries;
        std::unordered_map<std::string, std::size_t> _index;
    };

    Map FileMap;

    // {"FileMap":{"name":"version" or null, ...}} in map order.
    std::string ToJsonText() const;
    // Throws on text that is not such a map; "null" gives no map at all.
    static std::optional<MediaMetaInfo> FromJsonText(const std::string& text);
};
