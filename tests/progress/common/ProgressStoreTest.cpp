// The conventions every progress feature shares: documents in declaration order with their defaults,
// unreadable documents kept and replaced, rows found in exactly their own package, the red dots.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "progress/attributepoints/DiemThuocTinhDI.h"
#include "progress/attributepoints/DiemThuocTinh_DotNotify.h"
#include "progress/character/CharacterDI.h"
#include "progress/character/CharacterData.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/energy/EnergyDI.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/settings/SettingDI.h"
#include "progress/skill/CharacterSkillDI.h"
#include "progress/skill/CharacterSkillEquipDI.h"
#include "progress/skill/CharacterSkillPointDI.h"
#include "progress/skill/CharacterSkillPoint_DotNotify.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/vip/VipDI.h"
#include "progress/vip/Vip_DotNotify.h"
#include "storage/savegame/DatabaseAPI.h"
#include "tests/progress/ProgressTest.h"

using Kovalt::SaveGame::DatabaseAPI;
using Kovalt::SaveGame::RowUR;
using SG = Kovalt::SaveGame::SaveGame;
using thornvale::test::ProgressTest;

namespace {

// The tests here use whichever feature shows a shared rule most easily, so a failure in the
// settings or energy calls may point to the common storage code and not to that feature.
class ProgressStoreConventions : public ProgressTest {};

// Exact text is compared, so reordering the members of a saved type changes the format. A whole
// number in a float member is still written with a decimal, 1 as 1.0.
TEST_F(ProgressStoreConventions, DocumentsKeepTheirFieldsInDeclarationOrder) {
    SettingDI::Save(SettingDM{0.25f, 0.5f, 1, "vi"});
    EXPECT_EQ(DatabaseAPI::LoadUserData("Setting"),
              R"({"musicVolume":0.25,"sfxVolume":0.5,"uiVolume":1.0,"language":"vi"})");
    // A record in a row is written the same way.
    ProgressStore::InsertRow(RowUR("Characters", "vuro", 1, CharacterData{"", "vuro", std::nullopt}));
    // The record was built with three members but only two appear: the third, left empty here, is
    // not part of the saved text.
    EXPECT_EQ(ProgressStore::GetRow("Characters", "vuro")->dataJson,
              R"({"heroName":"","characterID":"vuro"})");
}

// Only musicVolume is in the stored document, so it alone is taken from there. The absent
// sfxVolume comes out as 1 rather than 0, which would have muted the effects for an existing
// player.
TEST_F(ProgressStoreConventions, AMemberMissingFromAnOlderDocumentKeepsItsDefault) {
    SG::UD::SaveJson("Setting", R"({"musicVolume":0.5})");
    SettingDM setting = SettingDI::Load();
    EXPECT_EQ(setting.musicVolume, 0.5f);
    EXPECT_EQ(setting.sfxVolume, 1);
    EXPECT_EQ(setting.language, "");
}

// Three kinds of damage are tried: a text cut off before its end, a member of the wrong type, and
// an array where an object belongs. Each must end in the default energy of 20 and a backup of the
// original text.
TEST_F(ProgressStoreConventions, ADocumentThatNoLongerParsesIsKeptAndTheFeatureGoesOn) {
    for (const char* broken : {"{\"energy\": 7", R"({"energy": "seven"})", "[1, 2]"}) {
        SG::UD::SaveJson("Energy", broken);
        // This read notices the damage, so it must run before the backup table is queried.
        EXPECT_EQ(EnergyDI::Energy(), 20) << broken;
        // Backups from earlier rounds remain in the table, so the newest is put first and row 0
        // belongs to the current text.
        auto backups = DatabaseAPI::Connection()->GetData(
            "SELECT data_json FROM UserDataBackup WHERE relative_path = 'Energy' ORDER BY rowid DESC");
        ASSERT_FALSE(backups.Empty());
        EXPECT_EQ(backups[0][0].AsText(), broken);
        // The default replaced it and counts from now on.
        ASSERT_TRUE(EnergyDI::MinusEnergy(5));
        EXPECT_EQ(EnergyDI::Energy(), 15);
    }
}

TEST_F(ProgressStoreConventions, RowsAreFoundInExactlyTheirOwnPackage) {
    // Chapter 10 first, so a prefix match would find its row before chapter 1's.
    ProgressStore::InsertRow(RowUR("Level Adventure/Chapter 10", "3", 1, std::string("ten")));
    ProgressStore::InsertRow(RowUR("Level Adventure/Chapter 1", "3", 1, std::string("one")));
    ProgressStore::InsertRow(RowUR("Level Adventure/Chapter 1", "4", 1, std::string("one-four")));
    // Differs from chapter 1 only in letter case. SQLite's LIKE ignores the case of ASCII letters
    // by default, so a lookup built on it would mix the two packages.
    ProgressStore::InsertRow(RowUR("level adventure/chapter 1", "3", 1, std::string("lower")));

    EXPECT_EQ(ProgressStore::GetRow("Level Adventure/Chapter 1", "3")->dataJson, "one");
    EXPECT_EQ(ProgressStore::GetRow("Level Adventure/Chapter 10", "3")->dataJson, "ten");
    // This is the beginning of the package names stored above but not itself one of them, so
    // nothing may be found.
    EXPECT_FALSE(ProgressStore::GetRow("Level Adventure/Chapter", "3"));
    std::vector<std::string> chapterOne;
    for (const RowUR& row : ProgressStore::GetRows("Level Adventure/Chapter 1"))
        chapterOne.push_back(row.dataJson);
    EXPECT_EQ(chapterOne, (std::vector<std::string>{"one", "one-four"}));
    // Deleted rows are gone for every finder.
    auto one = ProgressStore::GetRow("Level Adventure/Chapter 1", "3");
    // The row is fetched before the deletion because its id is needed twice: to delete it, and
    // afterwards to show that the search by id no longer finds it either.
    ASSERT_TRUE(SG::UR::Delete(one->id));
    EXPECT_FALSE(ProgressStore::GetRow("Level Adventure/Chapter 1", "3"));
    EXPECT_FALSE(ProgressStore::GetRow(one->id));
    EXPECT_EQ(ProgressStore::GetRows("Level Adventure/Chapter 1").size(), 1u);
}

// "{0}" is replaced by the character's id. An empty id is accepted and leaves a path that starts
// with a slash, which is a document of its own.
TEST_F(ProgressStoreConventions, PerCharacterPathsPutTheCharacterInFront) {
    EXPECT_EQ(ProgressStore::FormatPath("{0}/Inventory/NguyenLieu", "vuro"), "vuro/Inventory/NguyenLieu");
    EXPECT_EQ(ProgressStore::FormatPath("{0}/Inventory/NguyenLieu", ""), "/Inventory/NguyenLieu");
    // With no character selected the selected-character forms work on the "/" documents.
    DiemThuocTinhDI::PlusDiemTuDo("", 2);
    // No id is passed, so the selected character is used. As there is none, this reads the same
    // document that the empty id wrote to.
    EXPECT_EQ(DiemThuocTinhDI::GetDiemTuDoChuaCong(), 2);
    EXPECT_TRUE(DatabaseAPI::LoadUserData("/DiemThuocTinh"));
}

// Both calls must throw while nobody is logged in. After the new login the old language and the
// full 20 energy show that neither change was saved or held back for later.
TEST_F(ProgressStoreConventions, LoggedOutAnOperationFailsBeforeWritingAnything) {
    SettingDI::SetLanguage("vi");
    SG::Logout();
    EXPECT_THROW(SettingDI::SetLanguage("en"), std::runtime_error);
    EXPECT_THROW(EnergyDI::PlusEnergy(5), std::runtime_error);
    Login();
    EXPECT_EQ(SettingDI::Load().language, "vi");
    EXPECT_EQ(EnergyDI::Energy(), 20);
}

TEST_F(ProgressStoreConventions, ARestartKeepsEveryValue) {
    StartAsVuro();
    SettingDI::Save(SettingDM{0.2f, 0.4f, 0.6f, "vi"});
    // 800 lies past 720, the start of level 3, so levels 2 and 3 are both crossed and their grants
    // paid out. It has to come first, because a character at level 1 has no free attribute points
    // for the upgrade that follows.
    CharacterLevelDI::PlusExp(800);
    DiemThuocTinhDI::UpgradeBangDiemTuDo(LoaiDiemThuocTinh::TriTue);
    ASSERT_TRUE(CharacterSkillDI::UnlockSkill("skill_2"));
    // Follows the unlock of the same skill, so that an owned skill is being equipped.
    ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill("skill_2"));
    ASSERT_TRUE(EnergyDI::MinusEnergy(3));
    VipDI::PlusVIPPoint(150);
    MoneyDI::PlusRuby(12);
    InventoryDI::PlusNguyenLieu("ve quay", 2);

