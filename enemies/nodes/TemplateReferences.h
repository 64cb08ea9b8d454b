#pragma once
// What a monster node needs its template to set (rectangles, points, masks, bullets, the bundle and
// its body or animator). Every node lists its references; the template test instantiates every
// monster and fails on the first missing one, naming the template, the node and the field. At run
// time a node that finds one missing logs it once and does nothing.
//
// clang-format off
//   void ListReferences(ReferenceList& refs) const override {
//       refs.Require("m_rectAttack", m_rectAttack);
//       refs.RequireBundle(*this, m_cComp, {BundlePart::Body, BundlePart::Animator});
//   }
// clang-format on

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/live/LiveComponents.h"
#include "platform/core/Component.h"

enum class BundlePart { Info, Body, Animator, Attributes, BodyBound };

class ReferenceList {
public:
    // `set` is whether the field holds what it must (a handle that is not empty, a mask that is not 0).
    void Require(const char* field, bool set);
    // The bundle and the parts of it the node uses: the one set in m_cComp, else the one the node
    // finds on its object when it wakes.
    void RequireBundle(const platform::Component& node, const platform::Ref<LiveComponents>& bundle,
                       std::initializer_list<BundlePart> parts);
    // A template path that must be registered.
    void RequireTemplate(const char* field, const std::string& path);
    const std::vector<std::string>& Missing() const { return m_missing; }

private:
    std::vector<std::string> m_missing;
};

class TemplateReferences {
public:
    virtual ~TemplateReferences() = default;
    virtual void ListReferences(ReferenceList& refs) const = 0;

    // Every missing field of the node, each as "<node type>.<field>".
    std::vector<std::string> MissingReferences() const;

protected:
    // True when nothing is missing; otherwise logs the first missing field once (naming the object)
    // and answers false, so the node can leave its work undone.
    bool ReferencesReady(const platform::Component& node) const;

private:
    mutable bool m_reported = false;
};

namespace TemplateCheck {

// The readable type name of a node ("Monster::Qua::AttackAction_OBS").
std::string NodeName(const TemplateReferences& node);
// Every missing reference of every node on the object and its children, each as
// "<node type>.<field>".
std::vector<std::string> MissingReferences(const platform::GameObject& root);

}  // namespace TemplateCheck
