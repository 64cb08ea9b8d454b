/*
 * Lets a fighter leave the battle once, as killed or escaped, with both ways sharing Leave.
 */
#include "battle/live/LiveInfo.h"

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void LiveInfo::OnKilled() {
    Leave(LiveStatus::Killed);
}

void LiveInfo::OnEscaped() {
    Leave(LiveStatus::Escaped);
}

void LiveInfo::Leave(LiveStatus status) {
    // The status is still Live during the post, so m_leaving is what stops a listener from posting
    // a second time.
    if (!m_postEvent || m_status != LiveStatus::Live || m_leaving) return;
    m_leaving = true;
    const EventID::Battle event = status == LiveStatus::Killed ? EventID::Battle::OnLiveObjectKilled
                                                               : EventID::Battle::OnLiveObjectEscaped;
    try {
        EventDispatcher::Instance().PostEvent(event, this);
    } catch (...) {
        // A failing listener reaches the caller, but the fighter has left all the same.
        m_status = status;
        m_leaving = false;
        throw;
    }
    m_status = status;
    m_leaving = false;
}

void LiveInfo::OnDestroy() {
    // With m_postEvent off the status stays Live, so such a fighter is reported here whenever it
    // is destroyed.
    if (m_status == LiveStatus::Live) platform::Log::Warning(kDestroyedWhileLive, GetGameObject().Name());
}
