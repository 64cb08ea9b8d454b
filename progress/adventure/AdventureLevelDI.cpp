/*
 * Stores the player's adventure choice and level results, and rolls what a kill drops. The choice
 * is one record at kPath, which each setter loads, changes and saves whole. Results are one row
 * per level in a package per chapter, inserted at the first write and updated afterwards; star
 * totals and the next playable level are worked out by walking these rows. Drop tables come from
 * the game data and are cached in AdventureTables: FallItemWithTiLe rolls on the level's table,
 * and keys that are neither ruby nor one of two named items go on to FallTrangBiDataWithTiLe,
 * which also uses the difficulty and the selected character.
 */
#include "progress/adventure/AdventureLevelDI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

#include "foundation/utility/RandomExtension.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/character/CharacterDI.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/common/StaticGameData.h"
#include "storage/datasystem/GameData.h"
#include "storage/language/LanguageManager.h"

using DataSystem::BangTiLe;
using DataSystem::TableBangTiLe;
using Kovalt::SaveGame::RowUR;

namespace {

// The walks over all chapters find rows by this prefix, so the paths made by GetPackageChapter
// have to begin with it.
const std::string kChapterPrefix = "Level Adventure/Chapter ";

// The reward tables, read at their first use and kept for the run (one set per world).
struct AdventureTables {
    // A negative number means not read yet, just as an empty optional does for the tables below.
    int m_expTheoLevel = -1;
    int m_coinTheoLevel = -1;
    std::optional<std::map<std::string, nlohmann::ordered_json>> m_dictBangTiLeFallItem;
    std::optional<BangTiLe<std::string>> m_bangTiLePhamChat;
    std::optional<std::map<std::string, BangTiLe<int>>> m_dictBangTiLeSao;
};

AdventureTables& Tables() {
    return platform::World::Current().Service<AdventureTables>();
}

// The `bang_ti_le` rows whose id begins with the prefix, in table order.
Kovalt::QueryTable RowsWithPrefix(const std::string& prefix) {
    // Comparing with substr takes the prefix literally, whereas LIKE would treat % and _ in it as
    // wildcards. The prefix is bound twice, once for its length and once for the comparison.
    return DataSystem::GameData().GetData(
        "SELECT id, data_json FROM bang_ti_le WHERE substr(id, 1, length(?)) = ? ORDER BY rowid",
        {prefix, prefix});
}

int WholeNumberOf(const std::string& id) {
    std::string text = ProgressGameData::Required("SELECT data_json FROM bang_ti_le WHERE id = ?", {id},
                                                  "bang_ti_le row '" + id + "'")
                           .AsText();
    // Text of nothing but blanks ends up empty here and is rejected below; " 25\n" becomes "25".
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end check is what rejects
    // "25.5" or "25x". A number too large for int is reported through `ec`.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("bang_ti_le '" + id + "' holds \"" + text + "\", not a whole number");
    return value;
}

// Walks over all records leave out one whose data no longer parses, so one damaged row does not close
// the whole adventure.
std::optional<LevelData> TryRecord(RowUR row) {
    return ProgressStore::TryReadRecord<LevelData>(std::move(row), "level record");
}

int SumStars(std::vector<RowUR> rows) {
    int total = 0;
    for (RowUR& row : rows)
        if (auto record = TryRecord(std::move(row))) total += record->starReached;
    return total;
}

void RemoveFirst(std::vector<std::string>& list, const std::string& itemID) {
    // Only the first match goes, so an item chosen twice stays once: removing "a" from a, b, a
    // leaves b, a. An item not in the list changes nothing.
    auto it = std::find(list.begin(), list.end(), itemID);
    if (it != list.end()) list.erase(it);
}

void Write(LevelData& record) {
    // The record must carry the row it was read from. One built from scratch has an empty rowUR
    // and has to go through InsertRow instead.
    RowUR& row = *record.rowUR;
    row.SetData(record);
    row.Commit();
}

void NextLevel(int& chapter, int& level) {
    // Levels count from 0 within a chapter. If the highest level of chapter 2 is 9, then (2, 9)
    // leads to (3, 0) and (2, 4) to (2, 5). Whether the new chapter exists is not checked here;
    // HasLevel can tell.
    if (level == AdventureLevelDI::GetLevelMaxOfChapter(chapter)) {
        ++chapter;
        level = 0;
    } else {
        ++level;
    }
}

float Amount(const nlohmann::ordered_json& entry) {
    // Throws when the entry has no "so_luong" or when it is not a number.
    return entry.at("so_luong").get<float>();
}

}  // namespace

