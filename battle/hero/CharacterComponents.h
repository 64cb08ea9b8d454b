#pragma once
// The hero's bundle: every fighter's parts plus the movement settings, the input gate, the
// afterimage trail, the point below the feet where the ground is felt and the states' shared
// variables. Set by the hero's template.

#include "battle/hero/CharacterConfig.h"
#include "battle/hero/CharacterInput.h"
#include "battle/hero/CharacterSharedVariable.h"
#include "battle/live/LiveComponents.h"
#include "platform/animation/SkeletonAfterimage.h"
#include "platform/animation/SkeletonAnimation.h"

class CharacterComponents : public LiveComponents {
public:
    platform::Ref<CharacterConfig> config;
    platform::Ref<CharacterInput> input;
    platform::Ref<platform::SkeletonAfterimage> afterimageTrail;
    platform::Ref<platform::Transform> groundCheck;
    platform::Ref<CharacterSharedVariable> sharedVariable;

    // Imports the stats with full hit points and posts EventID::Battle::OnCharacterHpChanged with
    // the total and remaining hit points.
    void SetAttribute(const AttributeDictionary& attributes);
    // Posts EventID::Battle::OnCharacterHpChanged with the hero's hit points as they stand.
    static void PostHpChanged(LiveAttributes& heroAttributes);
    // The trail's single switch; nothing without a trail.
    void SetTrailActive(bool active);
};
