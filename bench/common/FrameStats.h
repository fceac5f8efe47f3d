#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// What a run of frame times comes to, in milliseconds; `Over` counts the frames past a frame's
// budget (12.5 ms: 80 frames a second).
struct FrameStats {
    double Median = 0, P99 = 0, Max = 0;
    int Over = 0;
    std::size_t Count = 0;
};

constexpr double FRAME_BUDGET_MS = 12.5;

inline FrameStats Summarize(std::vector<double> ms) {
    FrameStats s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    s.Count = ms.size();
    s.Median = ms[ms.size() / 2];
    s.P99 = ms[std::min(ms.size() - 1, static_cast<std::size_t>(ms.size() * 0.99))];
    s.Max = ms.back();
    s.Over = static_cast<int>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > FRAME_BUDGET_MS; }));
    return s;
}

}  // namespace bench
