// Server sync hooks of the save game, with fake hooks on the simulated clock.
#include <gtest/gtest.h>

#include "platform/services/Async.h"
#include "storage/savegame/SaveGame.h"
#include "tests/storage/StorageTest.h"
#include "tests/storage/savegame/SaveGameTestSupport.h"

using namespace Kovalt::SaveGame;
using platform::Async;
using platform::AsyncSource;
using platform::LogLevel;
using thornvale::test::Doc;
using thornvale::test::StorageTest;
using SG = Kovalt::SaveGame::SaveGame;

namespace {

// Answers of a hook, completed by the test whenever it likes.
template <class T, class Arg>
struct FakeHook {
    // One entry per call, in step with `pending`: the argument in `calls[i]` belongs to the
    // operation that `Answer(i, ...)` completes.
    std::vector<Arg> calls;
    // The sources are held here after `Call` has returned, so a test can complete them late, out
    // of order, with an error or not at all.
    std::vector<std::shared_ptr<AsyncSource<T>>> pending;
    // Returns an operation that is still open. The code under test therefore goes on waiting until
    // the test answers, or until the simulated clock passes the time-out.
    Async<T> Call(Arg arg) {
        calls.push_back(std::move(arg));
        pending.push_back(std::make_shared<AsyncSource<T>>());
        return pending.back()->Operation();
    }
    // `at` throws for a call that was never made, so a missing hook call fails the test instead of
    // reading past the end.
    void Answer(size_t i, T value) { pending.at(i)->SetResult(std::move(value)); }
};

// Results reported to a completion callback.
struct Reports {
    // Results pile up over a whole test, so an expected list also holds the reports of earlier
    // calls, in the order they arrived.
    std::vector<bool> single;
    // Successes first, failures second: one upload answered true and one answered false give {1,
    // 1}.
    std::vector<std::pair<int, int>> multi;
    // The callback keeps a pointer to this object, which must outlive every operation that may
    // still report to it.
    SG::OnTaskEnd One() {
        return [this](bool ok) { single.push_back(ok); };
    }
    SG::OnTasksEnd Many() {
        return [this](int s, int f) { multi.emplace_back(s, f); };
    }
};

// Logs in before each test but installs no hooks, so that a test can first check how a sync is
// refused without one. The fakes and `reports_` are members because the installed lambdas and
// callbacks point back into the fixture.
class SyncHooks : public StorageTest {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without a login.
    void SetUp() override { ASSERT_TRUE(SG::Login("guest", "pw")); }
    void InstallDocumentHooks() {
        // Path and JSON are joined into one recorded string, such as `A={"gen":1,"name":"A"}`, so
        // a single comparison checks both.
        SG::UD::SetMethodSyncToServer(
            [this](const std::string& p, const std::string& json) { return upload_.Call(p + "=" + json); });
        SG::UD::SetMethodSyncFromServer([this](const std::string& p) { return fetch_.Call(p); });
        // This hook takes no argument; the 0 only fills the slot in `calls`, so that its calls are
        // recorded like the others.
        SG::UD::SetMethodSyncAllFromServer([this] { return fetchAll_.Call(0); });
    }
    void InstallRowHooks() {
        // Only the id of the uploaded row is recorded, so these tests check which rows were sent
        // and not what they held.
        SG::UR::SetMethodSyncToServer([this](const RowUR& row) { return rowUpload_.Call(row.id); });
        SG::UR::SetMethodSyncFromServer([this](int64_t id) { return rowFetch_.Call(id); });
        SG::UR::SetMethodSyncAllFromServer([this] { return rowFetchAll_.Call(0); });
    }
    static SyncStatus Status(const std::string& path) { return DatabaseAPI::GetSyncStatusUserData(path); }
    // Returns the id the store gave the new row, read back as the highest one in the table. The
    // insert is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    static int64_t InsertRow(const std::string& resourceID) {
        EXPECT_TRUE(SG::UR::Insert(RowUR("item", resourceID, 1, std::string("{}"))));
        return DatabaseAPI::Connection()->GetInt64("SELECT max(id) FROM UserResource");
    }

    FakeHook<bool, std::string> upload_;
    FakeHook<std::string, std::string> fetch_;
    // An empty optional plays a server that answers with null, as opposed to a map without
    // entries.
    FakeHook<std::optional<std::map<std::string, std::string>>, int> fetchAll_;
    FakeHook<bool, int64_t> rowUpload_;
    FakeHook<std::optional<RowUR>, int64_t> rowFetch_;
    FakeHook<std::optional<std::map<int64_t, RowUR>>, int> rowFetchAll_;
    Reports reports_;
};

