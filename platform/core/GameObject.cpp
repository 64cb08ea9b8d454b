/*
 * Keeps one node of the object tree consistent while it is built, switched, searched and moved.
 * Owning pointers run down through children_ and components_ and raw pointers run up, so a move
 * hands the owning pointer to another list and then corrects the links. The effective active state
 * is cached: SetActive and SetParent both go through RefreshActiveInHierarchy, which calls the
 * World when that state flips.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace platform {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->flags_ = Component::kAwoken | Component::kStarted;  // no life-cycle calls for the transform
    transform_ = t.get();
    // The transform takes slot 0, which UseTransform relies on, and the destructor pops from the
    // back, so it is destroyed last.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

Scene* GameObject::GetScene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    // The component knows its object and is in the list before the world hears of it, so code run
    // from that call can find it with GetComponent.
    components_.push_back(std::move(c));
    world_->OnComponentAttached(*raw, *this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Stored before the world call, so that whatever it runs reads the new state.
    activeInHierarchy_ = now;
    if (now)
        world_->ActivateTree(*this);
    else
        world_->DeactivateTree(*this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index].get();
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : current->children_)
            if (c->name_ == name && c->Alive()) {
                // The first live match is final: with two children named "a", the second is not
                // tried when the first lacks the rest of the path.
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

std::vector<std::unique_ptr<GameObject>>* GameObject::SiblingList() const {
    if (parent_) return &parent_->children_;
    return scene_ ? &scene_->roots_ : nullptr;
}

int GameObject::SiblingIndex() const {
    auto* list = SiblingList();
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (!list) return;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index is the final position, counted after the removal: in A B C D, moving A to 2 leaves
    // B C D, then gives B C A D.
    list->insert(list->begin() + to, std::move(self));
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == &other) return true;
    return false;
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsDescendantOf(*this))) {
        Log::Error("SetParent refused: the new parent is the object itself or one of its children", name_);
        return;
    }
    Vec3 position = transform_->Position();
    Quat rotation = transform_->Rotation();
    Vec3 scale = transform_->LossyScale();
    // A child finds its scene through its root, so this is looked up while the old parent link
    // still stands.
    Scene* scene = GetScene();

    std::unique_ptr<GameObject> self = world_->Detach(*this);
    if (parent) {
        parent_ = parent;
        scene_ = nullptr;
        parent->children_.push_back(std::move(self));
    } else {
        world_->AttachRoot(std::move(self), *scene);
    }

    if (worldPositionStays) {
        transform_->SetPosition(position);
        transform_->SetRotation(rotation);
        Transform* space = transform_->SpaceParent();
        Vec3 ps = space ? space->LossyScale() : Vec3::One();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        // The parent's scale is divided out: world scale 2 under a parent of scale 4 needs local
        // scale 0.5. A parent scale near zero cannot be divided out, so the world value is then
        // used as it is.
        transform_->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    } else {
        transform_->MarkChanged();
    }
    transform_->OnParentChanged(worldPositionStays);
    RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

}  // namespace platform
