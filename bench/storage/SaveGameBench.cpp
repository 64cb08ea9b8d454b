// Save-game costs on this machine: login (open and key), saving and loading a 1 KB document,
// inserting and committing resource rows. The write benchmarks run with the journal the save uses
// (write-ahead log, normal synchronisation) and with SQLite's default (rollback journal, full
// synchronisation) for comparison.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "storage/savegame/SaveGame.h"

namespace {

using Kovalt::SaveGame::DatabaseAPI;
using Kovalt::SaveGame::RowUR;
using SG = Kovalt::SaveGame::SaveGame;
namespace fs = std::filesystem;

// A world on a fresh data folder under the temporary folder (on this machine a real disk, as a
// player's data folder would be).
class Bench {
public:
    // The folder must exist and stand in the options before the World is built on it. The random
    // number in its name keeps separate runs from sharing a save.
    Bench() {
        platform::Log::SetConsole(false);
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("thornvale-bench-" + std::to_string(rd()));
        fs::create_directories(folder_);
        platform::WorldOptions o;
        o.dataFolder = folder_.string();
        o.resourcesFolder = THORNVALE_BIN_DIR;
        world_ = std::make_unique<platform::World>(o);
    }
    // The world goes before the folder it was built on. The error_code overload reports a failed
    // removal in ec, which is ignored, instead of throwing out of a destructor.
    ~Bench() {
        world_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    void Login(bool defaultJournal) {
        if (!SG::Login("guest", "bench-password")) throw std::runtime_error("login failed");
        if (defaultJournal)
            DatabaseAPI::Connection()->ExecuteScript("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
    }

private:
    fs::path folder_;
    std::unique_ptr<platform::World> world_;
};

nlohmann::json Document(int gen) {
    nlohmann::json doc;
    doc["gen"] = gen;
    doc["name"] = "Setting";
    // 960 characters plus the keys and punctuation make 999 bytes of compact JSON while gen has
    // one digit.
    doc["payload"] = std::string(960, 'x');
    return doc;
}

// Takes the benchmark's Arg: 0 is the save's own journal, anything else SQLite's default, the same
// test that Login gets as state.range(0) != 0.
const char* JournalLabel(int64_t arg) {
    return arg ? "rollback journal, synchronous=FULL (default)" : "WAL, synchronous=NORMAL";
}

void BM_Login(benchmark::State& state) {
    Bench bench;
    // One login before the timing sets up the save in the fresh folder, so the loop measures
    // opening an existing one. Each timed round also includes the logout.
    bench.Login(false);
    SG::Logout();
    for (auto _ : state) {
        bench.Login(false);
        SG::Logout();
    }
}
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond);

void BM_UDSave_1KB(benchmark::State& state) {
    Bench bench;
    bench.Login(state.range(0) != 0);
    int gen = 0;
    state.SetLabel(JournalLabel(state.range(0)));
    // The rising gen makes each saved document differ from the last. Building the document is part
    // of the measured time.
    for (auto _ : state) SG::UD::Save("Setting", Document(++gen));
    // The size is taken from a document with a one-digit gen, so the throughput is very slightly
    // low: at gen 1000 the text is 1002 bytes, counted as 999.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document(0).dump().size()));
}
BENCHMARK(BM_UDSave_1KB)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UDLoad_1KB(benchmark::State& state) {
    Bench bench;
    bench.Login(state.range(0) != 0);
    // Saved once outside the timing, so that each load finds a document and not the nullptr
    // default.
    SG::UD::Save("Setting", Document(1));
    state.SetLabel(JournalLabel(state.range(0)));
    for (auto _ : state) {
        auto doc = SG::UD::Load<nlohmann::json>("Setting", nullptr);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_UDLoad_1KB)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_URInsert(benchmark::State& state) {
    Bench bench;
    bench.Login(state.range(0) != 0);
    // Built once outside the timing, so the loop measures the insert without the cost of making
    // the row.
    RowUR row("trang bi", "item", 1, std::string(R"({"id":"kiem_1","level":3,"sao":2})"));
    state.SetLabel(JournalLabel(state.range(0)));
    for (auto _ : state) SG::UR::Insert(row);
}
BENCHMARK(BM_URInsert)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RowURCommit(benchmark::State& state) {
    Bench bench;
    bench.Login(state.range(0) != 0);
    for (int i = 0; i < 200; ++i)
        SG::UR::Insert(RowUR("trang bi", "item" + std::to_string(i), 1, std::string("{}")));
    // The result is dereferenced at once, so item100 must be among the rows inserted above, which
    // run from item0 to item199.
    RowUR row = *SG::UR::Get("trang bi", "item100");
    state.SetLabel(JournalLabel(state.range(0)));
    for (auto _ : state) {
        // The amount changes before each commit, so there is a new value to write every time.
        row.amount += 1;
        row.Commit();
    }
}
BENCHMARK(BM_RowURCommit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
