#pragma once
// A long-lived holder for the notification centre: the first copy registers and survives scene
// loads; another copy logs "Chỉ nên có một Notify Center -> xóa" and removes its own object.

#include "platform/core/Component.h"

class NotifyCenterManager : public platform::Component {
public:
    // The registered copy, or none.
    static NotifyCenterManager* Instance();

    void Awake() override;
    void OnDestroy() override;
};
