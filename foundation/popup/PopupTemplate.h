#pragma once
// Building popups in code. A popup is an object with a PopupAnimator, an Animator whose "Open" state
// shows the closed look at 0 and the open look at 1 (a part growing from `scaleFrom` to its full size
// while the popup fades in by its CanvasGroup), and the popup's editor values. Screens make their
// popups with these helpers and register them under "Popup/<name>" for the popup registry:
//
// clang-format off
//   PopupTemplate::Register(world, "popup setting", [](PopupTemplate::Frame& f) {
//       ui::AddLabel(f.panel, "Title", ui::Place::At(ui::Anchor::Top, {0, -40}, {800, 80}), "Settings", 54);
//       ...
//   }, {.panelSize = {1100, 700}});
// clang-format on
//
// A template popup starts closed: it shows its closed look from the moment it is made and snaps
// shut, silently, on its first frame unless code opened it before (the registry's GetPopupForce
// followed by Open). Screens that want another start-up action set it in PopupValues.

#include <functional>
#include <memory>
#include <string>

#include "foundation/popup/PopupAnimator.h"
#include "foundation/ui/skin/Skin.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform {
class World;
class RectTransform;
class Image;
}  // namespace platform

namespace Kovalt::PopupSystem {

// The "Open" state's look.
struct OpenLook {
    float scaleFrom = 0.85f;  // scale of the scaled part when closed
    float alphaFrom = 0;      // alpha of the popup's CanvasGroup when closed
    std::string scaledPath;   // the part that grows: "" the popup's own object, else a child path ("Panel")
    bool overshoot = true;    // grows a little past its size before settling (a pop)
};

// The popup's editor values (those of PopupAnimator unless said otherwise).
struct PopupValues {
    float openDuration = 0.35f;
    float closeDuration = 0.25f;
    bool deactiveWhenClosed = true;
    // Template popups start closed and silent.
    Popup::ActionOnStart actionOnStart{Popup::ActionOnStart::ActionType::CloseInstant, false, 0};
    bool mirrorOpenToClose = true;
    std::string stateNameClose;
    bool ignoreTimeScale = true;
};

// How a full-screen popup looks: by default the interface skin's panel.
struct PopupLayout {
    platform::Vec2 panelSize{1000, 620};
    // Covers the screen under the panel, dims what lies below and takes the pointer; alpha 0 leaves
    // the backdrop out (the pointer then reaches what lies below beside the panel).
    platform::Color backdrop = skin::colors::kBackdrop;
    std::string panelSprite = skin::sprites::kPanel;  // drawn sliced; empty: a plain rectangle
    platform::Color panelColor = platform::Color::White();
    platform::Color panelBorder{0, 0, 0, 0};  // a thin frame around the panel; alpha 0: none
    int sortingOrder = 100;                   // screen canvas order (higher on top)
};

class PopupTemplate {
public:
    // What a full-screen popup's builder gets to put its content into.
    struct Frame {
        platform::GameObject& root;
        platform::RectTransform& panel;
        PopupAnimator& popup;
    };
    using ContentBuilder = std::function<void(Frame&)>;

    static constexpr const char* kOpenState = "Open";
    static constexpr const char* kPanelName = "Panel";

    // A controller with the one state "Open" of the look (the popup samples it; it does not play by
    // itself).
    static std::shared_ptr<platform::AnimatorController> OpenController(const OpenLook& look,
                                                                        float length = 1);
    // Makes an object a popup: a CanvasGroup for the fade, an Animator on the "Open" state and a
    // PopupAnimator with the values. The object shows its closed look from now on.
    static PopupAnimator& MakePopup(platform::GameObject& object, const OpenLook& look = {},
                                    const PopupValues& values = {});
    // Makes a template's root a full-screen popup on its own screen canvas: the backdrop and a centred
    // "Panel" that grows as it opens.
    static Frame MakeScreenPopup(platform::GameObject& root, const PopupLayout& layout = {},
                                 const OpenLook& look = PanelLook(), const PopupValues& values = {});
    // Registers the template "Popup/<lower-case name>": a full-screen popup, then its content.
    static void Register(platform::World& world, const std::string& name, ContentBuilder content,
                         const PopupLayout& layout = {}, const OpenLook& look = PanelLook(),
                         const PopupValues& values = {});
    // The template path of a popup name.
    static std::string PathOf(const std::string& name);
    // The default look of full-screen popups: the panel grows, the whole popup fades.
    static OpenLook PanelLook();
};

}  // namespace Kovalt::PopupSystem
