#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

using Json = nlohmann::json;
// For files whose member order is fixed: members are written in the order they were set.
using OrderedJson = nlohmann::ordered_json;

// Tolerant reading of one member of a JSON object, the way content from a server is read: a
// missing key or a null leaves `out` as it is; a value of a convertible kind is converted (a
// number where text is expected becomes that number's text); anything else throws JsonError.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace json {

// The shortest text that reads back as the same 32-bit float (1.1f writes as 1.1).
std::string FloatText(float value);
// A 32-bit float as a JSON number that prints in its shortest form.
Json FloatValue(float value);

void Read(const Json& object, const char* key, std::optional<std::string>& out);
void Read(const Json& object, const char* key, std::int32_t& out);
void Read(const Json& object, const char* key, float& out);
void Read(const Json& object, const char* key, bool& out);

// Lists and nested records: T must have `static T FromJson(const Json&)`.
template <class T>
void Read(const Json& object, const char* key, std::optional<std::vector<T>>& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_array()) throw JsonError(std::string("\"") + key + "\" is not a list");
    std::vector<T> list;
    list.reserve(it->size());
    for (auto& item : *it) list.push_back(T::FromJson(item));
    out = std::move(list);
}

template <class T>
void Read(const Json& object, const char* key, std::optional<T>& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    out = T::FromJson(*it);
}

inline void RequireObject(const Json& value, const char* what) {
    if (!value.is_object()) throw JsonError(std::string(what) + " is not an object");
}

inline OrderedJson Write(const std::optional<std::string>& text) { return text ? OrderedJson(*text) : OrderedJson(nullptr); }

template <class T>
OrderedJson Write(const std::optional<std::vector<T>>& list) {
    if (!list) return nullptr;
    OrderedJson array = OrderedJson::array();
    for (auto& item : *list) array.push_back(item.ToJson());
    return array;
}

template <class T>
OrderedJson Write(const std::optional<T>& record) {
    return record ? record->ToJson() : OrderedJson(nullptr);
}

}  // namespace json
}  // namespace engine
