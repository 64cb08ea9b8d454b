#pragma once
// Gives its canvas the interface camera when it starts. Screen canvases here draw in screen pixels
// whatever camera they have; the camera is kept for code that converts between the interface and the
// world through the canvas.

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace UI {

class SetGUICameraForCanvas : public platform::Component {
public:
    platform::Camera* CanvasCamera() const { return m_camera.Get(); }

    void Start() override;

private:
    platform::Ref<platform::Camera> m_camera;
};

}  // namespace UI
