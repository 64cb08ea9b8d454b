/*
 * Keeps two counters per character in one document: the unspent points and the points bought so
 * far. A purchase concerns both, but through separate calls: PlusDiemSkillDaMua only counts
 * towards the limit, and PlusSkillPointChuaCong adds the points that can be spent. Changes to the
 * unspent points are saved before the event is posted, so a listener that loads the document sees
 * the new value.
 */
#include "progress/skill/CharacterSkillPointDI.h"

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/Log.h"
#include "progress/character/CharacterDI.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/common/LevelBand.h"
#include "progress/common/ProgressStore.h"

namespace {

std::string PathOf(const std::string& characterID) {
    return ProgressStore::FormatPath(CharacterSkillPointDI::kPath, characterID);
}

// Gives true when the amount is refused, so callers leave on true. Without it, adding -2 would
// take points away and paying -2 would hand them out. Zero passes, and so still saves.
bool RefuseNegative(int point) {
    if (point >= 0) return false;
    platform::Log::Info("<color=red>Số điểm kỹ năng không hợp lệ: " + std::to_string(point) + "</color>");
    return true;
}

}  // namespace

CharacterSkillPointDM CharacterSkillPointDI::Load(const std::string& characterID) {
    return ProgressStore::Load<CharacterSkillPointDM>(PathOf(characterID));
}

int CharacterSkillPointDI::GioiHanMua() {
    return 2 * CharacterLevelDI::GetLevel();
}

void CharacterSkillPointDI::PlusSkillPointChuaCong(const std::string& characterID, int point) {
    if (RefuseNegative(point)) return;
    CharacterSkillPointDM data = Load(characterID);
    data.diemSkillChuaCong += point;
    ProgressStore::Save(PathOf(characterID), data);
    EventDispatcher::Instance().PostEvent(EventID::Inventory::OnSkillPointChanged);
}

void CharacterSkillPointDI::PlusSkillPointChuaCong(int point) {
    PlusSkillPointChuaCong(CharacterDI::GetCharacterIDSelectedOrEmpty(), point);
}

bool CharacterSkillPointDI::MinusSkillPoint(const std::string& characterID, int point) {
    if (RefuseNegative(point)) return false;
    CharacterSkillPointDM data = Load(characterID);
    // Checked before subtracting, so a payment cannot push the balance below 0: with 3 unspent,
    // paying 3 leaves 0, while paying 4 returns false without a save or an event.
    if (data.diemSkillChuaCong < point) return false;
    data.diemSkillChuaCong -= point;
    ProgressStore::Save(PathOf(characterID), data);
    EventDispatcher::Instance().PostEvent(EventID::Inventory::OnSkillPointChanged);
    return true;
}

bool CharacterSkillPointDI::MinusSkillPoint(int point) {
    return MinusSkillPoint(CharacterDI::GetCharacterIDSelectedOrEmpty(), point);
}

void CharacterSkillPointDI::PlusDiemSkillDaMua(const std::string& characterID, int point) {
    if (RefuseNegative(point)) return;
    CharacterSkillPointDM data = Load(characterID);
    data.diemSkillDaMua += point;
    ProgressStore::Save(PathOf(characterID), data);
}

int CharacterSkillPointDI::GetSkillPointChuaCong(const std::string& characterID) {
    return Load(characterID).diemSkillChuaCong;
}

int CharacterSkillPointDI::GetSkillPointChuaCong() {
    return GetSkillPointChuaCong(CharacterDI::GetCharacterIDSelectedOrEmpty());
}

CharacterSkillPointDM CharacterSkillPointDI::GetCharacterSkillPointDM() {
    return Load(CharacterDI::GetCharacterIDSelectedOrEmpty());
}

bool CharacterSkillPointDI::IsBuyLimited() {
    // Reaching the limit already counts: at level 15 the limit is 30, so 29 bought points give
    // false and 30 give true. It does not tell whether a purchase of several points still fits.
    return GetCharacterSkillPointDM().diemSkillDaMua >= GioiHanMua();
}

int CharacterSkillPointDI::GetDiemKyNangCuaLevel(int level) {
    static constexpr int kPoints[] = {1, 2, 3, 4};
    int band = LevelBand::Of(level);
    if (band == 3) platform::Log::Info("chưa code level này");
    // The band is used directly as the index, so LevelBand::Of must stay within 0 to 3. Level 19
    // falls in band 0 and gives 1 point, level 20 in band 1 and gives 2. Band 3 is logged but
    // still gives its 4 points.
    return kPoints[band];
}
