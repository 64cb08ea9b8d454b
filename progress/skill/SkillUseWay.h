#pragma once
// How a skill is used: the basic attack, a stat skill unlocked once, an active skill of a skill
// button, or a passive one. The game data writes "basic attack", "unlock", "proactive", "passive".

#include <string_view>

enum class SkillUseWay { Null = -1, BasicAttack = 0, Unlock = 1, Proactive = 2, Passive = 3 };

class SkillUseWayExtension {
public:
    // The text in any letter case; any other text is logged and gives Null.
    static SkillUseWay FromString(std::string_view s);
};
