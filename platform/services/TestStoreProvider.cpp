/*
 * Settles test purchases from scripted outcomes first, and otherwise by asking an overlay for the
 * player's yes or no. An open question is held in pending_ and askingOn_; the overlay's answer
 * clears both, while Watch cancels the purchase once that overlay has gone. Both paths empty
 * pending_ before calling done, so done may start another purchase.
 */
#include "platform/services/TestStoreProvider.h"

#include "platform/core/World.h"

namespace platform {

TestStoreProvider::TestStoreProvider(World& world) : world_(world) {
    systemId_ = world_.AddSystem(FramePhase::Routines, [this] { Watch(); });
}

TestStoreProvider::~TestStoreProvider() {
    *alive_ = false;
    world_.RemoveSystem(systemId_);
}

void TestStoreProvider::SetOverlay(PurchaseOverlay* overlay) {
    overlay_ = overlay;
}

void TestStoreProvider::ScriptOutcome(PurchaseOutcome outcome) {
    script_.push_back(outcome);
}

void TestStoreProvider::Purchase(const Product& product, std::function<void(PurchaseReply)> done) {
    if (!script_.empty()) {
        PurchaseOutcome o = script_.front();
        script_.pop_front();
        done({o, product.id, o == PurchaseOutcome::Purchased ? "" : "scripted"});
        return;
    }
    PurchaseOverlay* overlay = overlay_.Get();
    if (!overlay) {
        done({PurchaseOutcome::Failed, product.id, "there is no screen to confirm the test purchase on"});
        return;
    }
    pending_ = std::move(done);
    askingOn_ = overlay_;
    auto once = std::make_shared<bool>(false);
    // The id is copied because product is a reference that may not outlive this call, while the
    // answer can come frames later.
    overlay->ConfirmTestPurchase(product, [this, once, alive = alive_, id = product.id](bool confirmed) {
        if (!*alive || *once || !pending_) return;
        *once = true;
        auto done = std::move(pending_);
        pending_ = nullptr;
        askingOn_.Reset();
        done({confirmed ? PurchaseOutcome::Purchased : PurchaseOutcome::Cancelled, id,
              confirmed ? "" : "the player declined"});
    });
}

void TestStoreProvider::Watch() {
    if (pending_ && !askingOn_) {
        auto done = std::move(pending_);
        pending_ = nullptr;
        // The product id is left empty here, since the provider keeps the callback but not the
        // product.
        done({PurchaseOutcome::Cancelled, {}, "the confirmation closed without an answer"});
    }
}

}  // namespace platform
