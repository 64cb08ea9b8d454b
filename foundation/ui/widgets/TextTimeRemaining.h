#pragma once
// A countdown label to the next midnight ("hh:mm:ss") or the next Monday 00:00 ("Dd hh:mm:ss") on
// the world's wall clock, ticking once per second of game time while the component is enabled. When
// the time left reads zero or less (under a second) it raises m_OnTimeUp once, m_OnTimeUpDelay a
// second later, and counts on to the target one period (a day or a week) later.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Label.h"

namespace UI {

class TextTimeRemaining : public platform::Component {
public:
    enum class Type : int32_t { Day = 0, Week = 1 };

    // Editor values.
    Type m_type = Type::Day;
    platform::Event<> m_OnTimeUp;
    platform::Event<> m_OnTimeUpDelay;

    // The moment counted down to.
    platform::DateTime Target() const { return m_target; }
    // The next midnight, or the next Monday 00:00 (a full week ahead on Mondays), after `now`.
    static platform::DateTime FirstTarget(Type type, platform::DateTime now);
    // The label text of a time span (negative spans read as zero).
    static std::string FormatSpan(Type type, platform::TimeSpan span);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine Run();
    platform::Routine DelayedTimeUp();
    void Tick();

    platform::Ref<platform::Label> m_textTimeRemain;
    platform::DateTime m_target{};
};

}  // namespace UI
