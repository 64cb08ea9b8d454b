#pragma once
// Implemented by a pooled object's component that wants to hear when its copy is taken out of a
// typed storage and put back (only storages created with notifications call it).

namespace ObjectPoolSystem {

class IPoolEvent {
public:
    virtual ~IPoolEvent() = default;
    virtual void OnGetOut() = 0;
    virtual void OnPutIn() = 0;
};

}  // namespace ObjectPoolSystem