// ---- the choice ----

LevelAdventureDM AdventureLevelDI::Load() {
    return ProgressStore::Load<LevelAdventureDM>(kPath);
}

void AdventureLevelDI::Save(const LevelAdventureDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

void AdventureLevelDI::SetLevelSelected(int chapter, int level) {
    // The chosen items live in the same record, so it is loaded first to keep them when it is
    // saved again.
    LevelAdventureDM data = Load();
    data.chapterSelected = chapter;
    data.levelSelected = level;
    Save(data);
}

void AdventureLevelDI::GetLevelSelected(int& chapterSelected, int& levelSelected) {
    LevelAdventureDM data = Load();
    chapterSelected = data.chapterSelected;
    levelSelected = data.levelSelected;
}

std::vector<std::string> AdventureLevelDI::GetListVatPhamChuDongDaChon() {
    return Load().m_vatPhamChuDongDaChon;
}

std::vector<std::string> AdventureLevelDI::GetListVatPhamBiDongDaChon() {
    return Load().m_vatPhamBiDongDaChon;
}

void AdventureLevelDI::SetListVatPhamChuDongDaChon(const std::vector<std::string>& list) {
    LevelAdventureDM data = Load();
    data.m_vatPhamChuDongDaChon = list;
    Save(data);
}

void AdventureLevelDI::SetListVatPhamBiDongDaChon(const std::vector<std::string>& list) {
    LevelAdventureDM data = Load();
    data.m_vatPhamBiDongDaChon = list;
    Save(data);
}

void AdventureLevelDI::RemoveVatPhamChuDongDaChon(const std::string& itemID) {
    LevelAdventureDM data = Load();
    RemoveFirst(data.m_vatPhamChuDongDaChon, itemID);
    Save(data);
}

void AdventureLevelDI::RemoveVatPhamBiDongDaChon(const std::string& itemID) {
    LevelAdventureDM data = Load();
    RemoveFirst(data.m_vatPhamBiDongDaChon, itemID);
    Save(data);
}

// ---- level results ----

std::string AdventureLevelDI::GetPackageChapter(int chapter) {
    return ProgressStore::FormatPath(kPackageChapter, std::to_string(chapter));
}

LevelData AdventureLevelDI::CreateLevelDataFromRowUR(RowUR rowUR) {
    return ProgressStore::ReadRecord<LevelData>(std::move(rowUR), "level record");
}

std::optional<LevelData> AdventureLevelDI::GetLevelData(int chapter, int level) {
    auto row = ProgressStore::GetRow(GetPackageChapter(chapter), std::to_string(level));
    // No row means that neither a difficulty nor a result has been stored for this level yet,
    // which callers treat as a normal case.
    if (!row) return std::nullopt;
    return CreateLevelDataFromRowUR(std::move(*row));
}

std::optional<LevelData> AdventureLevelDI::GetLevelDataSelected() {
    int chapter = 0, level = 0;
    GetLevelSelected(chapter, level);
    return GetLevelData(chapter, level);
}

void AdventureLevelDI::SetDoKhoDaChon(int chapter, int level, int doKho) {
    if (auto record = GetLevelData(chapter, level)) {
        record->doKhoDaChon = doKho;
        Write(*record);
        return;
    }
    // Choosing a difficulty before any result creates the row with 0 stars, so the level does not
    // yet count in GetHighestLevelWithAtLeastOneStar.
    LevelData record{chapter, level, 0, doKho, std::nullopt};
    ProgressStore::InsertRow(RowUR(GetPackageChapter(chapter), std::to_string(level), 1, record));
}

bool AdventureLevelDI::SetStarReached(int chapter, int level, int starReached) {
    if (auto record = GetLevelData(chapter, level)) {
        // Stars never go down: with 3 stored, a result of 2 or 3 writes nothing and returns false,
        // while 4 is stored and returns true.
        if (starReached <= record->starReached) return false;
        record->starReached = starReached;
        Write(*record);
        return true;
    }
    // A first result is stored even with 0 stars, and a negative one is stored as 0; both return
    // false because nothing was gained.
    LevelData record{chapter, level, std::max(starReached, 0), 0, std::nullopt};
    ProgressStore::InsertRow(RowUR(GetPackageChapter(chapter), std::to_string(level), 1, record));
    return record.starReached > 0;
}

bool AdventureLevelDI::IsDoKhoUnlocked(int chapter, int level, int doKho) {
    if (doKho == 0) return true;
    auto record = GetLevelData(chapter, level);
    // Each difficulty step needs three more stars on the same level: difficulty 1 opens at 3 and
    // difficulty 2 at 6. Without a record only difficulty 0 is open.
    return record && record->starReached >= 3 * doKho;
}

int AdventureLevelDI::GetLevelMaxOfChapter(int chapter) {
    // This is the highest level number, not a count: levels 0 to 9 give 9.
    return static_cast<int>(
        ProgressGameData::Required("SELECT MAX(level) FROM adventure_level WHERE chapter = ?", {chapter},
                                   "adventure_level rows of chapter " + std::to_string(chapter))
            .AsInt64());
}

bool AdventureLevelDI::HasLevel(int chapter, int level) {
    return !ProgressGameData::Cell("SELECT level FROM adventure_level WHERE chapter = ? AND level = ?",
                                   {chapter, level})
                .IsNull();
}

void AdventureLevelDI::GetNextLevelOfLevelSelecting(int& chapter, int& level) {
    // The arguments are used for output only. The stored choice does not move until
    // SetLevelSelected is called with the result.
    GetLevelSelected(chapter, level);
    NextLevel(chapter, level);
}

std::optional<LevelData> AdventureLevelDI::GetHighestLevelWithAtLeastOneStar() {
    std::vector<RowUR> rows = ProgressStore::GetRowsWithPrefix(kChapterPrefix);
    // The last row with a star wins, so the answer depends on GetRowsWithPrefix returning rows in
    // order of chapter and level. Rows with 0 stars are passed over.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        auto record = TryRecord(std::move(*it));
        if (record && record->starReached > 0) return record;
    }
    return std::nullopt;
}

