#pragma once
// What the skill screen does to the selected character's skills, here so that it holds without a screen:
// levelling a skill with skill points (unlocking and slotting it the first time) and resetting it for a
// price, with the refund of its points. The screen shows the toasts and asks the question.

#include <string>

#include "progress/inventory/MoneyType.h"

enum class SkillNangCapResult {
    Success = 0,
    NotEnoughSkillPoint = 1,  // the screen toasts "ban khong du diem ky nang"
    LevelTooLow = 2,          // the character is below the next level's requirement
    MaxLevel = 3,             // no higher level exists
    NotOwned = 4,             // the skill is not the character's
};

enum class SkillResetResult {
    Success = 0,
    Locked = 1,         // the screen toasts "skill chua mo khoa"
    PaymentFailed = 2,  // the payment's own toast told the player
};

class SkillTraining {
public:
    SkillTraining() = delete;

    // Levels the skill once: the next level's points are paid, then an unlocked skill gains a level, while
    // a locked one is unlocked at level 1 and, being a basic attack or an active skill, put into the lowest
    // free slot when one is free. Nothing changes unless the answer is Success.
    static SkillNangCapResult NangCap(const std::string& skillID);

    // The points a reset gives back: those paid for the levels the skill loses (all of them when it is
    // locked again; those above level 1 when it stays at level 1). 0 for a locked skill.
    static int GetDiemKyNangHoanLai(const std::string& skillID);
    // Pays the price (no success toast), resets the skill, refunds its points and takes it out of the slots.
    static SkillResetResult TayDiemKyNang(const std::string& skillID, float price, MoneyType moneyType,
                                          int* refund = nullptr);
};
