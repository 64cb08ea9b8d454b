// The enemy table against the templates: every monster the data names has its template (those of
// monsters still to come wait on a list that their issues empty), and every row's speeds let its
// monster attack and, unless it stands still, move.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "battle/wave/EnemyData.h"
#include "enemies/templates/EnemyTemplates.h"
#include "storage/datasystem/GameData.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using thornvale::test::EnemiesTest;

// The link_templates of monsters whose templates later work brings; each is taken off as its
// template is registered.
const std::set<std::string> kPending = {
    "cactus",    "doi",       "ech",         "skull",  "headless",
    "to ca sau", "ghost",     "soi dau dan", "doi ma", "ky si khong dau",
    "boss rung", "boss nhen", "boss doi",
};

class EnemyContent : public EnemiesTest {
protected:
    EnemyContent() { EnemyTemplates::Register(GetWorld()); }
};

TEST_F(EnemyContent, EveryLinkTemplateOfTheEnemyTableIsRegisteredOrPending) {
    auto rows = DataSystem::GameData().GetData("SELECT id, link_template FROM enemy ORDER BY id");
    ASSERT_FALSE(rows.Empty());
    std::set<std::string> named;
    for (const auto& row : rows) {
        const std::string& id = row["id"].AsText();
        const std::string& link = row["link_template"].AsText();
        named.insert(link);
        const bool registered = GetWorld().GetResources().IsRegistered("Enemy/" + link);
        if (kPending.count(link))
            EXPECT_FALSE(registered) << "enemy '" << id << "': Enemy/" << link
                                     << " is registered now: take it off the pending list";
        else
            EXPECT_TRUE(registered) << "enemy '" << id << "': no template Enemy/" << link;
    }
    for (const std::string& link : kPending)
        EXPECT_TRUE(named.count(link)) << "'" << link << "' is pending but no enemy names it";
}

// Every template registered here is one the data uses.
TEST_F(EnemyContent, EveryTemplateRegisteredHereIsNamedByTheData) {
    auto rows = DataSystem::GameData().GetData("SELECT link_template FROM enemy");
    std::set<std::string> named;
    for (const auto& row : rows) named.insert(row["link_template"].AsText());
    for (const std::string& link : EnemyTemplates::LinkTemplates())
        EXPECT_TRUE(named.count(link)) << "Enemy/" << link << " is named by no enemy row";
}

TEST_F(EnemyContent, EveryRowCanAttackAndEveryRowThatMovesCanMove) {
    auto rows = DataSystem::GameData().GetData("SELECT id FROM enemy ORDER BY id");
    for (const auto& row : rows) {
        const std::string& id = row["id"].AsText();
        const Enemy::EnemyData enemy = Enemy::EnemyData::GetEnemyDataOrThrow(id);
        const auto stat = [&](const char* name) {
            auto it = enemy.attributes.find(name);
            return it == enemy.attributes.end() ? 0.0f : it->second;
        };
        EXPECT_GT(stat("atk_speed"), 0) << "enemy '" << id << "': atk_speed must be positive";
        if (enemy.moveType != MoveType::Idle) {
            EXPECT_GT(stat("move_speed"), 0) << "enemy '" << id << "': move_speed must be positive";
        }
    }
}

}  // namespace
