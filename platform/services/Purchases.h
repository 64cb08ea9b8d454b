#pragma once
// Purchases of cash-priced items (a world service). Buy asks the provider and answers in a later
// frame; only an answer of Purchased means the item may be granted. One purchase runs at a time.
// The provider is the local test store unless another one is set.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class World;

enum class PurchaseOutcome { Purchased, Cancelled, Failed };
const char* ToString(PurchaseOutcome outcome);

struct Product {
    std::string id;
    std::string title;
    std::string priceText;  // as the store shows it, "$0.99"
};

struct PurchaseReply {
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    std::string productId;
    std::string message;  // why it did not go through
    bool Succeeded() const { return outcome == PurchaseOutcome::Purchased; }
};

// Where purchases go. Purchase must answer through `done` exactly once.
class PurchaseProvider {
public:
    virtual ~PurchaseProvider() = default;
    virtual void Purchase(const Product& product, std::function<void(PurchaseReply)> done) = 0;
};

class Purchases {
public:
    explicit Purchases(World& world);
    ~Purchases();
    Purchases(const Purchases&) = delete;
    Purchases& operator=(const Purchases&) = delete;

    void SetProvider(std::unique_ptr<PurchaseProvider> provider);
    PurchaseProvider& Provider() { return *provider_; }

    // A product without an id, or a second purchase while one runs, fails without asking anyone.
    void Buy(const Product& product, std::function<void(const PurchaseReply&)> callback);
    bool Busy() const { return busy_; }

private:
    void Answer(PurchaseReply reply, std::function<void(const PurchaseReply&)> callback, bool ownsBusy);

    World& world_;
    std::unique_ptr<PurchaseProvider> provider_;
    bool busy_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
