/*
 * Runs a world's interface from an input step, a layout step and two draw callbacks, all working
 * from the same lists of registered components. Input goes to the pointer router first and then to
 * the focus navigator; layout sizes canvases and boxes before the draw callbacks hand the sorted
 * root canvases to CanvasDrawer. The lists hold references that can go empty, so each walk checks
 * both the reference and whether the component is active. Drawing follows the sorted canvas order
 * forwards and Raycast follows it backwards, so the canvas drawn last is hit first.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/CanvasRaycaster.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

template <class T>
void Remove(std::vector<Ref<T>>& list, const T* item) {
    // Entries whose object is gone are dropped as well, so dead references are cleared whenever a
    // component of that type registers or leaves.
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == item; });
}

template <class T>
void Add(std::vector<Ref<T>>& list, T* item) {
    // A repeated registration leaves a single entry, moved to the end of the list.
    Remove(list, item);
    list.emplace_back(item);
}

// Counts the parents above an object: a root gives 0, a child of its child gives 2.
int Depth(const GameObject& go) {
    int d = 0;
    for (const GameObject* p = go.Parent(); p; p = p->Parent()) ++d;
    return d;
}

// Takes the midpoint of two opposite corners, which also holds for a rotated rectangle. Without a
// RectTransform it returns false and leaves `centre` as it was.
bool CentreOnScreen(const Selectable& s, Vec2& centre) {
    auto* rt = dynamic_cast<RectTransform*>(&s.GetTransform());
    if (!rt) return false;
    Vec3 c[4];
    rt->GetWorldCorners(c);
    centre = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    return true;
}

Vec2 DirectionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
    }
    // A value outside the four directions gives a zero vector; every dot product in
    // FindNavigationTarget is then 0 and no target is found.
    return {};
}

}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world),
      pointer_(std::make_unique<PointerRouter>(world, *this)),
      navigator_(std::make_unique<FocusNavigator>(world, *this)) {
    world_.Service<Input>();  // its snapshot runs first in the input step
    auto& render = world_.Service<RenderService>();
    inputSystem_ = world_.AddSystem(
        FramePhase::Input, [this] { ProcessInput(); }, 100);
    layoutSystem_ = world_.AddSystem(
        FramePhase::Draw, [this] { UpdateLayout(); }, -100);
    screenSource_ = render.AddDrawSource(DrawOrder::Canvas, [this](DrawContext& ctx) { DrawScreen(ctx); });
    worldSource_ = render.AddDrawSource(DrawOrder::World + 100, [this](DrawContext& ctx) { DrawWorld(ctx); });
    // A renderer anywhere below a canvas is part of the interface: the canvas draws it.
    render.SetInterfaceOwner([](const Renderer& r) {
        // The walk starts at the renderer's own object, so a renderer on the canvas object itself
        // counts too.
        for (const GameObject* g = &r.GetGameObject(); g; g = g->Parent())
            if (g->GetComponent<Canvas>()) return true;
        return false;
    });
}

UiSystem::~UiSystem() {
    // The registered callbacks capture `this`, so they have to be gone before the members they use
    // are destroyed.
    world_.RemoveSystem(inputSystem_);
    world_.RemoveSystem(layoutSystem_);
    if (auto* render = world_.TryService<RenderService>()) {
        render->SetInterfaceOwner(nullptr);
        render->RemoveDrawSource(screenSource_);
        render->RemoveDrawSource(worldSource_);
    }
}

void UiSystem::AddCanvas(Canvas& c) {
    // The number is given once and kept when the canvas is disabled and enabled again, so canvases
    // with equal sorting order do not swap places. Zero means not numbered yet, which is why the
    // counter starts at 1.
    if (c.registration_ == 0) c.registration_ = nextRegistration_++;
    Add(canvases_, &c);
}
void UiSystem::RemoveCanvas(Canvas& c) {
    Remove(canvases_, &c);
}
void UiSystem::AddLayoutGroup(LayoutGroup& g) {
    Add(groups_, &g);
}
void UiSystem::RemoveLayoutGroup(LayoutGroup& g) {
    Remove(groups_, &g);
}
void UiSystem::AddSelectable(Selectable& s) {
    Add(selectables_, &s);
}
void UiSystem::RemoveSelectable(Selectable& s) {
    Remove(selectables_, &s);
    // Focus is dropped here without calling OnDeselect.
    if (focused_ == &s) focused_ = nullptr;
}

std::vector<Canvas*> UiSystem::ScreenCanvases() const {
    std::vector<Canvas*> out;
    for (auto& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && c->IsScreenSpace() && c->IsRootCanvas())
            out.push_back(c);
    // Registration breaks ties: canvases registered 1, 2, 3 with sorting orders 0, 5, 0 come out
    // as 1, 3, 2.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->RegistrationIndex() < b->RegistrationIndex();
    });
    return out;
}

std::vector<Canvas*> UiSystem::WorldCanvases() const {
    auto& render = world_.Service<RenderService>();
    // The layer's order is looked up once per canvas and kept beside it for sorting. It outranks
    // sortingOrder: order 50 on a lower layer is still drawn before order 0 on a higher one.
    std::vector<std::pair<int, Canvas*>> keyed;
    for (auto& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && !c->IsScreenSpace() && c->IsRootCanvas())
            keyed.emplace_back(render.SortingLayerOrder(c->sortingLayerName), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        return a.second->RegistrationIndex() < b.second->RegistrationIndex();
    });
    std::vector<Canvas*> out;
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

void UiSystem::UpdateLayout() {
    Vec2 screen = world_.Service<RenderService>().ScreenSize();
    for (Canvas* c : ScreenCanvases()) c->FitToScreen(screen);

    std::vector<std::pair<int, LayoutGroup*>> groups;
    for (auto& ref : groups_)
        if (LayoutGroup* g = ref.Get(); g && g->IsActiveAndEnabled())
            groups.emplace_back(Depth(g->GetGameObject()), g);
    // Widths first, then heights (a grid counts its rows in the width its column gave it): on each
    // axis sizes fit from the innermost box out, then every box arranges its children from the
    // outermost in. When no height changes, the arrangement of the widths stands.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto fit = [&](RectTransform::Axis axis) {
        bool changed = false;
        // `groups` runs from shallow to deep, so a box at depth 3 is fitted before the one at
        // depth 1 that holds it, and `arrange` takes them the other way round.
        for (auto it = groups.rbegin(); it != groups.rend(); ++it)
            world_.Guarded(*it->second, "Layout", [&] { changed |= it->second->Fit(axis); });
        return changed;
    };
    auto arrange = [&] {
        for (auto& entry : groups) world_.Guarded(*entry.second, "Layout", [&] { entry.second->Arrange(); });
    };
    fit(RectTransform::Axis::Horizontal);
    arrange();
    if (fit(RectTransform::Axis::Vertical)) arrange();

    // The loop walks a copy, because a control registered or removed during a refresh would change
    // `selectables_` under it.
    auto selectables = selectables_;
    for (auto& ref : selectables)
        if (Selectable* s = ref.Get(); s && s->IsActiveAndEnabled()) s->RefreshInteractable();
}

GameObject* UiSystem::Raycast(Vec2 point) const {
    auto canvases = ScreenCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = CanvasRaycaster::Raycast(**it, point)) return hit;
    return nullptr;
}

bool UiSystem::PointerOverUi() const {
    return pointer_->OverUi();
}

void UiSystem::ProcessInput() {
    pointer_->Process();
    navigator_->Process();
}

void UiSystem::SetFocus(Selectable* s) {
    Selectable* old = focused_.Get();
    if (old == s) return;
    // The focus changes before either callback runs, so OnDeselect already finds the new control
    // in Focused(). Passing null only deselects the old one.
    focused_ = s;
    if (old) world_.Guarded(*old, "Focus", [&] { old->OnDeselect(); });
    if (s) world_.Guarded(*s, "Focus", [&] { s->OnSelect(); });
}

std::vector<Selectable*> UiSystem::ReachableSelectables() const {
    std::vector<Selectable*> out;
    for (auto& ref : selectables_) {
        Selectable* s = ref.Get();
        if (!s || !s->IsActiveAndEnabled() || s->navigation == Selectable::Navigation::None ||
            !s->IsInteractable())
            continue;
        Vec2 centre;
        if (!CentreOnScreen(*s, centre)) continue;
        // Covered controls (behind a popup, under a cover that swallows input) are out of reach.
        GameObject* hit = Raycast(centre);
        // A hit on a child, such as a button's label, counts as the control. Raycast looks at
        // screen canvases only, so a control that nothing there reports at its centre is left out.
        if (!hit || (hit != &s->GetGameObject() && !hit->IsDescendantOf(s->GetGameObject()))) continue;
        out.push_back(s);
    }
    return out;
}

Selectable* UiSystem::FindNavigationTarget(const Selectable& from, MoveDirection direction) const {
    auto* rt = dynamic_cast<RectTransform*>(&from.GetTransform());
    if (!rt) return nullptr;
    Vec3 c[4];
    rt->GetWorldCorners(c);
    Vec2 dir = DirectionVector(direction);
    Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    Vec2 half{std::fabs(c[2].x - c[0].x) / 2, std::fabs(c[2].y - c[0].y) / 2};
    // Distances are measured from the middle of the side facing the direction: a control centred
    // at (100, 50) and 80 wide starts a step to the right at (140, 50).
    Vec2 edge{centre.x + dir.x * half.x, centre.y + dir.y * half.y};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : ReachableSelectables()) {
        if (s == &from) continue;
        Vec2 p;
        if (!CentreOnScreen(*s, p)) continue;
        Vec2 v = p - edge;
        float dot = Vec2::Dot(dir, v);
        // Drops controls level with that side or behind it, and keeps the division below away from
        // zero.
        if (dot <= 0 || v.SqrMagnitude() <= 0) continue;
        // Straight ahead and near beats far or off to the side.
        float score = dot / v.SqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void UiSystem::DrawScreen(DrawContext& ctx) {
    // The list is built anew for each draw, so a canvas enabled or reordered after the layout step
    // is still taken into account.
    for (Canvas* c : ScreenCanvases()) CanvasDrawer::Draw(*c, ctx);
}

void UiSystem::DrawWorld(DrawContext& ctx) {
    for (Canvas* c : WorldCanvases()) CanvasDrawer::Draw(*c, ctx);
}

}  // namespace platform
