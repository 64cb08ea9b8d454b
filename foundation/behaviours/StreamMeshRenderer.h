#pragma once
// Makes this object's renderer draw the same picture as another renderer: at start the own
// renderer takes the other's sprite and size (its geometry); its colour and sorting stay its own.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

class StreamMeshRenderer : public platform::Component {
public:
    platform::Ref<platform::SpriteRenderer> m_fromMesh;
    platform::Ref<platform::SpriteRenderer> m_toMesh;

    void Awake() override { m_toMesh = GetGameObject().GetComponent<platform::SpriteRenderer>(); }
    void Start() override {
        if (!m_fromMesh || !m_toMesh) return;
        m_toMesh->sprite = m_fromMesh->sprite;
        m_toMesh->size = m_fromMesh->size;
    }
};
