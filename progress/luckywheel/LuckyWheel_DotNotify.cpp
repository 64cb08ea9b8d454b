/*
 * Decides whether the lucky wheel's dot shows, from three flags: a ticket, a video spin or the
 * free spin. Start fills all three, and afterwards each event refreshes only the flag it concerns.
 * The free spin also becomes ready just by time passing, so a timer runs the check again when the
 * wait ends.
 */
#include "progress/luckywheel/LuckyWheel_DotNotify.h"

#include "foundation/events/EventID.h"
#include "foundation/utility/ComponentTimerExtension.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/luckywheel/LuckyWheelDI.h"

void LuckyWheel_DotNotify::Start() {
    m_hasVeQuay = InventoryDI::GetNguyenLieuAmount(LuckyWheelDI::kVeQuay) > 0;
    m_hasSpinByAds = LuckyWheelDI::GetSpinByAdsRemaining() > 0;
    CheckSpinFree();  // sets the last flag and computes the dot
    DotNotify::Start();
}

void LuckyWheel_DotNotify::CheckVeQuay() {
    m_hasVeQuay = InventoryDI::GetNguyenLieuAmount(LuckyWheelDI::kVeQuay) > 0;
    Refresh();
}

void LuckyWheel_DotNotify::CheckSpinByAds() {
    m_hasSpinByAds = LuckyWheelDI::GetSpinByAdsRemaining() > 0;
    Refresh();
}

void LuckyWheel_DotNotify::CheckSpinFree() {
    int remaining = LuckyWheelDI::GetTimeRemainingToSpinFree();
    m_hasSpinFree = remaining <= 0;
    // A timer from an earlier check is stopped first, so at most one is pending.
    if (m_timerSpinFree) {
        StopRoutine(m_timerSpinFree);
        m_timerSpinFree = {};
    }
    if (!m_hasSpinFree) {
        // The callback goes through a Ref and tests it, so nothing happens if the component is
        // gone when the timer fires.
        platform::Ref<LuckyWheel_DotNotify> self(this);
        m_timerSpinFree = ComponentTimerExtension::StartTimer(
            *this, static_cast<float>(remaining),
            [self] {
                if (auto* dot = self.Get()) {
                    // Cleared before the new check, which would otherwise try to stop the timer
                    // that is just firing.
                    dot->m_timerSpinFree = {};
                    dot->CheckSpinFree();
                }
            },
            false);
    }
    Refresh();
}

bool LuckyWheel_DotNotify::IsDotShown() const {
    return m_hasVeQuay || m_hasSpinFree || m_hasSpinByAds;
}

std::vector<EventKey> LuckyWheel_DotNotify::Events() const {
    return {EventID::Inventory::OnNguyenLieuChanged, EventID::LuckyWheel::OnSpinByAds,
            EventID::LuckyWheel::OnSpinByFree};
}

void LuckyWheel_DotNotify::OnNotified(EventKey key) {
    if (key == EventKey(EventID::Inventory::OnNguyenLieuChanged))
        CheckVeQuay();
    else if (key == EventKey(EventID::LuckyWheel::OnSpinByAds))
        CheckSpinByAds();
    else if (key == EventKey(EventID::LuckyWheel::OnSpinByFree))
        CheckSpinFree();
}
