#pragma once

namespace engine {

// Something the frame loop sleeps on between frames besides the clock, and that moves its own
// work on while it does: the HTTP client waits on its sockets.
class LoopWaiter {
public:
    virtual ~LoopWaiter() = default;
    // Sleeps up to `seconds`; true when something finished that a task may be waiting for.
    virtual bool Wait(double seconds) = 0;
    // Ends a Wait early; safe from any thread.
    virtual void Interrupt() = 0;
};

// The frame loop's sleep between frames, and what ends it early: a finished request, worker
// job or task starts the next frame at once instead of waiting out the frame time.
class Wake {
public:
    // Ends the loop's current sleep (or the next one) early; safe from any thread.
    static void Loop();
    // Sleeps up to `seconds` (0 just polls); true when woken by Loop or by the waiter's work.
    static bool Sleep(double seconds);
    // The waiter to sleep on; null for a plain sleep. Set from the main thread.
    static void SetWaiter(LoopWaiter* waiter);
};

}  // namespace engine
