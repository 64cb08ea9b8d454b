#pragma once
// Forwards the solid 2D contacts of the object to event lists (the contact data).

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class ContactEventCatcher : public platform::Component {
public:
    using ContactEvent = platform::Event<const platform::Collision2D&>;

    ContactEvent m_onCollisionEnter;
    ContactEvent m_onCollisionStay;
    ContactEvent m_onCollisionExit;

    void OnCollisionEnter2D(const platform::Collision2D& contact) override {
        m_onCollisionEnter.Invoke(contact);
    }
    void OnCollisionStay2D(const platform::Collision2D& contact) override {
        m_onCollisionStay.Invoke(contact);
    }
    void OnCollisionExit2D(const platform::Collision2D& contact) override {
        m_onCollisionExit.Invoke(contact);
    }
};
