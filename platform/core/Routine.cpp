/*
 * Steps coroutines by resuming the leaf of a stored state once its recorded wait is over. Start
 * takes over the coroutine frame and runs the first step; an awaiter inside a step calls
 * BeginWait, and a later Process pass tests that wait and calls Resume. Finish ends a routine and
 * destroys its frame, but one in the middle of a step is only marked and goes when the step
 * returns. Finished states stay in states_ until Compact removes them, and handles may keep them
 * alive longer.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // An inline child hands control straight back to its parent, which becomes the leaf again. The
    // root has no parent, so its end marks the whole routine done.
    if (p.parent) {
        p.state->leaf = p.parent;
        return p.parent;
    }
    p.state->done = true;
    return std::noop_coroutine();
}

detail::RoutineState::~RoutineState() {
    if (root) root.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    // A component whose destruction has begun (its OnDisable and OnDestroy run with the object
    // still active) would leave a routine running on freed memory.
    if (!owner.Alive() || owner.DestroyRequested() || !owner.GetGameObject().ActiveInHierarchy()) {
        Log::Warning("A routine cannot start on an inactive or destroyed object", owner.Name());
        return {};
    }
    auto s = std::make_shared<detail::RoutineState>();
    s->scheduler = this;
    s->root = routine.Release();
    s->leaf = s->root;
    s->owner = &owner;
    s->id = nextId_++;
    // The awaiters reach the scheduler through the promise's state, so this must be set before the
    // first step.
    s->root.promise().state = s.get();
    states_.push_back(s);
    Resume(*s);  // the first step runs now
    return RoutineHandle(s);
}

void RoutineScheduler::BeginWait(detail::RoutineState& s, WaitKind kind, double amount,
                                 std::function<bool()> pred, std::shared_ptr<detail::RoutineState> awaited) {
    const GameTime& t = world_.GetTime();
    s.wait = kind;
    // Keeps a wait from ending in the pass that began it: one recorded during pass 7 stores 7 and
    // is skipped there, then becomes eligible in pass 8.
    s.tick = tick_;
    s.frame = t.FrameCount();
    s.predicate = std::move(pred);
    s.awaited = std::move(awaited);
    switch (kind) {
        case WaitKind::Seconds:
            s.target = t.Time() + amount;
            break;
        case WaitKind::RealSeconds:
            s.target = t.RealtimeSinceStartup() + amount;
            break;
        case WaitKind::Frames:
            // Frames(3) begun at frame 10 stores 13 here; the other kinds keep the starting frame.
            s.frame = t.FrameCount() + static_cast<int64_t>(amount);
            break;
        default:
            s.target = 0;
            break;
    }
}

void RoutineScheduler::Resume(detail::RoutineState& s) {
    // The old wait is cleared before the step, because the step itself records the next one
    // through BeginWait.
    s.wait = WaitKind::None;
    s.predicate = nullptr;
    s.awaited.reset();
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.root && s.root.done()) {
        if (auto err = s.root.promise().error) {
            std::string owner = s.owner ? s.owner->Name() : std::string("(destroyed)");
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine failed: ") + e.what(), owner);
            } catch (...) {
                Log::Error("Routine failed with an unknown error", owner);
            }
        }
        Finish(s);
    } else if (s.stopRequested) {
        Finish(s);
    }
}

void RoutineScheduler::Finish(detail::RoutineState& s) {
    s.done = true;
    needsCompact_ = true;
    // A coroutine may only be destroyed while suspended, and a routine can stop itself from inside
    // its own step.
    if (s.running) {
        s.stopRequested = true;  // destroyed once the current step returns
        return;
    }
    if (s.root) {
        // The root is emptied first, so a destructor in the frame that reaches this state again
        // finds nothing left to destroy.
        auto root = std::exchange(s.root, {});
        root.destroy();
    }
    s.predicate = nullptr;
    s.awaited.reset();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto& s = handle.State();
    if (!s || s->scheduler != this || (s->done && !s->running)) return;
    Finish(*s);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (size_t i = 0; i < states_.size(); ++i) {
        auto s = states_[i];
        if (!s->done && s->owner.RawUnchecked() == &owner) Finish(*s);
    }
}

void RoutineScheduler::StopAll() {
    // Destroying frames can run code that starts routines, so the walk uses a copy that such
    // changes cannot invalidate.
    auto all = states_;
    for (auto& s : all)
        if (!s->done) Finish(*s);
    Compact();
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s->done; }));
}

void RoutineScheduler::Compact() {
    states_.erase(
        std::remove_if(states_.begin(), states_.end(), [](auto& s) { return s->done && !s->running; }),
        states_.end());
    needsCompact_ = false;
}

template <class Ready>
void RoutineScheduler::Process(Ready ready) {
    const uint64_t pass = ++tick_;
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        // The copy keeps the state alive when a resumed routine starts another and states_
        // reallocates.
        auto s = states_[i];
        if (s->done || s->running || s->wait == WaitKind::None || s->tick >= pass) continue;
        // The owner first: a wait's condition may read the component.
        if (!s->owner) {
            Finish(*s);
            continue;
        }
        bool go = false;
        if (!RunGuarded("Routine wait condition", s->owner->Name(), [&] { go = ready(*s); })) {
            Finish(*s);
            continue;
        }
        if (go) Resume(*s);
    }
    if (needsCompact_) Compact();
}

void RoutineScheduler::ProcessPhysicsStep() {
    Process([](detail::RoutineState& s) { return s.wait == WaitKind::PhysicsStep; });
}

void RoutineScheduler::ProcessFrame() {
    const GameTime& t = world_.GetTime();
    const int64_t frame = t.FrameCount();
    Process([&](detail::RoutineState& s) {
        switch (s.wait) {
            case WaitKind::NextFrame:
                return frame > s.frame;
            case WaitKind::Seconds:
                // Seconds(0.1f) widens to about 0.1000000015, so without the 1e-6 a wait begun at
                // 0 would miss a clock reading of 0.1 and take another frame.
                return frame > s.frame && t.Time() + 1e-6 >= s.target;
            case WaitKind::RealSeconds:
                return frame > s.frame && t.RealtimeSinceStartup() + 1e-6 >= s.target;
            case WaitKind::Frames:
                return frame >= s.frame;
            case WaitKind::Until:
                return frame > s.frame && s.predicate && s.predicate();
            case WaitKind::While:
                return frame > s.frame && !(s.predicate && s.predicate());
            case WaitKind::Handle:
                // There is no frame test here, so this wait can end in the same pass in which an
                // earlier state finished.
                return !s.awaited || s.awaited->done;
            default:
                return false;
        }
    });
}

void RoutineScheduler::ProcessEndOfFrame() {
    Process([](detail::RoutineState& s) { return s.wait == WaitKind::EndOfFrame; });
}

}  // namespace platform
