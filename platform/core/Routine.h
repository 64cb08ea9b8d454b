#pragma once
// Routines: C++20 coroutines stepped by the frame loop.
//
// clang-format off
//   platform::Routine Blink() {
//       while (true) { Toggle(); co_await platform::Seconds(0.5f); }
//   }
//   auto handle = StartRoutine(Blink());
// clang-format on
//
// The first step runs inside StartRoutine. A routine belongs to its component's object: it stops
// when the object is deactivated or destroyed (not when the component is disabled), and none starts
// once the component's destruction has begun (from its OnDisable or OnDestroy). Awaiting
// another Routine runs it inline as part of this one; awaiting a RoutineHandle waits for an
// independently started routine to finish.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Component;
class RoutineScheduler;

enum class WaitKind {
    None,
    NextFrame,
    EndOfFrame,
    PhysicsStep,
    Seconds,
    RealSeconds,
    Frames,
    Until,
    While,
    Handle
};

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> parent;  // the routine that awaits this one inline, if any
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }

    // Inline awaiting: the child runs in the awaiting routine's place until it finishes.
    struct InlineAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent);
        void await_resume();
    };
    InlineAwaiter operator co_await() & { return InlineAwaiter{handle_}; }
    InlineAwaiter operator co_await() && { return InlineAwaiter{handle_}; }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine of the chain
    Ref<Component> owner;
    uint64_t id = 0;
    bool done = false;
    bool running = false;
    bool stopRequested = false;

    WaitKind wait = WaitKind::None;
    double target = 0;  // seconds target (scaled or real clock value)
    int64_t frame = 0;  // frame count when the wait began, or the target frame
    uint64_t tick = 0;  // scheduler pass counter when the wait began
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> awaited;  // for WaitKind::Handle

    ~RoutineState();
};
}  // namespace detail

// A started routine; empty when nothing was started. Reads as finished once the routine ends or stops.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool Running() const { return state_ && !state_->done; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    uint64_t Id() const { return state_ ? state_->id : 0; }
    const std::shared_ptr<detail::RoutineState>& State() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

    struct Awaiter {
        std::shared_ptr<detail::RoutineState> target;
        bool await_ready() const noexcept { return !target || target->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

// Awaitable waits. Each records itself on the awaiting routine and suspends it.
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, nullptr};
}
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, nullptr};
}
inline WaitAwaiter PhysicsStep() {
    return {WaitKind::PhysicsStep, 0, nullptr};
}
// Scaled seconds (held while the time scale is 0); zero still waits one frame.
inline WaitAwaiter Seconds(float s) {
    return {WaitKind::Seconds, s, nullptr};
}
// Real seconds, unaffected by the time scale.
inline WaitAwaiter RealSeconds(float s) {
    return {WaitKind::RealSeconds, s, nullptr};
}
inline WaitAwaiter Frames(int n) {
    return {WaitKind::Frames, static_cast<double>(n < 1 ? 1 : n), nullptr};
}

namespace detail {
// GCC 12 destroys a lambda (or other braced temporary) created inside a co_await expression twice,
// so a predicate that captures anything with a destructor (a Ref, a string, a std::function) must be
// named before it is awaited:  auto ready = [ref] { ... };  co_await Until(ready);
// Predicates capturing only `this`, references or plain values may be written in place.
template <class F>
constexpr bool kSafeInCoAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace detail

// Waits until the predicate holds (checked once per frame, from the next frame on).
template <class F>
WaitAwaiter Until(F&& predicate) {
    static_assert(detail::kSafeInCoAwait<F>,
                  "name this predicate before awaiting it (auto p = [..] {..}; co_await Until(p);): GCC 12 "
                  "destroys a capturing temporary inside co_await twice");
    return {WaitKind::Until, 0, std::function<bool()>(std::forward<F>(predicate))};
}
// Waits while the predicate holds (checked once per frame, from the next frame on).
template <class F>
WaitAwaiter While(F&& predicate) {
    static_assert(detail::kSafeInCoAwait<F>,
                  "name this predicate before awaiting it (auto p = [..] {..}; co_await While(p);): GCC 12 "
                  "destroys a capturing temporary inside co_await twice");
    return {WaitKind::While, 0, std::function<bool()>(std::forward<F>(predicate))};
}

// Steps every running routine of a world at the right moments of the frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component& owner);
    void StopAll();

    void ProcessPhysicsStep();
    void ProcessFrame();  // next frame, seconds, real seconds, frames, predicates, awaited handles
    void ProcessEndOfFrame();

    size_t RunningCount() const;
    // Records the wait of the routine being stepped; used by the awaiters.
    void BeginWait(detail::RoutineState& s, WaitKind kind, double amount, std::function<bool()> pred,
                   std::shared_ptr<detail::RoutineState> awaited);

private:
    void Resume(detail::RoutineState& s);
    void Finish(detail::RoutineState& s);
    void Compact();
    template <class Ready>
    void Process(Ready ready);

    World& world_;
    std::vector<std::shared_ptr<detail::RoutineState>> states_;
    uint64_t nextId_ = 1;
    uint64_t tick_ = 1;
    bool needsCompact_ = false;
};

// ---- template implementations ----

template <class P>
void WaitAwaiter::await_suspend(std::coroutine_handle<P> h) {
    auto* s = h.promise().state;
    s->scheduler->BeginWait(*s, kind, amount, std::move(predicate), nullptr);
}

template <class P>
void RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<P> h) {
    auto* s = h.promise().state;
    s->scheduler->BeginWait(*s, WaitKind::Handle, 0, nullptr, target);
}

template <class P>
std::coroutine_handle<> Routine::InlineAwaiter::await_suspend(std::coroutine_handle<P> parent) {
    auto* s = parent.promise().state;
    child.promise().state = s;
    child.promise().parent = parent;
    s->leaf = child;
    return child;  // run the child's first step now
}

inline void Routine::InlineAwaiter::await_resume() {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

}  // namespace platform
