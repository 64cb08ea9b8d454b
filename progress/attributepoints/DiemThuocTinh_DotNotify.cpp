/*
 * Reads the saved count of unassigned points on each check, and names the point-change event as
 * its trigger.
 */
#include "progress/attributepoints/DiemThuocTinh_DotNotify.h"

#include "foundation/events/EventID.h"
#include "progress/attributepoints/DiemThuocTinhDI.h"

bool DiemThuocTinh_DotNotify::IsDotShown() const {
    return DiemThuocTinhDI::GetDiemTuDoChuaCong() > 0;
}

std::vector<EventKey> DiemThuocTinh_DotNotify::Events() const {
    return {EventID::Inventory::OnDiemThuocTinhChanged};
}
