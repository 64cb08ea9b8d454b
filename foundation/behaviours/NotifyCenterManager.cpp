/*
 * Leaves the single-copy rule to SingleInstance: Awake claims the slot, OnDestroy releases it and
 * Instance reads it.
 */
#include "foundation/behaviours/NotifyCenterManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"

using Single = platform::SingleInstance<NotifyCenterManager>;

NotifyCenterManager* NotifyCenterManager::Instance() {
    return Single::Get();
}

void NotifyCenterManager::Awake() {
    Single::Claim(*this, "Chỉ nên có một Notify Center -> xóa");
}

void NotifyCenterManager::OnDestroy() {
    Single::Release(*this);
}
