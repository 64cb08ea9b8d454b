// The hero spawner: the hero built from the player's progress, its skills switched on by use way and
// slot, the HUD bound to it, and its appearance after the scene transition.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "battle/hero/vuro/VuroTemplate.h"
#include "battle/hud/BattleControls.h"
#include "battle/skills/Skill_1.h"
#include "battle/spawner/CharacterSpawner.h"
#include "foundation/scene/SceneTransitioner.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraController2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/services/Application.h"
#include "progress/adventure/AdventureLevelDI.h"
#include "progress/character/CharacterDI.h"
#include "progress/skill/CharacterSkillDI.h"
#include "progress/skill/CharacterSkillEquipDI.h"
#include "storage/datasystem/GameData.h"
#include "storage/savegame/SaveGame.h"
#include "tests/battle/hero/HeroTest.h"
#include "tests/support/TestNames.h"

namespace fs = std::filesystem;

namespace thornvale::test {
namespace {

using thornvale::test::PrintTo;

// A skill node that notes what the spawner did to it.
class NotedSkill : public SkillStateNodeBase {
public:
    // Counts the refreshes, so a skill activated twice shows up as well as one never activated.
    int updates = 0;
    bool ExecuteSkill() override { return true; }
    float GetCoolDown() override { return 0; }
    void UpdateParameters() override { ++updates; }
};

// Gives each test a logged-in player with vuro selected, and a camera, but no spawner yet. A test
// can therefore change the progress or the scene before it calls MakeSpawner.
class HeroSpawner : public HeroTest {
protected:
    HeroSpawner() {
        for (const char* path : {"Database/GameData", "Database/Language", "Kovalt/SaveGame/UserData"}) {
            // copy_file does not create folders, so the parent comes first. The relative paths are
            // kept, as the resources are looked up by them.
            fs::create_directories((resources_.Path() / path).parent_path());
            fs::copy_file(fs::path(THORNVALE_BIN_DIR) / path, resources_.Path() / path);
        }
        // The steps build on each other: the data folder, then the login, then the unlock, and
        // only then the selection.
        GetWorld().GetResources().SetFolder(resources_.Path());
        // Plain expectations, because the ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(Kovalt::SaveGame::SaveGame::Login("guest", "spawner-test"));
        EXPECT_TRUE(CharacterDI::UnlockCharacter("vuro"));
        EXPECT_TRUE(CharacterDI::SelectedCharacter("vuro"));
        auto* cam = GetWorld().CreateGameObject("Main Camera");
        cam->AddComponent<platform::Camera>();
        camera_ = cam->AddComponent<platform::CameraController2D>();
    }
    ~HeroSpawner() override { Kovalt::SaveGame::SaveGame::Logout(); }

    // The spawner of a scene with the battle's controls, not started yet.
    CharacterSpawner* MakeSpawner() {
        // Built before the spawner, which is handed the binder below.
        controls_ = BattleControls::Build(GetWorld());
        // The spawner starts with the next frame, so the fields set here are in place by then, and
        // a test can also call its methods directly without starting it.
        spawner_ = GetWorld().CreateGameObject("Character Spawner")->AddComponent<CharacterSpawner>();
        // The mask has one bit per layer, so the layer number is shifted into place.
        spawner_->m_whatIsGround = 1u << BattleLayers::Ground;
        spawner_->m_cameraOffset = {0, 2};
        spawner_->m_characterInputUIManager = controls_.binder;
        return spawner_;
    }
    platform::Vec3 Scale(const CharacterComponents& hero) { return hero.GetTransform().LocalScale(); }

