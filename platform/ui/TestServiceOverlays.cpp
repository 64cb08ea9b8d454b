/*
 * Shows the test advert and test purchase screens and returns the player's answer through a stored
 * callback. Each view builds its panel on first use and then only shows or hides it. done_ is also
 * the mark of an open request: Update, Close and Answer do nothing while it is empty. A request
 * that arrives during another first answers the earlier one, with Failed or false.
 * InstallTestServiceOverlays creates both views and connects them to their providers.
 */
#include "platform/ui/TestServiceOverlays.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/services/Adverts.h"
#include "platform/services/Purchases.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"

namespace platform {
namespace {
constexpr int kOverlaySortingOrder = 30000;
const Color kShade{0, 0, 0, 0.78f};
const Color kPanel{0.13f, 0.14f, 0.19f, 1};
const Color kWarning{1.0f, 0.78f, 0.30f, 1};

// A full-screen shade that swallows the pointer, with a centred panel and a title.
GameObject* BuildPanel(GameObject& host, const std::string& title, Vec2 size) {
    auto* shade = ui::AddImage(&host, "Shade", ui::Place::Fill(), {}, kShade);
    auto* panel = ui::AddImage(shade, "Panel", ui::Place::At(ui::Anchor::Center, {0, 0}, size), {}, kPanel);
    // The title covers 20 to 110 units below the panel's top and the notice follows from 110 to
    // 170. The inset of 40 on each side leaves 920 units in a panel 1000 wide.
    ui::AddLabel(panel, "Title", ui::Place::StretchTop(90, -20, 40), title, 52, TextAnchor::MiddleCenter);
    ui::AddLabel(panel, "Notice", ui::Place::StretchTop(60, -110, 40),
                 "TEST - nothing is charged or recorded", 30, TextAnchor::MiddleCenter, kWarning);
    shade->GetGameObject().SetActive(false);
    // The shade is returned, not the panel inside it, so one SetActive switches the whole screen.
    return &shade->GetGameObject();
}
}  // namespace

void TestAdvertOverlayView::Build() {
    if (panel_) return;
    panel_ = BuildPanel(GetGameObject(), "Test advert", {1000, 520});
    // Relies on the child name given in BuildPanel; the two strings must change together.
    GameObject* p = panel_->Find("Panel");
    ui::AddImage(p, "Screen", ui::Place::At(ui::Anchor::Center, {0, 10}, {820, 180}), {},
                 {0.35f, 0.42f, 0.62f, 1});
    countdown_ = ui::AddLabel(p, "Countdown", ui::Place::At(ui::Anchor::Center, {0, 10}, {820, 180}), "", 44);
    close_ = ui::AddButton(p, "Close", ui::Place::At(ui::Anchor::Bottom, {0, 40}, {360, 90}), "Close", {},
                           {0.85f, 0.35f, 0.30f, 1});
    close_->onClick.AddListener([this] { Close(); });
}

void TestAdvertOverlayView::ShowTestAdvert(const std::string& placementId, float countdownSeconds,
                                           std::function<void(AdvertResult)> done) {
    Build();
    // Without this call the earlier caller would never get a result, because its callback is
    // overwritten next.
    if (done_) done_(AdvertResult::Failed);  // a second advert replaces one still showing
    done_ = std::move(done);
    // Kept as an absolute end time, so Update and Close judge by the same moment. A negative
    // countdown counts as zero, and the reward is then earned at once.
    endsAt_ = GetWorld().GetTime().RealtimeSinceStartup() + std::max(0.0f, countdownSeconds);
    panel_->SetActive(true);
    countdown_->text = "Placement \"" + placementId + "\"";
}

void TestAdvertOverlayView::Update() {
    if (!done_ || !countdown_) return;
    double left = endsAt_ - GetWorld().GetTime().RealtimeSinceStartup();
    if (left > 0) {
        // Rounded up: 2.1 seconds left reads as 3, and 0 is never shown because this branch needs
        // time remaining.
        countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
        if (auto* label = close_->GetGameObject().GetComponentInChildren<Label>()) label->text = "Skip";
    } else {
        countdown_->text = "Reward earned";
        if (auto* label = close_->GetGameObject().GetComponentInChildren<Label>()) label->text = "Close";
    }
}

void TestAdvertOverlayView::Close() {
    if (!done_) return;
    // At exactly endsAt_ the advert counts as finished, matching Update, which then already shows
    // the reward as earned.
    bool finished = GetWorld().GetTime().RealtimeSinceStartup() >= endsAt_;
    // The callback is taken out and the panel hidden before the call, so a callback that shows
    // another advert neither gets a second answer nor has its new panel hidden.
    auto done = std::exchange(done_, {});
    panel_->SetActive(false);
    done(finished ? AdvertResult::Finished : AdvertResult::Skipped);
}

void TestPurchaseOverlayView::Build() {
    if (panel_) return;
    panel_ = BuildPanel(GetGameObject(), "Test purchase", {1000, 560});
    GameObject* p = panel_->Find("Panel");
    product_ = ui::AddLabel(p, "Product", ui::Place::At(ui::Anchor::Center, {0, 10}, {880, 160}), "", 40);
    // The buttons are 340 wide with centres at -200 and 200, so a gap of 60 remains between them.
    auto* yes = ui::AddButton(p, "Confirm", ui::Place::At(ui::Anchor::Bottom, {-200, 40}, {340, 90}),
                              "Confirm test", {}, {0.30f, 0.62f, 0.36f, 1});
    auto* no = ui::AddButton(p, "Cancel", ui::Place::At(ui::Anchor::Bottom, {200, 40}, {340, 90}), "Cancel",
                             {}, {0.55f, 0.55f, 0.60f, 1});
    yes->onClick.AddListener([this] { Answer(true); });
    no->onClick.AddListener([this] { Answer(false); });
}

void TestPurchaseOverlayView::ConfirmTestPurchase(const Product& product, std::function<void(bool)> done) {
    Build();
    // A purchase still waiting for its answer is declined before the new one takes its place.
    if (done_) done_(false);
    done_ = std::move(done);
    // The product's id stands in for an empty title, and the brackets are left out when there is
    // no price text.
    product_->text = (product.title.empty() ? product.id : product.title) +
                     (product.priceText.empty() ? std::string() : "  (" + product.priceText + ")");
    panel_->SetActive(true);
}

void TestPurchaseOverlayView::Answer(bool confirmed) {
    if (!done_) return;
    // Same order as in the advert's Close: a callback may ask for the next purchase at once, and
    // its panel stays visible.
    auto done = std::exchange(done_, {});
    panel_->SetActive(false);
    done(confirmed);
}

void InstallTestServiceOverlays(World& world) {
    GameObject* canvas = ui::AddCanvas(world, "Test Service Overlays", kOverlaySortingOrder);
    // Keeps the screens through scene changes, since the providers are given pointers to the
    // views.
    world.DontDestroyOnLoad(*canvas);
    auto* advert = canvas->AddComponent<TestAdvertOverlayView>();
    auto* purchase = canvas->AddComponent<TestPurchaseOverlayView>();
    // The cast gives null for another kind of provider, which is then left untouched.
    if (auto* p = dynamic_cast<TestAdvertProvider*>(&world.Service<Adverts>().Provider()))
        p->SetOverlay(advert);
    if (auto* p = dynamic_cast<TestStoreProvider*>(&world.Service<Purchases>().Provider()))
        p->SetOverlay(purchase);
}

}  // namespace platform
