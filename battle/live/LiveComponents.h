#pragma once
// The bundle of components every fighter carries on its root object, set by the fighter's template,
// through which the battle's rules and the fighter's behaviour nodes reach its parts.
// MonsterComponents is every monster's bundle (it adds nothing, and monster nodes look it up when
// they wake); the hero's bundle derives from LiveComponents with its own parts.

#include "battle/live/LiveAttributes.h"
#include "battle/live/LiveInfo.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

class DamageableBase;

class LiveComponents : public platform::Component {
public:
    platform::Ref<LiveInfo> info;
    // The body's extent: the spawner and monster sensors read its position and size.
    platform::Ref<platform::RectTransform> bodyBound;
    platform::Ref<platform::Rigidbody2D> body;
    platform::Ref<platform::Animator> animator;
    // What the hit flash writes to.
    platform::Ref<platform::Renderer> renderer;
    platform::Ref<LiveAttributes> attributes;
    platform::Ref<DamageableBase> damageable;
};

class MonsterComponents : public LiveComponents {};
