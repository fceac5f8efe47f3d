/*
 * Starts the tasks inside a combined wait when the waiting task suspends, and answers the checks
 * that decide when it resumes. Records keep the order the tasks were added in, so an index names
 * the same task throughout.
 */
#include "engine/task/Compose.h"

#include "engine/time/Time.h"

namespace engine::detail {

void Group::LaunchAll(TaskRecord* parent) {
    // An expired token means Owner may dangle, so the tasks then start without an owner.
    Component* owner = parent && !parent->OwnerToken.expired() ? parent->Owner : nullptr;
    auto launch = std::move(_launch);
    _launch.clear();
    for (auto& start : launch) _records.push_back(start(owner));
}

// Also true with no records, so it tells nothing before LaunchAll.
bool Group::AllDone() const {
    for (auto& r : _records)
        if (!r->Done) return false;
    return true;
}

bool Group::AnyDone() const {
    for (auto& r : _records)
        if (r->Done) return true;
    return false;
}

std::exception_ptr Group::FirstError() const {
    for (auto& r : _records)
        if (r->Done && r->Error) return r->Error;
    return nullptr;
}

void Group::StopUnfinished() {
    for (auto& r : _records)
        if (r && !r->Done) StopRecord(*r);
}

std::size_t AnyOf::await_resume() {
    // When several ended before this look, the lowest place wins, not the earliest end: 1 and 2
    // done gives 1.
    std::size_t first = 0;
    while (first < _records.size() && !_records[first]->Done) ++first;
    StopUnfinished();
    if (first < _records.size() && _records[first]->Error) std::rethrow_exception(_records[first]->Error);
    return first;
}

// Ten game seconds at time scale 2 give now + 5; at scale 0 the -1 asks for no timed look.
double RealTimeAfter(double seconds, TimeKind kind) {
    if (kind == TimeKind::Real) return Time::RealTime() + seconds;
    // Paused: the limit cannot run out until the game goes on, which comes with a frame.
    return Time::TimeScale() > 0 ? Time::RealTime() + seconds / Time::TimeScale() : -1;
}

double NowIn(TimeKind kind) { return kind == TimeKind::Game ? Time::GameTime() : Time::RealTime(); }

}  // namespace engine::detail
