// The language manager: texts of the current language, the change of language and its listeners,
// the set-up of the database once per run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "storage/db/DBManager.h"
#include "storage/language/LanguageManager.h"
#include "storage/security/PasswordManager.h"
#include "tests/storage/StorageTest.h"

namespace {

using namespace Kovalt::Language;
using thornvale::test::StorageTest;

// Five tables with the languages "en" and "vi"; the texts name their own group and language.
std::string LanguageSql(const std::string& extra = "") {
    std::string sql;
    for (const char* table : {"ui", "name", "description", "conversation", "language"}) {
        sql += std::string("CREATE TABLE ") + table + " (key TEXT, en TEXT, vi TEXT);";
        sql += std::string("INSERT INTO ") + table + " VALUES ('hello', '" + table + " en', '" + table +
               " vi');";
    }
    sql += "INSERT INTO ui VALUES ('kill x of y', 'Defeat {0} of {1}', 'Tiêu diệt {0} trên {1}');";
    // A NULL under en with a text under vi: the row exists but its cell holds nothing, which a
    // lookup must tell apart from a key that is not in the table.
    sql += "INSERT INTO ui VALUES ('empty', NULL, 'có');";
    // The columns are declared TEXT, so SQLite stores these numbers as the texts '12' and '3.5'.
    sql += "INSERT INTO ui VALUES ('number', 12, 3.5);";
    // The extra statements come last, when all five tables and their rows exist, so a test can
    // alter a table or add a second row to it.
    return sql + extra;
}

// Wraps a callable in the shared pointer by which listeners are registered and taken out. Each
// call makes a new pointer, so a test that wants to register a listener twice or remove it must
// keep the one it got here.
LanguageAction Action(std::function<void()> f) {
    return std::make_shared<const std::function<void()>>(std::move(f));
}

// Packs the language database before each test but makes no manager. The first lookup or
// Instance() call does that, so a test can still pack another database, spoil the working copy or
// place its own component beforehand.
class LanguageManagers : public StorageTest {
protected:
    void SetUp() override { PackResource("Database/Language", LanguageSql()); }
    static std::string UI(const std::string& key) {
        return LanguageManager::GetText(LanguageGroup::UI, key).value_or("<none>");
    }
};

TEST_F(LanguageManagers, LooksTextsUpByGroupAndKeyInTheDefaultLanguage) {
    EXPECT_FALSE(LanguageManager::HasInstance());
    EXPECT_EQ(UI("hello"), "ui en");  // the first lookup makes the manager
    EXPECT_TRUE(LanguageManager::HasInstance());
    EXPECT_EQ(LanguageManager::Instance().CurrentLanguage(), "en");
    EXPECT_NE(GetWorld().Find(LanguageManager::kObjectName), nullptr);
    EXPECT_EQ(LanguageManager::GetText(LanguageGroup::Name, "hello"), "name en");
    EXPECT_EQ(LanguageManager::GetText(LanguageGroup::Description, "hello"), "description en");
    EXPECT_EQ(LanguageManager::GetText(LanguageGroup::Conversation, "hello"), "conversation en");
    EXPECT_EQ(LanguageManager::GetText(LanguageGroup::Language, "hello"), "language en");
    // Keys compare exactly; a missing key gives no text, a NULL cell the empty text, a number its digits.
    EXPECT_EQ(LanguageManager::GetText(LanguageGroup::UI, "Hello"), std::nullopt);
    // Without an argument list a missing key gives no text; with one, as the next test shows, the
    // answer is the key itself.
    EXPECT_EQ(LanguageManager::GetTextUI("missing"), std::nullopt);
    EXPECT_EQ(UI("empty"), "");
    EXPECT_EQ(UI("number"), "12");
    EXPECT_TRUE(logs_.Contains("Setup Language DB"));
    EXPECT_TRUE(logs_.Contains("Init Language"));
}

TEST_F(LanguageManagers, GetTextUIFormatsAndAnswersTheKeyOnAnyFailure) {
    EXPECT_EQ(LanguageManager::GetTextUI("kill x of y", {3, 10}), "Defeat 3 of 10");
    // Drops what the making of the manager logged. The counts below are not reset in between, so
    // they run 1, then 2: one error for each failing call.
    logs_.Clear();
    EXPECT_EQ(LanguageManager::GetTextUI("kill x of y", {3}), "kill x of y");  // {1} has no argument
    EXPECT_EQ(logs_.Count(platform::LogLevel::Error), 1);
    EXPECT_EQ(LanguageManager::GetTextUI("no such key", {1}), "no such key");
    EXPECT_EQ(logs_.Count(platform::LogLevel::Error), 2);
}

TEST_F(LanguageManagers, AChangeReloadsTheTextsAndTellsTheListenersInRegistrationOrder) {
    LanguageManager& manager = LanguageManager::Instance();
    std::vector<std::string> calls;
    // This listener looks a text up while it is being called. It can only record "first ui vi" if
    // the new texts are in place before the listeners run; told too early, it would record "first
    // ui en".
    auto first = Action([&] { calls.push_back("first " + UI("hello")); });
    auto second = Action([&] { calls.push_back("second"); });
    // Registration answers the listener it added; a null answer, tested further down, means that
    // nothing was added.
    EXPECT_EQ(LanguageManager::RegisterListener(first), first);
    LanguageManager::RegisterListener(second);
    LanguageManager::RegisterListener(first);  // registered twice: called twice
    EXPECT_TRUE(manager.ChangeLanguage("vi"));
    EXPECT_EQ(manager.CurrentLanguage(), "vi");
    EXPECT_EQ(calls, (std::vector<std::string>{"first ui vi", "second", "first ui vi"}));
    EXPECT_EQ(LanguageManager::GetTextUI("kill x of y", {1, 2}), "Tiêu diệt 1 trên 2");
    EXPECT_TRUE(logs_.Contains("Change Language"));

    // Taking a listener out removes its last registration only.
    calls.clear();
    LanguageManager::RemoveListener(first);
    EXPECT_TRUE(manager.ChangeLanguage("en"));
    // The list was first, second, first. Without its last entry the order is first, second; had
    // the earlier entry been taken out, the calls would come as second, first.
    EXPECT_EQ(calls, (std::vector<std::string>{"first ui en", "second"}));
}

TEST_F(LanguageManagers, ARefusedCodeKeepsThePreviousLanguageAndItsTexts) {
    LanguageManager& manager = LanguageManager::Instance();
    // Starts from "vi" and not from the default, so that a refusal which fell back to "en" would
    // show.
    ASSERT_TRUE(manager.ChangeLanguage("vi"));
    int told = 0;
    // Registered after the successful change, so the counter stays at 0 unless one of the refused
    // codes tells the listeners.
    LanguageManager::RegisterListener(Action([&] { ++told; }));
    // Some of these would pass a check left to the database: "key" is a real column, and SQLite
    // matches column names in any letter case, so "VI" would find vi. Others would change the
    // meaning of a SELECT if they were pasted in as the column name.
    for (const char* code : {"fr", "key", "", "VI", "en FROM ui; --", "vi, key", "\"vi\""}) {
        logs_.Clear();
        EXPECT_FALSE(manager.ChangeLanguage(code)) << code;
        EXPECT_EQ(manager.CurrentLanguage(), "vi");
        EXPECT_EQ(UI("hello"), "ui vi");
        EXPECT_EQ(logs_.Count(platform::LogLevel::Error), 1) << code;
    }
    EXPECT_EQ(told, 0);
    // The column key is in all five tables too, yet it is not listed as a language.
    EXPECT_EQ(manager.AvailableLanguages(), (std::vector<std::string>{"en", "vi"}));
}

TEST_F(LanguageManagers, OnlyCodesOfEveryTableAreOffered) {
    // "fr" exists in one table only: choosing it would leave the other groups without texts.
    PackResource("Database/Language", LanguageSql("ALTER TABLE ui ADD COLUMN fr TEXT;"));
    // The manager is made only now, after the second PackResource, because its set-up takes the
    // packaged file as it is at that moment.
    LanguageManager& manager = LanguageManager::Instance();
    EXPECT_EQ(manager.AvailableLanguages(), (std::vector<std::string>{"en", "vi"}));
    EXPECT_FALSE(manager.ChangeLanguage("fr"));
    EXPECT_EQ(UI("hello"), "ui en");
}

TEST_F(LanguageManagers, ATableWithAKeyTwiceFailsTheChangeAndLosesNothing) {
    // The tables have no unique constraint, so the second 'hello' gets into the database and it is
    // the manager's load that must notice it.
    PackResource("Database/Language", LanguageSql("INSERT INTO name VALUES ('hello', 'again', 'lần nữa');"));
    // A failing first load does not keep the manager from being made.
    LanguageManager& manager = LanguageManager::Instance();
    // The first load failed as a whole: every group answers no text, and the error was logged.
    EXPECT_EQ(LanguageManager::GetText(LanguageGroup::UI, "hello"), std::nullopt);
    EXPECT_TRUE(logs_.ContainsSubstring("appears twice in the table name"));
    // The change reads the same table name and fails for the same reason. The current language
    // stays at the default, although no texts are loaded for it.
    EXPECT_FALSE(manager.ChangeLanguage("vi"));
    EXPECT_EQ(manager.CurrentLanguage(), "en");
}

TEST_F(LanguageManagers, NoListenerIsAddedWhileNoManagerExists) {
    int told = 0;
    // Unlike GetText and Instance(), registering does not make a manager, so the listener is
    // turned down.
    EXPECT_EQ(LanguageManager::RegisterListener(Action([&] { ++told; })), nullptr);
    EXPECT_FALSE(LanguageManager::HasInstance());
    LanguageManager::RemoveListener(Action([] {}));  // nothing to remove from: nothing happens
    // The manager made here knows nothing of the earlier attempt: the change succeeds and the
    // counter stays at 0.
    EXPECT_TRUE(LanguageManager::Instance().ChangeLanguage("vi"));
    EXPECT_EQ(told, 0);
}

TEST_F(LanguageManagers, ListenersDieWithTheSceneTheyRegisteredIn) {
    GetWorld().Scenes().Register("A", [](platform::World&, platform::Scene&) {});
    GetWorld().Scenes().Register("B", [](platform::World&, platform::Scene&) {});
    GetWorld().Scenes().LoadScene("A");
    // Frames run after each LoadScene so that the scene change is done before the test registers
    // or checks anything.
    GetWorld().RunFrames(2);
    // The manager and the listener both start in scene A; after the change to B only the manager
    // is left.
    LanguageManager& manager = LanguageManager::Instance();
    int told = 0;
    LanguageManager::RegisterListener(Action([&] { ++told; }));
    GetWorld().Scenes().LoadScene("B");
    GetWorld().RunFrames(2);
    ASSERT_TRUE(LanguageManager::HasInstance());  // the manager survives the scene change
    // Having no listeners left is no failure: the change succeeds and the texts are reloaded.
    EXPECT_TRUE(manager.ChangeLanguage("vi"));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(UI("hello"), "ui vi");
    // The next registration makes a dispatcher in the new scene.
    LanguageManager::RegisterListener(Action([&] { ++told; }));
    // The total is 1 because only the new listener is called; had the one from scene A come back
    // to life, it would be 2.
    EXPECT_TRUE(manager.ChangeLanguage("en"));
    EXPECT_EQ(told, 1);
}

TEST_F(LanguageManagers, AFailingListenerIsLoggedAndTheOthersStillRun) {
    LanguageManager& manager = LanguageManager::Instance();
    int after = 0;
    // Registered first, so the second listener runs only if the exception is caught around each
    // call and not around the whole round.
    LanguageManager::RegisterListener(Action([] { throw std::runtime_error("broken label"); }));
    LanguageManager::RegisterListener(Action([&] { ++after; }));
    EXPECT_TRUE(manager.ChangeLanguage("vi"));
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(logs_.ContainsSubstring("broken label"));
}

TEST_F(LanguageManagers, TheDatabaseIsSetUpOncePerRun) {
    LanguageManager::Instance();
    EXPECT_TRUE(logs_.Contains("Setup Language DB"));
    // A changed file stays for the rest of the run: a new manager opens it without copying.
    {
        // Edits the working copy through a connection of its own; the braces end it before the
        // next manager opens the same file.
        Kovalt::DBManager db("Language", Code::DataSystem::PasswordManager::GetLanguagePassword());
        db.SetData("UPDATE ui SET en = 'changed' WHERE key = 'hello'");
    }
    // The frame after Destroy completes the removal. Without it the old manager could still answer
    // the lookup below.
    GetWorld().Destroy(*GetWorld().Find(LanguageManager::kObjectName));
    GetWorld().RunFrames(1);
    EXPECT_FALSE(LanguageManager::HasInstance());
    logs_.Clear();
    // "changed" shows that the new manager read the edited copy; "ui en" would mean that the
    // packaged file had been copied over it.
    EXPECT_EQ(UI("hello"), "changed");
    EXPECT_FALSE(logs_.Contains("Setup Language DB"));
    // A new run starts from the packaged copy again.
    RestartWorld();
    EXPECT_EQ(UI("hello"), "ui en");
    EXPECT_TRUE(logs_.Contains("Setup Language DB"));
}

TEST_F(LanguageManagers, AnUnreadableFileIsSetUpAgainOnce) {
    // Puts a file under the working copy's name that is encrypted with another password, so
    // opening it with the language password fails.
    WriteDatabase(Kovalt::DBManager::GetDBLocation("Language"), "another key", "CREATE TABLE ui (key, en);");
    auto* holder = GetWorld().CreateGameObject("Intro language holder");
    GetWorld().BeginConstruction();  // scene values are set before the component awakes
    auto* manager = holder->AddComponent<LanguageManager>();
    // With this switched off the regular set-up is skipped, as the absent "Setup Language DB" line
    // confirms, so the manager really meets the unreadable file and has to recover by the retry.
    manager->m_setupDBEveryTimeOpenGame = false;
    GetWorld().EndConstruction();
    EXPECT_TRUE(logs_.Contains("<color=red>Create DBManager Language Failed -> Trying setup...</color>"));
    EXPECT_TRUE(
        logs_.Contains("<color=green>Try setup DBManager Language success -> Connect success!</color>"));
    EXPECT_FALSE(logs_.Contains("Setup Language DB"));
    EXPECT_EQ(UI("hello"), "ui en");
}

TEST_F(LanguageManagers, ASecondManagerDestroysItself) {
    LanguageManager& first = LanguageManager::Instance();
    auto* other = GetWorld().CreateGameObject("Another Language Manager");
    other->AddComponent<LanguageManager>();
    // The second component takes its whole game object with it; the frame lets that removal happen
    // before Find looks for it.
    GetWorld().RunFrames(1);
    EXPECT_TRUE(logs_.Contains("Đã tồn tại 1 LanguageManager ---> xóa!"));
    EXPECT_EQ(GetWorld().Find("Another Language Manager"), nullptr);
    EXPECT_EQ(&LanguageManager::Instance(), &first);
}

TEST_F(LanguageManagers, AManagerSetUpInTheSceneStartsInItsLanguage) {
    auto* holder = GetWorld().CreateGameObject(LanguageManager::kObjectName);
    GetWorld().BeginConstruction();
    auto* manager = holder->AddComponent<LanguageManager>();
    // The value must be there before EndConstruction lets the component awake, since the first
    // load happens then and would otherwise read "en".
    manager->m_language = "vi";
    GetWorld().EndConstruction();
    // Instance() finds the component placed in the scene and does not make another one.
    EXPECT_EQ(&LanguageManager::Instance(), manager);
    EXPECT_EQ(UI("hello"), "ui vi");
}

}  // namespace