// ---------------------------------------------------------------- documents

TEST_F(SyncHooks, OfTwoOverlappingUploadsOnlyTheLaterMarksTheDocumentSynced) {
    InstallDocumentHooks();
    for (bool laterAnswersFirst : {false, true}) {
        SCOPED_TRACE(laterAnswersFirst ? "later answers first" : "earlier answers first");
        // Each pass has its own document, so the status and upload counter left by the first pass
        // play no part in the second.
        std::string path = laterAnswersFirst ? "B" : "A";
        SG::UD::Save(path, Doc{1, path});
        // `upload_` keeps its entries across passes: the first pass answers calls 0 and 1, the
        // second calls 2 and 3.
        size_t first = upload_.pending.size();
        Reports earlier, later;
        SG::UD::SyncToServer(path, earlier.One());
        SG::UD::SyncToServer(path, later.One());
        // Fatal, because the lines below index the two new calls.
        ASSERT_EQ(upload_.pending.size(), first + 2);
        EXPECT_EQ(upload_.calls[first], path + R"(={"gen":1,"name":")" + path + R"("})");
        // Leaves only what the answers log, so the messages checked below cannot come from the
        // save or from starting the uploads.
        logs_.Clear();
        if (laterAnswersFirst) {
            upload_.Answer(first + 1, true);
            EXPECT_EQ(Status(path), SyncStatus::Synced);
            upload_.Answer(first, true);
        } else {
            upload_.Answer(first, true);
            // The earlier upload succeeded and reports true, but a newer one is still open, so the
            // document has to stay unsynced until that one answers.
            EXPECT_EQ(Status(path), SyncStatus::NotSync);
            upload_.Answer(first + 1, true);
        }
        EXPECT_EQ(earlier.single, std::vector<bool>{true});
        EXPECT_EQ(later.single, std::vector<bool>{true});
        EXPECT_EQ(Status(path), SyncStatus::Synced);
        EXPECT_TRUE(logs_.Contains(
            "<color=green>UD.SyncToServer</color>\nSync success nhưng đã được gọi sync lần nữa: "
            "<color=blue>" +
            path + "</color>"));
        EXPECT_TRUE(logs_.Contains("<color=green>UD.SyncToServer</color>\nSync sucess: <color=blue>" + path +
                                   "</color>"));
        // The entry stays in the map and goes to -1 once the latest upload is done. In the second
        // pass the late answer of the earlier upload must leave it there.
        EXPECT_EQ(SG::UDVariable::Get().dictSyncingToServer.at(path), -1);
    }
}

TEST_F(SyncHooks, ASaveDuringAnUploadKeepsTheDocumentNotSynced) {
    InstallDocumentHooks();
    SG::UD::Save("Setting", Doc{1, "old"});
    SG::UD::SyncToServer("Setting", reports_.One());
    // The upload carries generation 1 while the store now holds generation 2. Marking the document
    // synced on the answer would keep the new content from being sent later.
    SG::UD::Save("Setting", Doc{2, "new"});
    logs_.Clear();
    upload_.Answer(0, true);
    // The hook answered true, yet the caller gets false, because what was sent is no longer what
    // is stored.
    EXPECT_EQ(reports_.single, std::vector<bool>{false});
    EXPECT_EQ(Status("Setting"), SyncStatus::NotSync);
    EXPECT_TRUE(logs_.Entries().empty());
}

