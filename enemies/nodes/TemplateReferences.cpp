/*
 * Collects the names of unset fields and reports them, either all together for an object tree or
 * one per node in the log. Both ways fill a fresh ReferenceList through the node's own
 * ListReferences, so a node states its needs once for the template test and the run-time check.
 */
#include "enemies/nodes/TemplateReferences.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "enemies/nodes/MonsterNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void ReferenceList::Require(const char* field, bool set) {
    // The order of the calls is kept, and the first missing field is the one that gets logged.
    if (!set) m_missing.emplace_back(field);
}

void ReferenceList::RequireBundle(const platform::Component& node,
                                  const platform::Ref<LiveComponents>& bundle,
                                  std::initializer_list<BundlePart> parts) {
    // The check may run before the node wakes, when m_cComp is still empty, so it repeats the
    // lookup that OnAwake would make.
    const LiveComponents* c = bundle ? bundle.Get() : MonsterNode::FindBundle(node).Get();
    if (!c) {
        // Without a bundle there are no parts to look at, so this one entry stands for them all.
        m_missing.emplace_back("m_cComp");
        return;
    }
    for (BundlePart part : parts) {
        switch (part) {
            case BundlePart::Info:
                Require("m_cComp.info", static_cast<bool>(c->info));
                break;
            case BundlePart::Body:
                Require("m_cComp.body", static_cast<bool>(c->body));
                break;
            case BundlePart::Animator:
                Require("m_cComp.animator", static_cast<bool>(c->animator));
                break;
            case BundlePart::Attributes:
                Require("m_cComp.attributes", static_cast<bool>(c->attributes));
                break;
            case BundlePart::BodyBound:
                Require("m_cComp.bodyBound", static_cast<bool>(c->bodyBound));
                break;
        }
    }
}

void ReferenceList::RequireTemplate(const char* field, const std::string& path) {
    platform::World* world = platform::World::CurrentOrNull();
    // Without a current world the registration cannot be looked up, and the field counts as
    // missing.
    Require(field, !path.empty() && world && world->GetResources().IsRegistered(path));
}

std::vector<std::string> TemplateReferences::MissingReferences() const {
    ReferenceList refs;
    ListReferences(refs);
    std::vector<std::string> out;
    const std::string name = TemplateCheck::NodeName(*this);
    for (const auto& field : refs.Missing()) out.push_back(name + "." + field);
    return out;
}

bool TemplateReferences::ReferencesReady(const platform::Component& node) const {
    // Built anew on each call and not cached, so a field set later makes the node ready at its
    // next check.
    ReferenceList refs;
    ListReferences(refs);
    if (refs.Missing().empty()) return true;
    // Nodes ask on every tick, so the flag limits the log to one message per node object. It is
    // not reset, even if another field goes missing later; being mutable, it can be set from this
    // const method.
    if (!m_reported) {
        m_reported = true;
        platform::Log::Error("<color=red>" + TemplateCheck::NodeName(*this) + ": " + refs.Missing().front() +
                                 " is not set in the template</color>",
                             node.GetGameObject().Name());
    }
    return false;
}

namespace TemplateCheck {

std::string NodeName(const TemplateReferences& node) {
    // The class is polymorphic, so typeid gives the node's actual type and not TemplateReferences.
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler returns a buffer from malloc, which has to be released with free and not
    // delete. If it fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

std::vector<std::string> MissingReferences(const platform::GameObject& root) {
    std::vector<std::string> out;
    // Nodes are found by their TemplateReferences base, so a component without it is not checked.
    for (auto* node : root.GetComponentsInChildren<TemplateReferences>(true))
        for (auto& missing : node->MissingReferences()) out.push_back(missing);
    return out;
}

}  // namespace TemplateCheck
