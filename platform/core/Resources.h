#pragma once
// Packaged resources. Templates ("Enemy/{0}", "Popup/<name>", ...) are builder functions registered
// under their path by the subsystem that owns them; Load gives a handle whose prototype (built once,
// inactive, in no scene) can be read for its editor values, and Instantiate runs the builder afresh.
// Raw-bytes resources are files under the packaged resources folder.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform {

class GameObject;
class World;

// Builds a template's content on a fresh root object (named after the path's last segment).
// Deactivate the root to make an inactive template.
using TemplateBuilder = std::function<void(GameObject& root)>;

class Template {
public:
    const std::string& Path() const { return path_; }
    // The prototype: built on first use, inactive, never awoken. Read its editor values only.
    GameObject& Prototype();
    template <class T>
    T* PrototypeComponent();

private:
    friend class Resources;
    Template(World& world, std::string path, TemplateBuilder builder)
        : world_(world), path_(std::move(path)), builder_(std::move(builder)) {}
    World& world_;
    std::string path_;
    TemplateBuilder builder_;
    Ref<GameObject> prototype_;
};

class Resources {
public:
    explicit Resources(World& world) : world_(world) {}

    void Register(const std::string& path, TemplateBuilder builder);
    bool IsRegistered(const std::string& path) const;
    // The template of a path, or nullptr when none is registered.
    Template* Load(const std::string& path);
    std::vector<std::string> RegisteredPaths() const;

    // Runs the template's builder into a new object, places it and awakes it when active.
    GameObject* Instantiate(Template& t, GameObject* parent = nullptr);
    GameObject* Instantiate(Template& t, GameObject* parent, Vec3 position);
    GameObject* Instantiate(Template& t, Vec3 position, Quat rotation, GameObject* parent = nullptr);

    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& Folder() const { return folder_; }
    // Bytes of a raw resource file, or nothing when it is missing.
    std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path) const;
    std::filesystem::path FilePath(const std::string& path) const { return folder_ / path; }

private:
    friend class Template;
    // Builds into a new root inside an open construction (the caller ends it); nullptr on failure.
    GameObject* Build(Template& t, GameObject* parent, bool prototype);

    World& world_;
    std::map<std::string, std::unique_ptr<Template>> templates_;
    std::filesystem::path folder_;
};

template <class T>
T* Template::PrototypeComponent() {
    return Prototype().GetComponent<T>();
}

}  // namespace platform
