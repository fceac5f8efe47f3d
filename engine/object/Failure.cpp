/*
 * Turns a caught exception into one log line, and builds the message for dereferencing an empty or
 * expired Ref from the demangled name of its type.
 */
#include "engine/object/Failure.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/log/Log.h"

namespace engine {

std::string TypeNameOf(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    // Given no output buffer, __cxa_demangle returns a malloc'd string, or null on failure.
    // std::free accepts both, but only after the text has been copied into name.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

namespace {

std::string MissingReferenceText(const std::type_info& type, bool dead) {
    const std::string name = TypeNameOf(type);
    return name + " is null: " + (dead ? "a Ref<" + name + "> whose object is gone" : "an empty Ref<" + name + ">") +
           " was used";
}

}  // namespace

MissingReference::MissingReference(const std::type_info& type, bool dead)
    : std::logic_error(MissingReferenceText(type, dead)) {}

// Rethrows to get at the object behind the pointer, so error must not be null.
std::string DescribeFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

void ReportFailure(const Lifetime* who, std::string_view what, const std::exception_ptr& error) {
    const std::string subject = who ? who->Describe() : std::string("the app");
    Log::Error("{0} of {1} failed: {2}", what, subject, DescribeFailure(error));
}

}  // namespace engine
