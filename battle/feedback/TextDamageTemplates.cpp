/*
 * Builds the number templates and the fighters' HP bar in code, and animates the numbers. Register
 * ties each look to a builder, which makes a shadow and a text label, publishes the text on the
 * Blackboard and hands both labels to a TextDamageMotion. From then on the motion works out
 * position, size and opacity from the elapsed time alone, so resetting that time is enough to
 * replay a pooled copy.
 */
#include "battle/feedback/TextDamageTemplates.h"

#include <string>

#include "battle/feedback/TakeDamageEffect.h"
#include "foundation/ui/skin/Skin.h"
#include "platform/ai/Blackboard.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"

using platform::Color;
using platform::GameObject;
namespace ui = platform::ui;

namespace TextDamageTemplates {
namespace {

struct Look {
    const char* path;
    Color color;
    float fontSize;  // canvas units: 100 to the world unit
};

// Critical looks are larger: 88 canvas units are 0.88 world units, against 0.62 for the normal
// ones.
constexpr Look kLooks[] = {
    {TakeDamageEffect::kTextPhysicDamage, {1.00f, 0.86f, 0.55f, 1}, 62},
    {TakeDamageEffect::kTextMagicDamage, {0.50f, 0.78f, 1.00f, 1}, 62},
    {TakeDamageEffect::kTextCritPhysicDamage, {1.00f, 0.40f, 0.18f, 1}, 88},
    {TakeDamageEffect::kTextCritMagicDamage, {0.84f, 0.46f, 1.00f, 1}, 88},
    {TakeDamageEffect::kTextTrueDamage, {0.96f, 0.96f, 0.96f, 1}, 66},
};

// Pools hang their copies under the world canvas keeping the copies' world size, so a number is built
// at the canvas's scale of 100 units to the world unit.
constexpr float kCanvasScale = 0.01f;

void Build(GameObject& root, const Look& look) {
    // At kCanvasScale this rectangle of 400 by 140 units covers 4 by 1.4 world units.
    ui::UseRect(root, ui::Place::At(ui::Anchor::Center, {0, 0}, {400, 140}));
    root.GetTransform().SetLocalScale({kCanvasScale, kCanvasScale, 1});
    // Added before the text so that it is drawn behind it.
    auto* shadow = ui::AddLabel(&root, "Shadow", ui::Place::Fill(), "0", look.fontSize,
                                platform::TextAnchor::MiddleCenter, {0.05f, 0.04f, 0.06f, 0.85f});
    auto* text = ui::AddLabel(&root, "Text", ui::Place::Fill(), "0", look.fontSize,
                              platform::TextAnchor::MiddleCenter, look.color);
    for (platform::Label* label : {shadow, text}) {
        label->raycastTarget = false;
        label->wrap = false;
        label->hideWhenTurned = false;
    }
    auto* board = root.AddComponent<platform::Blackboard>();
    // Only the front label is published; the shadow takes its text from it in
    // TextDamageMotion::Show.
    board->Add<platform::Label*>(TakeDamageEffect::kTextDamageVariable, text);
    auto* motion = root.AddComponent<TextDamageMotion>();
    motion->m_text = text;
    motion->m_shadow = shadow;
}

}  // namespace

void Register(platform::World& world) {
    for (const Look& look : kLooks) {
        // Skipping known paths lets Register be called again for the same world and leaves a
        // template registered earlier in place.
        if (world.GetResources().IsRegistered(look.path)) continue;
        world.GetResources().Register(look.path, [look](GameObject& root) { Build(root, look); });
    }
}

platform::Image* AddFighterHpBar(GameObject& fighter, float height, float width) {
    platform::World& world = fighter.GetWorld();
    skin::Install(world);
    // Converts world units to canvas units: the default width of 1.2 becomes 120, and the fixed
    // height of 18 is 0.18 world units.
    const float w = width / kCanvasScale;
    GameObject* canvas = ui::AddWorldCanvas(world, "HP Bar", {w, 18}, kCanvasScale, "UI", 0);
    // Parented without keeping the world placement, so the local position set next counts from the
    // fighter's origin.
    canvas->GetTransform().SetParent(&fighter.GetTransform(), false);
    canvas->GetTransform().SetLocalPosition({0, height, 0});
    auto* track = ui::AddImage(canvas, "Track", ui::Place::Fill(), skin::sprites::kBarTrack,
                               {0.30f, 0.10f, 0.12f, 0.95f});
    track->type = platform::Image::Type::Sliced;
    track->raycastTarget = false;
    auto* fill =
        ui::AddImage(canvas, "Fill", ui::Place::Fill(3), skin::sprites::kBarFill, {0.90f, 0.22f, 0.20f, 1});
    fill->raycastTarget = false;
    // The Filled type is what makes fillAmount cut the bar; TakeDamageEffect::UpdateHpBar later
    // drives it through the returned image.
    fill->type = platform::Image::Type::Filled;
    fill->fillMethod = platform::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 1;
    return fill;
}

}  // namespace TextDamageTemplates

void TextDamageMotion::OnEnable() {
    m_elapsed = 0;
    // Applies the first pose at once, so a reused copy does not appear with the faded look its
    // last run ended in.
    Show(0);
}

void TextDamageMotion::LateUpdate() {
    m_elapsed += GetWorld().GetTime().DeltaTime();
    Show(m_elapsed);
}

void TextDamageMotion::Show(float t) {
    // A life of zero or less counts as 1 second, which keeps the division below valid.
    const float life = m_lifeTime > 0 ? m_lifeTime : 1;
    const float p = platform::Mathf::Clamp01(t / life);
    // Rises fast and then slows: with the defaults, at 0.75 s p is 0.5, the ease gives 0.875 and y
    // is 96.25 of the 110 units.
    const float y = m_rise * platform::EaseValue(platform::Ease::OutCubic, p);
    const float pop = m_popTime > 0 ? platform::Mathf::Clamp01(t / m_popTime) : 1;
    // With the defaults, at 0.06 s pop is 0.5, the ease gives 0.75 and the scale is 1.6 - 0.6 *
    // 0.75 = 1.15.
    const float scale = m_popScale + (1 - m_popScale) * platform::EaseValue(platform::Ease::OutQuad, pop);
    const float fadeSpan = life - m_fadeAfter;
    // Opaque until m_fadeAfter, then linear to 0 at the end of the life: with 0.9 and 1.5, alpha
    // is 0.5 at 1.2 s. If the fade would start at or after the end, the number stays opaque.
    const float alpha =
        t <= m_fadeAfter || fadeSpan <= 0 ? 1 : 1 - platform::Mathf::Clamp01((t - m_fadeAfter) / fadeSpan);
    if (platform::Label* text = m_text.Get()) {
        text->GetRectTransform().SetAnchoredPosition({0, y});
        text->GetTransform().SetLocalScale({scale, scale, 1});
        text->SetAlpha(alpha);
        if (platform::Label* shadow = m_shadow.Get()) {
            // Copied on each call, because the damage text may be written after OnEnable has
            // already run.
            shadow->text = text->text;
            shadow->GetRectTransform().SetAnchoredPosition({4, y - 4});
            shadow->GetTransform().SetLocalScale({scale, scale, 1});
            // 0.85 is the opacity the shadow is built with, so it stays a little fainter than the
            // text throughout the fade.
            shadow->SetAlpha(alpha * 0.85f);
        }
    }
}
