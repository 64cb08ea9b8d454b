#pragma once
// Rewarded adverts (a world service): initialise with the store's game id and a test flag, ask
// whether a placement is ready, show it and get a finished, skipped or failed result in a later
// frame. The provider behind it is the local test advert unless another one is set. Listeners
// (components) hear readiness, errors, starts and finishes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class World;

enum class AdvertResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* ToString(AdvertResult result);

class AdvertListener {
public:
    virtual ~AdvertListener() = default;
    // An empty id: every placement is ready (the test advert serves them all).
    virtual void OnAdsReady(const std::string& placementId) { (void)placementId; }
    virtual void OnAdsDidError(const std::string& message) { (void)message; }
    virtual void OnAdsDidStart(const std::string& placementId) { (void)placementId; }
    virtual void OnAdsDidFinish(const std::string& placementId, AdvertResult result) {
        (void)placementId;
        (void)result;
    }
};

// Where adverts come from. Show must answer through `done` exactly once.
class AdvertProvider {
public:
    virtual ~AdvertProvider() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId, std::function<void(AdvertResult)> done) = 0;
};

class Adverts {
public:
    explicit Adverts(World& world);
    ~Adverts();
    Adverts(const Adverts&) = delete;
    Adverts& operator=(const Adverts&) = delete;

    void SetProvider(std::unique_ptr<AdvertProvider> provider);
    AdvertProvider& Provider() { return *provider_; }

    // Listeners are held weakly (they are components; a destroyed one is skipped).
    void AddListener(AdvertListener* listener);
    void RemoveListener(AdvertListener* listener);

    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const;
    // The empty id asks about the default placement.
    bool IsReady(const std::string& placementId = {}) const;
    bool IsShowing() const { return showing_; }
    // The result reaches the callback in a later frame, then the listeners' OnAdsDidFinish. A
    // placement that cannot be shown now (not initialised, not ready, another advert showing)
    // fails, with OnAdsDidError first.
    void Show(const std::string& placementId, std::function<void(AdvertResult)> callback);

private:
    template <class F>
    void ForListeners(F&& f);
    void Fail(const std::string& placementId, const std::string& message,
              std::function<void(AdvertResult)> cb);

    World& world_;
    std::unique_ptr<AdvertProvider> provider_;
    std::vector<Ref<AdvertListener>> listeners_;
    bool showing_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
