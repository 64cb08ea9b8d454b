/*
 * Answers text lookups from a map in memory that is filled from one database table per group.
 * Instance finds or creates the manager; Register claims the single place and runs Init once,
 * which opens the database, loads the texts and makes the listener holder. ChangeLanguage builds
 * the complete new map before it replaces the old one, and only then calls the listeners. The
 * listeners live on a separate object with a shorter life, so registration makes a new holder when
 * the old one is gone.
 */
#include "storage/language/LanguageManager.h"
#include "storage/db/SqlText.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "storage/db/DBManager.h"
#include "storage/security/PasswordManager.h"

namespace Kovalt::Language {
namespace {

// What the game keeps of the manager between its objects: one per world, so a new world starts clean.
struct LanguageManagerStatics {
    // Cleared by the first manager that runs the setup, so a later manager in the same world goes
    // straight to opening the database.
    bool m_firstTime = true;
};
using Single = platform::SingleInstance<LanguageManager>;

LanguageManagerStatics& Statics(platform::World& world) {
    return world.Service<LanguageManagerStatics>();
}

// The text form of a cell: NULL reads as the empty text, a number as its digits.
std::string TextOf(const CellValue& cell) {
    switch (cell.Type()) {
        case CellType::Null:
            return {};
        case CellType::Integer:
            return TextArgument(cell.AsInt64()).Text();
        case CellType::Real:
            return TextArgument(cell.AsFloat()).Text();
        case CellType::Text:
            return cell.AsText();
        case CellType::Blob:
            return std::string(cell.AsBytes().begin(), cell.AsBytes().end());
    }
    return {};
}

std::string Password() {
    return Code::DataSystem::PasswordManager::GetLanguagePassword();
}

// A language code only ever reaches the SQL text as the name of a column it was found to be.
using Sql::QuoteIdentifier;

}  // namespace

LanguageManager::LanguageManager() = default;
LanguageManager::~LanguageManager() = default;

const std::vector<std::pair<LanguageGroup, std::string>>& LanguageManager::m_languageGroupToNameTable() {
    // AvailableLanguages and LoadTexts both walk this list. A group added to the enum without a
    // row here is not loaded, and its lookups give no text.
    static const std::vector<std::pair<LanguageGroup, std::string>> table = {
        {LanguageGroup::UI, "ui"},
        {LanguageGroup::Name, "name"},
        {LanguageGroup::Description, "description"},
        {LanguageGroup::Conversation, "conversation"},
        {LanguageGroup::Language, "language"},
    };
    return table;
}

LanguageManager& LanguageManager::Instance() {
    if (LanguageManager* live = Single::Get(platform::World::Current())) return *live;
    auto* holder = platform::World::Current().CreateGameObject(kObjectName);
    auto* manager = holder->AddComponent<LanguageManager>();
    // Inside a scene's construction the new component awakes later; it must answer now.
    manager->Register();
    return *manager;
}

bool LanguageManager::HasInstance() {
    return Single::Get() != nullptr;
}

void LanguageManager::Awake() {
    Register();
}

void LanguageManager::Register() {
    // A refused claim ends here, so a second manager neither opens the database nor loads texts.
    if (!Single::Claim(*this, "Đã tồn tại 1 LanguageManager ---> xóa!")) return;
    // Instance calls Register directly and Awake calls it too, so the flag keeps Init to one run
    // per manager. It is set before Init so that a nested call cannot start it again.
    if (!m_inited) {
        m_inited = true;
        Init();
    }
}

void LanguageManager::OnDestroy() {
    // The pointer is null when the database did not open, and also for a manager whose claim was
    // refused, since that one skipped Init.
    if (m_dbManager && m_dbManager->IsConnection()) m_dbManager->CloseConnection();
    Single::Release(*this);
}

void LanguageManager::Init() {
    // The order matters: LoadTexts throws without an open database. The dispatcher is made last
    // and outside the try, so listeners can register even when no texts were loaded.
    InitDBManager();
    try {
        platform::Log::Info("Init Language");
        m_dictGroupTextLanguage = LoadTexts(m_language);
    } catch (const std::exception& e) {
        // The manager still answers: every lookup gives no text until a language loads.
        platform::Log::Error(std::string("Init Language failed: ") + e.what(), Name());
        m_dictGroupTextLanguage.clear();
    }
    InitLanguageEventDispatcher();
}

void LanguageManager::InitDBManager() {
    if (m_dbManager) return;
    auto& statics = Statics(GetWorld());
    try {
        if (m_setupDBEveryTimeOpenGame && statics.m_firstTime) {
            // The flag falls before the setup runs, so a setup that throws is not repeated by this
            // branch; the open below then tries whatever file is there.
            statics.m_firstTime = false;
            DBManager::SetupDB(m_dbName, Password());
            platform::Log::Info("Setup Language DB");
        }
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Setup Language DB failed: ") + e.what(), Name());
    }
    m_dbManager = DBManager::CreateDBManager(m_dbName, Password());
    // Null is the sign of a failed open. One setup and one more open follow; if that fails too,
    // the pointer stays null, which AvailableLanguages answers with an empty list and LoadTexts
    // with an exception.
    if (!m_dbManager) {
        platform::Log::Info("<color=red>Create DBManager Language Failed -> Trying setup...</color>");
        try {
            DBManager::SetupDB(m_dbName, Password());
            m_dbManager = DBManager::CreateDBManager(m_dbName, Password());
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("Setup Language DB failed: ") + e.what(), Name());
        }
        platform::Log::Info(
            m_dbManager ? "<color=green>Try setup DBManager Language success -> Connect success!</color>"
                        : "<color=green>Try setup DBManager Language Failed -> Hết cách :)))</color>");
    }
}

