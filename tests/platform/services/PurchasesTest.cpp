/*
 * Tests cash purchases from Buy to the reply. A scripted outcome or a fake confirmation decides
 * each purchase at the test store, and the fixture collects the replies in the order they arrive.
 * Replies come only when frames run, and one purchase may be open at a time. Only an explicit yes
 * counts as purchased; every other ending must be cancelled or failed.
 */
#include "platform/services/Purchases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/TestStoreProvider.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using thornvale::test::WorldTest;

// Plays the player's part: it notes the product and keeps the callback, so a test decides when to
// answer, and may answer twice.
struct FakeConfirm : Component, PurchaseOverlay {
    std::function<void(bool)> answer;
    Product asked;
    void ConfirmTestPurchase(const Product& p, std::function<void(bool)> done) override {
        asked = p;
        answer = std::move(done);
    }
};

class CashPurchases : public WorldTest {
protected:
    Purchases& Shop() { return GetWorld().Service<Purchases>(); }
    TestStoreProvider& Store() { return dynamic_cast<TestStoreProvider&>(Shop().Provider()); }
    void Buy(const Product& p) {
        Shop().Buy(p, [this](const PurchaseReply& r) { replies.push_back(r); });
    }
    std::vector<PurchaseReply> replies;
    Product ruby{"ruby_pack_1", "100 Ruby", "$0.99"};
};

TEST_F(CashPurchases, OnlyAPurchasedAnswerSucceeds) {
    for (auto outcome : {PurchaseOutcome::Purchased, PurchaseOutcome::Cancelled, PurchaseOutcome::Failed}) {
        replies.clear();
        // One script serves one purchase, so each round sets its own.
        Store().ScriptOutcome(outcome);
        Buy(ruby);
        EXPECT_TRUE(replies.empty());  // never inside Buy
        GetWorld().RunFrames(1);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].outcome, outcome);
        EXPECT_EQ(replies[0].Succeeded(), outcome == PurchaseOutcome::Purchased);
        EXPECT_EQ(replies[0].productId, "ruby_pack_1");
        EXPECT_FALSE(Shop().Busy());
    }
}

TEST_F(CashPurchases, WithoutAnyoneToConfirmNothingIsPurchased) {
    // Neither a script nor an overlay is set, so the purchase fails with a message instead of
    // going through unconfirmed.
    Buy(ruby);
    GetWorld().RunFrames(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].outcome, PurchaseOutcome::Failed);
    EXPECT_FALSE(replies[0].message.empty());
}

TEST_F(CashPurchases, ThePlayerConfirmsOrDeclinesTheTestPurchase) {
    auto* confirm = GetWorld().CreateGameObject("Test Purchase")->AddComponent<FakeConfirm>();
    Store().SetOverlay(confirm);
    Buy(ruby);
    // The confirmation is requested inside Buy, so the callback is there before any frame runs.
    ASSERT_TRUE(confirm->answer);
    EXPECT_EQ(confirm->asked.priceText, "$0.99");
    EXPECT_TRUE(Shop().Busy());
    Buy(ruby);  // one at a time
    GetWorld().RunFor(3);
    // The one reply belongs to the second purchase, refused because the first is open. The first
    // is still waiting after three seconds.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].outcome, PurchaseOutcome::Failed);
    confirm->answer(true);
    confirm->answer(false);  // answered already
    GetWorld().RunFrames(1);
    // The late "no" adds no reply and does not undo the "yes".
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_TRUE(replies[1].Succeeded());

    Buy(ruby);
    confirm->answer(false);
    GetWorld().RunFrames(1);
    // Declining counts as cancelled, which keeps it apart from the failure of a refused purchase.
    EXPECT_EQ(replies.back().outcome, PurchaseOutcome::Cancelled);

    // The confirmation going away without an answer cancels.
    Buy(ruby);
    // The confirm pointer must not be used after this; the frames below let the store notice that
    // it has gone.
    GetWorld().Destroy(confirm->GetGameObject());
    GetWorld().RunFrames(3);
    EXPECT_EQ(replies.back().outcome, PurchaseOutcome::Cancelled);
    EXPECT_FALSE(Shop().Busy());
}

TEST_F(CashPurchases, AProductNeedsAnId) {
    // Set before the refused purchase on purpose: had the empty id used up the script, the second
    // Buy would fail for want of anyone to confirm it.
    Store().ScriptOutcome(PurchaseOutcome::Purchased);
    Buy(Product{"", "Nameless", "$1"});
    GetWorld().RunFrames(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].outcome, PurchaseOutcome::Failed);
    // The script was not used up by the refused purchase.
    Buy(ruby);
    GetWorld().RunFrames(1);
    EXPECT_TRUE(replies.back().Succeeded());
}

}  // namespace
}  // namespace platform