void AdventureLevelDI::GetMaxLevelCanPlay(int& chapter, int& level) {
    auto record = GetHighestLevelWithAtLeastOneStar();
    // With no star anywhere, play starts at the first level of chapter 0. Otherwise the level
    // after the highest starred one is given, which may lie past the last chapter.
    if (!record) {
        chapter = 0;
        level = 0;
        return;
    }
    chapter = record->chapter;
    level = record->level;
    NextLevel(chapter, level);
}

int AdventureLevelDI::GetTotalStarReached(int chapter) {
    // Reads by the full package name, since as a mere prefix the path of chapter 1 could also
    // match chapter 10.
    return SumStars(ProgressStore::GetRows(GetPackageChapter(chapter)));
}

int AdventureLevelDI::GetTotalStarReached() {
    return SumStars(ProgressStore::GetRowsWithPrefix(kChapterPrefix));
}

// ---- chapters ----

std::optional<std::string> AdventureLevelDI::GetChapterName(int chapter) {
    auto key = DataSystem::GameData().GetObject<std::string>(
        "SELECT key_name FROM adventure_chapter WHERE chapter = ?", {chapter});
    // The result is empty when the chapter has no row, and also when GetText finds no text for its
    // key.
    return key ? Kovalt::Language::LanguageManager::GetText(Kovalt::Language::LanguageGroup::Name, *key)
               : std::nullopt;
}

