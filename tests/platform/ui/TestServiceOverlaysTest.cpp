/*
 * Clicks through the test advert and purchase screens as a player would and checks what the
 * services report back. The fixture installs the overlays and starts the advert service; each test
 * then asks a service for an overlay, runs frames and clicks a button found by its path. The
 * answer arrives through a callback that fills an optional, so frames run between the click and
 * the check.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/services/Adverts.h"
#include "platform/services/Purchases.h"
#include "platform/ui/Button.h"
#include "platform/ui/TestServiceOverlays.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;
using thornvale::test::UiTest;

namespace {

class ServiceOverlays : public UiTest {
protected:
    void SetUp() override {
        InstallTestServiceOverlays(GetWorld());
        auto& adverts = GetWorld().Service<Adverts>();
        adverts.Initialize("test-game", true);
        // The cast is unchecked, so the provider in place must really be a TestAdvertProvider.
        // Closing well inside these two seconds counts as skipped, closing after 2.2 seconds as
        // finished.
        static_cast<TestAdvertProvider&>(adverts.Provider()).countdownSeconds = 2;
        Frame();
    }
    // Centre of a named button of the overlay canvas, in screen pixels.
    Vec2 ButtonCentre(const std::string& path) {
        GameObject* canvas = GetWorld().Find("Test Service Overlays");
        GameObject* b = canvas ? canvas->Find(path) : nullptr;
        // EXPECT is used because ASSERT cannot leave a function that returns a value; the check
        // below then avoids the null dereference.
        EXPECT_NE(b, nullptr) << path;
        if (!b) return {};
        Rect r = WorldRect(*static_cast<RectTransform*>(&b->GetTransform()));
        return r.Center();
    }
};

TEST_F(ServiceOverlays, AdvertClosedAfterTheCountdownIsFinishedAndBeforeItSkipped) {
    auto& adverts = GetWorld().Service<Adverts>();
    std::optional<AdvertResult> result;
    adverts.Show("rewardedVideo", [&](AdvertResult r) { result = r; });
    Frame(3);
    EXPECT_FALSE(result);
    Click(ButtonCentre("Shade/Panel/Close"));  // a second in: skipped
    GetWorld().RunFrames(3);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, AdvertResult::Skipped);

    // Without the reset the old Skipped would still be there and the check before the click would
    // fail.
    result.reset();
    adverts.Show("rewardedVideo", [&](AdvertResult r) { result = r; });
    GetWorld().RunFor(2.2);
    EXPECT_FALSE(result);  // the player still has to close it
    Click(ButtonCentre("Shade/Panel/Close"));
    GetWorld().RunFrames(3);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, AdvertResult::Finished);
}

TEST_F(ServiceOverlays, PurchaseIsGrantedOnlyWhenThePlayerConfirms) {
    auto& purchases = GetWorld().Service<Purchases>();
    std::optional<PurchaseReply> reply;
    purchases.Buy({"pack_ruby_1", "Ruby pack", "$0.99"}, [&](const PurchaseReply& r) { reply = r; });
    Frame(2);
    Click(ButtonCentre("Shade/Panel/Cancel"));
    GetWorld().RunFrames(3);
    ASSERT_TRUE(reply);
    // Cancelling still calls back, with a reply that did not succeed.
    EXPECT_FALSE(reply->Succeeded());

    reply.reset();
    purchases.Buy({"pack_ruby_1", "Ruby pack", "$0.99"}, [&](const PurchaseReply& r) { reply = r; });
    Frame(2);
    Click(ButtonCentre("Shade/Panel/Confirm"));
    GetWorld().RunFrames(3);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->Succeeded());
    EXPECT_EQ(reply->productId, "pack_ruby_1");
}

}  // namespace
