#pragma once
// A damage request and what one hit applied. Both hold their fighters weakly: a request keeps a copy
// of its sender's stats from when it was made, so a hit that lands after the sender is gone (a bullet
// that outlives its shooter) still follows the formula, with the copy in place of the live stats.

#include "battle/live/LiveAttributes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

struct DamageInfo {
    platform::Ref<platform::GameObject> sender;
    platform::Ref<LiveAttributes> senderAttr;
    // The sender's stats when SetSender was called; read once senderAttr is gone.
    LiveAttributeValues senderAttrCopy;
    float physicDamage = 0;
    float magicDamage = 0;
    bool repulse = true;       // the hit may knock the receiver back
    bool repulseZero = false;  // knock-back without the push
    bool definitelyCrit = false;
    bool notCrit = false;  // wins over definitelyCrit
    float trueDamage = 0;  // applied without any reduction
    bool isDamageBack = false;

    // Names the sender and its stats and copies the stats as they read now.
    void SetSender(platform::GameObject* senderObject, LiveAttributes* attributes);
    // The sender's stats as they read now, or the copy once they are gone.
    LiveAttributeValues SenderValues() const;
    // The live stats of the sender, or nullptr once they are gone.
    LiveAttributes* SenderAttributes() const { return senderAttr.Get(); }
};

struct DamageResult {
    platform::Ref<platform::GameObject> sender;
    platform::Ref<platform::GameObject> receiver;
    platform::Ref<LiveAttributes> receiverAttr;
    float physicDamage = 0;
    float magicDamage = 0;
    bool hasCrit = false;
    float lifeStealed = 0;  // hit points the sender regains
    bool repulse = true;
    bool repulseZero = false;
    float trueDamage = 0;
    bool isDamageBack = false;
};
