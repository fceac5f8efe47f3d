// Compiled by the test "Compile.ACapturingLambdaTaskIsRefused": with REFUSED set it must fail
// to compile with the task's own message; without, the same code in its safe form compiles.
#include "engine/task/Behaviour.h"

class Screen : public engine::Behaviour {
public:
    void Show(int seconds) {
#if REFUSED
        // The lambda dies at the end of this statement; the task would read `seconds` from it.
        StartTask([seconds]() -> engine::Task<> { co_await engine::Seconds(seconds); }());
#else
        StartTask([](int s) -> engine::Task<> { co_await engine::Seconds(s); }(seconds));
        StartTask(Wait(seconds));
#endif
    }

private:
    engine::Task<> Wait(int seconds) { co_await engine::Seconds(seconds); }
};

int main() {}
