#pragma once
// Adventure progress: the choice of the next battle (chapter, level, battle items), one result record
// per started level with the rules drawn from them (open difficulties, the next and the furthest
// playable level, star totals), and the rewards of a kill: experience and coins per enemy level and the
// drop drawn from the level's table. Chapters and levels are numbered from 0; a chapter has the levels
// of `adventure_level`, and the drop tables group its levels 0 to 14 by the level modulo 5.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/utility/StringIntPair.h"
#include "progress/adventure/LevelAdventureDM.h"
#include "progress/adventure/LevelData.h"
#include "progress/inventory/TrangBiData.h"
#include "storage/datasystem/TableBangTiLe.h"

class AdventureLevelDI {
public:
    AdventureLevelDI() = delete;

    static constexpr const char* kPath = "Level Adventure";
    static constexpr const char* kPackageChapter = "Level Adventure/Chapter {0}";
    static constexpr const char* kFallItemPrefix = "adventure/fall item/";
    static constexpr const char* kSaoPrefix = "adventure/sao/do kho";
    static constexpr const char* kPhamChatID = "adventure/pham chat";

    // ---- the choice of the next battle ----
    static LevelAdventureDM Load();
    static void Save(const LevelAdventureDM& dataModel);
    static void SetLevelSelected(int chapter, int level);
    static void GetLevelSelected(int& chapterSelected, int& levelSelected);
    // Fresh lists on every call.
    static std::vector<std::string> GetListVatPhamChuDongDaChon();
    static std::vector<std::string> GetListVatPhamBiDongDaChon();
    static void SetListVatPhamChuDongDaChon(const std::vector<std::string>& list);
    static void SetListVatPhamBiDongDaChon(const std::vector<std::string>& list);
    // Removes the first occurrence (nothing when absent) and saves.
    static void RemoveVatPhamChuDongDaChon(const std::string& itemID);
    static void RemoveVatPhamBiDongDaChon(const std::string& itemID);

    // ---- level results ----
    static std::string GetPackageChapter(int chapter);
    // The record of a row, with its back-pointer; data that does not parse fails, naming the row.
    static LevelData CreateLevelDataFromRowUR(Kovalt::SaveGame::RowUR rowUR);
    // None when the level has no record.
    static std::optional<LevelData> GetLevelData(int chapter, int level);
    static std::optional<LevelData> GetLevelDataSelected();
    // Stores the chosen difficulty, creating the record (0 stars) when there is none.
    static void SetDoKhoDaChon(int chapter, int level, int doKho);
    // Stores the stars of a won battle (stars won plus 3 x its difficulty), creating the record when there
    // is none. A replay keeps the better result: the stored stars never go down. True when they rose.
    static bool SetStarReached(int chapter, int level, int starReached);
    // Difficulty 0 is always open; d needs a record with at least 3 x d stars.
    static bool IsDoKhoUnlocked(int chapter, int level, int doKho);
    // The chapter's last level; a chapter without levels fails.
    static int GetLevelMaxOfChapter(int chapter);
    static bool HasLevel(int chapter, int level);
    // The level after the chosen one: (c, l + 1), or (c + 1, 0) after the chapter's last level. The
    // caller checks it with HasLevel.
    static void GetNextLevelOfLevelSelecting(int& chapter, int& level);
    // The most recently created record with at least one star; none when no record has a star.
    static std::optional<LevelData> GetHighestLevelWithAtLeastOneStar();
    // The level after GetHighestLevelWithAtLeastOneStar's, or (0, 0).
    static void GetMaxLevelCanPlay(int& chapter, int& level);
    // Sums of starReached over the chapter's records, or over every record. A record whose data no
    // longer parses counts 0 (logged).
    static int GetTotalStarReached(int chapter);
    static int GetTotalStarReached();

    // ---- chapters ----
    static std::optional<std::string> GetChapterName(int chapter);
    // The resource path of the chosen chapter's map.
    static std::optional<std::string> GetChapterSelectedLinkMap();

    // ---- rewards of a kill; the tables are read once per run ----
    // Experience and coins per enemy level.
    static int GetExpTheoLevel();
    static int GetCoinTheoLevel();
    // The drop of one kill at a level and difficulty: nothing, rubies, a powder or a new equipment item
    // for the selected character; at most one result is set. A level without a drop group or a
    // difficulty without a star table is refused with a clear error before anything is drawn.
    static void FallItemWithTiLe(int level, int doKho, int& rubyFall,
                                 std::optional<StringIntPair>& nguyenLieuFall,
                                 std::optional<TrangBiData>& trangBiFall);
    // The drop group of a level 0 to 14 ("1,6,11" ... "5,10,15"); other levels log and give "".
    static std::string CreateLevelS(int level);
    // The drop table of the level's group; a level without one fails, naming it.
    static const nlohmann::ordered_json& GetBangTiLeFallItemWithLevel(int level);
    // A new random item of the type for the selected character, its quality and stars drawn from the
    // adventure's tables of the difficulty.
    static TrangBiData FallTrangBiDataWithTiLe(const std::string& itemTypeID, int doKho);
    static const DataSystem::BangTiLe<std::string>& GetBangTiLePhamChat();
    // The star table of a difficulty; a difficulty without one fails, naming it.
    static const DataSystem::BangTiLe<int>& GetBangTiLeSaoWithDoKho(int doKho);
    // The loads behind the getters; a second call only logs.
    static void InitDictBangTiLeFallItem();
    static void InitBangTiLePhamChat();
    static void InitDictBangTiLeSao();
};
