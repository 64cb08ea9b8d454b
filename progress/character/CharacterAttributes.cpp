// The effective attributes of a character: defaults, attribute points, VIP bonuses, equipment and
// unlocked skills.
#include <map>
#include <stdexcept>

#include "platform/core/World.h"
#include "progress/attributepoints/DiemThuocTinhDI.h"
#include "progress/character/CharacterDI.h"
#include "progress/common/StaticGameData.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/skill/CharacterSkillDI.h"
#include "progress/skill/PassiveSkillRoutine.h"
#include "progress/vip/VipBonusLibrary.h"
#include "progress/vip/VipDI.h"
#include "storage/datasystem/AttributeIds.h"
#include "storage/datasystem/LucChien.h"

using DataSystem::Attribute;
using DataSystem::AttributeIds;
using DataSystem::AttributeUnit;

namespace {

// Uses find rather than operator[], so a missing stat throws instead of quietly appearing with
// value 0. The returned reference lets callers change the entry in place; the last argument only
// words the error.
float& At(AttributeDict& dict, const std::string& id, const char* what) {
    auto it = dict.find(id);
    if (it == dict.end())
        throw std::out_of_range(std::string("The ") + what + " have no '" + id +
                                "': the character's default attributes must list every stat");
    return it->second;
}

// The cast merely reuses the lookup above, which does not modify the map, and the value leaves as
// a copy.
float At(const AttributeDict& dict, const std::string& id, const char* what) {
    return At(const_cast<AttributeDict&>(dict), id, what);
}

// Whether a stat also comes as a plain number (a 'number' secondary line), asked once per run and stat.
struct NumberCapableStats {
    std::map<std::string, bool> known;
};

bool HasUnitNumber(const std::string& id) {
    auto& known = platform::World::Current().Service<NumberCapableStats>().known;
    auto it = known.find(id);
    // A false answer is stored as well, so a stat without a number line is not asked about again.
    if (it == known.end())
        it = known.emplace(id, DataSystem::AttributeUnitExtension::HasUnitNumber(id)).first;
    return it->second;
}

// The bonus is in percent: 200 with a bonus of 15 becomes 230, and a bonus of 0 changes nothing.
void RaiseByPercent(AttributeDict& dict, const std::string& id, float bonus) {
    float& value = At(dict, id, "base attributes");
    value = value + (bonus / 100) * value;
}

}  // namespace

// The order matters: VIP raises only the sum of defaults and points, and equipment and skills both
// work from that raised base, not from each other's results. With a base of 100, VIP 10 percent
// gives 110, an equipment share of 0.2 adds 22, and a skill still sees 110.
AttributeDict CharacterDI::GetCharacterAttribute(const std::string& characterID) {
    AttributeDict a = SumDictionaryAttribute(GetDefaultAttribute(characterID),
                                             DiemThuocTinhDI::GetDictAttribute(characterID));
    HandleBonusAttributeByVip(a);
    AttributeDict b = CalculateFromTrangBi(characterID, a);
    AttributeDict c = CalculateFromSkill(characterID, a);
    return SumDictionaryAttribute(SumDictionaryAttribute(a, b), c);
}

float CharacterDI::GetLucChien() {
    return DataSystem::LucChien::CalculateLucChien(GetCharacterAttribute(GetCharacterIDSelectedOrEmpty()));
}

AttributeDict CharacterDI::GetDefaultAttribute(const std::string& characterID) {
    const Kovalt::CellValue& text =
        ProgressGameData::Cell("SELECT default_attribute FROM character WHERE id = ?", {characterID});
    // A null cell is treated as an unknown character. The stats listed in this text also decide
    // which later lookups succeed, because the VIP and equipment steps throw on a stat they cannot
    // find.
    if (text.IsNull()) throw std::runtime_error("The game data has no character '" + characterID + "'");
    return ProgressJson::ParseNumberObject(text.AsText(),
                                           "character.default_attribute of '" + characterID + "'");
}

// A stat present on one side only is carried over unchanged: hp 100 plus hp 20 and p_def 5 gives
// hp 120 and p_def 5. Both inputs stay untouched.
AttributeDict CharacterDI::SumDictionaryAttribute(const AttributeDict& dictA, const AttributeDict& dictB) {
    AttributeDict sum = dictA;
    for (const auto& [id, value] : dictB) {
        auto it = sum.find(id);
        if (it != sum.end())
            it->second += value;
        else
            sum[id] = value;
    }
    return sum;
}

void CharacterDI::HandleBonusAttributeByVip(AttributeDict& dictBase) {
    // All three are read, at the one current VIP level, before any value changes.
    const int vipLevel = VipDI::GetVIPLevel();
    const float damage = VipDI::GetVipBonusValue(VipBonusLibrary::tang_percent_basic_dmg_character, vipLevel);
    const float hp = VipDI::GetVipBonusValue(VipBonusLibrary::tang_percent_hp_charater, vipLevel);
    const float defence = VipDI::GetVipBonusValue(VipBonusLibrary::tang_percent_def_charater, vipLevel);
    // One damage bonus raises both damage stats and one defence bonus both defences. All five
    // stats must be in the base, or the call throws.
    RaiseByPercent(dictBase, AttributeIds::p_damage, damage);
    RaiseByPercent(dictBase, AttributeIds::m_damage, damage);
    RaiseByPercent(dictBase, AttributeIds::hp, hp);
    RaiseByPercent(dictBase, AttributeIds::p_def, defence);
    RaiseByPercent(dictBase, AttributeIds::m_def, defence);
}

AttributeDict CharacterDI::CalculateFromTrangBi(const std::string& characterID,
                                                const AttributeDict& dictAttrBase) {
    AttributeDict b;
    // Zero entries for every base stat let the lookups below succeed, while a line for a stat
    // outside the base throws. The result holds only what equipment adds, so the caller can sum it
    // with the base.
    for (const auto& entry : dictAttrBase) b[entry.first] = 0;
    for (const TrangBiData& item : InventoryDI::GetListTrangBiDataEquipped(characterID)) {
        for (const Attribute& line : item.GetAllAttribute()) {
            if (line.unit == AttributeUnit::Number) {
                At(b, line.id, "base attributes") += line.value;
            } else if (line.unit == AttributeUnit::Multi) {
                // Speeds are always shares of the base; so is a stat that also comes as a plain number.
                bool share = line.id == AttributeIds::atk_speed || line.id == AttributeIds::move_speed ||
                             HasUnitNumber(line.id);
                float& sum = At(b, line.id, "base attributes");
                // A share is taken from the base, not from the running sum, so items do not
                // compound: base 1.5 with two lines of 0.2 adds 0.3 twice. A stat that exists only
                // as a multiplier adds its value directly, 0.05 as 0.05.
                sum += share ? At(dictAttrBase, line.id, "base attributes") * line.value : line.value;
            }
        }
    }
    return b;
}

AttributeDict CharacterDI::CalculateFromSkill(const std::string& characterID,
                                              const AttributeDict& dictAttrBase) {
    // Starts empty, so unlike equipment a skill may bring in a stat that the base lacks. Each
    // skill receives the same base, so one bonus does not feed another, and a skill without a
    // result is skipped.
    AttributeDict c;
    for (const CharacterSkillData& skill : CharacterSkillDI::GetListCharacterSkillDataUnlocked(characterID)) {
        std::optional<AttributeDict> bonus =
            PassiveSkillRoutine::UseSkill(skill.id, skill.level, dictAttrBase);
        if (bonus) c = SumDictionaryAttribute(c, *bonus);
    }
    return c;
}