    RestartGame();
    EXPECT_EQ(CharacterDI::GetCharacterIDSelected(), "vuro");
    SettingDM setting = SettingDI::Load();
    // Exact equality is intended: 0.4f has no exact binary form, yet it must come back from the
    // saved text as the same float.
    EXPECT_EQ(setting.sfxVolume, 0.4f);
    EXPECT_EQ(setting.language, "vi");
    EXPECT_EQ(CharacterLevelDI::GetLevel(), 3);
    DiemThuocTinhDM points = DiemThuocTinhDI::Load();
    EXPECT_EQ(points.diemTriTue_TuDo, 1);
    // Levels 2 and 3 grant 2 points each, and the upgrade spent one of them, which leaves 3.
    EXPECT_EQ(points.diemTuDo_ChuaCong, 2 + 2 - 1);
    EXPECT_EQ(CharacterSkillPointDI::GetSkillPointChuaCong(), 2);
    EXPECT_TRUE(CharacterSkillDI::IsSkillUnlocked("skill_2"));
    // The pair is the skill and its slot. The basic attack does not appear, since it is kept apart
    // from the equipped list.
    EXPECT_EQ(CharacterSkillEquipDI::GetListSkillEquipped("vuro"),
              (std::vector<StringIntPair>{{"skill_2", 0}}));
    // The starting 20, 1 for each of the two levels gained, less the 3 spent: 19.
    EXPECT_EQ(EnergyDI::Energy(), 20 + 1 + 1 - 3);
    EXPECT_EQ(VipDI::GetVIPLevel(), 1);
    EXPECT_EQ(MoneyDI::Ruby(), 12);
    EXPECT_EQ(InventoryDI::GetNguyenLieuAmount("ve quay"), 2);
    // Spending energy is also counted in the action history, although the test never writes to the
    // history directly.
    EXPECT_EQ(UserActionHistoryDI::GetValue("su dung/energy"), 3);
}

