#pragma once
// Base of the interface's controls (buttons, toggles, sliders): interactable or not, a look for each
// state (normal, highlighted under the pointer, pressed, focused, disabled) shown by tinting the
// target graphic, swapping its sprite, or setting a trigger on an animator, and a place in keyboard
// and game-controller navigation. A control is interactable while its own flag is set and every
// canvas group above it allows interaction.
//
// Controls that draw their look from their own state (the menus' selectable buttons) override
// DoStateTransition and the pointer reactions, calling the base where they keep its behaviour.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class Graphic;
class Image;
class AnimationTriggerTarget;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of real time
};

// Sprites shown for each state; the normal state shows the image's own sprite.
struct SpriteState {
    std::string highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class Navigation { None, Automatic };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;
    Ref<Graphic> targetGraphic;  // default: the graphic on the same object
    // The animation look's trigger target; default: a component of this object implementing it.
    Ref<AnimationTriggerTarget> animationTarget;
    // Automatic: reachable by arrow keys and the game controller; None: only by the pointer (the
    // battle's on-screen buttons, which share keys with the hero).
    Navigation navigation = Navigation::Automatic;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    Image* GetImage() const;
    AnimationTriggerTarget* GetAnimator() const;
    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }
    bool HasFocus() const { return hasFocus_; }
    // Takes the keyboard and game-controller focus.
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    // Focus arrived or left (the navigation calls these).
    virtual void OnSelect();
    virtual void OnDeselect();
    // A navigation step while focused: moves the focus to the nearest control that way.
    virtual void OnMove(MoveDirection direction);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Called by the interface system every frame: follows interactability changes of canvas groups.
    void RefreshInteractable();

protected:
    // Shows the look of a state; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

private:
    bool interactable_ = true;
    bool lastInteractable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasFocus_ = false;
};

}  // namespace platform
