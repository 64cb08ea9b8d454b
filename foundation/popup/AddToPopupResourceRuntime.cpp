/*
 * Hands a scene's popup to PopupResources during Awake, creating the registry when none exists.
 */
#include "foundation/popup/AddToPopupResourceRuntime.h"

#include "foundation/popup/PopupResources.h"

namespace Kovalt::PopupSystem {

void AddToPopupResourceRuntime::Awake() {
    PopupResources::Instance().AddPopupRuntime(m_popupName, m_popup.Get());
}

}  // namespace Kovalt::PopupSystem
