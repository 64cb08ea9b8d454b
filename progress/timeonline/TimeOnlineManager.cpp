/*
 * Drives the online clock. Awake claims the single instance, catches up on a day change that
 * happened while no manager ran, and starts the Ticker coroutine, which calls Tick after each
 * wait. Seconds gather in m_secondsUnSaved until Tick hands them to TimeOnlineDI and the action
 * history, so today's total is the saved part plus this counter.
 */
#include "progress/timeonline/TimeOnlineManager.h"

#include <exception>
#include <string>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "foundation/utility/DateTimeExtension.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "progress/luckywheel/LuckyWheelDI.h"
#include "progress/missions/DailyMissionDI.h"
#include "progress/shop/ShopDI.h"
#include "progress/timeonline/TimeOnlineDI.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/useraction/UserActionLibrary.h"

TimeOnlineManager* TimeOnlineManager::Instance() {
    return platform::SingleInstance<TimeOnlineManager>::Get();
}

int TimeOnlineManager::GetSecondsOnline() {
    int saved = TimeOnlineDI::GetSecondsOnline();
    TimeOnlineManager* manager = Instance();
    return manager ? saved + manager->m_secondsUnSaved : saved;
}

void TimeOnlineManager::ExecuteResetDay() {
    DailyMissionDI::ResetNewDay();
    LuckyWheelDI::ResetNewDay();
    ShopDI::ResetNewDay();
}

void TimeOnlineManager::Awake() {
    // A manager that fails the claim leaves before it touches the day or starts a ticker, so
    // seconds are not counted twice.
    if (!platform::SingleInstance<TimeOnlineManager>::Claim(*this,
                                                            "Chỉ nên có một TimeOnlineManager ---> xóa"))
        return;
    m_dayOfRecord = TimeOnlineDI::GetDayOfRecord();
    if (!DateTimeExtension::IsToday(m_dayOfRecord)) StartNewDay();
    StartRoutine(Ticker());
}

void TimeOnlineManager::OnDestroy() {
    platform::SingleInstance<TimeOnlineManager>::Release(*this);
}

void TimeOnlineManager::StartNewDay() {
    TimeOnlineDI::ResetTimeOnline();
    // Moved to today before the feature resets run, so a reset that throws is not started again by
    // every following tick.
    m_dayOfRecord = GetWorld().GetClock().Now().Date();
    ExecuteResetDay();
    EventDispatcher::Instance().PostEvent(EventID::UserData::OnResetDay);
}

void TimeOnlineManager::Tick() {
    m_secondsUnSaved += 1;
    if (!DateTimeExtension::IsToday(m_dayOfRecord)) {
        // The seconds before this one were spent on the day that ends here: they still count as time
        // in the game, though not as today's.
        int yesterday = m_secondsUnSaved - 1;
        // With 8 counted at this point, 7 go to the history and the new day starts from 0.
        // Clearing the counter also keeps the old day's seconds out of the save below.
        m_secondsUnSaved = 0;
        if (yesterday > 0) UserActionHistoryDI::PlusValue(UserActionLibrary::online, yesterday);
        StartNewDay();
        platform::Log::Info("Reset Time Online");
    }
    if (m_secondsUnSaved >= m_savePerSeconds) {
        int seconds = m_secondsUnSaved;
        // Cleared before the two writes, so if one of them throws, the next tick does not add the
        // same seconds again.
        m_secondsUnSaved = 0;
        TimeOnlineDI::PlusTimeOnline(seconds);
        UserActionHistoryDI::PlusValue(UserActionLibrary::online, seconds);
        platform::Log::Info("Save Time Online");
    }
}

platform::Routine TimeOnlineManager::Ticker() {
    for (;;) {
        // Waiting comes first, so starting the routine counts nothing by itself.
        co_await platform::RealSeconds(1);
        // A failing rollover or save is logged; the clock goes on counting.
        try {
            Tick();
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("Time online: ") + e.what(), GetGameObject().Name());
        }
    }
}
