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
        listener = world().CreateGameObject("Ads Manager")->AddComponent<AdsLog>();
        ads().AddListener(listener);
    }
    Adverts& ads() { return world().Service<Adverts>(); }
    TestAdvertProvider& store() { return dynamic_cast<TestAdvertProvider&>(ads().Provider()); }
    AdsLog* listener;
};

TEST_F(RewardedAdverts, NotInitialisedMeansNotReady) {
    EXPECT_FALSE(ads().IsInitialized());
    EXPECT_FALSE(ads().IsReady("rewardedVideo"));
    ads().Initialize("1234567", true);
    EXPECT_TRUE(ads().IsInitialized());
    EXPECT_TRUE(ads().IsReady());
    EXPECT_EQ(store().GameId(), "1234567");
    EXPECT_TRUE(store().TestMode());
    store().SetReady(false);
    EXPECT_FALSE(ads().IsReady("video"));
}

TEST_F(RewardedAdverts, ScriptedResultsArriveInALaterFrameInOrder) {
    ads().Initialize("id", false);
    store().ScriptResult(AdvertResult::Skipped);
    store().ScriptResult(AdvertResult::Finished, 1.0f);
    std::vector<AdvertResult> results;
    ads().Show("rewardedVideo", [&](AdvertResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());  // never inside Show
    EXPECT_TRUE(ads().IsShowing());
    EXPECT_FALSE(ads().IsReady());
    world().RunFrames(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], AdvertResult::Skipped);
    EXPECT_FALSE(ads().IsShowing());

    ads().Show("rewardedVideo", [&](AdvertResult r) { results.push_back(r); });
    world().RunFor(0.5);
    EXPECT_EQ(results.size(), 1u);
    world().RunFor(0.6);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], AdvertResult::Finished);
    EXPECT_EQ(listener->lines,
              (std::vector<std::string>{"ready ", "start rewardedVideo", "finish rewardedVideo Skipped",
                                        "start rewardedVideo", "finish rewardedVideo Finished"}));
}

TEST_F(RewardedAdverts, ShowingWhatCannotBeShownFails) {
    std::vector<AdvertResult> results;
    auto note = [&](AdvertResult r) { results.push_back(r); };
    ads().Show("video", note);  // not initialised
    ads().Initialize("id", false);
    store().ScriptResult(AdvertResult::Finished, 5);
    ads().Show("video", note);
    ads().Show("video", note);  // one is showing already
    world().RunFrames(1);
    EXPECT_EQ(results, (std::vector<AdvertResult>{AdvertResult::Failed, AdvertResult::Failed}));
    // Without a script or a screen the test advert fails: nothing is rewarded unseen.
    world().RunFor(6);
    ads().Show("video", note);
    world().RunFrames(1);
    EXPECT_EQ(results.back(), AdvertResult::Failed);
}

TEST_F(RewardedAdverts, TheOverlayDecidesAndAnswersOnce) {
    auto* overlay = world().CreateGameObject("Test Advert")->AddComponent<FakeOverlay>();
    store().SetOverlay(overlay);
    store().countdownSeconds = 3;
    ads().Initialize("id", false);
    std::vector<AdvertResult> results;
    ads().Show("rewardedVideo", [&](AdvertResult r) { results.push_back(r); });
    ASSERT_TRUE(overlay->done);
    EXPECT_FLOAT_EQ(overlay->countdown, 3);
    world().RunFor(2);
    EXPECT_TRUE(results.empty());
    overlay->done(AdvertResult::Finished);
    overlay->done(AdvertResult::Skipped);  // a second answer is ignored
    world().RunFrames(2);
    EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Finished});

    // The overlay going away mid-advert ends it as failed.
    ads().Show("rewardedVideo", [&](AdvertResult r) { results.push_back(r); });
    world().Destroy(overlay->gameObject());
    world().RunFrames(3);
    EXPECT_EQ(results.back(), AdvertResult::Failed);
    EXPECT_FALSE(ads().IsShowing());
}

TEST_F(RewardedAdverts, ACallbackThatFailsIsLoggedAndTheListenersStillHear) {
    ads().Initialize("id", false);
    store().ScriptResult(AdvertResult::Finished);
    ads().Show("rewardedVideo", [](AdvertResult) { throw std::runtime_error("reward failed"); });
    world().RunFrames(1);
    EXPECT_FALSE(ads().IsShowing());
    store().ScriptResult(AdvertResult::Finished);
    bool heard = false;
    ads().Show("rewardedVideo", [&](AdvertResult) { heard = true; });
    world().RunFrames(1);
    EXPECT_TRUE(heard);
}

TEST_F(RewardedAdverts, DestroyedListenersAreSkipped) {
    ads().Initialize("id", false);
    world().Destroy(listener->gameObject());
    world().RunFrames(1);
    store().ScriptResult(AdvertResult::Finished);
    bool done = false;
    ads().Show("video", [&](AdvertResult) { done = true; });
    world().RunFrames(1);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace platform
