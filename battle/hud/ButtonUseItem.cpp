/*
 * Drives one item slot through optional references: each part is null-checked, so a slot may lack
 * some of them. Binding an id fills the icon and amount, then clears the cooldown display.
 */
#include "battle/hud/ButtonUseItem.h"

#include "battle/hud/HudParts.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/NguyenLieuData.h"

void ButtonUseItem::SetActive(bool value) {
    HudParts::Show(m_icon, value);
    HudParts::Show(m_textCoolDown, value);
    HudParts::Show(m_cover, value);
    HudParts::Show(m_textSoLuong, value);
    if (m_button) m_button->SetInteractable(value);
    HudParts::Show(m_iconLock, !value);
}

void ButtonUseItem::SetItemID(const std::string& itemID) {
    m_itemID = itemID;
    if (m_icon) m_icon->sprite = NguyenLieuData::GetIconFromID(itemID).value_or("");
    // The amount is read once, at binding, and shown without decimals; later inventory changes
    // need another call.
    if (m_textSoLuong)
        m_textSoLuong->text =
            std::to_string(static_cast<long long>(InventoryDI::GetNguyenLieuAmount(itemID)));
    ResetToCanUse();
}

void ButtonUseItem::ResetToCanUse() {
    if (m_cover) m_cover->SetFillAmount(0);
    if (m_textCoolDown) m_textCoolDown->text.clear();
}
