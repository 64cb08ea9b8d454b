/*
 * One endless routine polls the battle: it waits out a pause, works out the wanted view height,
 * eases towards it if needed, then refreshes the suspension of the side bounds. The controller is
 * looked up again after the waits instead of being kept across them.
 */
#include "battle/feedback/CameraController.h"

#include <cmath>

#include "battle/live/LiveInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

// Differences up to this many world units count as arrived, so a view 20.15 high is left alone
// when 20 is wanted.
constexpr float kSizeTolerance = 0.2f;

}  // namespace

void CameraController::Start() {
    m_numericBoundaries = GetGameObject().GetComponent<platform::CameraNumericBounds>();
    StartRoutine(Run());
}

platform::CameraController2D* CameraController::Controller() const {
    return GetGameObject().GetComponent<platform::CameraController2D>();
}

float CameraController::WantedScreenSizeY() const {
    if (m_useZoomSizeYWhenBoss)
        for (LiveInfo* info : GetWorld().FindObjectsOfType<LiveInfo>())
            if (info->type == LiveObjectType::Boss && info->Status() == LiveStatus::Live)
                return m_screenSizeYWhenBoss;
    return m_defaultScreenSizeY;
}

void CameraController::Zoom(float screenSize, float duration) {
    // The controller is given half the view's height: a view 30 high is asked for as 15.
    if (platform::CameraController2D* controller = Controller()) controller->ZoomTo(screenSize / 2, duration);
}

void CameraController::ConfigNumericBoundaries(float screenSize) {
    platform::CameraNumericBounds* bounds = m_numericBoundaries.Get();
    platform::CameraController2D* controller = Controller();
    if (!bounds || !controller) return;
    const platform::Vec2 visible = controller->VisibleSize();
    // Scales the width with the height at the current aspect: a visible 32 by 18 at a screen size
    // of 27 gives 48. A height of zero skips the division.
    const float width = visible.y > 0 ? visible.x * screenSize / visible.y : visible.x;
    // Bounds at -20 and 20 leave 40 units, so a width of 48 suspends them and a width of exactly
    // 40 does not.
    bounds->horizontalSuspended = width > bounds->rightBoundary - bounds->leftBoundary;
}

platform::Routine CameraController::UntilUnpaused() {
    auto paused = [this] { return GetWorld().GetTime().TimeScale() == 0; };
    if (paused()) co_await platform::While(paused);
}

platform::Routine CameraController::Run() {
    while (true) {
        co_await UntilUnpaused();
        platform::CameraController2D* controller = Controller();
        const float target = WantedScreenSizeY();
        const float current = controller ? controller->VisibleSize().y : target;
        if (std::fabs(current - target) > kSizeTolerance) {
            // The zoom runs on game time but the wait below on real time, so the duration is
            // scaled: at time scale 0.5, 3 seconds become 1.5 of game time, which again last 3
            // real seconds.
            Zoom(target, m_zoomDuration * GetWorld().GetTime().TimeScale());
            co_await platform::RealSeconds(m_zoomDuration);
            co_await UntilUnpaused();
        }
        // Also without a zoom: the stage moves its bounds whenever it starts or ends.
        controller = Controller();
        ConfigNumericBoundaries(controller ? controller->VisibleSize().y : target);
        co_await platform::RealSeconds(m_checkPerSecond);
    }
}
