/*
 * Loads the hero's stats and announces the hit points on the event bus, so that listeners need no
 * link to the hero. It also guards the optional afterimage trail.
 */
#include "battle/hero/CharacterComponents.h"

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void CharacterComponents::SetAttribute(const AttributeDictionary& dictionary) {
    LiveAttributes* stats = attributes.Get();
    if (!stats) {
        platform::Log::Error("<color=red>CharacterComponents không có LiveAttributes</color>",
                             GetGameObject().Name());
        return;
    }
    // The import comes first because the event carries the values read from these stats; posted
    // earlier, it would report the old hit points.
    stats->ImportFrom(dictionary, true);
    PostHpChanged(*stats);
}

void CharacterComponents::PostHpChanged(LiveAttributes& heroAttributes) {
    EventDispatcher::Instance().PostEvent(EventID::Battle::OnCharacterHpChanged,
                                          heroAttributes.totalHP.Value(), heroAttributes.remainingHP);
}

void CharacterComponents::SetTrailActive(bool active) {
    if (platform::SkeletonAfterimage* trail = afterimageTrail.Get()) trail->SetTrailActive(active);
}
