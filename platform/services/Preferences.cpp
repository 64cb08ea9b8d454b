/*
 * Keeps string preferences in memory and stores them as one JSON object. Reads and changes go
 * through EnsureLoaded, which reads the file once, on first use. Changes only set dirty_; they
 * reach the disk when Save is called or the object is destroyed. Integers are kept as decimal
 * text.
 */
#include "platform/services/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Paths.h"

namespace platform {

Preferences::Preferences(World& world) : path_(Paths::Join(world.DataFolder(), kFileName)) {}
Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) {}

Preferences::~Preferences() {
    if (dirty_) Save();
}

void Preferences::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or damaged file is not tried again on each access.
    loaded_ = true;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // a fresh install has no file yet
    std::stringstream buffer;
    buffer << in.rdbuf();
    in.close();
    try {
        auto doc = nlohmann::json::parse(buffer.str());
        if (!doc.is_object()) throw std::runtime_error("the file does not hold an object");
        for (auto& [k, v] : doc.items()) {
            // One value of another type rejects the whole file: {"a":"1","b":2} loads a, fails on
            // b, and the clear below drops a again.
            if (!v.is_string()) throw std::runtime_error("the value of '" + k + "' is not a string");
            values_[k] = v.get<std::string>();
        }
    } catch (const std::exception& e) {
        values_.clear();
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
        std::string aside = path_ + ".damaged-" + std::to_string(stamp);
        std::error_code ec;
        // Moved away so that a later Save to path_ does not overwrite the damaged contents.
        std::filesystem::rename(path_, aside, ec);
        Log::Error("The preference file " + path_ + " is damaged (" + e.what() + "); it was kept as " +
                   aside + " and an empty store replaces it");
    }
}

bool Preferences::HasKey(const std::string& key) {
    EnsureLoaded();
    return values_.count(key) > 0;
}

std::optional<std::string> Preferences::GetString(const std::string& key) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    // A key stored with an empty string gives that empty string, not the fallback.
    return GetString(key).value_or(fallback);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    values_[key] = value;
    dirty_ = true;
}

int Preferences::GetInt(const std::string& key, int fallback) {
    auto v = GetString(key);
    if (!v) return fallback;
    try {
        // Text that starts with a number is accepted, so "12abc" gives 12; "abc" or a number too
        // big for int throws and gives the fallback.
        return std::stoi(*v);
    } catch (...) {
        return fallback;
    }
}

void Preferences::SetInt(const std::string& key, int value) {
    SetString(key, std::to_string(value));
}

void Preferences::DeleteKey(const std::string& key) {
    EnsureLoaded();
    // Deleting a missing key changes nothing, so it causes no write.
    if (values_.erase(key)) dirty_ = true;
}

void Preferences::DeleteAll() {
    EnsureLoaded();
    values_.clear();
    dirty_ = true;
}

bool Preferences::Save() {
    // Without loading first, a Save before any read would replace the stored preferences with an
    // empty object.
    EnsureLoaded();
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : values_) doc[k] = v;
    std::string error;
    if (!AtomicFile::Write(path_, doc.dump(2), &error)) {
        Log::Error("The preference file " + path_ + " could not be written: " + error);
        return false;
    }
    // Reached only after a successful write; after a failed one dirty_ keeps its value, so unsaved
    // changes are tried again on destruction.
    dirty_ = false;
    return true;
}

}  // namespace platform
