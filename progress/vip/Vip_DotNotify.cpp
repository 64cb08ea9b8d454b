/*
 * Ties the dot to VipDI's gift check, listening for changes to its two inputs, points and claimed
 * levels.
 */
#include "progress/vip/Vip_DotNotify.h"

#include "foundation/events/EventID.h"
#include "progress/vip/VipDI.h"

bool Vip_DotNotify::IsDotShown() const {
    return VipDI::IsHasGiftCanReceive();
}

std::vector<EventKey> Vip_DotNotify::Events() const {
    return {EventID::Inventory::OnVipPointChanged, EventID::Vip::OnCollectGift};
}
