/*
 * Ties a coroutine to the condition that should wake it. Calling one creates it suspended, with a
 * move-only Sequence owning its handle; each co_await on a WaitAwaiter suspends it again through
 * await_suspend(). Destroying or overwriting the Sequence destroys the coroutine, unless release()
 * has handed the handle over.
 */
#pragma once
// Timed sequences: a component's coroutine that waits a frame, game seconds or real seconds.
//
//   Sequence Fade() { co_await seconds(1); ...; co_await nextFrame(); ... }
//   startSequence(Fade());
#include <coroutine>
#include <exception>
#include <utility>

namespace colossal {

enum class WaitKind { None, Frame, GameTime, RealTime };

class Sequence {
public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0;
        long frame = 0;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the coroutine's frame alive, so done() can still be asked
        // and destroy() called. If it ran off the end instead, the frame would free itself and
        // reset() would destroy it twice.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }
    // Leaves this Sequence empty; destroying the handle is now the caller's duty.
    Handle release() { return std::exchange(h_, {}); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct WaitAwaiter {
    WaitKind kind;
    double amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;  // records the wake-up condition with the engine's clock
    void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {WaitKind::Frame, 0}; }
inline WaitAwaiter seconds(double s) { return {WaitKind::GameTime, s}; }
inline WaitAwaiter realSeconds(double s) { return {WaitKind::RealTime, s}; }

}  // namespace colossal
