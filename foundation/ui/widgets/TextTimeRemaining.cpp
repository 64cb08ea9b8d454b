/*
 * OnEnable computes the target and starts Run, which calls Tick and then waits a second, over and
 * over; Tick refreshes the label and handles expiry. Each enable takes a new target from the
 * clock, so a period that ended while disabled raises nothing. OnDisable stops all routines,
 * including a pending delayed event.
 */
#include "foundation/ui/widgets/TextTimeRemaining.h"

#include "foundation/utility/StringFormat.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace UI {

using DataSystem::Globalization::StringFormat;
using platform::DateTime;
using platform::TimeSpan;

DateTime TextTimeRemaining::FirstTarget(Type type, DateTime now) {
    if (type == Type::Day) return now.Date().AddDays(1);
    int dayOfWeek = static_cast<int>(now.DayOfWeekValue());  // Sunday 0 .. Saturday 6
    // Adding 7 keeps the remainder from going negative on Sunday: 0 gives 6, so the target is 1
    // day ahead. Wednesday (3) gives 2, so 5 days; Monday gives 0, so 7.
    int sinceMonday = ((dayOfWeek - 1) % 7 + 7) % 7;
    return now.Date().AddDays(7 - sinceMonday);
}

std::string TextTimeRemaining::FormatSpan(Type type, TimeSpan span) {
    if (span.ticks < 0) span = {};
    // The daily form has no day field, so whole days are folded into the hours: 1 day 2 hours
    // shows as 26.
    if (type == Type::Day)
        return StringFormat::FormatNumber("{0:00}:{1:00}:{2:00}", span.Hours() + 24 * span.Days(),
                                          span.Minutes(), span.Seconds());
    return StringFormat::FormatNumber("{0}d {1:00}:{2:00}:{3:00}", span.Days(), span.Hours(), span.Minutes(),
                                      span.Seconds());
}

void TextTimeRemaining::Awake() {
    m_textTimeRemain = GetGameObject().GetComponent<platform::Label>();
}

void TextTimeRemaining::OnEnable() {
    m_target = FirstTarget(m_type, GetWorld().GetClock().Now());
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(Run());
}

void TextTimeRemaining::OnDisable() {
    StopAllRoutines();
}

platform::Routine TextTimeRemaining::Run() {
    while (true) {
        // Ticking before the wait fills the label as soon as the routine starts.
        Tick();
        co_await platform::Seconds(1);
    }
}

void TextTimeRemaining::Tick() {
    const DateTime now = GetWorld().GetClock().Now();
    const TimeSpan span = m_target - now;
    if (platform::Label* label = m_textTimeRemain.Get()) label->text = FormatSpan(m_type, span);
    // The label reads zero for the last second and below: the time is up. Once per target: the next
    // one is a whole period later (more, if the clock jumped past several).
    if (span.ticks >= TimeSpan::kTicksPerSecond) return;
    // The target moves on before the events are raised, so a listener reading Target() sees the
    // next one. If the clock is 2 days 5 hours past a daily target, three days are added but the
    // event is raised once.
    const double period = m_type == Type::Day ? 1 : 7;
    while (m_target - now < TimeSpan::FromSeconds(1)) m_target = m_target.AddDays(period);
    m_OnTimeUp.Invoke();
    // The delay runs as its own routine, so the countdown keeps ticking meanwhile.
    StartRoutine(DelayedTimeUp());
}

platform::Routine TextTimeRemaining::DelayedTimeUp() {
    co_await platform::Seconds(1);
    m_OnTimeUpDelay.Invoke();
}

}  // namespace UI
