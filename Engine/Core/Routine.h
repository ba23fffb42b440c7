#pragma once
// Timed routines as C++20 coroutines. This is the one engine header that includes the coroutine
// support header, so a toolchain that only has the experimental one is served here alone.
#if __has_include(<coroutine>)
#include <coroutine>
namespace qe::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace qe::coro
#else
#include <experimental/coroutine>
namespace qe::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace qe::coro
#endif

#include <exception>
#include <functional>
#include <memory>

namespace qe {

class RoutineRunner;

// Awaitables. `co_await WaitForSeconds{1.2f}` inside a routine.
struct WaitForSeconds {
    float seconds;  // game time: stretches while the time scale is below 1, stops at 0
};
struct WaitForSecondsRealtime {
    float seconds;  // real time: runs on while the game is paused
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };

class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0;
        long long waitFrame = 0;
        std::function<bool()> until;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        coro::suspend_always await_transform(WaitForSeconds w);
        coro::suspend_always await_transform(WaitForSecondsRealtime w);
        coro::suspend_always await_transform(NextFrame);
        coro::suspend_always await_transform(EndOfFrame);
        coro::suspend_always await_transform(WaitUntil w);
        // A child routine: started at once under the same owner; the parent resumes once it has ended.
        coro::suspend_always await_transform(Routine child);
        // Anything that can say when it is done (a web request, for one).
        template <typename T>
        requires requires(T t) {
            { t->IsDone() } -> std::convertible_to<bool>;
        }
        coro::suspend_always await_transform(T awaited) {
            return await_transform(WaitUntil{[awaited] { return awaited->IsDone(); }});
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = o.handle;
            o.handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    Handle handle = nullptr;
};

}  // namespace qe