TEST_F(SyncHooks, AHookThatNeverAnswersTimesOut) {
    InstallDocumentHooks();
    SG::UD::Save("Setting", Doc{});
    SG::UD::SyncToServer("Setting", reports_.One());
    // The two steps bracket the default time-out of 6000 ms: nothing at 5.9 s, a failure by 6.1 s.
    // The clock is simulated, so the test does not really wait.
    GetWorld().RunFor(5.9);
    EXPECT_TRUE(reports_.single.empty());
    GetWorld().RunFor(0.2);
    EXPECT_EQ(reports_.single, std::vector<bool>{false});
    EXPECT_TRUE(
        logs_.Contains("<color=red>UD.SyncToServer</color>\nSync Timeout: <color=blue>Setting</color>"));
    // The late answer changes nothing.
    upload_.Answer(0, true);
    EXPECT_EQ(reports_.single.size(), 1u);
    EXPECT_EQ(Status("Setting"), SyncStatus::NotSync);

    // A time-out of 0 gives up at once, unless the hook has already answered.
    SG::UD::SetSyncTimeout(0);
    SG::UD::SyncToServer("Setting", reports_.One());
    // The second false arrives within the call itself, without the clock being moved.
    EXPECT_EQ(reports_.single, (std::vector<bool>{false, false}));
    // This hook returns an operation that is already complete, so its result is taken even with a
    // time-out of 0.
    SG::UD::SetMethodSyncToServer(
        [](const std::string&, const std::string&) { return Async<bool>::Completed(true); });
    SG::UD::SyncToServer("Setting", reports_.One());
    EXPECT_EQ(reports_.single.back(), true);
    EXPECT_EQ(Status("Setting"), SyncStatus::Synced);

    SG::UD::SetSyncTimeout(-1);
    EXPECT_TRUE(logs_.Contains("<color=red>Sync Timeout không thể âm</color>"));
    // The negative value is refused with a log entry and the 0 set before stays in force.
    EXPECT_EQ(SG::UDVariable::Get().syncTimeout, 0);
}

TEST_F(SyncHooks, ALogoutDuringAnUploadMarksNothingAndRemovesTheHooks) {
    InstallDocumentHooks();
    SG::UD::Save("Setting", Doc{});
    SG::UD::SyncToServer("Setting", reports_.One());
    SG::Logout();
    // Logging out drops the hook and the upload counters while an upload is still open, so its
    // answer must cope with finding neither.
    EXPECT_FALSE(SG::UDVariable::Get().methodSyncToServer);
    EXPECT_TRUE(SG::UDVariable::Get().dictSyncingToServer.empty());
    upload_.Answer(0, true);
    EXPECT_EQ(reports_.single, std::vector<bool>{false});
    EXPECT_TRUE(logs_.Contains(
        "<color=red>UD.SyncToServer</color>\nComplete Sync Khi đã Logout hoặc Login vào UserID khác: "
        "<color=blue>Setting</color>"));
    // The same user logs in again to show that the late answer did not mark the stored document.
    // The hooks do not come back with the login and must be set anew.
    ASSERT_TRUE(SG::Login("guest", "pw"));
    EXPECT_EQ(Status("Setting"), SyncStatus::NotSync);
    SG::UD::SyncToServer("Setting", reports_.One());
    EXPECT_TRUE(logs_.Contains("<color=red>UD.SyncToServer</color>\nChưa Set Method Sync To Server!"));
}

TEST_F(SyncHooks, UploadRefusalsAndAFailedAnswer) {
    SG::UD::SyncToServer("Setting", reports_.One());
    EXPECT_TRUE(logs_.Contains("<color=red>UD.SyncToServer</color>\nChưa Set Method Sync To Server!"));
    InstallDocumentHooks();
    SG::UD::SyncToServer("Missing", reports_.One());
    EXPECT_TRUE(logs_.Contains(
        "<color=red>UD.SyncToServer</color>\nKhông có UserData để đồng bộ: <color=blue>Missing</color>"));
    // Written through the database layer because a document stored with `Save` starts out as not
    // synced.
    DatabaseAPI::SaveUserData("Synced", "{}", SyncStatus::Synced);
    SG::UD::SyncToServer("Synced", reports_.One());
    EXPECT_TRUE(
        logs_.Contains("<color=green>UD.SyncToServer</color>\nData này đã đồng bộ rồi, không cần đồng bộ "
                       "nữa: <color=blue>Synced</color>"));
    EXPECT_TRUE(upload_.calls.empty());
    SG::UD::SyncToServer("Synced", reports_.One(), true);  // forced
    upload_.Answer(0, false);
    EXPECT_TRUE(
        logs_.Contains("<color=red>UD.SyncToServer</color>\nSync failed: <color=blue>Synced</color>"));
    // In order: no hook, no such document, already synced (a success, as nothing needs sending),
    // and the forced upload that the server turned down.
    EXPECT_EQ(reports_.single, (std::vector<bool>{false, false, true, false}));
    SG::Logout();
    SG::UD::SyncToServer("Synced", reports_.One());
    EXPECT_TRUE(logs_.Contains("<color=red>UD.SyncToServer</color>\nCần login mới có thể Sync!"));
    EXPECT_EQ(reports_.single.back(), false);
}

