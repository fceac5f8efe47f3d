/*
 * Turns floats into short JSON numbers and pulls typed members out of JSON objects, converting
 * neighbouring kinds to the one asked for. Each Read takes the same path: find the key, return
 * when it is absent or null, convert by the kind of the value, and leave through Wrong for the
 * rest. `out` is assigned only after a value has passed its checks, so a throw leaves it as it
 * was.
 */
#include "engine/json/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::json {

std::string FloatText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string must end at result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

Json FloatValue(float value) {
    // JSON has no NaN or infinity, so both become 0.
    if (!std::isfinite(value)) return 0.0;
    // Going through the shortest text keeps 1.1f from being written as 1.100000023841858.
    return std::stod(FloatText(value));
}

namespace {

std::string NumberText(const Json& v) {
    if (v.is_number_integer()) return v.dump();
    const double d = v.get<double>();
    // A whole double loses its fraction: 5.0 gives "5", where dump would give "5.0". The 1e15
    // bound keeps the cast well inside long long; larger values go to dump.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    return v.dump();
}

[[noreturn]] void Wrong(const char* key, const char* expected) {
    throw JsonError(std::string("\"") + key + "\" is not " + expected);
}

}  // namespace

void Read(const Json& object, const char* key, std::optional<std::string>& out) {
    // find also gives end() for a value that is not an object, so such a value changes nothing.
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else if (it->is_number())
        out = NumberText(*it);
    else if (it->is_boolean())
        out = it->get<bool>() ? "true" : "false";
    else
        Wrong(key, "text");
}

void Read(const Json& object, const char* key, std::int32_t& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    long long value = 0;
    if (it->is_number_integer()) {
        // An unsigned value past the signed range would wrap in the conversion:
        // 18446744073709551615 would become -1 and pass as valid. Held at the maximum instead, it
        // fails the 32-bit check below.
        value = it->is_number_unsigned() && it->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                    ? std::numeric_limits<long long>::max()
                    : it->get<long long>();
    } else if (it->is_number_float()) {
        const double d = it->get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) Wrong(key, "a whole number");
        // Must come before the cast, which is undefined for a double outside long long. The exact
        // 32-bit limits are checked at the end, so 3e9 passes here and is refused there.
        if (std::fabs(d) > 4e9) Wrong(key, "a 32-bit number");
        value = static_cast<long long>(d);
    } else if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The whole text must be used up: "12" is read, while "12px", " 12" and "3.0" throw.
        if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) Wrong(key, "a whole number");
    } else {
        Wrong(key, "a whole number");
    }
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Wrong(key, "a 32-bit number");
    out = static_cast<std::int32_t>(value);
}

void Read(const Json& object, const char* key, float& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (it->is_number()) {
        out = it->get<float>();
    } else if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        float value = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) Wrong(key, "a number");
        out = value;
    } else {
        Wrong(key, "a number");
    }
}

// Besides real booleans only the integers 0 and 1 and the exact texts "true" and "false" count; 2,
// 1.0 and "True" throw.
void Read(const Json& object, const char* key, bool& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else if (it->is_number_integer() && (it->get<long long>() == 0 || it->get<long long>() == 1)) {
        out = it->get<long long>() == 1;
    } else if (it->is_string() && (*it == "true" || *it == "false")) {
        out = *it == "true";
    } else {
        Wrong(key, "true or false");
    }
}

}  // namespace engine::json
