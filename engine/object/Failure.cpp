#include "engine/object/Failure.h"

#include "engine/log/Log.h"

namespace engine {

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
