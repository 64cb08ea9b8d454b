#pragma once
// Asynchronous operations that complete on the main thread (there are no threads in the game).
// An AsyncSource completes its Async; Delay completes after real seconds pass in the frame loop;
// FirstOf completes with the index of whichever of two operations finishes first. AsyncTask is a
// fire-and-forget coroutine that can co_await them:
//
// clang-format off
//   platform::AsyncTask Upload() {
//       auto winner = co_await platform::FirstOf(hook(), async.Delay(6000));
//       if (winner == 1) { /* timed out */ }
//   }
// clang-format on

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Guarded.h"

namespace platform {

class World;

struct Unit {};

template <class T>
class Async {
public:
    struct State {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::vector<std::function<void()>> continuations;

        void Finish() {
            done = true;
            auto run = std::exchange(continuations, {});
            // One failing continuation must not keep the others from running.
            for (auto& c : run) RunGuarded("Continuation of an asynchronous operation", {}, c);
        }
    };

    Async() : state_(std::make_shared<State>()) {}
    explicit Async(std::shared_ptr<State> s) : state_(std::move(s)) {}
    static Async Completed(T value) {
        Async a;
        a.state_->value = std::move(value);
        a.state_->done = true;
        return a;
    }

    bool IsDone() const { return state_->done; }
    bool Failed() const { return state_->done && state_->error; }
    // The result; rethrows the operation's failure.
    const T& Result() const {
        if (!state_->done) throw std::logic_error("The operation has not completed");
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }
    std::exception_ptr Error() const { return state_->error; }
    // Runs when the operation completes (at once when it already has).
    void Then(std::function<void()> continuation) const {
        if (state_->done)
            continuation();
        else
            state_->continuations.push_back(std::move(continuation));
    }
    const std::shared_ptr<State>& StatePtr() const { return state_; }

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    std::shared_ptr<State> state_;
};

// Completes one Async. A source dropped before completing abandons its operation: whatever waits on
// it is released (a waiting coroutine is destroyed) instead of waiting forever.
template <class T>
class AsyncSource {
public:
    AsyncSource() = default;
    AsyncSource(const AsyncSource&) = delete;
    AsyncSource& operator=(const AsyncSource&) = delete;
    ~AsyncSource() {
        if (!op_.IsDone()) auto dropped = std::exchange(op_.StatePtr()->continuations, {});
    }

    Async<T> Operation() const { return op_; }
    bool IsDone() const { return op_.IsDone(); }
    void SetResult(T value) {
        if (op_.IsDone()) return;
        op_.StatePtr()->value = std::move(value);
        op_.StatePtr()->Finish();
    }
    void SetError(std::exception_ptr error) {
        if (op_.IsDone()) return;
        op_.StatePtr()->error = error;
        op_.StatePtr()->Finish();
    }

private:
    Async<T> op_;
};

// Index of the first of the two operations to complete (0 when both already have).
template <class A, class B>
Async<int> FirstOf(const Async<A>& a, const Async<B>& b) {
    if (a.IsDone()) return Async<int>::Completed(0);
    if (b.IsDone()) return Async<int>::Completed(1);
    auto source = std::make_shared<AsyncSource<int>>();
    a.Then([source] { source->SetResult(0); });
    b.Then([source] { source->SetResult(1); });
    return source->Operation();
}

// Timers of a world's main-thread operations, on real time.
class AsyncService {
public:
    explicit AsyncService(World& world);
    ~AsyncService();
    // Completes after the milliseconds of real time (at once for 0 or less).
    Async<Unit> Delay(double milliseconds);
    size_t PendingCount() const { return timers_.size(); }

private:
    void Tick();
    struct Timer {
        double due;
        std::shared_ptr<AsyncSource<Unit>> source;
    };
    World& world_;
    int systemId_;
    std::vector<Timer> timers_;
};

// A coroutine that starts at once and runs to its end; a failure it does not catch is logged.
struct AsyncTask {
    struct promise_type {
        AsyncTask get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            try {
                throw;
            } catch (const std::exception& e) {
                Log::Error(std::string("Asynchronous operation failed: ") + e.what());
            } catch (...) {
                Log::Error("Asynchronous operation failed with an unknown error");
            }
        }
    };
};

namespace detail {
// Resumes a suspended coroutine once; destroys it when the operation it waits for is dropped unfinished.
struct Resumer {
    std::coroutine_handle<> handle;
    bool resumed = false;
    ~Resumer() {
        if (!resumed && handle) handle.destroy();
    }
    void Resume() {
        if (resumed) return;
        resumed = true;
        handle.resume();
    }
};
}  // namespace detail

template <class T>
struct Async<T>::Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> h) {
        auto r = std::make_shared<detail::Resumer>();
        r->handle = h;
        state->continuations.push_back([r] { r->Resume(); });
    }
    T await_resume() {
        if (state->error) std::rethrow_exception(state->error);
        return *state->value;
    }
};

template <class T>
typename Async<T>::Awaiter Async<T>::operator co_await() const {
    return Awaiter{state_};
}

}  // namespace platform
