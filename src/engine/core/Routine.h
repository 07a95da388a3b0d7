#pragma once

#include <exception>
#include <functional>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
namespace coro = std;
}
#else
// libc++ 13 (the web build's) has the coroutine types only under their experimental name.
#include <experimental/coroutine>
namespace engine {
namespace coro = std::experimental;
}
#endif

namespace engine {

// A timed routine: a C++20 coroutine that the world resumes between frames.
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.1f); ... } }
// Start it with Component::StartCoroutine; it dies with its component.
class Routine {
public:
    enum class Wait { None, Frame, ScaledSeconds, RealSeconds, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;  // the time (scaled or real) the wait ends at
        long long suspendedFrame = 0;
        std::function<bool()> predicate;
        coro::coroutine_handle<promise_type> child;  // owned while waiting on it
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine runs it to its end before the awaiting one goes on.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept {
            parent.promise().wait = Wait::Child;
            parent.promise().child = child;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

namespace detail {
long long CurrentFrame();
double CurrentScaledTime();
double CurrentRealTime();
}  // namespace detail

// Resumes on the first frame at least `seconds` of scaled time later (never the same frame).
struct WaitForSeconds {
    // Spelled out: clang does not yet build aggregates from parentheses.
    constexpr explicit WaitForSeconds(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::ScaledSeconds;
        p.until = detail::CurrentScaledTime() + seconds;
        p.suspendedFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// As WaitForSeconds, in unscaled time: runs on while the time scale is 0.
struct WaitForSecondsRealtime {
    constexpr explicit WaitForSecondsRealtime(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::RealSeconds;
        p.until = detail::CurrentRealTime() + seconds;
        p.suspendedFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::Frame;
        p.suspendedFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which `predicate` holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::Until;
        p.predicate = std::move(predicate);
        p.suspendedFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
