#pragma once
// One copy handed out by a typed storage, with the components found once when the copy was made.
// Every handle reads empty once the copy is destroyed.

#include "foundation/pool/IPoolEvent.h"
#include "platform/core/GameObject.h"

namespace ObjectPoolSystem {

template <class T>
class PoolObject {
public:
    PoolObject(platform::GameObject& sceneObject, IPoolEvent* poolEvent, T* cacheComponent)
        : sceneObject_(&sceneObject), poolEvent_(poolEvent), cacheComponent_(cacheComponent) {}

    platform::GameObject* sceneObject() const { return sceneObject_.Get(); }
    // The copy's IPoolEvent component when its storage notifies, else none.
    IPoolEvent* poolEvent() const { return poolEvent_.Get(); }
    // The copy's component of type T when the model had one, else none.
    T* cacheComponent() const { return cacheComponent_.Get(); }

    const platform::Ref<platform::GameObject>& SceneObjectRef() const { return sceneObject_; }
    const platform::Ref<T>& CacheComponentRef() const { return cacheComponent_; }

private:
    platform::Ref<platform::GameObject> sceneObject_;
    platform::Ref<IPoolEvent> poolEvent_;
    platform::Ref<T> cacheComponent_;
};

}  // namespace ObjectPoolSystem
