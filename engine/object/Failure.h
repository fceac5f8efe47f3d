#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"

namespace engine {

// The text of a failure: what() of a standard exception, else a fixed phrase.
std::string DescribeFailure(const std::exception_ptr& error);

// Logs a failure that escaped `what` ("Update", "a task", "a handler of OnClick") of `who`:
// the class and the object's path when `who` is a component, so the line says where to look.
void ReportFailure(const Lifetime* who, std::string_view what, const std::exception_ptr& error);

// Runs `call`; a failure escaping it is reported and swallowed, so that one broken hook or
// handler never takes the frame (or the app) down with it. True when the call ended normally.
template <class F>
bool Guarded(const Lifetime* who, std::string_view what, F&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        ReportFailure(who, what, std::current_exception());
        return false;
    }
}

}  // namespace engine