std::optional<std::string> AdventureLevelDI::GetChapterSelectedLinkMap() {
    int chapter = 0, level = 0;
    GetLevelSelected(chapter, level);
    return DataSystem::GameData().GetObject<std::string>(
        "SELECT link_template FROM adventure_chapter WHERE chapter = ?", {chapter});
}

// ---- rewards ----

int AdventureLevelDI::GetExpTheoLevel() {
    AdventureTables& tables = Tables();
    // If the read throws, the field stays negative and the next call tries again.
    if (tables.m_expTheoLevel < 0) tables.m_expTheoLevel = WholeNumberOf("adventure/exp");
    return tables.m_expTheoLevel;
}

int AdventureLevelDI::GetCoinTheoLevel() {
    AdventureTables& tables = Tables();
    if (tables.m_coinTheoLevel < 0) tables.m_coinTheoLevel = WholeNumberOf("adventure/coin");
    return tables.m_coinTheoLevel;
}

void AdventureLevelDI::FallItemWithTiLe(int level, int doKho, int& rubyFall,
                                        std::optional<StringIntPair>& nguyenLieuFall,
                                        std::optional<TrangBiData>& trangBiFall) {
    // All three results are cleared first, so nothing from an earlier kill remains and at most one
    // of them is set on return.
    rubyFall = 0;
    nguyenLieuFall.reset();
    trangBiFall.reset();
    // Both tables are looked up before the roll, so a level or difficulty the data does not cover fails
    // at once, the same way for every kill, instead of on the rare draw that needs it.
    const nlohmann::ordered_json& table = GetBangTiLeFallItemWithLevel(level);
    GetBangTiLeSaoWithDoKho(doKho);
    std::optional<std::string> key = RandomExtension::RandomFromBangTiLe(table);
    // An empty key is an ordinary outcome of the roll: this kill drops nothing.
    if (!key) {
        platform::Log::Info("Không rơi gì cả");
        return;
    }
    platform::Log::Info("Rơi: " + *key);
    const nlohmann::ordered_json& entry = table.at(*key);
    if (*key == "ruby") {
        // The fraction is cut off, not rounded, so an amount of 2.9 gives 2.
        rubyFall = static_cast<int>(std::trunc(Amount(entry)));
    } else if (*key == "bot cuong hoa" || *key == "bot luyen kim") {
        // These two keys are handed over as a name with a count. Another key of this kind has to
        // be added to the condition, or the last branch would take it for an item type.
        nguyenLieuFall = StringIntPair(*key, static_cast<int>(std::trunc(Amount(entry))));
    } else {
        trangBiFall = FallTrangBiDataWithTiLe(*key, doKho);
    }
}

std::string AdventureLevelDI::CreateLevelS(int level) {
    static const char* const groups[] = {"1,6,11", "2,7,12", "3,8,13", "4,9,14", "5,10,15"};
    if (level < 0 || level > 14) {
        platform::Log::Info("<color=red>Chưa code level này</color>");
        return "";
    }
    // `level` counts from 0 while the group names count from 1: level 6 gives 6 % 5 = 1 and so
    // "2,7,12", which contains 7. The text is part of a row id in the game data and has to match
    // it to the character.
    return groups[level % 5];
}

const nlohmann::ordered_json& AdventureLevelDI::GetBangTiLeFallItemWithLevel(int level) {
    AdventureTables& tables = Tables();
    if (!tables.m_dictBangTiLeFallItem) InitDictBangTiLeFallItem();
    std::string group = CreateLevelS(level);
    // An empty group goes straight to end(), so a level outside the groups and a group absent from
    // the data both reach the throw below, each with its own message.
    auto it = group.empty() ? tables.m_dictBangTiLeFallItem->end()
                            : tables.m_dictBangTiLeFallItem->find(kFallItemPrefix + group);
    if (it == tables.m_dictBangTiLeFallItem->end())
        throw std::out_of_range("Level " + std::to_string(level) + " has no drop table" +
                                (group.empty() ? " (the drop groups cover levels 0 to 14)"
                                               : " ('" + std::string(kFallItemPrefix) + group + "')"));
    // The reference points into the cached map, so callers can hold it without copying the table
    // for as long as that map lives.
    return it->second;
}

