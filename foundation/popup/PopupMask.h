#pragma once
// A popup that forwards every operation to another popup (a panel that opens and closes as part of
// a bigger one). Without a popup to mask it reads Closed and does nothing.

#include "foundation/popup/Popup.h"
#include "platform/core/Object.h"

namespace Kovalt::PopupSystem {

class PopupMask : public Popup {
public:
    // Editor value.
    platform::Ref<Popup> m_popupToMask;

    PopupStatus GetPopupStatus() const override;
    bool HasExecuteActionOnAwake() const override;
    void Open() override;
    void OpenWithOption(float delay, bool instant, bool fireEvent) override;
    void Close() override;
    void CloseWithOption(float delay, bool instant, bool fireEvent) override;
};

}  // namespace Kovalt::PopupSystem
