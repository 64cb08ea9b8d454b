/*
 * Keeps a control's look in step with its state. Pointer, focus and interactability changes update
 * private flags; EvaluateAndTransition then reduces those flags to one state by priority and hands
 * it to the virtual DoStateTransition. Focus is held by UiSystem: Select only asks for it, and
 * hasFocus_ follows when OnSelect or OnDeselect arrives. lastInteractable_ remembers the last
 * answer of IsInteractable, so the per-frame refresh redraws only on a change.
 */
#include "platform/ui/Selectable.h"

#include "platform/animation/AnimationTriggerTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void Selectable::Awake() {
    // Only an unset reference is filled in, so a graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    GetWorld().Service<UiSystem>().AddSelectable(*this);
    // Stored before the first refresh, so that RefreshInteractable does not take the starting
    // state for a change.
    lastInteractable_ = IsInteractable();
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
    // TryService may give null, so disabling also works when the world has no interface system.
    if (auto* ui = GetWorld().TryService<UiSystem>()) ui->RemoveSelectable(*this);
    // Without this reset a control disabled while held or hovered would come back looking pressed
    // or highlighted.
    pointerInside_ = pointerDown_ = hasFocus_ = false;
    // Normal is passed directly because the computed state could be Disabled. When the object is
    // already inactive in the hierarchy, DoStateTransition returns at once and the look stays as
    // it was.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable) {
        // interactable_ is already false here, so a deselect caused by this call evaluates to
        // Disabled and not to a focused look.
        if (auto* ui = GetWorld().TryService<UiSystem>(); ui && ui->Focused() == this) ui->SetFocus(nullptr);
    }
    // The result can stay false after switching the flag on, when a canvas group above still
    // forbids interaction.
    lastInteractable_ = IsInteractable();
    EvaluateAndTransition();
}

// Climbs from this object to the root; one enabled group that forbids interaction is enough for
// false. If the parent's group allows it and ignores its parents, a forbidding group on the
// grandparent is not reached and the answer is true.
bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const GameObject* g = &GetGameObject(); g; g = g->Parent()) {
        bool stop = false;
        for (auto& c : g->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            // Groups that are disabled or about to be destroyed neither forbid interaction nor end
            // the climb.
            if (!group || !group->Enabled() || group->DestroyRequested()) continue;
            if (!group->interactable) return false;
            // Only noted here, because another group on the same object may still forbid
            // interaction.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

void Selectable::RefreshInteractable() {
    bool now = IsInteractable();
    if (now == lastInteractable_) return;
    lastInteractable_ = now;
    if (!now && hasFocus_)
        if (auto* ui = GetWorld().TryService<UiSystem>()) ui->SetFocus(nullptr);
    EvaluateAndTransition();
}

Image* Selectable::GetImage() const {
    return dynamic_cast<Image*>(targetGraphic.Get());
}

AnimationTriggerTarget* Selectable::GetAnimator() const {
    if (auto* a = animationTarget.Get()) return a;
    // The fallback search runs on each call, so a component added later is found as well.
    return GetGameObject().GetComponent<AnimationTriggerTarget>();
}

// The order of the tests is the priority. A focused control held under the pointer is Pressed;
// after the release it is Selected, although the pointer is still inside, because focus ranks
// above hovering.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasFocus_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    // Changes made while inactive only alter the flags; OnEnable shows the state they lead to.
    if (!IsActiveAndEnabled()) return;
    DoStateTransition(CurrentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Tests the object and not the component's enabled flag, which lets OnDisable still reset the
    // look.
    if (!GetGameObject().ActiveInHierarchy()) return;
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            Graphic* g = targetGraphic.Get();
            if (!g) break;
            Color c = colors.normalColor;
            switch (state) {
                case SelectionState::Normal:
                    c = colors.normalColor;
                    break;
                case SelectionState::Highlighted:
                    c = colors.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    c = colors.pressedColor;
                    break;
                case SelectionState::Selected:
                    c = colors.selectedColor;
                    break;
                case SelectionState::Disabled:
                    c = colors.disabledColor;
                    break;
            }
            float m = colors.colorMultiplier;
            // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier
            // of 2 becomes 1, so the control loses its transparency.
            g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0 : colors.fadeDuration);
            break;
        }
        case Transition::SpriteSwap: {
            Image* img = GetImage();
            if (!img) break;
            switch (state) {
                case SelectionState::Normal:
                    // Dropping the override brings back the image's own sprite, which is why
                    // SpriteState has no entry for Normal.
                    img->overrideSprite.clear();
                    break;
                case SelectionState::Highlighted:
                    img->overrideSprite = spriteState.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    img->overrideSprite = spriteState.pressedSprite;
                    break;
                case SelectionState::Selected:
                    img->overrideSprite = spriteState.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    img->overrideSprite = spriteState.disabledSprite;
                    break;
            }
            break;
        }
        case Transition::Animation: {
            AnimationTriggerTarget* a = GetAnimator();
            if (!a) break;
            const AnimationTriggers& t = animationTriggers;
            // Clears all five first, so a trigger set by an earlier state and not yet consumed
            // cannot fire after the new one. Empty names are skipped.
            for (const std::string* name : {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger,
                                            &t.selectedTrigger, &t.disabledTrigger})
                if (!name->empty()) a->ResetTrigger(*name);
            const std::string* target = &t.normalTrigger;
            switch (state) {
                case SelectionState::Normal:
                    target = &t.normalTrigger;
                    break;
                case SelectionState::Highlighted:
                    target = &t.highlightedTrigger;
                    break;
                case SelectionState::Pressed:
                    target = &t.pressedTrigger;
                    break;
                case SelectionState::Selected:
                    target = &t.selectedTrigger;
                    break;
                case SelectionState::Disabled:
                    target = &t.disabledTrigger;
                    break;
            }
            if (!target->empty()) a->SetTrigger(*target);
            break;
        }
    }
}

void Selectable::Select() {
    if (!IsActiveAndEnabled()) return;
    GetWorld().Service<UiSystem>().SetFocus(this);
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != 0) return;
    // Focus is requested before the press is recorded; Pressed outranks Selected, so the
    // evaluation below ends in the pressed look.
    if (IsInteractable() && navigation != Navigation::None) Select();
    // Recorded even when not interactable: the look stays Disabled, but turns to Pressed if
    // interaction is allowed while the button is still held.
    pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != 0) return;
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect() {
    hasFocus_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect() {
    hasFocus_ = false;
    EvaluateAndTransition();
}

void Selectable::OnMove(MoveDirection direction) {
    // With no control in that direction the focus stays where it is.
    if (Selectable* next = GetWorld().Service<UiSystem>().FindNavigationTarget(*this, direction))
        next->Select();
}

}  // namespace platform
