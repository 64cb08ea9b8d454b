/*
 * Stores only local values and derives world values on demand by walking up SpaceParent, without a
 * cache. World setters convert into that parent's space and end in a local setter, which calls
 * MarkChanged so that the change also reaches the descendants. Hierarchy calls are forwarded to
 * the GameObject, so apart from Parent they need a transform that is attached to one.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace platform {

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkChanged();
}

// The version grows here first and then down the whole subtree, so moving an object costs a visit
// to each descendant.
void Transform::MarkChanged() {
    ++version_;
    OnTransformChanged();
    if (!gameObject_) return;
    for (auto& child : GetGameObject().Children()) child->GetTransform().MarkChanged();
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = SpaceParent();
    return p ? p->LocalToWorldMatrix() * local : local;
}

Vec3 Transform::Position() const {
    Transform* p = SpaceParent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 pos) {
    Transform* p = SpaceParent();
    // Under an unrotated parent at (10, 0, 0) scaled by 2, world (14, 0, 0) is stored as local (2,
    // 0, 0).
    SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

Quat Transform::Rotation() const {
    Transform* p = SpaceParent();
    return p ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat q) {
    Transform* p = SpaceParent();
    // World rotation is parent times local, so the parent's inverse goes on the left: under a
    // parent turned 90 degrees about z, a world turn of 120 about z is stored as 30.
    SetLocalRotation(p ? Quat::Inverse(p->Rotation()) * q : q);
}

Vec3 Transform::LossyScale() const {
    Transform* p = SpaceParent();
    return p ? Vec3::Scale(p->LossyScale(), localScale_) : localScale_;
}

void Transform::SetRight(Vec3 direction) {
    // The length is squared, so a vector shorter than 1e-6 is ignored and the version does not
    // grow.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::FromToRotation(Vec3::Right(), direction));
}

void Transform::SetUp(Vec3 direction) {
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::FromToRotation(Vec3::Up(), direction));
}

void Transform::Translate(Vec3 delta, Space space) {
    // Self turns the delta but does not scale it: (1, 0, 0) on an object scaled by 2 still moves
    // it 1 world unit.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat r = Quat::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * Rotation());
}

Transform* Transform::Parent() const {
    GameObject* p = gameObject_ ? GetGameObject().Parent() : nullptr;
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const {
    return GetGameObject().ChildCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = GetGameObject().GetChild(index);
    return c ? &c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = GetGameObject().Find(path);
    return c ? &c->GetTransform() : nullptr;
}

int Transform::SiblingIndex() const {
    return GetGameObject().SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    GetGameObject().SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    GetGameObject().SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    // The index lies far past any real sibling count, which relies on GameObject::SetSiblingIndex
    // taking it as the last place.
    GetGameObject().SetSiblingIndex(1 << 30);
}
bool Transform::IsChildOf(const Transform& other) const {
    return &other == this || GetGameObject().IsDescendantOf(other.GetGameObject());
}

}  // namespace platform
