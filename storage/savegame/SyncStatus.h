#pragma once
// The sync mark of every saved document and resource row, stored as its number.

namespace Kovalt::SaveGame {

enum class SyncStatus : int {
    NotSync = 0,  // changed locally since the last sync
    Synced = 1,   // equal to the server's copy
};

}  // namespace Kovalt::SaveGame
