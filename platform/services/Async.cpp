/*
 * Completes delays from a system that the world runs in its Routines phase, by comparing each
 * timer's due time with the real time since startup.
 */
#include "platform/services/Async.h"

#include "platform/core/World.h"

namespace platform {

AsyncService::AsyncService(World& world) : world_(world) {
    systemId_ = world_.AddSystem(FramePhase::Routines, [this] { Tick(); });
}

AsyncService::~AsyncService() {
    world_.RemoveSystem(systemId_);
}

Async<Unit> AsyncService::Delay(double milliseconds) {
    if (milliseconds <= 0) return Async<Unit>::Completed(Unit{});
    auto source = std::make_shared<AsyncSource<Unit>>();
    timers_.push_back({world_.GetTime().RealtimeSinceStartup() + milliseconds / 1000.0, source});
    return source->Operation();
}

void AsyncService::Tick() {
    if (timers_.empty()) return;
    double now = world_.GetTime().RealtimeSinceStartup() + 1e-9;
    // Due timers leave the list before any is completed, because a continuation may call Delay,
    // and growing timers_ inside the loop would invalidate its iterator.
    std::vector<std::shared_ptr<AsyncSource<Unit>>> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now) {
            due.push_back(it->source);
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& s : due) s->SetResult(Unit{});
}

}  // namespace platform
