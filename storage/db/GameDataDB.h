#pragma once
// The long-lived holder of the game-data connection, through which every reader of static game data
// reaches the database. The first request of a run (by default) replaces the file by the packaged copy.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "storage/db/DBManager.h"

namespace Kovalt {

class GameDataDB : public platform::Component {
public:
    static constexpr const char* kHolderName = "GameData DB";

    // Editor values.
    std::string m_dbName = "GameData";
    bool m_setupDBEveryTimeOpenGame = true;

    // The game-data connection, creating the holder on first use; none when even the retry failed.
    // The pointer is for the current call only.
    static Kovalt::DBManager* DBManager();
    // The game-data password (PasswordManager); also the password to reopen the connection with.
    static std::string GetPassword();

    // The holder's manager, or none.
    Kovalt::DBManager* Manager() const { return m_dbManager.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    // Statics of the holder, kept in the world's registry so that a new world starts a new run.
    struct Statics {
        bool m_firstTime = true;
    };
    static Statics& GetStatics();

    std::unique_ptr<Kovalt::DBManager> m_dbManager;
};

}  // namespace Kovalt
