/*
 * Plays skeleton clips on numbered tracks and poses the skeleton's parts. Update moves each
 * track's current entry forward, hands over to queued entries at their start times, and reports
 * starts, events, completions and ends to listeners. Part poses are separate state, set directly
 * or through named animated properties; PosedParts combines them with the rest layout and
 * PartQuads places the result in the world for drawing. Listeners run in the middle of an update
 * and may change the tracks, so the code checks again which entry is current after calling them.
 */
#include "platform/animation/SkeletonAnimation.h"

#include <cmath>

#include "platform/animation/AnimatedEffects.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

void SkeletonAnimation::OnEnable() {
    Renderer::OnEnable();
    GetWorld().Service<AnimatedEffects>().Register(*this);
}

void SkeletonAnimation::SetSkeleton(std::shared_ptr<const SkeletonData> data) {
    // Tracks end while the old data is still held, because their entries were built from its clips
    // and End calls listeners.
    ClearTracks();
    data_ = std::move(data);
    // The cached part indices belong to the old data and could point at other parts, or past the
    // end, in the new.
    poseProperties_.clear();
    ResetPose();
}

// ---------------------------------------------------------------- poses

bool SkeletonAnimation::SetPartPose(std::string_view part, const SkeletonPartPose& pose) {
    int index = data_ ? data_->FindPart(part) : -1;
    if (index < 0) return false;
    pose_[index] = pose;
    return true;
}

SkeletonPartPose SkeletonAnimation::PartPose(std::string_view part) const {
    int index = data_ ? data_->FindPart(part) : -1;
    return index < 0 ? SkeletonPartPose{} : pose_[index];
}

// Keeps one pose for each part in the same order; PosedParts and the setters index pose_ by part
// without a further check.
void SkeletonAnimation::ResetPose() {
    pose_.assign(data_ ? data_->Parts().size() : 0, SkeletonPartPose{});
}

// A property is parsed and matched once, then kept in poseProperties_ with its part index and
// channel, so later calls on the same name go straight to the switch. Unknown names return false
// and are not cached.
bool SkeletonAnimation::SetAnimatedProperty(std::string_view property, float value) {
    auto it = poseProperties_.find(property);
    if (it == poseProperties_.end()) {
        if (!data_ || !property.starts_with("pose:")) return false;
        // The part name runs from after "pose:" to the last colon, so it may itself contain
        // colons. For "pose:arm" the last colon is at 4, which means no channel was given.
        const size_t split = property.rfind(':');
        if (split < 5) return false;
        const int part = data_->FindPart(property.substr(5, split - 5));
        if (part < 0) return false;
        static constexpr SkeletonPoseChannel kAll[] = {
            SkeletonPoseChannel::OffsetX, SkeletonPoseChannel::OffsetY, SkeletonPoseChannel::Rotation,
            SkeletonPoseChannel::ScaleX,  SkeletonPoseChannel::ScaleY,  SkeletonPoseChannel::Alpha};
        const SkeletonPoseChannel* channel = nullptr;
        for (const SkeletonPoseChannel& c : kAll)
            if (SkeletonPoseProperty(data_->Parts()[part].name, c) == property) channel = &c;
        if (!channel) return false;
        it = poseProperties_.emplace(std::string(property), std::make_pair(part, *channel)).first;
    }
    SkeletonPartPose& pose = pose_[it->second.first];
    switch (it->second.second) {
        case SkeletonPoseChannel::OffsetX:
            pose.offset.x = value;
            break;
        case SkeletonPoseChannel::OffsetY:
            pose.offset.y = value;
            break;
        case SkeletonPoseChannel::Rotation:
            pose.rotation = value;
            break;
        case SkeletonPoseChannel::ScaleX:
            pose.scale.x = value;
            break;
        case SkeletonPoseChannel::ScaleY:
            pose.scale.y = value;
            break;
        case SkeletonPoseChannel::Alpha:
            pose.alpha = value;
            break;
    }
    return true;
}