    TempDir resources_;
    platform::CameraController2D* camera_ = nullptr;
    BattleControls::Built controls_;
    CharacterSpawner* spawner_ = nullptr;
};

TEST_F(HeroSpawner, TheHeroComesFromTheSelectedCharactersProgress) {
    CharacterSpawner* spawner = MakeSpawner();
    // Called without running a frame, so this checks the hero as built, before any waiting or
    // growing in.
    CharacterComponents* hero = spawner->CreateCharacterSelected();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->info->id, "vuro");
    EXPECT_FLOAT_EQ(hero->info->m_level, 1);
    EXPECT_EQ(hero->GetGameObject().Tag(), "Player");
    // The game data's default stats of vuro, with full hit points.
    EXPECT_FLOAT_EQ(hero->attributes->physic_damage.Value(), 20);
    EXPECT_FLOAT_EQ(hero->attributes->totalHP.Value(), 300);
    EXPECT_FLOAT_EQ(hero->attributes->remainingHP, 300);
    // The basic attack is unlocked with the character: its percentages come from its level.
    auto* combo = hero->GetGameObject().GetComponent<Skill_1>();
    EXPECT_TRUE(combo->m_skillActive);
    EXPECT_EQ(combo->m_useWay, SkillUseWay::BasicAttack);
    EXPECT_FLOAT_EQ(combo->m_damagePercent1, 100);
    EXPECT_FLOAT_EQ(combo->m_damagePercent3, 150);
}

// The passive items chosen for the level act on the hero's stats; the active ones get the item slots.
TEST_F(HeroSpawner, TheChosenItemsGoToTheHero) {
    // The choices are made before the hero exists, because its stats and buttons are set up while
    // it is created.
    AdventureLevelDI::SetListVatPhamBiDongDaChon({"tang damage", "x2 coin"});
    AdventureLevelDI::SetListVatPhamChuDongDaChon({"sach ma phap hoa 1"});
    CharacterComponents* hero = MakeSpawner()->CreateCharacterSelected();
    ASSERT_NE(hero, nullptr);
    // Without items this stat is 20, as in the test above.
    EXPECT_FLOAT_EQ(hero->attributes->physic_damage.Value(), 25);
    EXPECT_FLOAT_EQ(hero->attributes->bonus_coin.Value(), 1);
    const auto& items = controls_.binder->m_listButtonUseItem;
    EXPECT_EQ(items[0]->m_itemID, "sach ma phap hoa 1");
    EXPECT_EQ(items[0]->m_user.Get(), hero);
    EXPECT_TRUE(items[0]->m_icon->GetGameObject().ActiveSelf());
    // One active item was chosen, so the second slot stays locked.
    EXPECT_TRUE(items[1]->m_iconLock->ActiveSelf());
}

// The slot is what the test sets up; the fields after it are what the node must read once the
// spawner has gone over it.
struct UseWayRow {
    const char* skill;
    int slot;  // -1: not slotted
    bool active;
    int equipIndex;
    SkillUseWay useWay;
};

// Every unlocked skill, in the save's order: the unlock skills are left alone, the basic attack and
// the passive ones are switched on, the proactive ones only when slotted, and a slotted skill's
// button is its saved slot.
TEST_F(HeroSpawner, SkillsAreSwitchedOnByTheirUseWayAndSlot) {
    const std::vector<UseWayRow> rows = {
        {"skill_2", 2, true, 2, SkillUseWay::Proactive},   // the only pair of the list, slot 2
        {"skill_4", -1, false, -1, SkillUseWay::Null},     // proactive, not slotted
        {"skill_11", -1, true, -1, SkillUseWay::Passive},  // passive
        {"skill_3", -1, false, 77, SkillUseWay::Null},     // a stat skill: untouched
    };
    CharacterSpawner* spawner = MakeSpawner();
    CharacterComponents* hero = spawner->CreateCharacterSelected();
    std::map<std::string, NotedSkill*> nodes;
    for (const UseWayRow& row : rows) {
        ASSERT_TRUE(CharacterSkillDI::UnlockSkill(row.skill)) << row.skill;
        // A slot of -1 leaves the skill unlocked but not equipped.
        if (row.slot >= 0) {
            ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill(row.skill, row.slot));
        }
        // Added after the hero was created, so the skill pass made during creation never saw these
        // nodes. Only the explicit call below acts on them, which is why exactly one update is
        // expected.
        NotedSkill* node = hero->GetGameObject().AddComponent<NotedSkill>();
        node->m_skillID = row.skill;
        // A marker no slot uses. It tells a node that was passed over, still 77, from one that was
        // visited and found without a slot, which reads -1.
        node->m_equipIndex = 77;
        nodes[row.skill] = node;
    }
    spawner->SetActiveCharacterSkill(*hero);
    for (const UseWayRow& row : rows) {
        // Adds the skill's id to each failure message inside the loop.
        SCOPED_TRACE(row.skill);
        NotedSkill* node = nodes[row.skill];
        EXPECT_EQ(node->m_skillActive, row.active);
        EXPECT_EQ(node->m_equipIndex, row.equipIndex);
        EXPECT_EQ(node->m_useWay, row.useWay);
        // Switching a skill on and loading its level's numbers go together: an inactive node gets
        // neither.
        EXPECT_EQ(node->updates, row.active ? 1 : 0);
        EXPECT_EQ(node->m_parameters.count("damage"), row.active ? 1u : 0u);  // the level's parameters
    }

