/*
 * Opens the game-data database on demand and keeps one manager for it on a single component in the
 * world. DBManager() finds or creates that component, sets the file up if this is the first
 * request of the world, then connects, with one more setup and attempt if connecting gives
 * nothing. The first-time flag lives in a world service, not in the component, so a replaced
 * holder does not trigger the setup again.
 */
#include "storage/db/GameDataDB.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "storage/security/PasswordManager.h"

namespace Kovalt {

using platform::Log;
using Single = platform::SingleInstance<GameDataDB>;

GameDataDB::Statics& GameDataDB::GetStatics() {
    return platform::World::Current().Service<Statics>();
}

std::string GameDataDB::GetPassword() {
    return Code::DataSystem::PasswordManager::GetGameDataPassword();
}

void GameDataDB::Awake() {
    Single::Claim(*this, "Đã tồn tại 1 GameDataDB ---> xóa!");
}

void GameDataDB::OnDestroy() {
    if (Single::Release(*this) && m_dbManager) m_dbManager->CloseConnection();
}

Kovalt::DBManager* GameDataDB::DBManager() {
    auto& s = GetStatics();
    GameDataDB* instance = Single::Get();
    if (!instance) {
        instance = platform::World::Current().CreateGameObject(kHolderName)->AddComponent<GameDataDB>();
        Single::Set(*instance);
    }
    GameDataDB& db = *instance;
    if (!db.m_dbManager) {
        if (db.m_setupDBEveryTimeOpenGame && s.m_firstTime) {
            // Cleared before the setup runs, so this branch is tried once per world even if
            // SetupDB throws.
            s.m_firstTime = false;
            Kovalt::DBManager::SetupDB(db.m_dbName, GetPassword());
            Log::Info("Setup GameData DB");
        }
        db.m_dbManager = Kovalt::DBManager::CreateDBManager(db.m_dbName, GetPassword());
        // When the second attempt also gives nothing, the pointer stays empty and the next call
        // starts again from CreateDBManager.
        if (!db.m_dbManager) {
            Log::Info("<color=red>Create DBManager Failed -> Trying setup...</color>");
            Kovalt::DBManager::SetupDB(db.m_dbName, GetPassword());
            db.m_dbManager = Kovalt::DBManager::CreateDBManager(db.m_dbName, GetPassword());
            if (db.m_dbManager)
                Log::Info("<color=green>Try setup DBManager GameData success -> Connect success!</color>");
            else
                Log::Info("<color=green>Try setup DBManager GameData Failed -> Hết cách :)))</color>");
        }
    }
    return db.m_dbManager.get();
}

}  // namespace Kovalt
