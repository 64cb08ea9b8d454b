#pragma once
// The camera that draws the interface, one for the whole run: the first one registers and survives
// scene loads; a later one logs and destroys its own object.

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GUICameraSingleton : public platform::Component {
public:
    // The registered one, or none.
    static GUICameraSingleton* Instance();
    platform::Camera* GUICamera() const { return m_camera.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<platform::Camera> m_camera;
};
