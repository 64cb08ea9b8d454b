/*
 * Holds the data of a scene object and the typed component lookups over it. AddComponent builds a
 * component, marks which update calls its type wants and hands it to AttachComponent, which stores
 * it and informs the World. Lookups match by dynamic_cast and pass over components whose
 * destruction was requested; the upward ones follow parent_, the downward ones share VisitDown.
 * The returned pointers do not own anything, so they are valid as long as the object keeps the
 * component.
 */
#pragma once
// An object of a scene: name, tag, layer, active flag, parent and ordered children, a Transform and
// components. A scene owns its root objects, an object owns its children and its components.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return *world_; }
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& GetTransform() const { return *transform_; }
    // Replaces the plain Transform by a derived kind (a RectTransform); allowed before other components.
    template <class T>
    T* UseTransform();

    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    Scene* GetScene() const;

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        // On failure out is overwritten with null, so an earlier value in it does not survive.
        return (out = GetComponent<T>()) != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then the ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    // Self first, then the descendants depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The raw list: it includes the transform in slot 0 and components already marked for
    // destruction, which GetComponents leaves out.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // ---- hierarchy ----
    GameObject* Parent() const { return parent_; }
    // A null parent makes the object a root of the scene it is in. With worldPositionStays false
    // the local values are kept, so the object moves along with its new parent.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Counts every entry in the list, also a child that Find would pass over because it is no
    // longer alive.
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // A live reference: SetParent or SetSiblingIndex on a child changes this list, so do not call
    // them while iterating over it.
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsDescendantOf(const GameObject& other) const;
    GameObject* Root();

private:
    friend class World;
    friend class Scene;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> c);
    void RefreshActiveInHierarchy(bool parentActive);
    std::vector<std::unique_ptr<GameObject>>* SiblingList() const;
    template <class T, class F>
    void VisitDown(bool includeInactive, F&& f) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own switch, kept even while an ancestor is inactive.
    bool activeSelf_ = true;
    // Cached result of activeSelf_ combined with the parent's effective state. Change it through
    // RefreshActiveInHierarchy, or the World is not told.
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    // Slot 0 holds the transform; the others follow in the order they were added.
    std::vector<std::unique_ptr<Component>> components_;
    // Points at the object owned by components_[0]; the two must change together.
    Transform* transform_ = nullptr;
};

// ---- template implementations ----

template <class T>
T* GameObject::UseTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    // Asking again for a kind the object already has returns the same transform and keeps pointers
    // to it valid.
    if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
    auto t = std::make_unique<T>();
    T* raw = t.get();
    raw->gameObject_ = this;
    raw->SetLocalPosition(transform_->LocalPosition());
    raw->SetLocalRotation(transform_->LocalRotation());
    raw->SetLocalScale(transform_->LocalScale());
    // This destroys the old transform, so its local values are copied above and transform_ is
    // redirected right after. Pointers to the old one are invalid from here on.
    components_[0] = std::move(t);
    transform_ = raw;
    return raw;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // Set before attaching, because the World is handed the component there. The bits are added to
    // whatever the constructor already set.
    raw->flags_ |= Component::UpdateFlagsOf<T>();
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    // The cast also matches base classes, so asking for a base type gives the first component
    // derived from it, in order of addition.
    for (auto& c : components_)
        if (!c->DestroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->DestroyRequested())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->parent_) {
        // An inactive object is skipped but the climb goes on, so a search from an inactive child
        // can still reach an active ancestor.
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (auto* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* g = this; g; g = g->parent_) {
        if (!includeInactive && !g->activeInHierarchy_) continue;
        for (auto* t : g->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T, class F>
void GameObject::VisitDown(bool includeInactive, F&& f) const {
    // An inactive object cuts off its whole subtree, not just itself.
    if (!includeInactive && !activeInHierarchy_) return;
    // Returning false keeps the visit out of this object's children; its siblings are still
    // visited.
    if (!f(*this)) return;
    for (auto& child : children_) child->VisitDown<T>(includeInactive, f);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDown<T>(includeInactive, [&](const GameObject& g) {
        // Siblings are still visited after a hit, so this check keeps a later match from replacing
        // the first.
        if (found) return false;
        found = g.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitDown<T>(includeInactive, [&](const GameObject& g) {
        for (auto* t : g.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace platform
