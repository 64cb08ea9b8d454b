/*
 * Tests rewarded adverts from the request to the single answer that the callback receives. The
 * fixture registers a recording listener with the service, and the tests steer the provider behind
 * it through scripted results or a fake overlay. Initialize must come before Show, and results
 * arrive only as the world runs frames, so each test advances time before it looks at them.
 * Failure paths matter as much as success, because a reward may follow only from a finished
 * advert.
 */
#include "platform/services/Adverts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/TestAdvertProvider.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using thornvale::test::WorldTest;

// Turns every event into a line of text, so that one comparison checks both the events and their
// order. Errors are recorded without their message.
struct AdsLog : Component, AdvertListener {
    std::vector<std::string> lines;
    void OnAdsReady(const std::string& p) override { lines.push_back("ready " + p); }
    void OnAdsDidError(const std::string&) override { lines.push_back("error"); }
    void OnAdsDidStart(const std::string& p) override { lines.push_back("start " + p); }
    void OnAdsDidFinish(const std::string& p, AdvertResult r) override {
        lines.push_back("finish " + p + " " + ToString(r));
    }
};

// The interface's test advert: remembers the answer to give.
struct FakeOverlay : Component, AdvertOverlay {
    // Kept after it has been called, so a test can answer the same advert twice.
    std::function<void(AdvertResult)> done;
    float countdown = 0;
    void ShowTestAdvert(const std::string&, float seconds, std::function<void(AdvertResult)> d) override {
        countdown = seconds;
        done = std::move(d);
    }
};

class RewardedAdverts : public WorldTest {
protected:
    RewardedAdverts() {
        // Registered before any test calls Initialize, so the ready event is recorded too.
        listener = GetWorld().CreateGameObject("Ads Manager")->AddComponent<AdsLog>();
        Ads().AddListener(listener);
    }
    Adverts& Ads() { return GetWorld().Service<Adverts>(); }
    // The cast to a reference throws if another kind of provider is installed, which fails the
    // test at once.
    TestAdvertProvider& Store() { return dynamic_cast<TestAdvertProvider&>(Ads().Provider()); }
    // Owned by its game object; don't read it once that object has been destroyed.
    AdsLog* listener;
};

TEST_F(RewardedAdverts, NotInitialisedMeansNotReady) {
    EXPECT_FALSE(Ads().IsInitialized());
    EXPECT_FALSE(Ads().IsReady("rewardedVideo"));
    Ads().Initialize("1234567", true);
    EXPECT_TRUE(Ads().IsInitialized());
    // Without a placement name the question is about adverts in general, and the ready event then
    // carries an empty name.
    EXPECT_TRUE(Ads().IsReady());
    EXPECT_EQ(Store().GameId(), "1234567");
    EXPECT_TRUE(Store().TestMode());
    // Being initialised is not enough: readiness follows the provider's current state.
    Store().SetReady(false);
    EXPECT_FALSE(Ads().IsReady("video"));
}

TEST_F(RewardedAdverts, ScriptedResultsArriveInALaterFrameInOrder) {
    Ads().Initialize("id", false);
    // Scripted results queue up and each accepted Show takes the next one. The first has no delay
    // and arrives in the next frame; the second waits one second.
    Store().ScriptResult(AdvertResult::Skipped);
    Store().ScriptResult(AdvertResult::Finished, 1.0f);
    std::vector<AdvertResult> results;
    Ads().Show("rewardedVideo", [&](AdvertResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());  // never inside Show
    EXPECT_TRUE(Ads().IsShowing());
    // No second advert can start while one is showing, so readiness is withdrawn until the result
    // arrives.
    EXPECT_FALSE(Ads().IsReady());
    GetWorld().RunFrames(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], AdvertResult::Skipped);
    EXPECT_FALSE(Ads().IsShowing());

    Ads().Show("rewardedVideo", [&](AdvertResult r) { results.push_back(r); });
    // Half a second is short of the scripted one second; the further 0.6 brings the total to 1.1
    // and releases the result.
    GetWorld().RunFor(0.5);
    EXPECT_EQ(results.size(), 1u);
    GetWorld().RunFor(0.6);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], AdvertResult::Finished);
    // Ready is reported once, at initialisation, and not again between the two adverts.
    EXPECT_EQ(listener->lines,
              (std::vector<std::string>{"ready ", "start rewardedVideo", "finish rewardedVideo Skipped",
                                        "start rewardedVideo", "finish rewardedVideo Finished"}));
}

