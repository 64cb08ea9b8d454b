// Owned characters and the selection, the character table's answers, experience and level, and the
// level-up grants.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/events/EventID.h"
#include "platform/core/World.h"
#include "progress/attributepoints/DiemThuocTinhDI.h"
#include "progress/character/CharacterDI.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/energy/EnergyDI.h"
#include "progress/skill/CharacterSkillDI.h"
#include "progress/skill/CharacterSkillEquipDI.h"
#include "progress/skill/CharacterSkillPointDI.h"
#include "storage/datasystem/GameData.h"
#include "storage/db/SqliteError.h"
#include "storage/savegame/DatabaseAPI.h"
#include "tests/progress/ProgressTest.h"

using DataSystem::LoaiSucManh;
using Kovalt::SaveGame::DatabaseAPI;
using thornvale::test::ProgressTest;

namespace {

// Nothing is selected when a test in this group begins, and "vuro" is still locked. A test that
// needs an active character must therefore call StartAsVuro itself, while the refusal tests rely
// on that empty start.
class Characters : public ProgressTest {};

// One successful unlock writes in three places: the character's row, its first skill, and the
// equip document. The second call must leave all of them as they are, which the row and skill
// counts at the end confirm.
TEST_F(Characters, UnlockingGivesTheRowAndTheBasicAttackInItsOwnPlaceOnce) {
    EXPECT_FALSE(CharacterDI::IsCharacterUnlocked("vuro"));
    ASSERT_TRUE(CharacterDI::UnlockCharacter("vuro"));
    EXPECT_TRUE(CharacterDI::IsCharacterUnlocked("vuro"));
    auto row = ProgressStore::GetRow("Characters", "vuro");
    EXPECT_EQ(row->amount, 1);
    EXPECT_EQ(row->flags, "");  // unlocking does not select
    // The whole text is compared, so the order of the fields and the empty heroName are part of
    // the saved format, not just the id.
    EXPECT_EQ(row->dataJson, R"({"heroName":"","characterID":"vuro"})");

    auto skills = CharacterSkillDI::GetListCharacterSkillDataUnlocked("vuro").ToList();
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills[0].id, "skill_1");
    EXPECT_EQ(skills[0].level, 1);
    // The first skill goes into the separate basicAttack slot and stays out of listEquipped. Code
    // that walks only the list will not see it.
    CharacterSkillEquipDM slots = CharacterSkillEquipDI::Load("vuro");
    EXPECT_EQ(slots.basicAttack, "skill_1");
    EXPECT_TRUE(slots.listEquipped.empty());

    // A repeated unlock is an expected case: it answers false and logs a message instead of
    // throwing.
    EXPECT_FALSE(CharacterDI::UnlockCharacter("vuro"));
    EXPECT_TRUE(logs_.Contains("Nhân vật đã unlock rồi"));
    EXPECT_EQ(ProgressStore::GetRows("Characters").size(), 1u);
    EXPECT_EQ(CharacterSkillDI::GetListCharacterSkillDataUnlocked("vuro").ToList().size(), 1u);
}

// Selecting needs an unlocked character. The refusal is tried twice, once with nothing selected
// and once with "vuro" selected, because only the second case can show that the old choice
// survives.
TEST_F(Characters, ARefusedSelectionKeepsTheCurrentOne) {
    EXPECT_FALSE(CharacterDI::GetCharacterIDSelected());
    EXPECT_FALSE(CharacterDI::SelectedCharacter("vuro"));
    EXPECT_TRUE(logs_.Contains("<color=red>Character này chưa được mở khóa: vuro</color>"));

    StartAsVuro();
    ASSERT_TRUE(CharacterDI::UnlockCharacter("mira"));
    // The check has to come before the old selection is cleared. In the opposite order this
    // refused call would leave no character selected, and the next expectation would fail.
    EXPECT_FALSE(CharacterDI::SelectedCharacter("ghost"));
    EXPECT_EQ(CharacterDI::GetCharacterIDSelected(), "vuro");

    ASSERT_TRUE(CharacterDI::SelectedCharacter("mira"));
    EXPECT_EQ(CharacterDI::GetCharacterIDSelected(), "mira");
    // The selection is held in the flags of the character's row, so choosing "mira" must also
    // clear the flag on "vuro"; otherwise two rows would claim to be selected.
    EXPECT_EQ(ProgressStore::GetRow("Characters", "vuro")->flags, "");
    RestartGame();
    EXPECT_EQ(CharacterDI::GetCharacterIDSelected(), "mira");
}

