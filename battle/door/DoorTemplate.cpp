/*
 * Registers a placeholder sprite and a build function for the gate door. Build makes a root with
 * the animator and the DoorAnimator, and a child with the collider and the sprite. The two meet by
 * name: the animation's curves address the child as "Gate", and the door plays the state "Open".
 */
#include "battle/door/DoorTemplate.h"

#include <memory>

#include "battle/door/DoorAnimator.h"
#include "battle/live/BattleLayers.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"

namespace DoorTemplate {
namespace {

constexpr const char* kGateSprite = "door/stone gate";

std::shared_ptr<const platform::AnimatorController> GateController() {
    // Made on the first call and then shared by the doors built later, so a change to it reaches
    // them all.
    static std::shared_ptr<const platform::AnimatorController> made;
    if (made) return made;
    auto c = std::make_shared<platform::AnimatorController>();
    // Scrubbed by the door: only its normalised time matters. The gate grows out of the ground, its
    // foot staying on it.
    auto& open = c->AddState("Open", 1.0f, false);
    // Both curves have the same times and easing, so the centre stays at half the height: at scale
    // 0.5 the gate is 1.6 high with its centre at 0.8, which puts its foot at 0.
    open.clip->AddCurve("Gate", "localScale.y", platform::AnimationCurve::EaseInOut(0, 0, 1, 1));
    open.clip->AddCurve("Gate", "localPosition.y",
                        platform::AnimationCurve::EaseInOut(0, 0, 1, kGateHeight / 2));
    made = c;
    return made;
}

void Build(platform::GameObject& root) {
    platform::World& world = root.GetWorld();
    root.SetLayer(BattleLayers::Ground);
    auto* animator = root.AddComponent<platform::Animator>();
    animator->SetController(GateController());

    platform::GameObject* gate = world.CreateGameObject("Gate", &root);
    gate->SetLayer(BattleLayers::Ground);
    // Flat from the start, matching the door's initial position of 0; collider and sprite get
    // their full size and the scale shrinks them.
    gate->GetTransform().SetLocalScale({1, 0, 1});
    gate->AddComponent<platform::BoxCollider2D>()->SetSize({kGateWidth, kGateHeight});
    auto* look = gate->AddComponent<platform::SpriteRenderer>();
    look->sprite = kGateSprite;
    look->size = {kGateWidth, kGateHeight};
    look->color = {0.55f, 0.52f, 0.58f, 1};
    look->sortingLayerName = "Ground";

    auto* door = root.AddComponent<DoorAnimator>();
    // The other settings keep their defaults, which fit this controller: the state is called
    // "Open" and closing mirrors it, so no close state is needed.
    door->m_config.m_animator = animator;
}

}  // namespace

void Register(platform::World& world) {
    auto& sprites = world.Service<platform::SpriteLibrary>();
    // Sprite and template are checked separately, so a repeated call registers neither twice.
    if (!sprites.IsRegistered(kGateSprite)) {
        platform::SpriteInfo info;
        info.name = kGateSprite;
        info.color = platform::Color::White();
        info.shape = platform::PlaceholderShape::RoundedBox;
        sprites.Register(info);
    }
    if (!world.GetResources().IsRegistered(kStoneGate)) world.GetResources().Register(kStoneGate, Build);
}

}  // namespace DoorTemplate
