/*
 * Lets the first instance to wake claim the single slot and caches its object's Camera, which
 * GUICamera() then hands out.
 */
#include "foundation/ui/widgets/GUICameraSingleton.h"

#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"

using Single = platform::SingleInstance<GUICameraSingleton>;

GUICameraSingleton* GUICameraSingleton::Instance() {
    return Single::Get();
}

void GUICameraSingleton::Awake() {
    // A refused claim returns before the lookup, so a duplicate leaves m_camera empty.
    if (!Single::Claim(*this, "Chỉ có một GUICamera được tồn tại ---> Xóa")) return;
    m_camera = GetGameObject().GetComponent<platform::Camera>();
}

void GUICameraSingleton::OnDestroy() {
    Single::Release(*this);
}
