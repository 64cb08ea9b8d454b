#pragma once
// The red dot of the lucky wheel button: shown while a spin ticket is held, the free spin is ready or
// video spins are left today. Each event runs its own check: a material change the ticket check, a
// video spin the video check, a free spin the free-spin check, which, while the free spin waits, checks
// again when it is due (one timer on scaled game time).

#include "platform/core/Routine.h"
#include "progress/common/DotNotify.h"

class LuckyWheel_DotNotify : public DotNotify {
public:
    bool m_hasVeQuay = false;
    bool m_hasSpinFree = false;
    bool m_hasSpinByAds = false;

    void Start() override;

    void CheckVeQuay();
    void CheckSpinByAds();
    void CheckSpinFree();

protected:
    bool IsDotShown() const override;
    std::vector<EventKey> Events() const override;
    void OnNotified(EventKey key) override;

private:
    platform::RoutineHandle m_timerSpinFree;
};