    // The slot of skill_2 shows the third skill button; the empty slots stay locked.
    controls_.binder->InitButtonUseSkill(*hero);
    const auto& buttons = controls_.binder->m_listButtonUseSkill;
    EXPECT_EQ(buttons[2]->m_skillID, "skill_2");
    EXPECT_TRUE(buttons[2]->m_icon->GetGameObject().ActiveSelf());
    EXPECT_EQ(buttons[2]->m_icon->sprite, CharacterSkillDI::GetIconFromID("skill_2").value());
    // The remaining buttons must show the lock and hide the icon, so no picture is left on an
    // empty slot.
    for (int empty : {0, 1, 3}) {
        EXPECT_TRUE(buttons[empty]->m_iconLock->ActiveSelf()) << empty;
        EXPECT_FALSE(buttons[empty]->m_icon->GetGameObject().ActiveSelf()) << empty;
    }
}

TEST_F(HeroSpawner, ASkillWithoutANodeIsLoggedAndTheOthersStillActivate) {
    // Unlocked and slotted, but the hero carries no node with this id, so the spawner's lookup
    // finds nothing.
    ASSERT_TRUE(CharacterSkillDI::UnlockSkill("skill_6"));
    ASSERT_TRUE(CharacterSkillEquipDI::EquipSkill("skill_6", 0));
    CharacterComponents* hero = MakeSpawner()->CreateCharacterSelected();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(logs_.Contains("<color=red>Không tìm thấy skill behaviour: skill_6</color>",
                               platform::LogLevel::Error));
    // The basic attack is still active, so the missing node did not end the pass over the skills.
    EXPECT_TRUE(hero->GetGameObject().GetComponent<Skill_1>()->m_skillActive);
}

struct GroundRow {
    const char* name;
    bool platform;  // a platform whose top is at y = 2 under x = 0
    uint32_t mask;
    // The expected height of the hero's centre, not of its feet.
    float y;
};

class HeroSpawnPoint : public HeroSpawner, public ::testing::WithParamInterface<GroundRow> {};

// On the ground under x = 0, raised by half the body: (0, half the body) where the ray finds none.
TEST_P(HeroSpawnPoint, TheHeroStandsOnTheGroundUnderTheMiddle) {
    if (GetParam().platform) {
        auto* block = GetWorld().CreateGameObject("Platform");
        block->SetLayer(BattleLayers::Ground);
        // Centred at 1.5 and 1 high, so its top is at 2. With half a body of 0.8 the hero belongs
        // at 2.8.
        block->GetTransform().SetPosition({0, 1.5f, 0});
        block->AddComponent<platform::BoxCollider2D>()->SetSize({4, 1});
        // One frame passes before the ray is cast, so the new collider can take part in the
        // physics.
        Frames(1);
    }
    CharacterSpawner* spawner = MakeSpawner();
    // Replaces the mask set by MakeSpawner. A mask of 0 matches no layer, so the ray passes
    // through everything.
    spawner->m_whatIsGround = GetParam().mask;
    CharacterComponents* hero = spawner->CreateCharacterSelected();
    platform::Vec2 at = spawner->FindPositionSpawn(*hero);
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_NEAR(at.y, GetParam().y, 1e-3f);
}

// The floor and the missing ground both give 0.8. The last row therefore keeps the platform in
// place: a search that ignored the mask would give 2.8 there.
INSTANTIATE_TEST_SUITE_P(Grounds, HeroSpawnPoint,
                         ::testing::Values(GroundRow{"Floor", false, 1u << BattleLayers::Ground, 0.8f},
                                           GroundRow{"Platform", true, 1u << BattleLayers::Ground, 2.8f},
                                           GroundRow{"NoGround", true, 0, 0.8f}),
                         CaseName{});