TEST_F(SyncHooks, AFailingHookOperationIsLoggedAndReportsNothing) {
    InstallDocumentHooks();
    SG::UD::Save("Setting", Doc{});
    SG::UD::SyncToServer("Setting", reports_.One());
    // An operation that ends in an exception differs from one answered with false: the error is
    // logged once and the callback is never run, so a caller cannot count on a report.
    upload_.pending[0]->SetError(std::make_exception_ptr(std::runtime_error("server down")));
    EXPECT_TRUE(reports_.single.empty());
    EXPECT_TRUE(logs_.ContainsSubstring("server down"));
    EXPECT_EQ(logs_.Count(LogLevel::Error), 1);
}

TEST_F(SyncHooks, UploadOfAllDocumentsTalliesEveryAnswer) {
    SG::UD::SyncAllToServer(reports_.Many());  // no hook: refused without a report
    EXPECT_TRUE(logs_.Contains("<color=red>UD.SyncAllToServer</color>\nChưa Set Method SyncToServer!"));
    InstallDocumentHooks();
    SG::UD::SyncAllToServer(reports_.Many());
    EXPECT_TRUE(logs_.Contains("<color=green>UD.SyncAllToServer</color>\nKhông có gì để SyncToServer"));
    // A single entry: the call without a hook added none, while the call with nothing to upload
    // reported {0, 0}.
    EXPECT_EQ(reports_.multi, (std::vector<std::pair<int, int>>{{0, 0}}));

    SG::UD::Save("A", Doc{});
    SG::UD::Save("B", Doc{});
    DatabaseAPI::SaveUserData("C", "{}", SyncStatus::Synced);
    SG::UD::SyncAllToServer(reports_.Many());
    // `C` is already synced and is passed over.
    ASSERT_EQ(upload_.calls.size(), 2u);
    upload_.Answer(1, false);
    // Still only the earlier {0, 0}: the tally is held back until the last upload has been
    // answered.
    EXPECT_EQ(reports_.multi.size(), 1u);
    upload_.Answer(0, true);
    EXPECT_EQ(reports_.multi.back(), std::make_pair(1, 1));
    EXPECT_EQ(Status("A"), SyncStatus::Synced);
    EXPECT_EQ(Status("B"), SyncStatus::NotSync);

    SG::UD::SyncAllToServer(reports_.Many(), true);
    // Forcing sends all three documents whatever their status: 2 earlier calls + 3 = 5.
    EXPECT_EQ(upload_.calls.size(), 5u);
    SG::Logout();
    SG::UD::SyncAllToServer(reports_.Many());
    EXPECT_TRUE(logs_.Contains("<color=red>UD.SyncAllToServer</color>\nCần login mới có thể Sync!"));
    // Still {0, 0} and {1, 1}. Neither the three uploads left open nor the call refused after the
    // logout has reported.
    EXPECT_EQ(reports_.multi.size(), 2u);
}

TEST_F(SyncHooks, FetchOfOneDocument) {
    InstallDocumentHooks();
    SG::UD::SyncFromServer("Setting", reports_.One());  // no row counts as not synced
    ASSERT_EQ(fetch_.calls, std::vector<std::string>{"Setting"});
    fetch_.Answer(0, R"({"gen":4,"name":"server"})");
    EXPECT_EQ(reports_.single, std::vector<bool>{true});
    EXPECT_EQ(Status("Setting"), SyncStatus::Synced);
    int calls = 0;
    // Loading gives the server's text, so the fetched JSON was stored under the path and the
    // fallback value was not used.
    EXPECT_EQ(SG::UD::Load<Doc>("Setting", [&] { return ++calls, Doc{}; }), (Doc{4, "server"}));
    // Synced: nothing to fetch unless forced.
    SG::UD::SyncFromServer("Setting", reports_.One());
    EXPECT_EQ(fetch_.calls.size(), 1u);
    EXPECT_EQ(reports_.single.back(), true);
    SG::UD::SyncFromServer("Setting", reports_.One(), true);
    // The forced fetch is left unanswered and runs into the same 6 second limit as uploads.
    GetWorld().RunFor(6.1);
    EXPECT_EQ(reports_.single.back(), false);
    EXPECT_TRUE(
        logs_.Contains("<color=red>UD.SyncFromServer</color>\nSync Timeout: <color=blue>Setting</color>"));
}

