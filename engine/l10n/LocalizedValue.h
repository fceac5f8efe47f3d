#pragma once
#include <map>
#include <string>

#include "engine/l10n/Localization.h"

namespace engine {

// A value kept per language as data (a step's start time in each language's video, a title
// read from a file) rather than in the localization tables. A language without a value of its
// own takes the English one, then any there is.
template <class T>
struct LocalizedValue {
    std::map<int, T> Values;

    T Get(int language) const {
        if (auto it = Values.find(language); it != Values.end()) return it->second;
        if (auto it = Values.find(SystemLanguage::English); it != Values.end()) return it->second;
        return Values.empty() ? T{} : Values.begin()->second;
    }
    T Current() const { return Get(Localization::CurrentLanguage()); }
    bool Has(int language) const { return Values.contains(language); }
};

// A text per language, with {0}-style arguments like the tables' texts.
using LocalizedString = LocalizedValue<std::string>;

}  // namespace engine
