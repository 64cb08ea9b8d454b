/*
 * Builds one world's frame and hands it to a backend. The constructor hooks a Draw-phase system
 * that calls DrawNow, which fills the shared draw list by calling the draw sources in order and
 * then passes it on. World renderers come in through one such source, DrawWorld, which sorts them
 * afresh for each frame. A screenshot is a pending path that DrawNow uses up between drawing and
 * presenting.
 */
#include "platform/render/RenderService.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace platform {

RenderService::RenderService(World& world) : world_(world) {
    SetSortingLayers(
        {"Background", "Default", "Ground", "Item", "Enemy", "Character", "Effect", "Foreground", "UI"});
    systemId_ = world_.AddSystem(FramePhase::Draw, [this] {
        if (backend_ && (drawEveryFrame_ || ScreenshotPending())) DrawNow();
    });
    AddDrawSource(DrawOrder::World, [this](DrawContext& ctx) { DrawWorld(ctx); });
}

RenderService::~RenderService() {
    // The system's callback holds `this`, so it must leave the world before the members go.
    world_.RemoveSystem(systemId_);
}

RenderService::SourceId RenderService::AddDrawSource(int order, std::function<void(DrawContext&)> source) {
    SourceId id = nextSource_++;
    sources_.push_back({id, order, std::move(source)});
    // Stable, so sources of equal order run in the order they were added.
    std::stable_sort(sources_.begin(), sources_.end(),
                     [](const Source& a, const Source& b) { return a.order < b.order; });
    return id;
}

void RenderService::RemoveDrawSource(SourceId id) {
    sources_.erase(
        std::remove_if(sources_.begin(), sources_.end(), [&](const Source& s) { return s.id == id; }),
        sources_.end());
}

void RenderService::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
}

int RenderService::SortingLayerOrder(const std::string& name) {
    auto it = sortingLayers_.find(name);
    if (it != sortingLayers_.end()) return it->second;
    // With the nine default layers the first unknown name gets 9, above "UI", and keeps it until
    // SetSortingLayers replaces the table.
    int order = static_cast<int>(sortingLayers_.size());
    sortingLayers_[name] = order;
    return order;
}

void RenderService::SetSortingLayers(const std::vector<std::string>& names) {
    sortingLayers_.clear();
    for (size_t i = 0; i < names.size(); ++i) sortingLayers_[names[i]] = static_cast<int>(i);
}

void RenderService::AddRenderer(Renderer& r) {
    // Enabling again gives a higher index, so the renderer is then drawn after those of equal
    // layer and order.
    r.SetRegistrationIndex(++registrations_);
    renderers_.push_back(&r);
}

void RenderService::RemoveRenderer(Renderer& r) {
    renderers_.erase(std::remove_if(renderers_.begin(), renderers_.end(),
                                    [&](const Ref<Renderer>& x) { return !x || x.Get() == &r; }),
                     renderers_.end());
}

void RenderService::DrawWorld(DrawContext& ctx) {
    std::vector<Renderer*> live;
    live.reserve(renderers_.size());
    for (auto& ref : renderers_)
        if (Renderer* r = ref.Get(); r && r->IsActiveAndEnabled() && !(interfaceOwns_ && interfaceOwns_(*r)))
            live.push_back(r);
    std::vector<std::pair<int, Renderer*>> keyed;
    keyed.reserve(live.size());
    // Looked up once per renderer ahead of the sort, since an unknown layer name adds an entry to
    // the table.
    for (Renderer* r : live) keyed.emplace_back(SortingLayerOrder(r->sortingLayerName), r);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        return a.second->RegistrationIndex() < b.second->RegistrationIndex();
    });
    for (auto& [layer, r] : keyed) world_.Guarded(*r, "Draw", [&] { r->Draw(ctx); });
}

void RenderService::DrawNow() {
    list_.Clear();
    Camera* cam = Camera::Main(world_);
    Rect view;
    Color clear{0.11f, 0.12f, 0.16f, 1};
    if (cam) {
        view = cam->ViewRect();
        clear = cam->backgroundColor;
    } else {
        // At 1280 by 720 this shows 17.78 by 10 units centred on the origin.
        float h = 10.0f, w = h * (screenSize_.y > 0 ? screenSize_.x / screenSize_.y : 16.0f / 9.0f);
        view = {-w / 2, -h / 2, w, h};
    }
    DrawContext ctx{world_, list_, screenSize_, view};
    // A copy, so a source may add or remove sources while the loop runs; such changes count from
    // the next frame.
    auto sources = sources_;
    for (auto& s : sources) RunGuarded("Drawing", {}, [&] { s.fn(ctx); });
    // Without a backend the list is still built for LastDrawList, and a pending screenshot stays
    // pending.
    if (!backend_) return;
    backend_->BeginFrame(static_cast<int>(screenSize_.x), static_cast<int>(screenSize_.y), clear);
    backend_->Draw(list_);
    if (!screenshotPath_.empty()) {  // before presenting: a presented back buffer has no defined content
        // Cleared before saving, so a failed save is not tried again on the next frame.
        std::string path = std::exchange(screenshotPath_, {});
        if (backend_->SaveScreenshot(path))
            Log::Info("Screenshot saved: " + path);
        else
            ++failedScreenshots_;  // the backend logged why
    }
    backend_->EndFrame();
}

}  // namespace platform
