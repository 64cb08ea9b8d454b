/*
 * Passes the hero's entry on to the listed doors and ties the camera's rumble to the first of
 * them. Start hangs the rumble on that door's one-shot actions, so it has to run before the door
 * first moves for that movement to be felt.
 */
#include "battle/door/DoorTrigger.h"

#include "platform/camera/CameraController2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

platform::CameraShake* Shaker() {
    platform::CameraController2D* camera = platform::CameraController2D::Main();
    return camera ? &camera->Shaker() : nullptr;
}

}  // namespace

void DoorTrigger::Start() {
    if (!m_shakeCamera || m_listDoor.empty()) return;
    Door* first = m_listDoor.front().Get();
    if (!first) return;
    // The actions are kept by the door and may outlast this trigger, so they hold a Ref and look
    // it up on each call.
    platform::Ref<DoorTrigger> self = this;
    auto shake = [self](Door&) {
        if (DoorTrigger* trigger = self.Get()) trigger->ShakeCameraIfOn();
    };
    auto stop = [self](Door&) {
        if (DoorTrigger* trigger = self.Get()) trigger->StopShakeCamera();
    };
    first->m_doorActionOnce.OnOpen += shake;
    first->m_doorActionOnce.OnOpened += stop;
    first->m_doorActionOnce.OnClose += shake;
    first->m_doorActionOnce.OnClosed += stop;
}

void DoorTrigger::OnTriggerEnter2D(platform::Collider2D&) {
    if (m_used) return;
    for (const platform::Ref<Door>& ref : m_listDoor) {
        Door* door = ref.Get();
        if (!door) continue;
        // Values other than Close open the door.
        if (m_action == ActionTrigger::Close)
            door->Close();
        else
            door->Open();
    }
    m_onTrigger.Invoke();
    if (m_destroy) {
        // Makes a further entry that still reaches this object do nothing; without m_destroy each
        // entry operates the doors again.
        m_used = true;
        GetWorld().Destroy(GetGameObject());
    }
}

void DoorTrigger::ShakeCameraIfOn() {
    if (!m_shakeCamera) return;
    if (platform::CameraShake* shaker = Shaker()) shaker->ConstantShake(kShakePreset);
}

void DoorTrigger::StopShakeCamera() {
    if (!m_shakeCamera) return;
    if (platform::CameraShake* shaker = Shaker()) shaker->StopConstantShaking(kStopShakeDuration);
}