namespace {
// Turns counterclockwise with y up: (1, 0) by 90 degrees becomes (0, 1).
Vec2 Turned(Vec2 v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// Walks the parts once, giving each its own pose and then what its parent carries. A parent must
// stand before its children in the list, because its carry has to be filled in by the time they
// read it. Turns and moves pass down to children; scale and alpha do not.
std::vector<SkeletonAnimation::PosedPart> SkeletonAnimation::PosedParts() const {
    std::vector<PosedPart> out;
    if (!data_) return out;
    const auto& parts = data_->Parts();
    // The move and turn each part's pose gives everything hanging from it: X -> turn(X) + shift.
    struct Carry {
        float turn = 0;
        Vec2 shift;
    };
    std::vector<Carry> carry(parts.size());
    out.reserve(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const SkeletonPart& rest = parts[i];
        const SkeletonPartPose& pose = pose_[i];
        const int parent = data_->ParentIndex(static_cast<int>(i));
        const Carry up = parent >= 0 ? carry[parent] : Carry{};

        // The pose about the pivot: scale along the part's own axes, then turn, then move.
        const Vec2 pivot = rest.position + rest.pivot;
        // Negating the pivot gives the way from pivot to centre, and undoing the rest rotation
        // puts it on the part's own axes, where scale applies. With pivot (0, -1), no rotation and
        // a y scale of 2, the centre goes from 1 to 2 above the pivot.
        Vec2 fromPivot = Turned(rest.pivot * -1.0f, -rest.rotation);
        fromPivot = {fromPivot.x * pose.scale.x, fromPivot.y * pose.scale.y};
        fromPivot = Turned(Turned(fromPivot, rest.rotation), pose.rotation);
        const Vec2 centre = pivot + fromPivot + pose.offset;
        // Turning about the pivot is rewritten as a turn about the origin plus a shift. For pivot
        // (1, 0) and 90 degrees the shift is (1, 0) - (0, 1) = (1, -1), which brings the turned
        // pivot (0, 1) back to (1, 0).
        const Vec2 ownShift = pivot - Turned(pivot, pose.rotation) + pose.offset;
        // The parent's transform applies after the part's own, so the part's shift is turned by
        // the parent before the parent's shift is added.
        carry[i] = {up.turn + pose.rotation, Turned(ownShift, up.turn) + up.shift};

        PosedPart posed;
        posed.position = Turned(centre, up.turn) + up.shift;
        posed.rotation = rest.rotation + pose.rotation + up.turn;
        posed.size = {rest.size.x * pose.scale.x, rest.size.y * pose.scale.y};
        posed.color = rest.color;
        posed.color.a *= pose.alpha;
        out.push_back(posed);
    }
    return out;
}

const SkeletonClip* SkeletonAnimation::Clip(std::string_view name) const {
    const SkeletonClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
    if (!clip)
        Log::Error("Skeleton animation not found: " + std::string(name),
                   Alive() ? GetGameObject().Name() : "");
    return clip;
}

SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
    return tracks_[track];
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0) return nullptr;
    const SkeletonClip* clip = Clip(name);
    if (!clip) return nullptr;
    Track& t = TrackAt(track);
    auto entry = std::make_shared<TrackEntry>(*clip, track, loop);
    // The new entry is in place and the queue emptied before listeners hear of the end, so they
    // see the new current entry, and anything they queue is kept.
    auto old = std::exchange(t.current, entry);
    auto dropped = std::exchange(t.queue, {});
    if (old) End(*old);
    // Queued entries never began, so they are marked as ended without an end event.
    for (auto& q : dropped) q->ended_ = true;
    Begin(*entry);
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop,
                                                            float delay) {
    if (track < 0) return nullptr;
    const SkeletonClip* clip = Clip(name);
    if (!clip) return nullptr;
    Track& t = TrackAt(track);
    TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    // With nothing to follow, the animation starts at once and the delay is ignored.
    if (!last) return SetAnimation(track, name, loop);
    auto entry = std::make_shared<TrackEntry>(*clip, track, loop);
    // startAt_ is counted on the clock of the entry before this one. A positive delay runs from
    // that entry's start; zero or less runs from its end, so a one-second clip with delay -0.2
    // hands over at 0.8.
    if (delay > 0) {
        entry->startAt_ = delay;
    } else {
        float d = last->clip_->Duration();
        float lastTime = last == t.current.get() ? last->time_ : 0;
        // A looping entry ends at its next loop boundary: length 1 at time 2.5 gives 3. A one-shot
        // that has already run past its length counts from its present time.
        float end = last->loop_ && d > 0 ? d * (1 + std::floor(lastTime / d)) : std::max(d, lastTime);
        entry->startAt_ = std::max(0.0f, end + delay);
    }
    t.queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track].current : nullptr;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    auto old = std::exchange(tracks_[track].current, nullptr);
    tracks_[track].queue.clear();
    if (old) End(*old);
}

void SkeletonAnimation::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void SkeletonAnimation::Begin(TrackEntry& e) {
    e.begun_ = true;
    e.onStart.Invoke(e);
    onStart.Invoke(e);
}

void SkeletonAnimation::End(TrackEntry& e) {
    // Keeps the end event from being sent twice for one entry.
    if (e.ended_) return;
    e.ended_ = true;
    e.onEnd.Invoke(e);
    onEnd.Invoke(e);
}

// Tells the entry's own listeners first, then the skeleton's, then the components of the object.
void SkeletonAnimation::SendEvent(TrackEntry& e, const AnimationEvent& ev) {
    e.onEvent.Invoke(e, ev);
    onEvent.Invoke(e, ev);
    // Copied first, as a handler may add components and disturb a loop over the live list. Whether
    // a receiver is enabled is tested just before its call, since an earlier handler may have
    // switched it off.
    std::vector<Component*> receivers;
    for (auto& c : GetGameObject().Components()) receivers.push_back(c.get());
    for (Component* c : receivers)
        if (c->Alive() && c->IsActiveAndEnabled())
            GetWorld().Guarded(*c, "OnAnimationEvent", [&] { c->OnAnimationEvent(ev); });
}