// ---------------------------------------------------------------- red dots

struct DotCase {
    std::string name;
    // Adds the dot component under test to the given object and returns it as the common base, so
    // that one test body can serve all the cases.
    std::function<DotNotify*(platform::GameObject&)> add;
    // Makes the condition true and raises its event. It runs a second time after the button is
    // destroyed, so it must not depend on the objects of the scene.
    std::function<void()> makeShown;
    // Ends the condition again; it is called after makeShown and may use up what that call
    // granted.
    std::function<void()> makeHidden;
};

class RedDots : public ProgressTest, public ::testing::WithParamInterface<DotCase> {};

// Each case goes through the same life: hidden at the start, shown and hidden by its events, then
// destroyed while the events go on.
TEST_P(RedDots, ShowWhileTheConditionHoldsFollowTheirEventsAndLeaveTheBusWhenDestroyed) {
    StartAsVuro();
    auto* button = GetWorld().CreateGameObject("button");
    auto* dot = GetWorld().CreateGameObject("dot", button);
    DotNotify* notify = GetParam().add(*button);
    // Assigned before the first frame runs, so that the component already has its dot when it
    // starts and sets the first state.
    notify->m_dot = dot;
    GetWorld().RunFrames(1);
    EXPECT_FALSE(dot->ActiveSelf());

    GetParam().makeShown();
    // No frame runs between the change and this check, so the component must react to the event
    // itself and not wait for a later update.
    EXPECT_TRUE(dot->ActiveSelf());
    GetParam().makeHidden();
    EXPECT_FALSE(dot->ActiveSelf());

    GetWorld().Destroy(*button);
    // Gives the destruction a frame to complete before the event is raised again.
    GetWorld().RunFrames(1);
    GetParam().makeShown();  // nothing left listening that could touch the destroyed dot
    // The four counts are added together, so a total of 0 means that no dot is left on any of the
    // events. One that forgot to unsubscribe would raise the sum.
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventID::Inventory::OnDiemThuocTinhChanged) +
                  EventDispatcher::Instance().ListenerCount(EventID::Inventory::OnSkillPointChanged) +
                  EventDispatcher::Instance().ListenerCount(EventID::Inventory::OnVipPointChanged) +
                  EventDispatcher::Instance().ListenerCount(EventID::Vip::OnCollectGift),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    , RedDots,
    ::testing::Values(
        DotCase{
            "AttributePoints",
            [](platform::GameObject& o) -> DotNotify* { return o.AddComponent<DiemThuocTinh_DotNotify>(); },
            [] { DiemThuocTinhDI::PlusDiemTuDo("vuro", 1); },
            [] { DiemThuocTinhDI::UpgradeBangDiemTuDo(LoaiDiemThuocTinh::SucBen); }},
        DotCase{"SkillPoints",
                [](platform::GameObject& o) -> DotNotify* {
                    return o.AddComponent<CharacterSkillPoint_DotNotify>();
                },
                [] { CharacterSkillPointDI::PlusSkillPointChuaCong(1); },
                [] { CharacterSkillPointDI::MinusSkillPoint(1); }},
        // Level 1's gift becomes claimable at 100 points; the claim is announced on its own event.
        DotCase{"Vip", [](platform::GameObject& o) -> DotNotify* { return o.AddComponent<Vip_DotNotify>(); },
                [] { VipDI::PlusVIPPoint(100); },
                [] {
                    VipDM vip = VipDI::Load();
                    // Marks level 1's gift as received, which ends the condition even though the
                    // 100 points remain.
                    vip.listVipLevelReceivedGift.push_back(1);
                    VipDI::Save(vip);
                    // Posted after the save, because the dot decides from the saved data. In the
                    // opposite order it would still see an unclaimed gift and stay visible.
                    EventDispatcher::Instance().PostEvent(EventID::Vip::OnCollectGift);
                }}),
    [](const ::testing::TestParamInfo<DotCase>& info) { return info.param.name; });

}  // namespace
