#pragma once
// An area of a level that opens or closes a list of doors when the hero walks in. Its object stands
// on the CharacterSensor layer, which meets only the hero's layer, so loot and monsters never move
// doors. On entering it operates every door in list order, raises m_onTrigger and, with m_destroy,
// goes away (operating its doors only once). With m_shakeCamera, the first opening and the first
// closing of the first door rumble the camera ("EarthquakeSoft", stopped over 0.3 s once the door
// is there).

#include <cstdint>
#include <vector>

#include "battle/door/Door.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/Collider2D.h"

class DoorTrigger : public platform::Component {
public:
    enum class ActionTrigger : int32_t {
        Open = 0,
        Close = 1,
    };

    static constexpr const char* kShakePreset = "EarthquakeSoft";
    static constexpr float kStopShakeDuration = 0.3f;

    // Editor values.
    ActionTrigger m_action = ActionTrigger::Open;
    bool m_destroy = true;
    bool m_shakeCamera = true;
    platform::Event<> m_onTrigger;
    std::vector<platform::Ref<Door>> m_listDoor;

    void ShakeCameraIfOn();
    void StopShakeCamera();

    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    bool m_used = false;
};