TrangBiData AdventureLevelDI::FallTrangBiDataWithTiLe(const std::string& itemTypeID, int doKho) {
    std::string characterID = CharacterDI::GetCharacterIDSelectedOrEmpty();
    // The level and the other character values are those of the character selected at the moment
    // of the drop. Difficulty matters only through the star table.
    return TrangBiData::RandomTrangBiData(
        CharacterDI::GetLoaiSucManh(characterID), CharacterDI::GetHeNhanVat(characterID),
        CharacterLevelDI::GetLevel(characterID), ItemTypeExtension::FromString(itemTypeID),
        GetBangTiLePhamChat(), GetBangTiLeSaoWithDoKho(doKho));
}

const BangTiLe<std::string>& AdventureLevelDI::GetBangTiLePhamChat() {
    AdventureTables& tables = Tables();
    if (!tables.m_bangTiLePhamChat) InitBangTiLePhamChat();
    return *tables.m_bangTiLePhamChat;
}

const BangTiLe<int>& AdventureLevelDI::GetBangTiLeSaoWithDoKho(int doKho) {
    AdventureTables& tables = Tables();
    if (!tables.m_dictBangTiLeSao) InitDictBangTiLeSao();
    // The id is the prefix, a space and the number, so difficulty 2 is looked up under the prefix
    // followed by " 2".
    std::string id = std::string(kSaoPrefix) + " " + std::to_string(doKho);
    auto it = tables.m_dictBangTiLeSao->find(id);
    if (it == tables.m_dictBangTiLeSao->end())
        throw std::out_of_range("Difficulty " + std::to_string(doKho) + " has no star table ('" + id + "')");
    return it->second;
}

void AdventureLevelDI::InitDictBangTiLeFallItem() {
    AdventureTables& tables = Tables();
    // A second call leaves the map alone, which keeps the references already handed out valid.
    if (tables.m_dictBangTiLeFallItem) {
        platform::Log::Info("Đã init bảng tỉ lệ fall item rồi");
        return;
    }
    // Rows are gathered in a local map and moved over at the end, so an exception on one row
    // leaves the cache empty instead of half filled, and the next request starts again.
    std::map<std::string, nlohmann::ordered_json> dict;
    for (const auto& row : RowsWithPrefix(kFallItemPrefix)) {
        const std::string& id = row[0].AsText();
        nlohmann::ordered_json table;
        try {
            table = nlohmann::ordered_json::parse(row[1].AsText());
        } catch (const std::exception& e) {
            throw std::runtime_error("bang_ti_le '" + id + "' is not JSON: " + e.what());
        }
        // The roll and the later lookup both go by key, so an array or a plain value is refused at
        // loading rather than at a kill.
        if (!table.is_object()) throw std::runtime_error("bang_ti_le '" + id + "' is not a JSON object");
        dict.emplace(id, std::move(table));
    }
    tables.m_dictBangTiLeFallItem = std::move(dict);
}

void AdventureLevelDI::InitBangTiLePhamChat() {
    AdventureTables& tables = Tables();
    if (tables.m_bangTiLePhamChat) {
        platform::Log::Info("Bảng tỉ lệ phẩm chất đã init rồi!");
        return;
    }
    tables.m_bangTiLePhamChat = TableBangTiLe::GetBangTiLe<std::string>(kPhamChatID);
}

void AdventureLevelDI::InitDictBangTiLeSao() {
    AdventureTables& tables = Tables();
    if (tables.m_dictBangTiLeSao) {
        platform::Log::Info("Đã init dict bảng tỉ lệ sao rồi!");
        return;
    }
    std::map<std::string, BangTiLe<int>> dict;
    // The tables of all difficulties are parsed together. If Parse throws on one of them, none is
    // kept, even when another difficulty was asked for.
    for (const auto& row : RowsWithPrefix(kSaoPrefix))
        dict.emplace(row[0].AsText(), TableBangTiLe::Parse<int>(row[1].AsText()));
    tables.m_dictBangTiLeSao = std::move(dict);
}
