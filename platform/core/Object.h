#pragma once
// Base of everything that lives in a world (objects and components), and the weak handle that
// reads empty once its target is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace platform {

class World;

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const = 0;
    // False once the object has been destroyed (handles read empty from then on).
    bool Alive() const { return life_->alive; }
    // True from the moment Destroy was asked for until the end of that frame.
    bool DestroyRequested() const { return destroyRequested_; }
    uint64_t InstanceId() const { return id_; }

    const std::shared_ptr<detail::Life>& LifeHandle() const { return life_; }

protected:
    friend class World;
    void MarkDead() { life_->alive = false; }

    std::shared_ptr<detail::Life> life_;
    uint64_t id_;
    bool destroyRequested_ = false;
};

// Weak handle to an object, a component or an interface a component implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}    // NOLINT
    Ref(T* p) { Assign(p); }  // NOLINT: a handle is taken wherever a pointer is given
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
        : life_(o.LifeHandle()), ptr_(o.RawUnchecked()) {}  // NOLINT

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    Ref& operator=(T* p) {
        Assign(p);
        return *this;
    }

    // Two handles are equal when they name the same target (two empty handles are equal).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
    }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const std::shared_ptr<detail::Life>& LifeHandle() const { return life_; }
    T* RawUnchecked() const { return ptr_; }

private:
    void Assign(T* p) {
        ptr_ = p;
        if (!p) {
            life_.reset();
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            life_ = static_cast<const Object*>(p)->LifeHandle();
        } else {
            auto* o = dynamic_cast<const Object*>(p);
            life_ = o ? o->LifeHandle() : nullptr;
            if (!o) ptr_ = nullptr;
        }
    }

    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace platform
