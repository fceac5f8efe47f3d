#pragma once

namespace engine {

// Something the frame loop sleeps on between frames besides the clock: the HTTP client waits on
// its sockets, the window on its events.
class LoopWaiter {
public:
    virtual ~LoopWaiter() = default;
    // Sleeps up to `seconds`; true when something arrived or finished that the next frame takes.
    virtual bool Wait(double seconds) = 0;
    // Ends a Wait early; safe from any thread.
    virtual void Interrupt() = 0;
    // Has work of its own in flight that only its Wait moves on (transfers).
    virtual bool Busy() const { return true; }
    // Something arrived already (a glance, without sleeping).
    virtual bool Pending() { return false; }
};

enum class WaiterSlot {
    Network,  // waited on while it is busy
    Window,   // waited on otherwise, and glanced at between the network's waits
};

// The frame loop's sleep between frames, and what ends it early: input, a finished request,
// worker job or task starts the next frame at once instead of waiting out the frame time.
class Wake {
public:
    // Ends the loop's current sleep (or the next one) early; safe from any thread.
    static void Loop();
    // Sleeps up to `seconds` (0 just polls); true when woken by Loop, input or finished work.
    static bool Sleep(double seconds);
    // The waiter of a slot; null for none. Set from the main thread.
    static void SetWaiter(WaiterSlot slot, LoopWaiter* waiter);
};

}  // namespace engine
