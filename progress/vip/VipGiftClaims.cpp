// The two VIP claims. They grant through the inventory, whose grants in turn can add VIP points, so they
// stand apart from the VIP standing itself.
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "foundation/utility/StringFormat.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/vip/BongLocDI.h"
#include "progress/vip/VipDI.h"

using DataSystem::ReceiveStatus;
using DataSystem::Globalization::StringFormat;

bool VipDI::ReceiveGift(int vipLevel) {
    VipDM data = Load();
    // Only a level that exists, was reached and was not yet claimed: the popup greys the others, but
    // the claim itself must not hand out a gift the player has not earned.
    ReceiveStatus status = vipLevel < 0 || vipLevel > GetVipLevelMax() ? ReceiveStatus::CannotReceive
                                                                       : GetReceiveStatus(data, vipLevel);
    if (status != ReceiveStatus::CanReceive) {
        platform::Log::Info("<color=red>Không thể nhận quà VIP " + std::to_string(vipLevel) +
                            (status == ReceiveStatus::Received ? ": đã nhận rồi" : ": chưa đạt cấp VIP này") +
                            "</color>");
        return false;
    }
    data.listVipLevelReceivedGift.push_back(vipLevel);
    Save(data);
    InventoryDI::PlusNguyenLieu(GetListGift(vipLevel));
    EventDispatcher::Instance().PostEvent(EventID::Vip::OnCollectGift);
    return true;
}

bool BongLocDI::NhanQuaQuyToc(int vipLevel) {
    if (GetReceiveStatus(vipLevel) != ReceiveStatus::CanReceive) return false;
    InventoryDI::PlusNguyenLieu(GetListGiftOfVipLevel(vipLevel));
    BongLocDM data = Load();
    data.ngayNhanGanNhat = StringFormat::DateTimeToString(platform::World::Current().GetClock().Now(),
                                                          StringFormat::DateTimeFormat::OnlyDate);
    Save(data);
    return true;
}
