#pragma once
// The two kinds of storage: IPoolStorage<> hands out scene objects, IPoolStorage<T> hands out
// PoolObject<T> entries that also carry the copy's component of type T.
//
// Copies are named by handles, so a copy that was destroyed meanwhile is still recognised (and
// dropped) when it comes back.

#include <memory>
#include <string>

#include "foundation/pool/PoolObject.h"
#include "platform/core/GameObject.h"

namespace ObjectPoolSystem {

template <class T = void>
class IPoolStorage;

template <>
class IPoolStorage<void> {
public:
    virtual ~IPoolStorage() = default;
    // The idle copy put back earliest, or a new copy of the model.
    virtual platform::GameObject* GetOut() = 0;
    // False when the copy is not this storage's, is idle already or was destroyed.
    virtual bool PutIn(const platform::Ref<platform::GameObject>& obj) = 0;
    // Puts the copy back after `time` seconds of scaled game time, unless it has been put back and
    // taken out again meanwhile (the later taker owns it then).
    virtual void PutInAfter(const platform::Ref<platform::GameObject>& obj, float time) = 0;
    virtual const std::string& ID() const = 0;
};

template <class T>
class IPoolStorage {
public:
    virtual ~IPoolStorage() = default;
    virtual std::shared_ptr<PoolObject<T>> GetOut() = 0;
    virtual bool PutIn(const platform::Ref<platform::GameObject>& obj) = 0;
    virtual void PutInAfter(const platform::Ref<platform::GameObject>& obj, float time) = 0;
    // The same for the scene object of a component.
    virtual bool PutIn(const platform::Ref<platform::Component>& component) = 0;
    virtual void PutInAfter(const platform::Ref<platform::Component>& component, float time) = 0;
    virtual const std::string& ID() const = 0;
};

}  // namespace ObjectPoolSystem