// The returned record is a working copy that brings its own row along. Editing the copy changes
// nothing for other readers until it is put back into the row and the row is committed.
TEST_F(Characters, TheSelectedDataCarriesItsRowAndChangesOnlyWhenCommitted) {
    StartAsVuro();
    auto data = CharacterDI::GetCharacterDataSelected();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->heroName, "");
    EXPECT_EQ(data->characterID, "vuro");
    ASSERT_TRUE(data->rowUR);

    data->heroName = "Vuro the Bold";
    EXPECT_EQ(CharacterDI::GetCharacterDataSelected()->heroName, "");
    // Both steps are needed: SetData places the edited record in the row object, and Commit saves
    // that row so that a fresh read finds the new name.
    data->rowUR->SetData(*data);
    ASSERT_TRUE(data->rowUR->Commit());
    EXPECT_EQ(CharacterDI::GetCharacterDataSelected()->heroName, "Vuro the Bold");
    // The row is locked to the character record.
    EXPECT_THROW(data->rowUR->SetData(std::string("other")), Kovalt::InvalidCastError);
}

TEST_F(Characters, TheCharacterTableAnswersAndItsLookupsAreReadOncePerRun) {
    StartAsVuro();
    EXPECT_EQ(CharacterDI::GetCharacterName("vuro"), "Vuro");
    EXPECT_EQ(CharacterDI::GetCharacterSelectedName(), "Vuro");
    // An unknown id is answered in two ways: the name lookup returns an empty result, whereas the
    // two lookups below throw std::out_of_range. Callers have to handle each accordingly.
    EXPECT_FALSE(CharacterDI::GetCharacterName("ghost"));
    EXPECT_EQ(CharacterDI::GetHeNhanVat("vuro"), "kiem_si");
    EXPECT_EQ(CharacterDI::GetLoaiSucManh("vuro"), LoaiSucManh::Physic);
    EXPECT_THROW(CharacterDI::GetHeNhanVat("ghost"), std::out_of_range);
    EXPECT_THROW(CharacterDI::GetLoaiSucManh("ghost"), std::out_of_range);

    // The update has no WHERE clause, so it changes every character. The calls above have already
    // read the old values, and those must keep coming back; without these earlier reads the new
    // values would be returned here.
    DataSystem::GameData().SetData("UPDATE character SET ma_he = 'phap_su', loai_suc_manh = 'magic'");
    EXPECT_EQ(CharacterDI::GetHeNhanVat("vuro"), "kiem_si");
    EXPECT_EQ(CharacterDI::GetLoaiSucManh("vuro"), LoaiSucManh::Physic);
}

// There are two reasons for a null template: no character is selected, or nothing is registered
// under "Character/" plus the selected id.
TEST_F(Characters, TheBattleTemplateIsTheSelectedCharactersOwn) {
    EXPECT_EQ(CharacterDI::GetTemplateCharacterSelected(), nullptr);
    StartAsVuro();
    EXPECT_EQ(CharacterDI::GetTemplateCharacterSelected(), nullptr);
    // Registration happens after a lookup has already failed, so a missing template must not be
    // remembered as missing.
    GetWorld().GetResources().Register("Character/vuro", [](platform::GameObject&) {});
    ASSERT_NE(CharacterDI::GetTemplateCharacterSelected(), nullptr);
    EXPECT_EQ(CharacterDI::GetTemplateCharacterSelected()->Path(), "Character/vuro");
}

// ---------------------------------------------------------------- experience and level

