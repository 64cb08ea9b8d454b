#pragma once
// The orthographic camera that maps the world's plane onto the screen. Its transform gives the view
// centre; the orthographic size is half the visible height in world units.

#include "platform/camera/CameraView.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Camera : public Component, public CameraView {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.11f, 0.12f, 0.16f, 1};
    int depth = 0;  // the camera with the lowest depth among enabled ones draws the world

    // The main camera: the enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* Main(World& world);
    static Camera* Main();

    // Screen points are in pixels with the origin at the bottom left (y up), like the input's pointer.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;  // 0..1 across the view
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    float Aspect() const override;
    float OrthographicSize() const override { return orthographicSize; }
    void SetOrthographicSize(float size) override { orthographicSize = size; }
    int PixelWidth() const;
    int PixelHeight() const;
    // Visible world rectangle.
    Rect ViewRect() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
