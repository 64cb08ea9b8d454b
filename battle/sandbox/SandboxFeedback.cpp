/*
 * Dresses a battle scene with its feedback: a world canvas, camera rules, a screen HUD with two
 * red overlays and a health bar, and a gate that opens and closes without end. Register must run
 * before Build, since Build loads the gate by its template name and the overlays use a picture
 * that Register paints in memory. Build adds components to the camera and turret it is given and
 * creates the rest itself. Afterwards only the gate's routine runs from here; the HUD images are
 * handed to the components that drive them.
 */
#include "battle/sandbox/SandboxFeedback.h"

#include <cmath>
#include <memory>
#include <vector>

#include "battle/door/DoorAnimator.h"
#include "battle/door/DoorTemplate.h"
#include "battle/feedback/CameraController.h"
#include "battle/feedback/CharacterHpBar.h"
#include "battle/feedback/HitFeedback.h"
#include "battle/feedback/ScreenBloodForCharacter.h"
#include "battle/feedback/TextDamageTemplates.h"
#include "battle/live/LiveComponents.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "foundation/ui/skin/Skin.h"
#include "foundation/ui/widgets/WorldCanvas.h"
#include "platform/camera/CameraController2D.h"
#include "platform/camera/CameraNumericBounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuilder.h"

namespace SandboxFeedback {

using namespace platform;

namespace {

// Both the key checked before painting and the sprite name the overlays ask for.
constexpr const char* kVignette = "sandbox/blood vignette";
// Opens the gate, lets it stand, closes it, lets it rest, and again.
class GateCycle : public Component {
public:
    // A Ref, because the gate can be destroyed while the routine waits; it is looked up again
    // after each wait.
    Ref<DoorAnimator> m_door;
    float m_stand = 2;
    float m_rest = 1.5f;

