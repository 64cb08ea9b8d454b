#pragma once
// A fighter's identity and status, on its root object. Killing or letting a fighter escape posts
// the battle event (the LiveInfo as its argument) before the status changes, so listeners still see
// it alive; a fighter whose m_postEvent is off does nothing at all. Only a living fighter can be
// killed or escape, so a death is never counted twice.

#include <string>

#include "battle/live/LiveObjectType.h"
#include "battle/live/LiveStatus.h"
#include "platform/core/Component.h"

class LiveInfo : public platform::Component {
public:
    static constexpr const char* kDestroyedWhileLive =
        "<color=red>Đối tượng bị destroy khi chưa được gọi OnKilled hoặc OnEscaped. Hãy kiểm tra "
        "lại!</color>";

    // A monster's enemy id (written by the monster spawner) or the hero's character id.
    std::string id;
    LiveObjectType type = LiveObjectType::Monster;
    float m_level = 1;
    // Free tag of templates; no battle rule reads it.
    std::string objectTag;
    bool m_postEvent = true;
    // Spawned by another monster (a nest, a summon): the level flow does not count it.
    bool m_spawnByParent = false;

    LiveStatus Status() const { return m_status; }

    // EventID::Battle::OnLiveObjectKilled, then Killed.
    void OnKilled();
    // EventID::Battle::OnLiveObjectEscaped, then Escaped.
    void OnEscaped();

    void OnDestroy() override;

private:
    void Leave(LiveStatus status);

    LiveStatus m_status = LiveStatus::Live;
    bool m_leaving = false;  // a listener of the post calling again does nothing
};
