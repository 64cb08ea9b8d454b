/*
 * Answers each request from a queue of scripted results first, and otherwise through an overlay
 * that shows a local test advert. Show parks the caller's callback in pending_ until the overlay
 * answers, and Watch, run as a world system, fails it if that overlay is destroyed first. The
 * destructor clears the shared alive_ flag, so an overlay that answers late does not touch a dead
 * provider.
 */
#include "platform/services/TestAdvertProvider.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Deferred.h"

namespace platform {

TestAdvertProvider::TestAdvertProvider(World& world) : world_(world) {
    systemId_ = world_.AddSystem(FramePhase::Routines, [this] { Watch(); });
}

TestAdvertProvider::~TestAdvertProvider() {
    *alive_ = false;
    world_.RemoveSystem(systemId_);
}

void TestAdvertProvider::SetOverlay(AdvertOverlay* overlay) {
    overlay_ = overlay;
}

void TestAdvertProvider::ScriptResult(AdvertResult result, float afterSeconds) {
    script_.push_back({result, afterSeconds});
}

void TestAdvertProvider::Initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    initialized_ = true;
}

bool TestAdvertProvider::IsReady(const std::string&) const {
    return initialized_ && ready_ && !pending_;
}

void TestAdvertProvider::Show(const std::string& placementId, std::function<void(AdvertResult)> done) {
    if (!script_.empty()) {
        Scripted s = script_.front();
        script_.pop_front();
        // Adverts hands the answer on in a later frame; only a scripted wait needs a timer here.
        if (s.after > 0)
            RunLater(
                world_, s.after, [done, r = s.result] { done(r); }, "Test advert");
        else
            done(s.result);
        return;
    }
    AdvertOverlay* overlay = overlay_.Get();
    if (!overlay) {
        Log::Info("The test advert has no screen to show on: it fails");
        done(AdvertResult::Failed);
        return;
    }
    // Set before the overlay is called, so an answer given inside ShowTestAdvert already finds its
    // callback.
    pending_ = std::move(done);
    showingOn_ = overlay_;
    auto once = std::make_shared<bool>(false);
    overlay->ShowTestAdvert(placementId, countdownSeconds, [this, once, alive = alive_](AdvertResult result) {
        // alive is tested first because pending_ belongs to a provider that may be gone; once
        // stops a repeated answer from ending a later advert.
        if (!*alive || *once || !pending_) return;
        *once = true;
        // Emptied before the call, so done can start the next advert without losing that one's
        // callback.
        auto done = std::move(pending_);
        pending_ = nullptr;
        showingOn_.Reset();
        done(result);
    });
}

void TestAdvertProvider::Watch() {
    // An overlay destroyed before it answered (its scene went) ends its advert as failed.
    if (pending_ && !showingOn_) {
        auto done = std::move(pending_);
        pending_ = nullptr;
        done(AdvertResult::Failed);
    }
}

}  // namespace platform
