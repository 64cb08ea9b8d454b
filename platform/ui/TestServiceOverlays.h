#pragma once
// The window's screens of the built-in test services: the test advert (a countdown the player may
// close early) and the test-purchase confirmation (clearly marked: nothing is charged). Installed
// once per run; they live on a persistent canvas above every other interface.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/TestAdvertProvider.h"
#include "platform/services/TestStoreProvider.h"

namespace platform {

class Label;
class Button;

class TestAdvertOverlayView : public Component, public AdvertOverlay {
public:
    void ShowTestAdvert(const std::string& placementId, float countdownSeconds,
                        std::function<void(AdvertResult)> done) override;
    bool Showing() const { return static_cast<bool>(done_); }
    void Update() override;

private:
    void Close();
    void Build();

    GameObject* panel_ = nullptr;
    Label* countdown_ = nullptr;
    Button* close_ = nullptr;
    double endsAt_ = 0;
    std::function<void(AdvertResult)> done_;
};

class TestPurchaseOverlayView : public Component, public PurchaseOverlay {
public:
    void ConfirmTestPurchase(const Product& product, std::function<void(bool confirmed)> done) override;
    bool Asking() const { return static_cast<bool>(done_); }
    // The player's answer (the buttons call it).
    void Answer(bool confirmed);

private:
    void Build();

    GameObject* panel_ = nullptr;
    Label* product_ = nullptr;
    std::function<void(bool)> done_;
};

// Creates both screens on a persistent canvas and hands them to the test providers of the world's
// Adverts and Purchases services (when those still use the built-in providers).
void InstallTestServiceOverlays(World& world);

}  // namespace platform