std::vector<std::string> LanguageManager::AvailableLanguages() const {
    if (!m_dbManager) return {};
    std::vector<std::string> common;
    bool first = true;
    for (const auto& [group, table] : m_languageGroupToNameTable()) {
        // LIMIT 0 asks for no rows, because only the column names are needed.
        QueryTable columns = m_dbManager->GetData("SELECT * FROM " + QuoteIdentifier(table) + " LIMIT 0");
        std::vector<std::string> codes;
        for (const auto& column : columns.Columns())
            if (column != "key") codes.push_back(column);
        if (first) {
            common = codes;
            first = false;
        } else {
            // Keeps the intersection: if the first table offers en, vi and fr and the next only en
            // and vi, fr is dropped here. The order stays that of the first table.
            std::erase_if(common, [&](const std::string& c) {
                return std::find(codes.begin(), codes.end(), c) == codes.end();
            });
        }
    }
    return common;
}

LanguageManager::GroupTexts LanguageManager::LoadTexts(const std::string& language) const {
    if (!m_dbManager) throw std::runtime_error("the language database is not open");
    auto codes = AvailableLanguages();
    // SQL parameters stand for values, not column names, so the code must match a real column
    // exactly before it goes into the query; "EN" does not pass for "en".
    if (std::find(codes.begin(), codes.end(), language) == codes.end())
        throw std::invalid_argument("the language '" + language + "' is not in the language database");
    GroupTexts texts;
    for (const auto& [group, table] : m_languageGroupToNameTable()) {
        QueryTable rows = m_dbManager->GetData("SELECT key, " + QuoteIdentifier(language) + " FROM " +
                                               QuoteIdentifier(table));
        TextMap map;
        for (const auto& row : rows) {
            std::string key = TextOf(row[0]);
            std::string text = TextOf(row[1]);
            // emplace keeps the first entry and reports false for a repeated key. A NULL key reads
            // as the empty text, so two NULL keys collide as well. The throw drops the whole local
            // map.
            if (!map.emplace(key, std::move(text)).second)
                throw std::runtime_error("the key '" + key + "' appears twice in the table " + table);
        }
        texts[group] = std::move(map);
    }
    return texts;
}

bool LanguageManager::ChangeLanguage(const std::string& language) {
    platform::Log::Info("Change Language");
    try {
        // Loaded into a local first: if any table throws, the member map is untouched and the old
        // language stays complete.
        GroupTexts texts = LoadTexts(language);
        m_dictGroupTextLanguage = std::move(texts);
    } catch (const std::exception& e) {
        platform::Log::Error(
            "Change Language to '" + language + "' failed, '" + m_language + "' stays: " + e.what(), Name());
        return false;
    }
    // Set before the listeners run, so one that asks for CurrentLanguage already gets the new
    // code.
    m_language = language;
    // The handle is empty when the dispatcher died with its scene. Nobody is told then, and the
    // switch still counts as done.
    if (auto* dispatcher = m_languageEventDispatcher.Get()) dispatcher->Invoke();
    return true;
}

void LanguageManager::InitLanguageEventDispatcher() {
    // Runs in Init and at each registration: a live dispatcher is kept, a destroyed one is
    // replaced by a new one with no listeners.
    if (m_languageEventDispatcher) return;
    auto* holder = GetWorld().CreateGameObject(LanguageEventDispatcher::kObjectName);
    m_languageEventDispatcher = holder->AddComponent<LanguageEventDispatcher>();
}

std::optional<std::string> LanguageManager::Lookup(LanguageGroup group, const std::string& key) const {
    // After a failed first load the map has no groups, so this test gives the answer. A key whose
    // cell is NULL does exist and yields an empty text, not nullopt.
    auto groupIt = m_dictGroupTextLanguage.find(group);
    if (groupIt == m_dictGroupTextLanguage.end()) return std::nullopt;
    auto it = groupIt->second.find(key);
    if (it == groupIt->second.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> LanguageManager::GetText(LanguageGroup group, const std::string& key) {
    return Instance().Lookup(group, key);
}

std::string LanguageManager::GetTextUI(const std::string& key, const TextArguments& args) {
    try {
        auto text = GetText(LanguageGroup::UI, key);
        if (!text) throw std::out_of_range("the UI key '" + key + "' has no text");
        return TextFormat::Format(*text, args);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("GetTextUI: ") + e.what());
        return key;
    }
}

LanguageAction LanguageManager::RegisterListener(LanguageAction action) {
    // Tested before Instance, which would create a manager.
    if (!HasInstance()) return nullptr;
    LanguageManager& manager = Instance();
    manager.InitLanguageEventDispatcher();
    manager.m_languageEventDispatcher->Add(action);
    // The same pointer goes back to the caller, who needs it for RemoveListener because removal
    // compares pointers.
    return action;
}

void LanguageManager::RemoveListener(const LanguageAction& action) {
    if (!HasInstance()) return;
    if (auto* dispatcher = Instance().m_languageEventDispatcher.Get()) dispatcher->Remove(action);
}

}  // namespace Kovalt::Language
