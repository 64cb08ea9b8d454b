#pragma once
// Registers a popup that lives in a scene (the main menu's own popup, for instance) with the popup
// registry under a name when the component is created.

#include <string>

#include "foundation/popup/Popup.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Kovalt::PopupSystem {

class AddToPopupResourceRuntime : public platform::Component {
public:
    // Editor values.
    std::string m_popupName;
    platform::Ref<Popup> m_popup;

    void Awake() override;
};

}  // namespace Kovalt::PopupSystem