// An exception while the skill buttons are bound (here the game data has lost its skill table) is
// logged, and the item buttons are still bound.
TEST_F(HeroSpawner, AFailingSkillHalfStillBindsTheItems) {
    CharacterSpawner* spawner = MakeSpawner();
    CharacterComponents* hero = spawner->CreateCharacterSelected();
    // Puts the basic attack into a slot, so that binding the skill buttons has a skill to look up.
    hero->GetGameObject().GetComponent<Skill_1>()->m_equipIndex = 0;
    auto& items = controls_.binder->m_listButtonUseItem;
    // The item buttons are first put into the opposite state. Finding them locked afterwards
    // proves that the item half really ran.
    for (auto& item : items) {
        item->m_iconLock->SetActive(false);
        item->m_button->SetInteractable(true);
    }
    // Dropped only now, because creating the hero needs the skill data.
    DataSystem::GameData().SetData("DROP TABLE character_skill");
    controls_.binder->ApplyInputUIForCharacter(*hero);
    // Only the start is compared, as the text of the exception may follow it.
    EXPECT_TRUE(logs_.ContainsSubstring("InitButtonUseSkill failed"));
    for (auto& item : items) {
        EXPECT_TRUE(item->m_iconLock->ActiveSelf());
        EXPECT_FALSE(item->m_button->Interactable());
    }

    // The item half binds the chosen items to their slots in order.
    controls_.binder->InitButtonUseItem(*hero, {"sach ma phap bang 1"});
    EXPECT_EQ(items[0]->m_itemID, "sach ma phap bang 1");
    EXPECT_EQ(items[0]->m_user.Get(), hero);
    EXPECT_TRUE(items[0]->m_button->Interactable());
    // The count shown is 0, and the button can still be pressed.
    EXPECT_EQ(items[0]->m_textSoLuong->text, "0");
    EXPECT_TRUE(items[1]->m_iconLock->ActiveSelf());
}

// ---------------------------------------------------------------- appearing

TEST_F(HeroSpawner, WithoutATransitionTheHeroAppearsHalfASecondInOnTheGround) {
    CharacterSpawner* spawner = MakeSpawner();
    // The first frame starts the spawner, which creates the hero at scale 0.
    Frames(1);
    CharacterComponents* hero = spawner->GetCharacterJustSpawn();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(Scale(*hero).x, 0);
    EXPECT_FALSE(hero->body->IsKinematic());  // no transition to wait for
    EXPECT_TRUE(camera_->CameraTargets().empty());

    // Stops just short of the half second: the hero must still be hidden here and appear within
    // the next 0.2 seconds.
    GetWorld().RunFor(0.45);
    EXPECT_FLOAT_EQ(Scale(*hero).x, 0);
    ASSERT_TRUE(RunUntil([&] { return !camera_->CameraTargets().empty(); }, 0.2));
    EXPECT_NEAR(hero->GetTransform().Position().x, 0, 1e-4f);
    // The tolerance is wider than for x because the body is not kinematic and may settle on the
    // ground.
    EXPECT_NEAR(hero->GetTransform().Position().y, 0.8f, 0.05f);
    ASSERT_EQ(camera_->CameraTargets().size(), 1u);
    EXPECT_EQ(camera_->CameraTargets()[0].transform.Get(), &hero->GetTransform());
    // The offset is the one MakeSpawner gave the spawner.
    EXPECT_FLOAT_EQ(camera_->CameraTargets()[0].offset.y, 2);
    GetWorld().RunFor(0.2);
    // The target is set when the hero appears, and the scale needs this extra time to grow from 0
    // to 1.
    EXPECT_NEAR(Scale(*hero).x, 1, 1e-4f);
    EXPECT_TRUE(hero->sharedVariable->onGround);
}

TEST_F(HeroSpawner, AHeroGoneBeforeItsTimeIsSimplyNotShown) {
    CharacterSpawner* spawner = MakeSpawner();
    Frames(1);
    CharacterComponents* hero = spawner->GetCharacterJustSpawn();
    ASSERT_NE(hero, nullptr);
    // Destroyed during the half second before it appears, so the spawner is still waiting with it.
    GetWorld().Destroy(hero->GetGameObject());
    GetWorld().RunFor(1);
    EXPECT_TRUE(camera_->CameraTargets().empty());
    // Null instead of a pointer to the destroyed hero, so callers can test the result.
    EXPECT_EQ(spawner->GetCharacterJustSpawn(), nullptr);
}

