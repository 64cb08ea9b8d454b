// A process writing documents and rows is killed at a random moment, again and again: after every kill
// the save opens with the same password and every document and row holds its old or its new value.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/core/World.h"
#include "storage/savegame/SaveGame.h"
#include "tests/storage/savegame/SaveGameTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace Kovalt::SaveGame;
using thornvale::test::Doc;
using thornvale::test::TempDir;
using SG = Kovalt::SaveGame::SaveGame;
namespace fs = std::filesystem;

namespace {

constexpr int kDocuments = 6;
constexpr int kKills = 50;
// Holds both kinds of quote, so a login that pasted it unescaped into an SQL statement would fail.
const char* const kPassword = "crash'pw\"1";

// Travels through the pipe as raw bytes. A write this small is atomic on a pipe, so a killed
// writer leaves a whole report or none, not half of one.
struct Report {
    int32_t index;
    int32_t gen;
};

std::string Path(int i) {
    return "doc" + std::to_string(i);
}
// Repeats the generation in the text, so a document mixed from two writes shows as a name that
// disagrees with its gen.
std::string Name(int i, int gen) {
    return "doc " + std::to_string(i) + " gen " + std::to_string(gen);
}

platform::WorldOptions Options(const TempDir& data, const TempDir& resources) {
    platform::WorldOptions o;
    o.dataFolder = data.Str();
    o.resourcesFolder = resources.Str();
    return o;
}

// The child: writes generation after generation of every document and its row, reporting each pair
// once both are stored, until it is killed.
[[noreturn]] void Writer(const platform::WorldOptions& options, const std::vector<int>& base, int reportFd) {
    try {
        platform::World world(options);
        // _exit ends the child without running the exit handlers and test clean-up it inherited
        // from the parent; the different codes tell the parent which step failed.
        if (!SG::Login("guest", kPassword)) _exit(3);
        // The parent starts its random wait at this byte, so the time the login takes does not use
        // up the delay.
        char ready = 'R';
        if (write(reportFd, &ready, 1) != 1) _exit(4);
        for (int g = 1;; ++g) {
            for (int i = 0; i < kDocuments; ++i) {
                // Counts on from the generation found after the last kill: with a base of 4 the
                // first round writes 5.
                int gen = base[i] + g;
                // The document is stored before its row. A kill between the two leaves the
                // document ahead, and the checks in the parent rely on this order.
                SG::UD::Save(Path(i), Doc{gen, Name(i, gen)});
                RowUR row = *SG::UR::Get("crash", Path(i));
                // The amount and the row's document carry the same generation and go out in one
                // Commit, so a half-written row would show as two different numbers.
                row.amount = static_cast<float>(gen);
                row.SetData(Doc{gen, Name(i, gen)});
                if (!row.Commit()) _exit(5);
                Report r{i, gen};
                if (write(reportFd, &r, sizeof r) != sizeof r) _exit(6);
            }
        }
    } catch (...) {
        _exit(7);
    }
}

TEST(SaveGameCrash, KilledWritersLeaveEveryValueOldOrNew) {
    platform::Log::SetConsole(false);
    TempDir data, resources;
    const std::string templatePath = "Kovalt/SaveGame/UserData";
    fs::create_directories((resources.Path() / templatePath).parent_path());
    fs::copy_file(fs::path(THORNVALE_BIN_DIR) / templatePath, resources.Path() / templatePath);

    std::vector<int> docGen(kDocuments, 0), rowGen(kDocuments, 0);
    {
        // The braces end this world before the first fork, because an open SQLite connection must
        // not be carried into a child process.
        platform::World world(Options(data, resources));
        ASSERT_TRUE(SG::Login("guest", kPassword));
        for (int i = 0; i < kDocuments; ++i) {
            SG::UD::Save(Path(i), Doc{0, Name(i, 0)});
            ASSERT_TRUE(SG::UR::Insert(RowUR("crash", Path(i), 0, Doc{0, Name(i, 0)})));
        }
    }

    std::random_device device;
    unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 15000);
    int totalReports = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Writer(Options(data, resources), docGen, fds[1]);
        }
        // The parent must give up its copy of the write end, or the report loop below would wait
        // forever for an end of file after the child is dead.
        close(fds[1]);
        char ready = 0;
        ASSERT_EQ(read(fds[0], &ready, 1), 1) << "the writer did not log in";
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

        // Starts from what the previous check read, so a document without a report in this round
        // is still held to its last known generation.
        std::vector<int> lastDoc = docGen, lastRow = rowGen;
        Report r;
        // Reports already written stay in the pipe after the kill; the loop ends when the pipe is
        // empty and read returns 0.
        while (read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
            lastDoc[r.index] = lastRow[r.index] = r.gen;
            ++totalReports;
        }
        close(fds[0]);

        platform::World world(Options(data, resources));
        ASSERT_TRUE(SG::Login("guest", kPassword));
        ASSERT_FALSE(fs::exists(data.Str() + "/UserData/guest.db.unreadable-" +
                                world.GetClock().Now().Format("yyyyMMdd-HHmmss")));
        for (int i = 0; i < kDocuments; ++i) {
            SCOPED_TRACE(Path(i));
            auto json = DatabaseAPI::LoadUserData(Path(i));
            ASSERT_TRUE(json);
            Doc doc = nlohmann::json::parse(*json).get<Doc>();
            ASSERT_EQ(doc.name, Name(i, doc.gen));
            // One more than the last report is allowed: with 7 reported, the kill may come after 8
            // was stored but before its report was sent.
            ASSERT_TRUE(doc.gen == lastDoc[i] || doc.gen == lastDoc[i] + 1)
                << "document at gen " << doc.gen << ", last reported " << lastDoc[i];
            RowUR row = *SG::UR::Get("crash", Path(i));
            Doc rowDoc = *row.GetData<Doc>();
            ASSERT_EQ(row.amount, static_cast<float>(rowDoc.gen));
            // A row can skip a generation. If the last kill left the document at 8 and the row at
            // 7, the next writer goes on with 9 for both, so the row is either still at 7 or
            // already at 9, which is lastDoc + 1 and not lastRow + 1.
            ASSERT_TRUE(rowDoc.gen == lastRow[i] || rowDoc.gen == lastDoc[i] + 1)
                << "row at gen " << rowDoc.gen << ", last reported " << lastRow[i];
            ASSERT_LE(rowDoc.gen, doc.gen);
            docGen[i] = doc.gen;
            rowGen[i] = rowDoc.gen;
        }
        SG::Logout();
    }
    // Looks for set-aside saves under whatever time stamp, since the check inside the loop tests
    // one exact second only.
    int aside = 0;
    for (auto& e : fs::directory_iterator(data.Path() / "UserData"))
        if (e.path().filename().string().find("unreadable") != std::string::npos) ++aside;
    EXPECT_EQ(aside, 0);
    // The kills landed while writing, not before the first write.
    EXPECT_GT(totalReports, kKills);
}

}  // namespace
