/*
 * Makes and fills the copies of a message template that the stacking and the rising toasts show.
 * CopyMessage looks the parts up once and WriteMessage then works on whatever was found, so a
 * template may lack a label or a background but not a popup.
 */
#include "foundation/popup/extensions/ToastMessage.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Kovalt::PopupExtensions::Toast {

using namespace platform;

namespace {
// Find is skipped for an empty path, which stands for the copy's root.
GameObject* Part(GameObject& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}
}  // namespace

MessageParts CopyMessage(const std::string& path, GameObject& parent, const std::string& labelPath,
                         const std::string& backgroundPath) {
    MessageParts parts;
    World& world = parent.GetWorld();
    Template* t = world.GetResources().Load(path);
    if (!t) {
        Log::Error("No message template is registered at '" + path + "'", parent.Name());
        return parts;
    }
    GameObject* copy = world.Instantiate(*t, &parent);
    if (!copy) return parts;
    parts.popup = copy->GetComponent<PopupSystem::Popup>();
    // Without a popup nothing would ever close the copy, so it is destroyed here and the caller
    // gets empty parts; callers test parts.popup before going on.
    if (!parts.popup) {
        Log::Error("The message template '" + path + "' carries no popup", parent.Name());
        world.Destroy(*copy);
        return parts;
    }
    parts.object = copy;
    if (GameObject* g = Part(*copy, labelPath)) parts.label = g->GetComponent<Label>();
    if (GameObject* g = Part(*copy, backgroundPath)) parts.background = g->GetComponent<Image>();
    parts.rect = dynamic_cast<RectTransform*>(&copy->GetTransform());
    return parts;
}

void WriteMessage(const MessageParts& parts, const std::string& text, Color textColor,
                  Color backgroundColor) {
    if (parts.label) {
        parts.label->text = text;
        parts.label->color = textColor;
    }
    if (parts.background) parts.background->color = backgroundColor;
}

// Reads the prototype, not a copy, so the result is unaffected by messages that have already slid
// away.
Vec2 TemplateAnchoredPosition(const std::string& path) {
    Template* t = World::Current().GetResources().Load(path);
    if (!t) return {};
    auto* rect = dynamic_cast<RectTransform*>(&t->Prototype().GetTransform());
    return rect ? rect->AnchoredPosition() : Vec2{};
}

}  // namespace Kovalt::PopupExtensions::Toast
