#pragma once
// The game-data connection as the records read it: a missing connection is a failure, not a null.

#include <stdexcept>

#include "storage/db/GameDataDB.h"

namespace DataSystem {

inline Kovalt::DBManager& GameData() {
    Kovalt::DBManager* db = Kovalt::GameDataDB::DBManager();
    if (!db) throw std::runtime_error("the game-data database cannot be opened");
    return *db;
}

}  // namespace DataSystem
