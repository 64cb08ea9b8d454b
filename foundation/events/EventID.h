#pragma once
// The events the game posts on its buses. Members of different enumerations never meet: a key is
// the enumeration type together with the number (see EventKey).

#include <cstdint>

struct EventID {
    EventID() = delete;

    enum class Inventory : int32_t {
        OnEquippedChanged = 0,
        OnTrangBiChanged = 1,
        OnNguyenLieuChanged = 2,
        OnMoneyChanged = 3,
        OnEnergyChanged = 4,  // param1 maximum energy (int), param2 current energy (int)
        OnExpChanged = 5,
        OnVipPointChanged = 6,
        OnDiemThuocTinhChanged = 7,
        OnSkillPointChanged = 8,
    };

    enum class Battle : int32_t {
        OnLiveObjectKilled = 0,   // param1 LiveInfo
        OnLiveObjectEscaped = 1,  // param1 LiveInfo
        OnCharacterHpChanged =
            2,  // param1 total hp (float), param2 remaining hp (float), param3 healed attacker or empty
        UseSkill = 3,  // param1 SkillInfo, param2 SkillResult filled by the listener
    };

    enum class UserData : int32_t {
        OnResetDay = 0,
        OnUserActionHistoryChanged = 1,
        OnCharacterLevelUp = 2,  // param1 character id (string), param2 new level (int)
    };

    enum class LuckyWheel : int32_t {
        OnSpinByFree = 0,
        OnSpinByAds = 1,
    };

    enum class Vip : int32_t {
        OnCollectGift = 0,
    };

    // First top-up.
    enum class LanDauNapThe : int32_t {
        OnCollectGift = 0,
    };
};
