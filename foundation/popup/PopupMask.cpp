/*
 * Passes each status query and operation on to m_popupToMask, looked up anew on every call. The
 * notifications these operations raise come from the masked popup's own lists.
 */
#include "foundation/popup/PopupMask.h"

namespace Kovalt::PopupSystem {

PopupStatus PopupMask::GetPopupStatus() const {
    const Popup* p = m_popupToMask.Get();
    return p ? p->GetPopupStatus() : PopupStatus::Closed;
}

bool PopupMask::HasExecuteActionOnAwake() const {
    const Popup* p = m_popupToMask.Get();
    // Start on the mask and on the masked popup share this answer, so a start-up action run by one
    // is no longer due for the other.
    return p && p->HasExecuteActionOnAwake();
}

void PopupMask::Open() {
    if (Popup* p = m_popupToMask.Get()) p->Open();
}

void PopupMask::OpenWithOption(float delay, bool instant, bool fireEvent) {
    if (Popup* p = m_popupToMask.Get()) p->OpenWithOption(delay, instant, fireEvent);
}

void PopupMask::Close() {
    if (Popup* p = m_popupToMask.Get()) p->Close();
}

void PopupMask::CloseWithOption(float delay, bool instant, bool fireEvent) {
    if (Popup* p = m_popupToMask.Get()) p->CloseWithOption(delay, instant, fireEvent);
}

}  // namespace Kovalt::PopupSystem