    void Start() override { StartRoutine(Run()); }

private:
    // With the durations set in BuildGate, one round takes 6 + 2 + 6 + 1.5 = 15.5 seconds. The
    // first step waits for an open gate without asking for it, so something else has to open it
    // first.
    Routine Run() {
        while (true) {
            // A missing gate counts as opened, and below as closed, so neither wait hangs on an
            // object that is gone.
            auto opened = [this] { return !m_door || m_door->IsOpened(); };
            co_await Until(opened);
            co_await Seconds(m_stand);
            if (DoorAnimator* door = m_door.Get()) door->Close();
            auto closed = [this] { return !m_door || m_door->IsClosed(); };
            co_await Until(closed);
            co_await Seconds(m_rest);
            if (DoorAnimator* door = m_door.Get()) door->Open();
        }
    }
};

// A red rim that leaves the middle of the screen clear.
void RegisterVignette(World& world) {
    auto& sprites = world.Service<SpriteLibrary>();
    if (sprites.IsRegistered(kVignette)) return;
    auto pixels = std::make_shared<SpritePixels>();
    pixels->width = 160;
    pixels->height = 90;
    pixels->rgba.resize(static_cast<size_t>(pixels->width * pixels->height * 4));
    for (int y = 0; y < pixels->height; ++y)
        for (int x = 0; x < pixels->width; ++x) {
            // Pixel centres map to -1..1 on both axes, so the rim follows the picture's shape.
            // Dividing by the root of 2 puts the corners near 1 and the middle of each side near
            // 0.71.
            const float dx = (x + 0.5f) / pixels->width * 2 - 1;
            const float dy = (y + 0.5f) / pixels->height * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);
            // Clear up to 0.35 and at full strength from 0.9. Squaring softens the inner edge: at
            // the middle of a side the ramp is about 0.65, which gives an alpha of roughly 84,
            // against 200 in the corners.
            const float a = Mathf::Clamp01((d - 0.35f) / 0.55f);
            uint8_t* p = &pixels->rgba[static_cast<size_t>((y * pixels->width + x) * 4)];
            p[0] = 210;
            p[1] = 16;
            p[2] = 24;
            p[3] = static_cast<uint8_t>(std::lround(200 * a * a));
        }
    SpriteInfo info;
    info.name = kVignette;
    info.width = pixels->width;
    info.height = pixels->height;
    info.pixels = pixels;
    sprites.Register(info);
}

// The overlay stays invisible until its group's alpha is raised. Both raycast switches are off
// because a full-screen picture would otherwise catch touches meant for the on-screen controls.
CanvasGroup* Overlay(Component* canvas, const char* name) {
    Image* image = ui::AddImage(canvas, name, ui::Place::Fill(), kVignette);
    image->raycastTarget = false;
    auto* group = image->GetGameObject().AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    return group;
}

void BuildHud(World& world) {
    GameObject* root = ui::AddCanvas(world, "Battle HUD", 10);
    auto* canvas = root->GetComponent<Canvas>();
    auto* blood = root->AddComponent<ScreenBloodForCharacter>();
    blood->m_nhayDoMatMau = Overlay(canvas, "Blood Flash");
    CanvasGroup* pulse = Overlay(canvas, "Blood Pulse");
    // Unlike the flash, the pulse also starts inactive, so raising its alpha is not enough to show
    // it.
    pulse->GetGameObject().SetActive(false);
    blood->m_nhayDoGanHetMau = pulse;
    blood->m_easeNhapNhayLienTuc = AnimationCurve::EaseInOut(0, 0.3f, 1, 1);

    auto* panel = skin::Inset(canvas, "Hero", ui::Place::At(ui::Anchor::TopLeft, {40, -40}, {560, 120}));
    skin::Text(panel, "Name", ui::Place::At(ui::Anchor::TopLeft, {24, -12}, {500, 44}), "Hero",
               skin::fonts::kSmall, TextAnchor::MiddleLeft);
    auto* track = ui::AddImage(panel, "HP Track", ui::Place::At(ui::Anchor::BottomLeft, {24, 18}, {512, 40}),
                               skin::sprites::kBarTrack, {0.08f, 0.07f, 0.10f, 1});
    track->type = Image::Type::Sliced;
    auto* fill =
        ui::AddImage(track, "HP Fill", ui::Place::Fill(4), skin::sprites::kBarFill, {0.90f, 0.22f, 0.20f, 1});
    // Filled, so the bar shortens by showing less of the picture while its rect keeps its size.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    auto* bar = root->AddComponent<CharacterHpBar>();
    bar->m_imageFill = fill;
}

void BuildGate(World& world) {
    Template* gate = world.GetResources().Load(DoorTemplate::kStoneGate);
    if (!gate) return;
    GameObject* go = world.Instantiate(*gate, nullptr, {kGateX, 0, 0});
    auto* door = go->GetComponent<DoorAnimator>();
    door->m_openDuration = 6;
    door->m_closeDuration = 6;
    world.CreateGameObject("Gate Cycle")->AddComponent<GateCycle>()->m_door = door;
}

// The turret's own numbers and flash when monsters touch it (the hero's bar is on the screen).
void AddFeedback(GameObject& turret) {
    HitFeedback::Add(turret, 1, 0, false);
}

}  // namespace

void Register(World& world) {
    TextDamageTemplates::Register(world);
    DoorTemplate::Register(world);
    RegisterVignette(world);
}

// Call once per scene: camera parts already present are kept with their own settings, but the
// canvas, HUD and gate are created anew on each call.
void Build(World& world, GameObject& camera, GameObject& turret) {
    GameObject* canvas = ui::AddWorldCanvas(world, "World Canvas", {4000, 2000}, 0.01f, "UI", 0);
    canvas->AddComponent<WorldCanvas>();

    // The hero's camera follows it within its bounds; the battle camera widens the view for a boss.
    if (!camera.GetComponent<CameraController2D>()) camera.AddComponent<CameraController2D>();
    if (!camera.GetComponent<CameraNumericBounds>()) {
        auto* bounds = camera.AddComponent<CameraNumericBounds>();
        bounds->useLeftBoundary = bounds->useRightBoundary = true;
        bounds->leftBoundary = -22;
        bounds->rightBoundary = 22;
    }
    camera.AddComponent<CameraController>();

    AddFeedback(turret);
    BuildHud(world);
    BuildGate(world);
}

}  // namespace SandboxFeedback
