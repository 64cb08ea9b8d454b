#pragma once
// String key-value store of the player's preferences, kept as one JSON file in the data folder.
// Writes are atomic (temporary file, flush, rename); a damaged file is reported, kept aside and
// replaced by an empty store.

#include <map>
#include <optional>
#include <string>

namespace platform {

class World;

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";

    explicit Preferences(World& world);          // the file in the world's data folder
    explicit Preferences(std::string filePath);  // a file of one's own (tools, tests)
    ~Preferences();

    bool HasKey(const std::string& key);
    std::optional<std::string> GetString(const std::string& key);
    std::string GetString(const std::string& key, const std::string& fallback);
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int fallback = 0);
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the store to disk now; false (logged) when the file cannot be written.
    bool Save();

    const std::string& FilePath() const { return path_; }

private:
    void EnsureLoaded();

    std::string path_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::map<std::string, std::string> values_;
};

}  // namespace platform
