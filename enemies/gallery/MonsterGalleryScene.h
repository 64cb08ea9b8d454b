#pragma once
// The developer scene "monster-gallery" (--developer --scene monster-gallery): every monster of
// these templates in a lane of its own against a dummy hero that takes every hit and flashes, each
// lane labelled with its monster and the monster's animator state. Monsters come from the game data
// through the monster spawner; in a round of kRoundSeconds each fights for kFightSeconds, is then
// struck down (bursts, falls or blasts) and comes back for the next round.
//
// Lanes share the scene, so a lane's monster is given its own dummy as its enemy and its finders
// are kept to their lane (they would otherwise see the dummy of the next lane as the farther hit).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class World;
class GameObject;
class TextRenderer;
}  // namespace platform

namespace MonsterGallery {

inline constexpr const char* kSceneName = "monster-gallery";
inline constexpr float kFightSeconds = 8;
inline constexpr float kRoundSeconds = 11;
inline constexpr float kLaneWidth = 8.5f;

struct LaneSpec {
    std::string enemyId;
    int column = 0;
    int row = 0;  // 0 the bottom row, on the ground at y 0 (the crow's dive heights are world heights)
    // How far from its dummy the monster starts (a rooted flower needs it within reach).
    float distance = 5;
};

// The lanes, in the order they are laid out.
const std::vector<LaneSpec>& Lanes();

// Registers the scene. The monster templates must be registered (EnemyTemplates::Register).
void Register(platform::World& world);

}  // namespace MonsterGallery

// Runs the gallery's rounds and keeps its labels.
class MonsterGalleryDirector : public platform::Component {
public:
    struct Lane {
        MonsterGallery::LaneSpec spec;
        platform::Vec2 ground;  // the lane's middle on its ground
        platform::Ref<platform::GameObject> dummy;
        platform::Ref<platform::GameObject> monster;
        platform::Ref<platform::TextRenderer> label;
        int hits = 0;  // hits the dummy took
        double lastHit = -1;
    };
    static constexpr platform::Color kDummyColor{0.55f, 0.65f, 0.8f, 1};
    std::vector<Lane> lanes;

    void Start() override;
    void LateUpdate() override;
    // The lane's dummy took a hit.
    void Hit(size_t lane);

    // The lane's monster's animator state, "dead" once it is struck down, "" without a monster.
    std::string StateOf(const Lane& lane) const;

private:
    platform::Routine Rounds();
    void SpawnAll();
    void StrikeDown(Lane& lane);
};
