/*
 * Trains and resets skills by combining the stores of skills, points, slots, levels and money.
 * Both operations run their checks first, take the payment as the last step that can refuse, and
 * only then change the skill.
 */
#include "progress/skill/SkillTraining.h"

#include "progress/character/CharacterDI.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/skill/CharacterSkillDI.h"
#include "progress/skill/CharacterSkillEquipDI.h"
#include "progress/skill/CharacterSkillPointDI.h"

SkillNangCapResult SkillTraining::NangCap(const std::string& skillID) {
    auto data = CharacterSkillDI::GetCharacterSkillDataUnlocked(skillID);
    // An unlocked record is proof enough; ownership is looked up only for a skill without one.
    if (!data && !CharacterSkillDI::CharacterHasSkill(CharacterDI::GetCharacterIDSelectedOrEmpty(), skillID))
        return SkillNangCapResult::NotOwned;
    if (data && CharacterSkillDI::IsMaxLevel(skillID, data->level)) return SkillNangCapResult::MaxLevel;

    // From level 3 the row of level 4 sets the cost and the required character level; a locked
    // skill uses the row of level 1.
    int targetLevel = data ? data->level + 1 : 1;
    CharacterSkillLevelRow next = CharacterSkillLevelRow::GetSkillLevelRow(skillID, targetLevel);
    if (CharacterLevelDI::GetLevel() < next.levelNhanVatYeuCau) return SkillNangCapResult::LevelTooLow;
    // This call takes the points as well as checking them, so any check that can refuse must stay
    // above it, or a refused player would still have paid.
    if (!CharacterSkillPointDI::MinusSkillPoint(next.diemKyNangCanDeNangCap))
        return SkillNangCapResult::NotEnoughSkillPoint;

    if (data) {
        data->level += 1;
        data->rowUR->SetData(*data);
        data->rowUR->Commit();
        return SkillNangCapResult::Success;
    }
    CharacterSkillDI::UnlockSkill(skillID);
    SkillUseWay useWay = CharacterSkillDI::GetUseWay(skillID);
    // Other use ways take no slot. With no slot free the skill is still unlocked and the answer
    // stays Success.
    if ((useWay == SkillUseWay::BasicAttack || useWay == SkillUseWay::Proactive) &&
        !CharacterSkillEquipDI::IsLimited())
        CharacterSkillEquipDI::EquipSkill(skillID);
    return SkillNangCapResult::Success;
}

int SkillTraining::GetDiemKyNangHoanLai(const std::string& skillID) {
    auto data = CharacterSkillDI::GetCharacterSkillDataUnlocked(skillID);
    if (!data) return 0;
    int spent = CharacterSkillDI::GetTongDiemKyNangCan(skillID, data->level);
    int firstLevel = CharacterSkillLevelRow::GetSkillLevelRow(skillID, 1).diemKyNangCanDeNangCap;
    // A skill kept at level 1 keeps its first level, so that level's points are not given back as well.
    if (firstLevel > 0 && CharacterSkillDI::IsKeptByReset(skillID)) spent -= firstLevel;
    return spent;
}

SkillResetResult SkillTraining::TayDiemKyNang(const std::string& skillID, float price, MoneyType moneyType,
                                              int* refund) {
    if (refund) *refund = 0;
    if (!CharacterSkillDI::IsSkillUnlocked(skillID)) return SkillResetResult::Locked;
    // Worked out before the reset because it depends on the current level, and before the payment
    // so that a missing level row throws while the player still has the money.
    int points = GetDiemKyNangHoanLai(skillID);
    if (MoneyDI::MinusMoney_Notify(price, moneyType, false) != PurchaseResult::Success)
        return SkillResetResult::PaymentFailed;
    CharacterSkillDI::TayDiemKyNang(skillID);
    CharacterSkillPointDI::PlusSkillPointChuaCong(points);
    CharacterSkillEquipDI::UnEquipSkill(skillID);
    if (refund) *refund = points;
    return SkillResetResult::Success;
}
