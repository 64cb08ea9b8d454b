/*
 * Keeps a registry of builder functions by path and runs them to make objects, either one cached
 * prototype per template or a fresh instance per call. Both routes go through Build, which opens a
 * construction in the world and on success leaves it open, so the caller can finish its setup
 * before ending it. On failure Build closes the construction and destroys the partial object
 * itself.
 */
#include "platform/core/Resources.h"

#include <fstream>
#include <iterator>

#include "platform/core/World.h"

namespace platform {

// The handle reads empty once the prototype is destroyed, so the next call builds another. It is
// also empty while the builder runs, so a builder must not ask for its own template's prototype.
GameObject& Template::Prototype() {
    if (!prototype_) {
        GameObject* built = world_.GetResources().Build(*this, nullptr, true);
        // No EndConstruction is needed before throwing, because a failed Build has already ended
        // it.
        if (!built) throw std::runtime_error("Template '" + path_ + "' could not be built");
        world_.EndConstruction();
        prototype_ = built;
    }
    return *prototype_;
}

void Resources::Register(const std::string& path, TemplateBuilder builder) {
    auto& slot = templates_[path];
    // The template holds only a weak handle, so replacing it would otherwise leave the old
    // prototype in the world.
    if (slot && slot->prototype_) world_.Destroy(slot->prototype_.Get());
    // Frees the previous Template, so pointers that Load returned for this path become invalid.
    // The constructor is private, which rules out make_unique.
    slot.reset(new Template(world_, path, std::move(builder)));
}

bool Resources::IsRegistered(const std::string& path) const {
    return templates_.count(path) > 0;
}

Template* Resources::Load(const std::string& path) {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Resources::RegisteredPaths() const {
    std::vector<std::string> out;
    for (auto& [p, t] : templates_) out.push_back(p);
    return out;
}

GameObject* Resources::Build(Template& t, GameObject* parent, bool prototype) {
    std::string name = t.path_;
    // "Enemy/3" names the root "3"; a path without a slash is used whole.
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    world_.BeginConstruction();
    GameObject* root;
    if (prototype) {
        auto owned = std::make_unique<GameObject>(world_, name);
        root = owned.get();
        // A prototype goes under the separate prototypes_ root holder, and parent is ignored.
        world_.AttachRoot(std::move(owned), *world_.scenes_.prototypes_);
        world_.OnObjectCreated(*root);
    } else {
        root = world_.CreateGameObject(name, parent);
    }
    bool ok = true;
    try {
        t.builder_(*root);
    } catch (const std::exception& e) {
        Log::Error("Template '" + t.path_ + "' failed to build: " + e.what());
        ok = false;
    }
    // Must come before the caller ends the construction, so that the prototype is never awoken.
    if (prototype) root->SetActive(false);
    if (!ok) {
        world_.EndConstruction();
        world_.DestroyNow({root});
        return nullptr;
    }
    return root;  // the construction stays open until the caller has placed the object
}

GameObject* Resources::Instantiate(Template& t, GameObject* parent) {
    GameObject* go = Build(t, parent, false);
    if (go) world_.EndConstruction();
    return go;
}

GameObject* Resources::Instantiate(Template& t, GameObject* parent, Vec3 position) {
    GameObject* go = Build(t, parent, false);
    if (!go) return nullptr;
    // Placed while the construction is still open, so the object is already in position when it
    // awakes.
    go->GetTransform().SetPosition(position);
    world_.EndConstruction();
    return go;
}

GameObject* Resources::Instantiate(Template& t, Vec3 position, Quat rotation, GameObject* parent) {
    GameObject* go = Build(t, parent, false);
    if (!go) return nullptr;
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetRotation(rotation);
    world_.EndConstruction();
    return go;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) const {
    std::ifstream in(folder_ / path, std::ios::binary);
    if (!in) return std::nullopt;
    // Stream buffer iterators copy each byte unchanged, whitespace included. An empty file gives
    // an empty vector, distinct from nullopt for one that cannot be opened.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace platform
