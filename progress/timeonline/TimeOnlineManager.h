#pragma once
// The one long-lived clock of today's time in the game and of the daily rollover. Once a real second
// it counts a second and saves every m_savePerSeconds of them (adding the same seconds to the action
// counter "online"). When the calendar day differs from the one it counts (in either direction: a
// clock set back starts a new day too), at start-up or in a tick, it starts a new day in this order:
// online time, daily missions (and their week), the lucky wheel's daily spins, the shop's day records,
// then posts `OnResetDay` on the scene bus. The first manager becomes the instance and survives scene
// loads; a second one destroys itself. Seconds count only while it runs; the unsaved ones are lost
// when the game ends between two saves.

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Routine.h"

class TimeOnlineManager : public platform::Component {
public:
    // Scene value: counted seconds that trigger a save.
    float m_savePerSeconds = 10;

    // The live manager, or none (never made on demand).
    static TimeOnlineManager* Instance();
    // Seconds online today: the saved ones plus the live manager's unsaved ones (the saved ones alone
    // while no manager runs).
    static int GetSecondsOnline();
    static int GetMinutesOnline() { return GetSecondsOnline() / 60; }
    // The rollover of the daily features after online time.
    static void ExecuteResetDay();

    int SecondsUnSaved() const { return m_secondsUnSaved; }
    // The day being counted (its midnight).
    platform::DateTime DayOfRecord() const { return m_dayOfRecord; }

    void Awake() override;
    void OnDestroy() override;

private:
    void StartNewDay();
    void Tick();
    platform::Routine Ticker();

    int m_secondsUnSaved = 0;
    platform::DateTime m_dayOfRecord;
};
