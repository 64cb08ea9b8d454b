#pragma once
// Free texts of the game data (`key_value`), JSON in practice, read by id.

#include <optional>
#include <string>

namespace DataSystem {

class TableKeyValue {
public:
    // The text of that id, read at every call; none when there is no such row (or its text is NULL).
    static std::optional<std::string> GetData(const std::string& id);
};

}  // namespace DataSystem
