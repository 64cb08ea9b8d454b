#pragma once
// Forwards the trigger contacts of the object's 2D collider to event lists (the other collider),
// so templates and code can react without a component of their own.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class TriggerEventCatcher : public platform::Component {
public:
    using ColliderEvent = platform::Event<platform::Collider2D&>;

    ColliderEvent m_onTriggerEnter;
    ColliderEvent m_onTriggerStay;  // every physics step while touching
    ColliderEvent m_onTriggerExit;

    void OnTriggerEnter2D(platform::Collider2D& other) override { m_onTriggerEnter.Invoke(other); }
    void OnTriggerStay2D(platform::Collider2D& other) override { m_onTriggerStay.Invoke(other); }
    void OnTriggerExit2D(platform::Collider2D& other) override { m_onTriggerExit.Invoke(other); }
};