TEST_F(HeroSpawner, TheHeroWaitsHiddenAndStillForTheLoadingPanel) {
    CharacterComponents* hero = nullptr;
    // The scene brings its own ground and camera, and camera_ is moved to the new one. The spawner
    // comes last, when both exist.
    GetWorld().Scenes().Register("Adventure", [&](platform::World& w, platform::Scene&) {
        auto* ground = w.CreateGameObject("Ground");
        ground->SetLayer(BattleLayers::Ground);
        ground->GetTransform().SetPosition({0, -1, 0});
        ground->AddComponent<platform::BoxCollider2D>()->SetSize({40, 2});
        auto* cam = w.CreateGameObject("Main Camera");
        cam->AddComponent<platform::Camera>();
        camera_ = cam->AddComponent<platform::CameraController2D>();
        MakeSpawner();
    });
    SceneTransitioner::Instance().LoadSceneAsync("Adventure");
    // spawner_ is null until the scene has been built, so it is tested before it is used. The
    // condition also stores the hero.
    ASSERT_TRUE(RunUntil([&] { return spawner_ && (hero = spawner_->GetCharacterJustSpawn()); }, 10));
    ASSERT_TRUE(SceneTransitioner::Instance().IsTransitioning());
    const platform::Vec3 held = hero->GetTransform().Position();
    int frames = 0, shown = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Checked before counting, so the frame in which the transition ends is left out.
            if (!SceneTransitioner::Instance().IsTransitioning()) return true;
            ++frames;
            // A frame counts against the hero if its body is free to move, its scale is not 0 or
            // its height has changed.
            if (!hero->body->IsKinematic() || Scale(*hero).x != 0 ||
                hero->GetTransform().Position().y != held.y)
                ++shown;
            return false;
        },
        10));
    // Guards the next check, which would also pass if no frame had been looked at.
    EXPECT_GT(frames, 5);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(hero->body->IsKinematic());
    const double end = GetWorld().GetTime().RealtimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return !camera_->CameraTargets().empty(); }, 2));
    // The half second runs from the end of the transition, not from the hero's creation. The
    // margin of 2.5 frames allows for changes that are noticed only once per frame.
    EXPECT_NEAR(GetWorld().GetTime().RealtimeSinceStartup() - end, 0.5, 2.5 * kFrame);
}

// ---------------------------------------------------------------- developer keys

struct DeveloperKeyRow {
    const char* name;
    bool developer;
    bool ctrl;
    // How many heroes exist afterwards, the first one included.
    int heroes;
};

class HeroDeveloperKeys : public HeroSpawner, public ::testing::WithParamInterface<DeveloperKeyRow> {};

// Ctrl+S makes a further hero, only for a developer; S alone moves down and K alone jumps.
TEST_P(HeroDeveloperKeys, AFurtherHeroOnlyForADeveloperWithCtrl) {
    GetWorld().Service<platform::Application>().SetDeveloperMode(GetParam().developer);
    CharacterSpawner* spawner = MakeSpawner();
    // The first hero has appeared by then, so the keys act on a finished spawn.
    GetWorld().RunFor(1);
    CharacterComponents* first = spawner->GetCharacterJustSpawn();
    ASSERT_NE(first, nullptr);
    // Held before S goes down and not released, so both keys are down in the same frame.
    if (GetParam().ctrl) In().SetKey(platform::Key::LeftCtrl, true);
    In().SetKey(platform::Key::S, true);
    Frames(1);
    In().SetKey(platform::Key::S, false);
    Frames(1);
    EXPECT_EQ(static_cast<int>(GetWorld().FindObjectsOfType<CharacterComponents>().size()),
              GetParam().heroes);
    // With a second hero the spawner reports the new one; otherwise it must still return the
    // first.
    EXPECT_EQ(spawner->GetCharacterJustSpawn() != first, GetParam().heroes == 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeroDeveloperKeys,
                         ::testing::Values(DeveloperKeyRow{"Developer", true, true, 2},
                                           DeveloperKeyRow{"DeveloperWithoutCtrl", true, false, 1},
                                           DeveloperKeyRow{"Player", false, true, 1}),
                         CaseName{});

TEST_F(HeroSpawner, CtrlKDropsTheHeroAgainAtTheSpawnPoint) {
    GetWorld().Service<platform::Application>().SetDeveloperMode(true);
    CharacterSpawner* spawner = MakeSpawner();
    GetWorld().RunFor(1);
    CharacterComponents* hero = spawner->GetCharacterJustSpawn();
    // Moved well away from the spawn point, so that a return to x = 0 can only come from the key.
    hero->GetTransform().SetPosition({6, 0.8f, 0});
    Frames(2);
    In().SetKey(platform::Key::LeftCtrl, true);
    In().SetKey(platform::Key::K, true);
    Frames(1);
    In().SetKey(platform::Key::K, false);
    In().SetKey(platform::Key::LeftCtrl, false);
    Frames(1);
    EXPECT_NEAR(hero->GetTransform().Position().x, 0, 1e-3f);
    // The same hero is used again, and its scale has started over from a smaller size.
    EXPECT_LT(Scale(*hero).x, 1);  // growing in again
}

}  // namespace
}  // namespace thornvale::test