// Moves an entry on by dt, already scaled to its own clock, and reports what lies in that span.
// Returns false when a listener has put something else on the track or cleared it; the caller must
// then leave the entry alone.
bool SkeletonAnimation::Advance(Track& track, TrackEntry& e, float dt) {
    const float d = e.clip_->Duration();
    const float from = e.time_;
    // The span leaves out its own start, so an event at time 0 would be missed; this lets it
    // through while the entry is still at zero.
    const bool first = from == 0 && e.loops_ == 0;
    const float to = from + dt;
    e.time_ = to;
    auto still = [&] { return track.current.get() == &e; };
    // A clip without length has no loops to divide by: its events and one completion are sent, and
    // loops_ then marks it as done, even for a looping entry.
    if (d <= 0) {
        if (e.loops_ == 0) {
            for (auto& ev : e.clip_->Events()) {
                SendEvent(e, ev.event);
                if (!still()) return false;
            }
            e.loops_ = 1;
            e.onComplete.Invoke(e);
            onComplete.Invoke(e);
        }
        return still();
    }
    // Each loop passed in (from, to]: its events, then its completion.
    int firstLoop = static_cast<int>(std::floor(from / d));
    // With length 1, going from 0.9 to 2.1 visits loops 0 to 2: completion at 1, then loop 1's
    // events and completion at 2, then loop 2's events up to 2.1.
    int lastLoop = static_cast<int>(std::floor(to / d));
    // A one-shot only has loop 0, though time_ keeps running past its end so that queued entries
    // can still come due.
    if (!e.loop_) lastLoop = std::min(lastLoop, 0);
    for (int k = std::max(firstLoop, 0); k <= lastLoop; ++k) {
        for (auto& ev : e.clip_->Events()) {
            float at = (k + ev.normalizedTime) * d;
            bool due = (at > from && at <= to) || (first && at == 0 && k == 0);
            if (!due) continue;
            SendEvent(e, ev.event);
            if (!still()) return false;
        }
        float end = (k + 1) * d;
        if (end > from && end <= to) {
            e.loops_ = k + 1;
            e.onComplete.Invoke(e);
            onComplete.Invoke(e);
            if (!still()) return false;
        }
    }
    return true;
}

void SkeletonAnimation::Update(float deltaTime) {
    if (!(deltaTime >= 0) || !data_) return;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& track = tracks_[i];
        // The shared pointer keeps the entry alive if a listener takes it off the track during
        // this step.
        std::shared_ptr<TrackEntry> e = track.current;
        float remaining = deltaTime * timeScale;  // skeleton seconds left in this step
        // A queued entry takes over once the current one reaches its start time, and plays the rest.
        while (e && !track.queue.empty()) {
            float need = track.queue.front()->startAt_ - e->time_;
            // The time left is converted to the entry's clock. An entry with timeScale 0 stops
            // here while need is above zero, so the division below never sees zero. At timeScale
            // 2, a need of 0.2 uses up 0.1 skeleton seconds.
            if (need > remaining * e->timeScale) break;
            if (need > 0) {
                if (!Advance(track, *e, need)) {
                    e = nullptr;
                    break;
                }
                remaining -= need / e->timeScale;
            }
            auto next = track.queue.front();
            track.queue.pop_front();
            // Made current before the old entry's end is reported. If a listener then puts
            // something else on the track, the next entry is not begun and this track's step ends.
            track.current = next;
            End(*e);
            if (track.current == next) Begin(*next);
            e = track.current == next ? next : nullptr;
        }
        // The subtraction above can round to just under zero, and time must not run backwards.
        if (e && track.current == e) Advance(track, *e, std::max(0.0f, remaining) * e->timeScale);
    }
}

std::vector<SpriteQuad> SkeletonAnimation::PartQuads() const {
    std::vector<SpriteQuad> out;
    if (!data_) return out;
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    const auto& parts = data_->Parts();
    const std::vector<PosedPart> posed = PosedParts();
    for (size_t i = 0; i < parts.size(); ++i) {
        const PosedPart& p = posed[i];
        SpriteQuad local = MakeSpriteQuad(parts[i].sprite, p.position, p.size, p.rotation, p.color * color);
        // Corners go through the whole matrix, so the object's scale and rotation shape each quad
        // as well as its position.
        for (auto& c : local.corners) c = m.MultiplyPoint({c.x, c.y, 0});
        out.push_back(std::move(local));
    }
    return out;
}

void SkeletonAnimation::AppendDrawQuads(std::vector<SpriteQuad>& out) const {
    // Only drawing is held back here; PartQuads still returns the parts to callers such as the
    // afterimage.
    if (separated_ || color.a <= 0) return;
    const float fill = FillPhase();
    for (auto& q : PartQuads()) {
        q.fill = fill;
        out.push_back(std::move(q));
    }
}

}  // namespace platform

namespace platform {
void SkeletonAnimation::Draw(DrawContext& ctx) {
    DrawQuadsOf(ctx, *this);
}
}  // namespace platform
