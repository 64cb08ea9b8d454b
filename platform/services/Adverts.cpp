/*
 * Hands advert requests to a provider and brings its answer back to the caller and the listeners
 * in a later frame. Show either turns a request down through Fail, or marks an advert as showing,
 * tells the listeners it has started and gives the provider a callback to answer through. Both
 * paths finish in RunLater, so a result does not arrive inside the call to Show. The delayed calls
 * share the flag behind alive_ and do nothing once this object is destroyed.
 */
#include "platform/services/Adverts.h"

#include <algorithm>
#include <exception>

#include "platform/core/Guarded.h"
#include "platform/core/World.h"
#include "platform/services/Deferred.h"
#include "platform/services/TestAdvertProvider.h"

namespace platform {

const char* ToString(AdvertResult result) {
    switch (result) {
        case AdvertResult::Failed:
            return "Failed";
        case AdvertResult::Skipped:
            return "Skipped";
        case AdvertResult::Finished:
            return "Finished";
    }
    return "Failed";
}

Adverts::Adverts(World& world) : world_(world), provider_(std::make_unique<TestAdvertProvider>(world)) {}

Adverts::~Adverts() {
    *alive_ = false;
}

void Adverts::SetProvider(std::unique_ptr<AdvertProvider> provider) {
    if (provider) provider_ = std::move(provider);
}

void Adverts::AddListener(AdvertListener* listener) {
    Ref<AdvertListener> ref(listener);
    if (!ref) {
        Log::Warning("An advert listener must be a component; it was not added");
        return;
    }
    // A listener added twice is kept once, so it hears each event once.
    if (std::find(listeners_.begin(), listeners_.end(), ref) == listeners_.end()) listeners_.push_back(ref);
}

void Adverts::RemoveListener(AdvertListener* listener) {
    // Also sweeps out entries whose listener has since been destroyed.
    std::erase_if(listeners_, [listener](const Ref<AdvertListener>& r) { return !r || r.Get() == listener; });
}

template <class F>
void Adverts::ForListeners(F&& f) {
    // Walks a copy, because a listener may add or remove listeners while it is being called, which
    // would invalidate iterators into listeners_. One added during the round first hears the next
    // event.
    auto copy = listeners_;
    for (auto& r : copy) {
        AdvertListener* l = r.Get();
        if (!l) continue;
        RunGuarded("Advert listener", {}, [&] { f(*l); });
    }
}

void Adverts::Initialize(const std::string& gameId, bool testMode) {
    provider_->Initialize(gameId, testMode);
    // Readiness is announced only when the provider is initialised by the time its Initialize
    // returns.
    if (provider_->IsInitialized()) ForListeners([](AdvertListener& l) { l.OnAdsReady(""); });
}

bool Adverts::IsInitialized() const {
    return provider_->IsInitialized();
}

bool Adverts::IsReady(const std::string& placementId) const {
    return !showing_ && provider_->IsInitialized() && provider_->IsReady(placementId);
}

void Adverts::Fail(const std::string& placementId, const std::string& message,
                   std::function<void(AdvertResult)> cb) {
    // The lambda holds its own share of the flag, so it can test it even after this object is
    // gone.
    auto alive = alive_;
    RunLater(
        world_, 0,
        [this, alive, placementId, message, cb = std::move(cb)] {
            if (!*alive) return;
            ForListeners([&](AdvertListener& l) { l.OnAdsDidError(message); });
            if (cb) cb(AdvertResult::Failed);
            ForListeners([&](AdvertListener& l) { l.OnAdsDidFinish(placementId, AdvertResult::Failed); });
        },
        "Advert callback");
}

void Adverts::Show(const std::string& placementId, std::function<void(AdvertResult)> callback) {
    if (showing_) return Fail(placementId, "Another advert is showing", std::move(callback));
    if (!provider_->IsInitialized())
        return Fail(placementId, "Adverts are not initialised", std::move(callback));
    if (!provider_->IsReady(placementId))
        return Fail(placementId, "No advert is ready for '" + placementId + "'", std::move(callback));
    // Set before the listeners and the provider run, so a Show made from inside either of them is
    // refused.
    showing_ = true;
    ForListeners([&](AdvertListener& l) { l.OnAdsDidStart(placementId); });
    auto alive = alive_;
    auto answered = std::make_shared<bool>(false);
    auto done = [this, alive, answered, placementId, callback](AdvertResult result) {
        // Providers answer once; a second answer is a provider's fault and is ignored.
        if (*answered) return;
        *answered = true;
        RunLater(
            world_, 0,
            [this, alive, placementId, callback, result] {
                if (!*alive) return;
                // Cleared before the callback, so the callback can show the next advert straight
                // away.
                showing_ = false;
                if (callback) callback(result);
                ForListeners([&](AdvertListener& l) { l.OnAdsDidFinish(placementId, result); });
            },
            "Advert callback");
    };
    try {
        provider_->Show(placementId, done);
    } catch (...) {
        // Without this reset, a provider that throws would leave every later Show refused as
        // already showing.
        showing_ = false;
        throw;
    }
}

}  // namespace platform
