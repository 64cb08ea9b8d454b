/*
 * Maps the stored text to its enum value after lowering ASCII letters: "Basic Attack" gives
 * BasicAttack, while "basic" alone gives Null, because the whole text must match.
 */
#include "progress/skill/SkillUseWay.h"

#include <string>

#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"

SkillUseWay SkillUseWayExtension::FromString(std::string_view s) {
    std::string text = platform::ToLowerAscii(s);
    if (text == "basic attack") return SkillUseWay::BasicAttack;
    if (text == "unlock") return SkillUseWay::Unlock;
    if (text == "proactive") return SkillUseWay::Proactive;
    if (text == "passive") return SkillUseWay::Passive;
    platform::Log::Info("<color=red>chưa code use way này: " + text + "</color>");
    return SkillUseWay::Null;
}