struct LevelCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    int exp;
    int level;
    // Experience at which the level starts; reaching exactly this value already counts as the
    // level.
    int expMin;
    // Experience at which the next level starts. In the highest row it equals expMin because there
    // is no next level.
    int expMax;
    // Filled share of the bar, (exp - expMin) / (expMax - expMin). For 500 that is (500 - 280) /
    // (720 - 280) = 220 / 440 = 0.5.
    float progress;
};

class CharacterLevel : public ProgressTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CharacterLevel, TheLevelAndItsBarFollowTheExperience) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(CharacterLevelDI::GetLevelOfExp(c.exp), c.level);
    CharacterLevelInfo info = CharacterLevelDI::GetCharacterLevelInfoWithExp(c.exp);
    EXPECT_EQ(info.exp, c.exp);
    EXPECT_EQ(info.characterLevel, c.level);
    EXPECT_EQ(info.expMin, c.expMin);
    EXPECT_EQ(info.expMax, c.expMax);
    EXPECT_FLOAT_EQ(CharacterLevelDI::GetProgressLevel(info), c.progress);
}

INSTANTIATE_TEST_SUITE_P(, CharacterLevel,
                         ::testing::Values(LevelCase{"Start", 0, 1, 0, 280, 0},
                                           LevelCase{"JustBelowLevel2", 279, 1, 0, 280, 279.0f / 280},
                                           LevelCase{"ExactlyLevel2", 280, 2, 280, 720, 0},
                                           LevelCase{"HalfwayLevel2", 500, 2, 280, 720, 0.5f},
                                           LevelCase{"Level100", 4833200, 100, 4833200, 4960190, 0},
                                           // No higher row: the bar is full, not a division by zero.
                                           LevelCase{"TopRow", 4960190, 101, 4960190, 4960190, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A band includes its lower bound and excludes its upper one: 49 still belongs to 1-50, while 50
// opens 50-100. The last band ends at the largest 32-bit signed integer, so it has no practical
// upper limit.
TEST(CharacterLevelBands, ChangeAt50And100) {
    struct {
        int level, min, max;
    } cases[] = {{1, 1, 50}, {49, 1, 50}, {50, 50, 100}, {99, 50, 100}, {100, 100, 2147483647}};
    for (auto& c : cases) {
        int min = 0, max = 0;
        CharacterLevelDI::GetRangeLevel(c.level, min, max);
        EXPECT_EQ(min, c.min) << c.level;
        EXPECT_EQ(max, c.max) << c.level;
    }
}

class CharacterExperience : public ProgressTest {};

// 720 is where level 2 ends and level 3 begins, so the gain lands exactly on a threshold.
TEST_F(CharacterExperience, TheLevelComesFromTheSavedExperience) {
    StartAsVuro();
    EXPECT_EQ(CharacterLevelDI::GetLevel(), 1);
    CharacterLevelDI::PlusExp(720);
    EXPECT_EQ(CharacterLevelDI::GetLevel(), 3);
    EXPECT_EQ(CharacterLevelDI::GetLevel("vuro"), 3);
    EXPECT_EQ(CharacterLevelDI::GetCharacterLevelInfo().characterLevel, 3);
    // Only the experience is saved, under the character's own path. The level is worked out from
    // it when asked for, so the two cannot drift apart.
    EXPECT_EQ(DatabaseAPI::LoadUserData("vuro/Character Level"), R"({"exp":720})");
    EXPECT_EQ(CharacterLevelDI::GetExpOfLevel(3), 720);
    EXPECT_THROW(CharacterLevelDI::GetExpOfLevel(500), Kovalt::AbsentValueError);
}

// ---------------------------------------------------------------- level-up grants

class LevelUp : public ProgressTest {
protected:
    // The character is started before the events are followed, so whatever is raised during the
    // start stays out of the recorded list and the tests can compare that list in full.
    void SetUp() override {
        StartAsVuro();
        for (auto [key, name] : std::initializer_list<std::pair<EventKey, const char*>>{
                 {EventID::Inventory::OnExpChanged, "Exp"},
                 {EventID::Inventory::OnDiemThuocTinhChanged, "DiemThuocTinh"},
                 {EventID::Inventory::OnSkillPointChanged, "SkillPoint"},
                 {EventID::Inventory::OnEnergyChanged, "Energy"},
                 {EventID::UserData::OnCharacterLevelUp, "LevelUp"}})
            Follow(key, name);
    }
};

TEST_F(LevelUp, EveryLevelCrossedGrantsItsOwnAmountsInOrderAfterOneExperienceEvent) {
    SetLevel(18);
    // The gain spans the distance from the start of level 18 to the start of level 20, plus 5, so
    // a single call crosses two levels.
    CharacterLevelDI::PlusExp(CharacterLevelDI::GetExpOfLevel(20) - CharacterLevelDI::GetExpOfLevel(18) + 5);

    EXPECT_EQ(CharacterLevelDI::GetLevel(), 20);
    EXPECT_EQ(DiemThuocTinhDI::GetDiemTuDoChuaCong(), 2 + 3);
    EXPECT_EQ(CharacterSkillPointDI::GetSkillPointChuaCong(), 1 + 2);
    // The energy rows of levels 19 and 20 hold 1 each; the maximum in force is already level 20's.
    EXPECT_EQ(EnergyDI::Energy(), 22);
    EXPECT_EQ(EnergyDI::EnergyMax(), 49);
    // The experience is saved and announced once, then each crossed level gets its own complete
    // group. Energy shows the maximum first and the current value second: 21 after level 19, 22
    // after level 20. LevelUp closes its group, so a listener to it finds that level's grants
    // already made.
    EXPECT_EQ(events_, (std::vector<std::string>{"Exp", "DiemThuocTinh", "SkillPoint", "Energy(49,21)",
                                                 "LevelUp(vuro,19)", "DiemThuocTinh", "SkillPoint",
                                                 "Energy(49,22)", "LevelUp(vuro,20)"}));
}

TEST_F(LevelUp, AGainWithinALevelOnlySavesAndAnnouncesTheExperience) {
    CharacterLevelDI::PlusExp(100);
    EXPECT_EQ(CharacterLevelDI::Load("vuro").exp, 100);
    EXPECT_EQ(events_, (std::vector<std::string>{"Exp"}));
    EXPECT_EQ(DiemThuocTinhDI::GetDiemTuDoChuaCong(), 0);
}

// The gain is far larger than the table allows for. The stored value stops one short of level 101,
// at 4960190 - 1 = 4960189, which keeps the level at 100.
TEST_F(LevelUp, ReachingLevel100CapsTheExperienceAndLaterGainsChangeNothing) {
    SetLevel(99);
    CharacterLevelDI::PlusExp(50'000'000);
    EXPECT_EQ(CharacterLevelDI::GetLevel(), 100);
    EXPECT_EQ(CharacterLevelDI::Load("vuro").exp, CharacterLevelDI::GetExpOfLevel(101) - 1);
    EXPECT_EQ(DiemThuocTinhDI::GetDiemTuDoChuaCong(), 6);  // level 100's grant, logged
    EXPECT_TRUE(logs_.Contains("Chưa code level này"));
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "LevelUp(vuro,100)"), 1);

    events_.clear();
    // At the cap the stored value cannot rise, so not even the experience event is raised.
    CharacterLevelDI::PlusExp(1000);
    EXPECT_EQ(CharacterLevelDI::Load("vuro").exp, CharacterLevelDI::GetExpOfLevel(101) - 1);
    EXPECT_TRUE(events_.empty());
}

TEST_F(LevelUp, ANegativeGainIsRefused) {
    CharacterLevelDI::PlusExp(800);
    // The gain of 800 passes levels 2 and 3 and raises events of its own. They are dropped here so
    // that the list shows just what the negative call does.
    events_.clear();
    // Were it applied, 800 - 500 = 300 would take the character from level 3 back to level 2.
    CharacterLevelDI::PlusExp(-500);
    EXPECT_EQ(CharacterLevelDI::Load("vuro").exp, 800);
    EXPECT_TRUE(events_.empty());
}

}  // namespace