TEST_F(SyncHooks, FetchOfSeveralDocumentsCountsSyncedOnesAsDone) {
    InstallDocumentHooks();
    DatabaseAPI::SaveUserData("B", "{}", SyncStatus::Synced);
    SG::UD::Save("C", Doc{});
    SG::UD::SyncMultiFromServer(std::vector<std::string>{"A", "B", "C"}, reports_.Many());
    // `A` has no row and `C` is unsynced, so both are fetched; `B` is not. In the fake, call 0 is
    // therefore `A` and call 1 is `C`.
    EXPECT_EQ(fetch_.calls, (std::vector<std::string>{"A", "C"}));
    fetch_.Answer(1, "{}");
    EXPECT_TRUE(reports_.multi.empty());
    fetch_.Answer(0, "{}");
    // Two fetched plus `B`, which counts as a success without a fetch, make 3.
    EXPECT_EQ(reports_.multi, (std::vector<std::pair<int, int>>{{3, 0}}));
    SG::UD::SyncMultiFromServer(std::vector<std::string>{}, reports_.Many());
    SG::UD::SyncMultiFromServer(std::nullopt, reports_.Many());
    EXPECT_TRUE(logs_.Contains("<color=red>UD.SyncMultiFromServer</color>\nDanh sách để Sync trống!"));
    // The empty list and the missing list each report {0, 0} at once, which adds two entries to
    // the first.
    EXPECT_EQ(reports_.multi.size(), 3u);
    EXPECT_EQ(reports_.multi.back(), std::make_pair(0, 0));
}

TEST_F(SyncHooks, FetchOfAllDocumentsReplacesTheTable) {
    InstallDocumentHooks();
    SG::UD::Save("Local", Doc{});
    SG::UD::SyncAllFromServer(reports_.One());
    // A null answer is reported as a failure, unlike the map below, which replaces what is stored.
    fetchAll_.Answer(0, std::nullopt);
    EXPECT_TRUE(logs_.Contains("<color=red>UD.SyncAllFromServer</color>\nDict Data Null!"));
    SG::UD::SyncAllFromServer(reports_.One());
    fetchAll_.Answer(1, std::map<std::string, std::string>{{"Server", R"({"gen":8,"name":"s"})"}});
    EXPECT_EQ(reports_.single, (std::vector<bool>{false, true}));
    // The unsynced local document is gone too: everything the server did not send is dropped,
    // uploaded or not.
    EXPECT_EQ(DatabaseAPI::LoadUserData("Local"), std::nullopt);
    EXPECT_EQ(Status("Server"), SyncStatus::Synced);
    EXPECT_TRUE(logs_.Contains("<color=green>UD.SyncAllFromServer</color>\nSucess!"));
}

// ---------------------------------------------------------------- rows

TEST_F(SyncHooks, RowUploadsUseTheirOwnCountersAndIncludeDeletedRows) {
    InstallRowHooks();
    int64_t id = InsertRow("sword");
    SG::UR::SyncToServer(id, reports_.One());
    SG::UR::SyncToServer(id, reports_.One());
    // The later upload answers first and marks the row; the earlier one then still reports success
    // and only logs that it was overtaken.
    rowUpload_.Answer(1, true);
    rowUpload_.Answer(0, true);
    EXPECT_EQ(reports_.single, (std::vector<bool>{true, true}));
    EXPECT_EQ(DatabaseAPI::GetSyncStatusUserResource(id), SyncStatus::Synced);
    EXPECT_TRUE(
        logs_.Contains("<color=green>UR.SyncToServer</color>\nSync Success nhưng đã được gọi sync lần nữa: "
                       "<color=blue>" +
                       std::to_string(id) + "</color>"));
    // A deleted row is still uploaded, once it is not synced.
    ASSERT_TRUE(SG::UR::Delete(id));
    SG::UR::SyncToServer(id, reports_.One());
    EXPECT_EQ(rowUpload_.calls.size(), 2u);  // still marked synced: nothing to do
    // Forcing gets past the synced status, and the deleted row is the only one in the table, hence
    // the tally of {1, 0}.
    SG::UR::SyncAllToServer(reports_.Many(), true);
    EXPECT_EQ(rowUpload_.calls.size(), 3u);
    rowUpload_.Answer(2, true);
    EXPECT_EQ(reports_.multi.back(), std::make_pair(1, 0));
    SG::UR::SyncToServer(id + 50, reports_.One());
    EXPECT_TRUE(
        logs_.Contains("<color=red>UR.SyncToServer</color>\nKhông có UserResource để đồng bộ: <color>" +
                       std::to_string(id + 50) + "</color>"));
}

