#pragma once
// The built-in advert provider: a local test advert. In a window it asks an AdvertOverlay (an
// interface screen) to show a short countdown the player may close early: closed after the
// countdown the advert is finished, closed before it skipped. Tests script results instead; with
// neither a script nor an overlay an advert fails (nothing is ever rewarded unseen).

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/services/Adverts.h"

namespace platform {

class World;

// Implemented by the interface: shows the test advert and answers `done` once.
class AdvertOverlay {
public:
    virtual ~AdvertOverlay() = default;
    virtual void ShowTestAdvert(const std::string& placementId, float countdownSeconds,
                                std::function<void(AdvertResult)> done) = 0;
};

class TestAdvertProvider : public AdvertProvider {
public:
    explicit TestAdvertProvider(World& world);
    ~TestAdvertProvider() override;

    float countdownSeconds = 5;

    // The overlay is held weakly (it is a component); a destroyed overlay fails the advert it shows.
    void SetOverlay(AdvertOverlay* overlay);
    // Tests: the next shows answer these results, in order, after the given real seconds.
    void ScriptResult(AdvertResult result, float afterSeconds = 0);
    void SetReady(bool ready) { ready_ = ready; }

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId, std::function<void(AdvertResult)> done) override;

    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }

private:
    void Watch();

    World& world_;
    int systemId_ = 0;
    Ref<AdvertOverlay> overlay_;
    Ref<AdvertOverlay> showingOn_;
    std::function<void(AdvertResult)> pending_;
    struct Scripted {
        AdvertResult result;
        float after;
    };
    std::deque<Scripted> script_;
    bool initialized_ = false;
    bool ready_ = true;
    bool testMode_ = false;
    std::string gameId_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
