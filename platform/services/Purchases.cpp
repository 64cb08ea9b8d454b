/*
 * Passes one purchase at a time to a provider and delivers the reply to the caller in a later
 * frame. Buy refuses an empty id or a second purchase at once; otherwise it sets busy_ and gives
 * the provider a callback that accepts a single answer. Refusals and provider replies both go out
 * through Answer.
 */
#include "platform/services/Purchases.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Deferred.h"
#include "platform/services/TestStoreProvider.h"

namespace platform {

const char* ToString(PurchaseOutcome outcome) {
    switch (outcome) {
        case PurchaseOutcome::Purchased:
            return "Purchased";
        case PurchaseOutcome::Cancelled:
            return "Cancelled";
        case PurchaseOutcome::Failed:
            return "Failed";
    }
    return "Failed";
}

Purchases::Purchases(World& world) : world_(world), provider_(std::make_unique<TestStoreProvider>(world)) {}

Purchases::~Purchases() {
    *alive_ = false;
}

void Purchases::SetProvider(std::unique_ptr<PurchaseProvider> provider) {
    if (provider) provider_ = std::move(provider);
}

void Purchases::Answer(PurchaseReply reply, std::function<void(const PurchaseReply&)> callback,
                       bool ownsBusy) {
    auto alive = alive_;
    RunLater(
        world_, 0,
        [this, alive, reply = std::move(reply), callback = std::move(callback), ownsBusy] {
            if (!*alive) return;
            // Only the purchase that set busy_ clears it; a refusal must not release the one still
            // in progress. It is cleared before the callback, which may therefore buy again.
            if (ownsBusy) busy_ = false;
            if (!reply.Succeeded())
                Log::Info("Purchase of '" + reply.productId + "' " + ToString(reply.outcome) +
                          (reply.message.empty() ? "" : ": " + reply.message));
            if (callback) callback(reply);
        },
        "Purchase callback");
}

void Purchases::Buy(const Product& product, std::function<void(const PurchaseReply&)> callback) {
    if (product.id.empty())
        return Answer({PurchaseOutcome::Failed, product.id, "a product needs an id"}, std::move(callback),
                      false);
    if (busy_)
        return Answer({PurchaseOutcome::Failed, product.id, "another purchase is in progress"},
                      std::move(callback), false);
    busy_ = true;
    // Shared, because copies of the callback must all see the same flag.
    auto answered = std::make_shared<bool>(false);
    auto alive = alive_;
    auto done = [this, alive, answered, id = product.id, callback](PurchaseReply reply) {
        // alive is tested first, since the rest uses this object through Answer.
        if (!*alive || *answered) return;
        *answered = true;
        reply.productId = id;  // the answer is about what was asked for, whatever the provider says
        Answer(std::move(reply), callback, true);
    };
    try {
        provider_->Purchase(product, done);
    } catch (...) {
        // Without this, a provider that throws would block all later purchases. The caller gets
        // the exception.
        busy_ = false;
        throw;
    }
}

}  // namespace platform
