#pragma once
// The monster templates of the ordinary monsters and their mini bosses, registered as
// "Enemy/<link_template>" (the enemy table's template column), with the bullets they shoot and the
// shapes they are drawn with. Register them before anything that fills in stand-ins for missing
// templates.

#include <string>
#include <vector>

namespace platform {
class World;
}

namespace EnemyTemplates {

// The link_template of every monster registered here.
const std::vector<std::string>& LinkTemplates();
// Registers the templates, their bullets and their sprites in the world.
void Register(platform::World& world);

}  // namespace EnemyTemplates
