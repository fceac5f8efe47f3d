#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/Json.h"

// Each content record lists its members once, in the order they are written, and that one list
// drives both reading and writing, so a member can never be read under one key and written
// under another, or read and never written back to the cache:
//
//     static constexpr auto Fields = Describe("pivot",
//         Field("lifehack_id", &Pivot::lifehack_id),
//         Field("file_id", &Pivot::file_id));
//
// How a member is read and written follows from its type alone: engine::json::Read is the
// tolerant reader, WriteValue below its counterpart. A list that would lose data does not build:
// a key or a member listed twice, or a member of the record left out.
namespace Kerrow {

template <class Record, class Member>
struct Field {
    const char* Key;
    Member Record::*Pointer;

    constexpr Field(const char* key, Member Record::*pointer) : Key(key), Pointer(pointer) {}
};

namespace fields {

template <class A, class B>
constexpr bool Clash(const A& a, const B& b) {
    if (std::string_view(a.Key) == b.Key) return true;
    if constexpr (std::is_same_v<A, B>) return a.Pointer == b.Pointer;
    return false;
}

// Converts to any member's type, to count a record's members as the most initializers its
// braces take. Right for members that are not aggregates themselves, which texts, numbers,
// flags and optional records and lists are not.
struct AnyMember {
    template <class T>
    operator T() const;
};

template <class Record, std::size_t... I>
constexpr bool TakesInitializers(std::index_sequence<I...>) {
    return requires { Record{(void(I), AnyMember{})...}; };
}

template <class Record, std::size_t N = 0>
constexpr std::size_t MemberCount() {
    if constexpr (TakesInitializers<Record>(std::make_index_sequence<N + 1>()))
        return MemberCount<Record, N + 1>();
    else
        return N;
}

inline engine::OrderedJson WriteValue(const std::optional<std::string>& text) { return engine::json::Write(text); }
inline engine::OrderedJson WriteValue(std::int32_t number) { return number; }
inline engine::OrderedJson WriteValue(bool flag) { return flag; }
// The shortest form, so the cache keeps 1.1 rather than 1.100000023841858.
inline engine::OrderedJson WriteValue(float number) { return engine::json::FloatValue(number); }
template <class T>
engine::OrderedJson WriteValue(const std::optional<std::vector<T>>& list) { return engine::json::Write(list); }
template <class T>
engine::OrderedJson WriteValue(const std::optional<T>& record) { return engine::json::Write(record); }

}  // namespace fields

template <class Record, class... Members>
struct Description {
    // Names the record in the error raised when its JSON is not an object.
    const char* What;
    std::tuple<Field<Record, Members>...> Fields;

    constexpr std::array<std::string_view, sizeof...(Members)> Keys() const {
        return std::apply([](const auto&... field) { return std::array<std::string_view, sizeof...(Members)>{field.Key...}; }, Fields);
    }
};

// consteval: a key or a member listed twice stops the build here.
template <class Record, class... Members>
consteval Description<Record, Members...> Describe(const char* what, Field<Record, Members>... fields) {
    const std::tuple<Field<Record, Members>...> all{fields...};
    // Every field clashes with itself and with nothing else.
    const std::size_t clashes = std::apply(
        [&](const auto&... a) {
            auto clashesOf = [&](const auto& one) { return std::apply([&](const auto&... b) { return (std::size_t(0) + ... + std::size_t(fields::Clash(one, b))); }, all); };
            return (std::size_t(0) + ... + clashesOf(a));
        },
        all);
    if (clashes != sizeof...(Members)) throw "a key or a member is listed twice";
    return {what, all};
}

// Both check that every member is listed here rather than in Describe, where the record is not
// yet complete.
template <class Record, class... Members>
Record ReadRecord(const engine::Json& j, const Description<Record, Members...>& description) {
    static_assert(fields::MemberCount<Record>() == sizeof...(Members), "every member of a record is listed in its Fields");
    engine::json::RequireObject(j, description.What);
    Record record;
    // The comma fold reads the keys in their listed order, so of several wrong members the
    // first listed is the one reported.
    std::apply([&](const auto&... field) { (engine::json::Read(j, field.Key, record.*field.Pointer), ...); }, description.Fields);
    return record;
}

template <class Record, class... Members>
engine::OrderedJson WriteRecord(const Record& record, const Description<Record, Members...>& description) {
    static_assert(fields::MemberCount<Record>() == sizeof...(Members), "every member of a record is listed in its Fields");
    engine::OrderedJson j = engine::OrderedJson::object();
    std::apply([&](const auto&... field) { ((j[field.Key] = fields::WriteValue(record.*field.Pointer)), ...); }, description.Fields);
    return j;
}

}  // namespace Kerrow
