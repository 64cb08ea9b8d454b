// Player-progress costs that fall inside a frame: the progress work of one monster kill (experience
// and coins for its level, the drop draw, a material grant and the kill counter, each saved at once)
// and the hero's effective attributes with 200 items owned, four of them worn, and all twelve skills
// unlocked (what spawning the hero and the character popup compute).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "battle/skills/UseSkillWhenUnlockHelper.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/adventure/AdventureLevelDI.h"
#include "progress/character/CharacterDI.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/skill/CharacterSkillDI.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/useraction/UserActionLibrary.h"
#include "storage/savegame/SaveGame.h"

namespace {

namespace fs = std::filesystem;
using SG = Kovalt::SaveGame::SaveGame;

// A world on a fresh data folder under the temporary folder, logged in, with vuro owned and selected.
class ProgressWorld {
public:
    ProgressWorld() {
        platform::Log::SetConsole(false);
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("thornvale-progress-bench-" + std::to_string(rd()));
        fs::create_directories(folder_);
        platform::WorldOptions o;
        o.dataFolder = folder_.string();
        o.resourcesFolder = THORNVALE_BIN_DIR;
        o.seed = 20240601;
        world_ = std::make_unique<platform::World>(o);
        if (!SG::Login("guest", "bench-password")) throw std::runtime_error("login failed");
        CharacterDI::UnlockCharacter("vuro");
        CharacterDI::SelectedCharacter("vuro");
        UseSkillWhenUnlockHelper::Register(*world_);
    }
    ~ProgressWorld() {
        SG::Logout();
        world_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    platform::World& GetWorld() { return *world_; }

private:
    fs::path folder_;
    std::unique_ptr<platform::World> world_;
};

// A level-5 monster killed on level 7 (its drop group "3,8,13") at difficulty 1. The battle knows its
// hero, so the grants name the character.
void BM_MonsterKill(benchmark::State& state) {
    ProgressWorld progress;
    const std::string hero = "vuro";
    const int enemyLevel = 5;
    int64_t drops = 0;
    for (auto _ : state) {
        CharacterLevelDI::PlusExp(hero, AdventureLevelDI::GetExpTheoLevel() * enemyLevel);
        MoneyDI::PlusCoin(static_cast<float>(AdventureLevelDI::GetCoinTheoLevel() * enemyLevel));
        int ruby = 0;
        std::optional<StringIntPair> material;
        std::optional<TrangBiData> item;
        AdventureLevelDI::FallItemWithTiLe(7, 1, ruby, material, item);
        if (ruby > 0) MoneyDI::PlusRuby(static_cast<float>(ruby));
        if (item) InventoryDI::AddTrangBiData(hero, *item);
        // Every kill grants a material: the one dropped, or the kill's own powder.
        StringIntPair granted = material.value_or(StringIntPair("bot cuong hoa", 1));
        InventoryDI::PlusNguyenLieu(hero, granted.key, static_cast<float>(granted.value));
        UserActionHistoryDI::PlusValue(UserActionLibrary::giet_monster, 1);
        drops += ruby > 0 || material || item;
    }
    state.counters["drop share"] = benchmark::Counter(static_cast<double>(drops) / state.iterations());
}
BENCHMARK(BM_MonsterKill)->Unit(benchmark::kMicrosecond);

// 200 random items, the four worn ones of the top quality (four secondary lines each), twelve skills.
void BM_EffectiveAttributes(benchmark::State& state) {
    ProgressWorld progress;
    const DataSystem::BangTiLe<std::string> types = {{"vu_khi", 25}, {"ao", 25}, {"quan", 25}, {"mu", 25}};
    const DataSystem::BangTiLe<std::string> qualities = {
        {"pho_thong", 40}, {"thanh_dong", 30}, {"bach_ngan", 20}, {"su_thi", 8}, {"huyen_thoai", 2}};
    const DataSystem::BangTiLe<int> stars = {{1, 40}, {2, 30}, {3, 20}, {4, 7}, {5, 3}};
    for (int i = 0; i < 196; ++i)
        InventoryDI::AddTrangBiData(TrangBiData::RandomTrangBiData(DataSystem::LoaiSucManh::Physic, "kiem_si",
                                                                   1, types, qualities, stars));
    for (ItemType type : {ItemType::VuKhi, ItemType::Ao, ItemType::Quan, ItemType::Mu}) {
        TrangBiData item = TrangBiData::RandomTrangBiData(DataSystem::LoaiSucManh::Physic, "kiem_si", 1, type,
                                                          {{"huyen_thoai", 100}}, {{5, 100}});
        item.cuongHoa = 10;
        InventoryDI::AddTrangBiData(item);
        InventoryDI::EquipTrangBi(InventoryDI::GetAllTrangBiData(type, true).ToList().back());
    }
    for (int rank = 1; rank <= CharacterSkillDI::GetNumberRank("vuro"); ++rank)
        for (const CharacterSkillRow& skill : CharacterSkillDI::GetListSkill("vuro", rank))
            if (!CharacterSkillDI::IsSkillUnlocked(skill.id)) CharacterSkillDI::UnlockSkill("vuro", skill.id);
    const size_t owned = InventoryDI::GetAllTrangBiData(true).ToList().size();
    const size_t skills = CharacterSkillDI::GetListCharacterSkillDataUnlocked("vuro").ToList().size();
    if (owned != 200 || skills != 12)
        throw std::runtime_error("the bench's hero owns " + std::to_string(owned) + " items and " +
                                 std::to_string(skills) + " skills");
    for (auto _ : state) {
        AttributeDict attributes = CharacterDI::GetCharacterAttribute("vuro");
        benchmark::DoNotOptimize(attributes);
    }
}
BENCHMARK(BM_EffectiveAttributes)->Unit(benchmark::kMicrosecond);

}  // namespace
