#pragma once
// The scene's world-space canvas, parent of the battle's floating numbers. The first one to wake in
// a scene registers (not kept across scene loads); a later one destroys its own object silently.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

class WorldCanvas : public platform::Component {
public:
    // The registered one of the current scene, or none.
    static WorldCanvas* Instance();
    platform::Canvas* worldCanvs();
    platform::Transform* CanvasTransform();

    void Awake() override;

private:
    platform::Ref<platform::Canvas> m_canvas;
    bool m_looked = false;
};
