#pragma once
// The built-in purchase provider: a local test store. In a window it asks a PurchaseOverlay (an
// interface screen) to let the player confirm a clearly marked test purchase: confirmed it is
// Purchased, declined Cancelled. Tests script outcomes instead; with neither a script nor an
// overlay a purchase fails, so nothing is ever granted without an answer.

#include <deque>
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/services/Purchases.h"

namespace platform {

class World;

// Implemented by the interface: asks the player and answers `done` once.
class PurchaseOverlay {
public:
    virtual ~PurchaseOverlay() = default;
    virtual void ConfirmTestPurchase(const Product& product, std::function<void(bool confirmed)> done) = 0;
};

class TestStoreProvider : public PurchaseProvider {
public:
    explicit TestStoreProvider(World& world);
    ~TestStoreProvider() override;

    // The overlay is held weakly (it is a component); a destroyed overlay cancels what it asked.
    void SetOverlay(PurchaseOverlay* overlay);
    // Tests: the next purchases answer these outcomes, in order.
    void ScriptOutcome(PurchaseOutcome outcome);

    void Purchase(const Product& product, std::function<void(PurchaseReply)> done) override;

private:
    void Watch();

    World& world_;
    int systemId_ = 0;
    Ref<PurchaseOverlay> overlay_;
    Ref<PurchaseOverlay> askingOn_;
    std::function<void(PurchaseReply)> pending_;
    std::deque<PurchaseOutcome> script_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
