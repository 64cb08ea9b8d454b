#pragma once
// The battle camera's own rules, beside the 2D camera controller on the camera: once a second of
// real time it widens the view to m_screenSizeYWhenBoss world units high while a Boss is alive (a
// MiniBoss does not count) and brings it back to m_defaultScreenSizeY otherwise, over m_zoomDuration
// seconds; and it suspends the camera's left and right bounds while the view is wider than the
// space between them. Which bounds are wanted is not its business (the stage says that by their
// switches): lifting the suspension brings back exactly what the switches say. While the game is
// paused the checks wait.

#include "platform/camera/CameraController2D.h"
#include "platform/camera/CameraNumericBounds.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class CameraController : public platform::Component {
public:
    // Editor values.
    float m_checkPerSecond = 1;
    float m_defaultScreenSizeY = 20;
    bool m_useZoomSizeYWhenBoss = true;
    float m_screenSizeYWhenBoss = 30;
    float m_zoomDuration = 3;

    // Eases the view to `screenSize` world units high over `duration` seconds of game time.
    void Zoom(float screenSize, float duration);
    // Suspends the horizontal bounds while a view of the current size is wider than they allow.
    void ConfigNumericBoundaries(float screenSize);
    // The view height the check asks for now.
    float WantedScreenSizeY() const;

    void Start() override;

private:
    platform::Routine Run();
    platform::Routine UntilUnpaused();
    platform::CameraController2D* Controller() const;

    platform::Ref<platform::CameraNumericBounds> m_numericBoundaries;
};
