/*
 * Sets up the physics layers of a battle in the given world, which must already have its physics
 * service.
 */
#include "battle/live/BattleLayers.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace BattleLayers {

void Apply(platform::World& world) {
    auto& physics = world.Service<platform::PhysicsWorld>();
    physics.SetLayerName(Ground, "Ground");
    physics.SetLayerName(Character, "Character");
    physics.SetLayerName(Monster, "Monster");
    physics.SetLayerName(CharacterAttack, "CharacterAttack");
    physics.SetLayerName(MonsterAttack, "MonsterAttack");
    physics.SetLayerName(CharacterSensor, "CharacterSensor");
    // Goes through all layers, so attacks and sensors also ignore the ground and each other.
    for (int layer = 0; layer < platform::PhysicsWorld::kLayerCount; ++layer) {
        physics.SetLayersCollide(CharacterAttack, layer, layer == Monster);
        physics.SetLayersCollide(MonsterAttack, layer, layer == Character);
        physics.SetLayersCollide(CharacterSensor, layer, layer == Character);
    }
    // Pairs not set here, such as Character with Ground, keep the setting they had.
    physics.SetLayersCollide(Character, Character, false);
    physics.SetLayersCollide(Character, Monster, false);
    physics.SetLayersCollide(Monster, Monster, false);
}

}  // namespace BattleLayers
