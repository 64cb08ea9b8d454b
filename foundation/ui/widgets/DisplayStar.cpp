/*
 * Rebuilds a row of star objects whenever the count is set: the old active stars are destroyed,
 * then templates are instantiated as children, current level first and filler after.
 */
#include "foundation/ui/widgets/DisplayStar.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace UI {

using namespace platform;

namespace {
void DestroyActiveBelow(GameObject& go) {
    for (auto& child : go.Children()) {
        // Already marked for destruction, so it is not destroyed twice. Inactive children stay,
        // but active objects beneath them are removed.
        if (child->DestroyRequested()) continue;
        if (child->ActiveSelf())
            go.GetWorld().Destroy(*child);
        else
            DestroyActiveBelow(*child);
    }
}

void Copy(GameObject& parent, const std::string& path, int count) {
    if (count <= 0) return;
    Template* t = parent.GetWorld().GetResources().Load(path);
    if (!t) {
        Log::Error("No star template is registered at '" + path + "'", parent.Name());
        return;
    }
    for (int i = 0; i < count; ++i) parent.GetWorld().Instantiate(*t, &parent);
}
}  // namespace

void DisplayStar::SetStar(int numberStar) {
    int count = std::max(0, numberStar);
    m_numberStar = count;
    DestroyActiveBelow(GetGameObject());
    const int perLevel = m_numberStarPerLevel;
    const int templates = static_cast<int>(m_starLevelTemplates.size());
    if (perLevel <= 0 || templates == 0) {
        if (count > 0)
            Log::Error("The star row has no star templates or no stars per level", GetGameObject().Name());
        return;
    }
    // The minus one keeps a full row on its own level. With 5 per level, 7 stars give level 1 and
    // rest 2, so 2 stars of that level and 3 of the one before; 5 stars give level 0 and rest 5.
    int level = std::max(0, (count - 1) / perLevel);
    if (level >= templates) {
        // With 3 templates of 5, a count of 20 is drawn as 15, while m_numberStar keeps 20.
        level = templates - 1;
        count = perLevel * templates;
        Log::Error(
            "<color=red>Không có template sao cho level lớn hơn " + std::to_string(level + 1) + "</color>",
            GetGameObject().Name());
    }
    const int rest = count - level * perLevel;
    Copy(GetGameObject(), m_starLevelTemplates[static_cast<size_t>(level)], rest);
    if (m_displayStarPreviousLevel)
        Copy(GetGameObject(),
             level == 0 ? m_starEmptyTemplate : m_starLevelTemplates[static_cast<size_t>(level - 1)],
             perLevel - rest);
    // Applies to every direct child with a RectTransform, not just the new stars.
    if (m_resizeStar)
        for (auto& child : GetGameObject().Children())
            if (auto* rt = dynamic_cast<RectTransform*>(&child->GetTransform())) rt->SetSizeDelta(m_sizeStar);
}

}  // namespace UI
