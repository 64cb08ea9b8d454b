/*
 * Builds popups in code. Animation curves become a one-state controller, MakePopup puts it on an
 * object with a CanvasGroup and a PopupAnimator, and MakeScreenPopup first lays out the canvas,
 * backdrop and panel around it. Register wraps that whole chain and a content builder into a
 * template kept by the world's resources. The order matters: the part that grows is found by its
 * path, so it has to exist before MakePopup runs.
 */
#include "foundation/popup/PopupTemplate.h"

#include <algorithm>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/World.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace Kovalt::PopupSystem {

using namespace platform;

namespace {
// Eases out from `from` to 1, optionally passing 1 a little before settling.
AnimationCurve GrowCurve(float from, bool overshoot) {
    if (!overshoot) return AnimationCurve({Keyframe{0, from, 0, 2 * (1 - from)}, Keyframe{1, 1, 0, 0}});
    // The overshoot follows the distance left to grow and is capped at 1.08. The default start of
    // 0.85 gives 1 + 0.06 * 0.15 / 0.15 = 1.06, while a start of 0.5 would give 1.2 and is cut to
    // 1.08.
    float peak = 1 + 0.06f * (1 - from) / 0.15f;
    peak = std::min(peak, 1.08f);
    return AnimationCurve(
        {Keyframe{0, from, 0, 2.2f * (peak - from)}, Keyframe{0.7f, peak, 0, 0}, Keyframe{1, 1, 0, 0}});
}

// Full alpha comes at key 0.6, before an overshooting growth curve peaks at 0.7, so the popup is
// completely faded in when it is at its largest.
AnimationCurve FadeCurve(float from) {
    return AnimationCurve(
        {Keyframe{0, from, 0, 1.6f * (1 - from)}, Keyframe{0.6f, 1, 0, 0}, Keyframe{1, 1, 0, 0}});
}
}  // namespace

std::shared_ptr<AnimatorController> PopupTemplate::OpenController(const OpenLook& look, float length) {
    // An open duration of 0 still gives a clip of 0.01, so its length stays above zero.
    auto clip = std::make_shared<AnimationClip>(kOpenState, length > 0.01f ? length : 0.01f, false);
    AnimationCurve grow = GrowCurve(look.scaleFrom, look.overshoot);
    clip->AddCurve(look.scaledPath, "localScale.x", grow);
    clip->AddCurve(look.scaledPath, "localScale.y", grow);
    // The empty path is the popup's own object: the whole popup fades even when just a child
    // grows.
    clip->AddCurve("", "alpha", FadeCurve(look.alphaFrom));
    auto controller = std::make_shared<AnimatorController>();
    // Speed 0: the state stays where the popup puts it between two samples.
    controller->AddState(kOpenState, clip).Speed(0);
    return controller;
}

PopupAnimator& PopupTemplate::MakePopup(GameObject& object, const OpenLook& look, const PopupValues& values) {
    auto* group = object.GetComponent<CanvasGroup>();
    if (!group) group = object.AddComponent<CanvasGroup>();
    // The closed look is written by hand with the values of the curves' first keys, so it holds
    // before the animator has sampled anything. A scaled path that finds no child leaves the scale
    // alone.
    group->alpha = look.alphaFrom;
    GameObject* scaled = look.scaledPath.empty() ? &object : object.Find(look.scaledPath);
    if (scaled) scaled->GetTransform().SetLocalScale({look.scaleFrom, look.scaleFrom, 1});

    auto* animator = object.AddComponent<Animator>();
    animator->SetController(OpenController(look, values.openDuration));
    animator->SetUpdateMode(values.ignoreTimeScale ? Animator::UpdateMode::UnscaledTime
                                                   : Animator::UpdateMode::Normal);

    auto* popup = object.AddComponent<PopupAnimator>();
    popup->m_openDuration = values.openDuration;
    popup->m_closeDuration = values.closeDuration;
    popup->m_deactiveWhenClosed = values.deactiveWhenClosed;
    popup->m_actionOnStart = values.actionOnStart;
    popup->m_config.m_animator = animator;
    popup->m_config.m_stateNameOpen = kOpenState;
    popup->m_config.m_mirrorOpenToClose = values.mirrorOpenToClose;
    popup->m_config.m_stateNameClose = values.stateNameClose;
    popup->m_config.m_ignoreTimeScale = values.ignoreTimeScale;
    return *popup;
}

PopupTemplate::Frame PopupTemplate::MakeScreenPopup(GameObject& root, const PopupLayout& layout,
                                                    const OpenLook& look, const PopupValues& values) {
    auto* rt = ui::UseRect(root, ui::Place::Fill());
    auto* canvas = root.GetComponent<Canvas>();
    if (!canvas) canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = layout.sortingOrder;
    skin::Install(root.GetWorld());
    if (layout.backdrop.a > 0) ui::AddImage(&root, "Backdrop", ui::Place::Fill(), {}, layout.backdrop);
    RectTransform* panel;
    if (layout.panelBorder.a > 0) {
        // The frame is the panel itself; its face sits a few units inside.
        auto* border =
            ui::AddImage(&root, kPanelName, ui::Place::At(ui::Anchor::Center, {0, 0}, layout.panelSize), {},
                         layout.panelBorder);
        // Content is placed against the outer frame, thus the full panelSize, and not against the
        // inset face.
        panel = &border->GetRectTransform();
        auto* face = ui::AddImage(panel, "Face", ui::Place::Fill(4), layout.panelSprite, layout.panelColor);
        face->raycastTarget = false;
        if (!layout.panelSprite.empty()) face->type = Image::Type::Sliced;
    } else {
        auto* image =
            ui::AddImage(&root, kPanelName, ui::Place::At(ui::Anchor::Center, {0, 0}, layout.panelSize),
                         layout.panelSprite, layout.panelColor);
        if (!layout.panelSprite.empty()) image->type = Image::Type::Sliced;
        panel = &image->GetRectTransform();
    }
    (void)rt;
    PopupAnimator& popup = MakePopup(root, look, values);
    return Frame{root, *panel, popup};
}

void PopupTemplate::Register(World& world, const std::string& name, ContentBuilder content,
                             const PopupLayout& layout, const OpenLook& look, const PopupValues& values) {
    // Layout, look and values are captured by copy because the builder can run after the caller's
    // arguments, often default temporaries, are gone. An empty content builder leaves a bare
    // panel.
    world.GetResources().Register(PathOf(name),
                                  [content = std::move(content), layout, look, values](GameObject& root) {
                                      Frame frame = MakeScreenPopup(root, layout, look, values);
                                      if (content) content(frame);
                                  });
}

std::string PopupTemplate::PathOf(const std::string& name) {
    // Names that differ only in ASCII case share one path: "Popup Setting" and "popup setting"
    // both give "Popup/popup setting".
    return "Popup/" + platform::ToLowerAscii(name);
}

OpenLook PopupTemplate::PanelLook() {
    OpenLook look;
    look.scaledPath = kPanelName;
    return look;
}

}  // namespace Kovalt::PopupSystem
