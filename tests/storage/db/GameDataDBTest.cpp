// The game-data holder: one copy of the packaged database per run, recovery from an unreadable file.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "storage/db/GameDataDB.h"
#include "tests/storage/StorageTest.h"

using namespace Kovalt;
using thornvale::test::StorageTest;

namespace {

class GameDataHolder : public StorageTest {
protected:
    void SetUp() override {
        PackResource("Database/GameData",
                     "CREATE TABLE kv (k TEXT, v TEXT); INSERT INTO kv VALUES ('origin', 'packaged');");
    }
    static std::string Origin() {
        return GameDataDB::DBManager()
            ->GetObject<std::string>("SELECT v FROM kv WHERE k = 'origin'")
            .value_or("");
    }
    static void ChangeOrigin() { GameDataDB::DBManager()->SetData("UPDATE kv SET v = 'changed'"); }
    int Holders() { return static_cast<int>(GetWorld().FindObjectsOfType<GameDataDB>(true).size()); }
};

TEST_F(GameDataHolder, TheFirstRequestOfARunCopiesThePackagedDatabaseOnce) {
    ASSERT_NE(GameDataDB::DBManager(), nullptr);
    EXPECT_TRUE(logs_.Contains("Setup GameData DB"));
    EXPECT_EQ(Holders(), 1);
    EXPECT_NE(GetWorld().Find(GameDataDB::kHolderName), nullptr);
    ChangeOrigin();
    logs_.Clear();
    EXPECT_EQ(Origin(), "changed");  // a second request reuses the connection
    EXPECT_FALSE(logs_.Contains("Setup GameData DB"));

    // Destroying the holder closes its connection; the next request reopens the file unchanged.
    GetWorld().Destroy(GetWorld().Find(GameDataDB::kHolderName));
    GetWorld().RunFrames(1);
    EXPECT_EQ(Holders(), 0);
    EXPECT_EQ(Origin(), "changed");
    EXPECT_FALSE(logs_.Contains("Setup GameData DB"));

    // A new run copies again.
    RestartWorld();
    EXPECT_EQ(Origin(), "packaged");
    EXPECT_TRUE(logs_.Contains("Setup GameData DB"));
}

TEST_F(GameDataHolder, AFileThePasswordCannotReadIsReplacedByThePackagedCopy) {
    // A file from another install: keyed with a password this install does not have.
    WriteDatabase(DBManager::GetDBLocation("GameData"), "someone else's", "CREATE TABLE kv (k, v);");
    auto* go = GetWorld().CreateGameObject("Intro holder");
    auto* holder = go->AddComponent<GameDataDB>();
    holder->m_setupDBEveryTimeOpenGame = false;
    EXPECT_EQ(Origin(), "packaged");
    EXPECT_TRUE(logs_.ContainsSubstring("Create DBManager Failed!\n"));
    EXPECT_TRUE(logs_.Contains("<color=red>Create DBManager Failed -> Trying setup...</color>"));
    EXPECT_TRUE(
        logs_.Contains("<color=green>Try setup DBManager GameData success -> Connect success!</color>"));
    EXPECT_FALSE(logs_.Contains("Setup GameData DB"));
    EXPECT_EQ(holder->Manager(), GameDataDB::DBManager());
}

TEST_F(GameDataHolder, ADamagedPasswordEntryGivesANewPasswordAndAFreshCopy) {
    // Both stores of the entry damaged: the password that keyed the copy on disk is gone for good.
    GameDataDB::DBManager();
    RestartWorld();
    DamagePasswordEntries();
    auto* holder = GetWorld().CreateGameObject("Intro holder")->AddComponent<GameDataDB>();
    holder->m_setupDBEveryTimeOpenGame = false;
    EXPECT_EQ(Origin(), "packaged");
    EXPECT_TRUE(logs_.ContainsSubstring("\"GameData Password\" could not be decrypted"));
    // The new password holds for the next run.
    RestartWorld();
    holder = GetWorld().CreateGameObject("Intro holder")->AddComponent<GameDataDB>();
    holder->m_setupDBEveryTimeOpenGame = false;
    logs_.Clear();
    EXPECT_EQ(Origin(), "packaged");
    EXPECT_FALSE(logs_.ContainsSubstring("Trying setup"));
}

TEST_F(GameDataHolder, WithTheCopyOffAReadableFileIsOpenedUnchanged) {
    GameDataDB::DBManager();
    ChangeOrigin();
    RestartWorld();
    auto* holder = GetWorld().CreateGameObject("Intro holder")->AddComponent<GameDataDB>();
    holder->m_setupDBEveryTimeOpenGame = false;
    EXPECT_EQ(Origin(), "changed");
}

TEST_F(GameDataHolder, WhenEvenTheRetryFailsThereIsNoManager) {
    GameDataDB::DBManager();
    // The retry's set-up is not guarded: a packaged copy gone missing reaches the caller.
    std::filesystem::remove(resourcesDir_.Path() / "Database/GameData");
    RestartWorld();
    EXPECT_THROW(GameDataDB::DBManager(), std::runtime_error);
}

TEST_F(GameDataHolder, ASecondHolderRemovesItselfAndTheFirstSurvivesSceneLoads) {
    auto* first = GetWorld().CreateGameObject("Intro holder")->AddComponent<GameDataDB>();
    auto* secondObject = GetWorld().CreateGameObject("Second holder");
    secondObject->AddComponent<GameDataDB>();
    EXPECT_TRUE(logs_.Contains("Đã tồn tại 1 GameDataDB ---> xóa!"));
    GetWorld().RunFrames(1);
    EXPECT_EQ(Holders(), 1);
    EXPECT_EQ(first->GetGameObject().GetScene(), &GetWorld().Scenes().PersistentScene());
    ASSERT_NE(GameDataDB::DBManager(), nullptr);
    EXPECT_EQ(first->Manager(), GameDataDB::DBManager());
}

TEST_F(GameDataHolder, ReopeningWithTheGameDataPasswordKeepsReadsWorking) {
    // The developer action reopens the connection; with the install's password reads go on.
    ASSERT_EQ(Origin(), "packaged");
    GameDataDB::DBManager()->ReOpenConnection(GameDataDB::GetPassword());
    EXPECT_EQ(Origin(), "packaged");
    EXPECT_EQ(GameDataDB::GetPassword(), GameDataDB::GetPassword());
}

}  // namespace