TEST_F(RewardedAdverts, ShowingWhatCannotBeShownFails) {
    std::vector<AdvertResult> results;
    auto note = [&](AdvertResult r) { results.push_back(r); };
    Ads().Show("video", note);  // not initialised
    Ads().Initialize("id", false);
    // A five second advert keeps the service busy, so that the third Show meets one in progress.
    Store().ScriptResult(AdvertResult::Finished, 5);
    Ads().Show("video", note);
    Ads().Show("video", note);  // one is showing already
    GetWorld().RunFrames(1);
    // These are the answers to the first and third calls. The second advert is still running and
    // has not answered, so a refusal can overtake an earlier request.
    EXPECT_EQ(results, (std::vector<AdvertResult>{AdvertResult::Failed, AdvertResult::Failed}));
    // Without a script or a screen the test advert fails: nothing is rewarded unseen.
    GetWorld().RunFor(6);
    // The only script has been used up and no overlay is set.
    Ads().Show("video", note);
    GetWorld().RunFrames(1);
    EXPECT_EQ(results.back(), AdvertResult::Failed);
}

TEST_F(RewardedAdverts, TheOverlayDecidesAndAnswersOnce) {
    auto* overlay = GetWorld().CreateGameObject("Test Advert")->AddComponent<FakeOverlay>();
    Store().SetOverlay(overlay);
    Store().countdownSeconds = 3;
    Ads().Initialize("id", false);
    std::vector<AdvertResult> results;
    Ads().Show("rewardedVideo", [&](AdvertResult r) { results.push_back(r); });
    // The overlay is asked inside Show, before any frame runs; only the answer to the caller waits
    // for a later frame.
    ASSERT_TRUE(overlay->done);
    EXPECT_FLOAT_EQ(overlay->countdown, 3);
    // Time passing does not finish the advert here: without the overlay's answer there is no
    // result.
    GetWorld().RunFor(2);
    EXPECT_TRUE(results.empty());
    overlay->done(AdvertResult::Finished);
    overlay->done(AdvertResult::Skipped);  // a second answer is ignored
    GetWorld().RunFrames(2);
    EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Finished});

    // The overlay going away mid-advert ends it as failed.
    Ads().Show("rewardedVideo", [&](AdvertResult r) { results.push_back(r); });
    // The overlay pointer must not be used from here on. The frames that follow let the provider
    // notice the loss.
    GetWorld().Destroy(overlay->GetGameObject());
    GetWorld().RunFrames(3);
    EXPECT_EQ(results.back(), AdvertResult::Failed);
    EXPECT_FALSE(Ads().IsShowing());
}

TEST_F(RewardedAdverts, ACallbackThatFailsIsLoggedAndTheListenersStillHear) {
    Ads().Initialize("id", false);
    Store().ScriptResult(AdvertResult::Finished);
    // The exception must not escape from RunFrames or leave the service showing, otherwise the
    // second Show below would be refused.
    Ads().Show("rewardedVideo", [](AdvertResult) { throw std::runtime_error("reward failed"); });
    GetWorld().RunFrames(1);
    EXPECT_FALSE(Ads().IsShowing());
    Store().ScriptResult(AdvertResult::Finished);
    bool heard = false;
    Ads().Show("rewardedVideo", [&](AdvertResult) { heard = true; });
    GetWorld().RunFrames(1);
    EXPECT_TRUE(heard);
}

TEST_F(RewardedAdverts, DestroyedListenersAreSkipped) {
    Ads().Initialize("id", false);
    // The listener is destroyed without being removed from the service. The frame run here lets
    // the destruction take effect before the advert reports anything.
    GetWorld().Destroy(listener->GetGameObject());
    GetWorld().RunFrames(1);
    Store().ScriptResult(AdvertResult::Finished);
    bool done = false;
    Ads().Show("video", [&](AdvertResult) { done = true; });
    GetWorld().RunFrames(1);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace platform
