/*
 * Draws a button from its group selection state and turns clicks and submits into a request to its
 * group. GroupButton writes m_state and then calls UpdateState, which maps the state to a toolkit
 * look; DrawLook applies that look by tint, sprite or animation trigger. Pointer handlers run the
 * base class first and then draw over its result. The pressed and disabled looks are temporary:
 * they leave m_state alone, so UpdateState can restore the right picture afterwards.
 */
#include "foundation/ui/groupbutton/ElementButton.h"

#include "foundation/ui/groupbutton/GroupButton.h"
#include "platform/animation/AnimationTriggerTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace Kovalt::GroupButton {

using platform::SelectionState;

void ElementButton::UpdateState() {
    switch (m_state) {
        case ELState::UnSelected:
            DrawLook(SelectionState::Normal);
            break;
        case ELState::Selected:
            DrawLook(SelectionState::Highlighted);
            break;
        // GroupButton::Select sets this state while its m_OnSelect listeners decide. It has no
        // look of its own, so a redraw at that moment leaves the picture as it is.
        case ELState::Select:
            platform::Log::Info("WTF", GetGameObject().Name());
            break;
    }
}

void ElementButton::DrawLook(SelectionState look) {
    // A hidden button is not drawn. A state change made meanwhile stays in m_state, and OnEnable
    // draws it when the button is shown.
    if (!GetGameObject().ActiveInHierarchy()) return;
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            platform::Graphic* g = targetGraphic.Get();
            if (!g) break;
            platform::Color c = colors.normalColor;
            if (look == SelectionState::Highlighted) c = colors.highlightedColor;
            if (look == SelectionState::Pressed) c = colors.pressedColor;
            if (look == SelectionState::Disabled) c = colors.disabledColor;
            g->CrossFadeColor(c, 0);
            break;
        }
        case Transition::SpriteSwap: {
            platform::Image* img = GetImage();
            if (!img) break;
            // The normal look has no sprite in spriteState; it is shown by removing the override.
            if (look == SelectionState::Normal) img->overrideSprite.clear();
            if (look == SelectionState::Highlighted) img->overrideSprite = spriteState.highlightedSprite;
            if (look == SelectionState::Pressed) img->overrideSprite = spriteState.pressedSprite;
            if (look == SelectionState::Disabled) img->overrideSprite = spriteState.disabledSprite;
            break;
        }
        case Transition::Animation: {
            platform::AnimationTriggerTarget* a = GetAnimator();
            if (!a) break;
            const auto& t = animationTriggers;
            // All four triggers are reset first, so that a look requested earlier and still
            // pending does not compete with the new one.
            for (const std::string* name :
                 {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger, &t.disabledTrigger})
                if (!name->empty()) a->ResetTrigger(*name);
            const std::string* target = &t.normalTrigger;
            if (look == SelectionState::Highlighted) target = &t.highlightedTrigger;
            if (look == SelectionState::Pressed) target = &t.pressedTrigger;
            if (look == SelectionState::Disabled) target = &t.disabledTrigger;
            if (!target->empty()) a->SetTrigger(*target);
            break;
        }
    }
}

void ElementButton::DoStateTransition(SelectionState state, bool) {
    // Hovering an enabled button finds true on both sides and draws nothing. When Interactable()
    // turns false while the old value is true, the disabled look is drawn; the way back redraws
    // the selection state.
    if (Interactable() != m_interactableOld) {
        if (!Interactable())
            DrawLook(SelectionState::Disabled);
        else
            UpdateState();
    }
    m_interactableOld = state != SelectionState::Disabled;
}

void ElementButton::OnEnable() {
    Button::OnEnable();
    UpdateState();
}

void ElementButton::OnPointerDown(platform::PointerEventData& data) {
    Button::OnPointerDown(data);
    if (data.button == 0 && IsInteractable()) DrawLook(SelectionState::Pressed);
}

void ElementButton::OnPointerUp(platform::PointerEventData& data) {
    Button::OnPointerUp(data);
    if (data.button == 0 && IsInteractable()) UpdateState();
}

void ElementButton::OnPointerEnter(platform::PointerEventData& data) {
    Button::OnPointerEnter(data);
}

void ElementButton::OnPointerExit(platform::PointerEventData& data) {
    Button::OnPointerExit(data);
    if (IsInteractable()) UpdateState();
}

void ElementButton::OnPointerClick(platform::PointerEventData& data) {
    // Clicks of other buttons end here, before the base class handles them.
    if (data.button != 0) return;
    Button::OnPointerClick(data);
    SelectInGroup();
}

void ElementButton::OnSubmit() {
    Button::OnSubmit();
    SelectInGroup();
}

void ElementButton::SelectInGroup() {
    // The click list may have hidden or destroyed the button.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    auto* group = GetGameObject().GetComponentInParent<GroupButton>();
    if (!group) return;
    // The search stops at the nearest group. If that group takes direct children only, a deeper
    // button is left unselected rather than passed to a group further up.
    if (group->m_onlyFirstLayer && GetGameObject().Parent() != &group->GetGameObject()) return;
    group->Select(this);
}

}  // namespace Kovalt::GroupButton
