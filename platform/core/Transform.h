#pragma once
// Position, rotation (quaternion) and scale of an object, local to its parent, with world getters
// and setters. The hierarchy itself lives on GameObject; the Transform is always its first component.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // World scale, ignoring any skew a rotated parent with non-uniform scale would cause.
    Vec3 LossyScale() const;

    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    // The shortest rotation taking +x to the vector; an exactly opposite vector turns 180 degrees
    // about the vertical axis (a mirror, never an upside-down sprite). A zero vector keeps the
    // current rotation.
    void SetRight(Vec3 direction);
    void SetUp(Vec3 direction);
    // True while the world x axis points left (the object is mirrored by its rotation or scale).
    bool FacesLeft() const { return Right().x * Mathf::Sign(LossyScale().x) < 0; }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
    Vec3 TransformPoint(Vec3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return Quat::Inverse(Rotation()) * d; }
    Vec3 TransformVector(Vec3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);

    // Hierarchy shortcuts (the hierarchy lives on GameObject).
    Transform* Parent() const;
    // The transform whose space the local values are given in: the parent, unless this transform
    // starts a space of its own (a screen canvas is laid out in screen pixels wherever it hangs).
    // The world getters and setters go through it.
    virtual Transform* SpaceParent() const { return Parent(); }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;

    // Marks this transform and its descendants as changed.
    void MarkChanged();
    // Grows on every change of this transform or an ancestor, so that several consumers (physics,
    // drawing) can each tell whether the pose moved since they last looked without clearing a flag.
    uint64_t Version() const { return version_; }

protected:
    friend class GameObject;
    // Called after any change of this transform or an ancestor.
    virtual void OnTransformChanged() {}
    // Called once the object has moved under another parent (with SetParent's worldPositionStays).
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}

private:
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    uint64_t version_ = 1;
};

}  // namespace platform