TEST_F(SyncHooks, AFetchedRowOverwritesItsIdOrIsInsertedUnderANewOne) {
    InstallRowHooks();
    int64_t id = InsertRow("sword");
    ASSERT_TRUE(SG::UR::Delete(id));
    // The row was never uploaded, so it is still unsynced after the deletion and the fetch goes
    // ahead without force.
    SG::UR::SyncFromServer(id, reports_.One());
    RowUR server("item", "shield", 3, std::string(R"({"server":true})"), SyncStatus::Synced);
    // The constructor takes no id, so it is set separately to match the row that was asked for.
    server.id = id;
    rowFetch_.Answer(0, server);
    EXPECT_EQ(reports_.single.back(), true);
    RowUR stored = *SG::UR::Get(id);  // the deleted row was written over
    EXPECT_EQ(stored.resourceID, "shield");
    EXPECT_EQ(stored.syncStatus, SyncStatus::Synced);

    SG::UR::SyncFromServer(9999, reports_.One());
    server.id = 9999;
    server.resourceID = "bow";
    rowFetch_.Answer(1, server);
    EXPECT_EQ(reports_.single.back(), true);
    // No row has the id 9999, so the server's id is not kept. If the sword had got id 1, the bow
    // would be stored as 2.
    EXPECT_EQ(SG::UR::Get(9999), std::nullopt);
    EXPECT_EQ(SG::UR::Get("item", "bow")->id, id + 1);  // a new id chosen by the store

    SG::UR::SyncFromServer(id + 2, reports_.One());
    rowFetch_.Answer(2, std::nullopt);
    EXPECT_EQ(reports_.single.back(), false);
    EXPECT_TRUE(logs_.Contains("<color=red>UR.SyncFromServer</color>\nItemUR Null: <color=blue>" +
                               std::to_string(id + 2) + "</color>"));
    // Already synced: no fetch.
    SG::UR::SyncFromServer(id, reports_.One());
    // The three fetches are those for `id`, 9999 and `id + 2`; the last call finds the row synced
    // and reports success.
    EXPECT_EQ(rowFetch_.calls.size(), 3u);
    EXPECT_EQ(reports_.single.back(), true);
}

TEST_F(SyncHooks, FetchOfAllRowsKeepsTheServersIds) {
    InstallRowHooks();
    InsertRow("local");
    SG::UR::SyncAllFromServer(reports_.One());
    GetWorld().RunFor(6.1);
    EXPECT_TRUE(logs_.Contains("<color=red>UR.SyncAllFromServer</color>\nSync Timeout!"));
    SG::UR::SyncAllFromServer(reports_.One());
    // Answers the second call, as the first has timed out. The row is built without id or status,
    // so the 42 comes from the map key and the synced mark from the store operation.
    rowFetchAll_.Answer(1, std::map<int64_t, RowUR>{{42, RowUR("item", "remote", 2, std::string("{}"))}});
    EXPECT_EQ(reports_.single, (std::vector<bool>{false, true}));
    EXPECT_EQ(SG::UR::Get(42)->resourceID, "remote");
    EXPECT_EQ(SG::UR::Get(42)->syncStatus, SyncStatus::Synced);
    // As with documents, the local row does not survive a fetch of everything.
    EXPECT_EQ(SG::UR::Get("item", "local"), std::nullopt);
    EXPECT_TRUE(logs_.Contains("<color=green>UR.SyncAllFromServer: Sync Sucess!</color>"));
}

TEST_F(SyncHooks, ANewWorldStartsWithoutHooks) {
    InstallDocumentHooks();
    InstallRowHooks();
    RestartWorld();
    EXPECT_FALSE(SG::UDVariable::Get().methodSyncToServer);
    EXPECT_FALSE(SG::URVariable::Get().methodSyncFromServer);
    // In milliseconds, the default that the 5.9 and 6.1 second steps in these tests rely on.
    EXPECT_EQ(SG::URVariable::Get().syncTimeout, 6000);
    EXPECT_FALSE(SG::IsLogged());
}

}  // namespace
