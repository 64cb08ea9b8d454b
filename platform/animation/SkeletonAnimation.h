#pragma once
// A skeletal animation on an object: tracks that each play one animation at a time (SetAnimation
// replaces, AddAnimation queues after the current one), a time scale, events (sent to the listeners
// and to every component of the object through OnAnimationEvent) and start, complete and end
// callbacks. It advances in the frame's animation step, on scaled time unless told otherwise, and
// draws its parts as one picture unless a render separator draws them one by one. Each part stands
// in a pose of this copy (SkeletonPose.h), set in code or by animator curves.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/Animatable.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonPose.h"
#include "platform/animation/SpriteQuad.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Renderer.h"

namespace platform {

class SkeletonAnimation;

class TrackEntry {
public:
    TrackEntry(const SkeletonClip& clip, int track, bool loop) : clip_(&clip), track_(track), loop_(loop) {}

    const SkeletonClip& Animation() const { return *clip_; }
    int TrackIndex() const { return track_; }
    bool Loop() const { return loop_; }
    // Seconds played (time scales applied) since the entry started.
    float TrackTime() const { return time_; }
    // Times the clip has played through (a clip that does not loop counts once and holds its end).
    int CompletedLoops() const { return loops_; }
    bool IsComplete() const { return loops_ > 0; }

    float timeScale = 1;
    Event<TrackEntry&> onStart;
    Event<TrackEntry&> onComplete;
    Event<TrackEntry&> onEnd;  // replaced, cleared, or followed by a queued entry
    Event<TrackEntry&, const AnimationEvent&> onEvent;

private:
    friend class SkeletonAnimation;
    const SkeletonClip* clip_;
    int track_;
    bool loop_;
    float time_ = 0;
    int loops_ = 0;
    float startAt_ = 0;  // for a queued entry: the previous entry's track time at which it starts
    bool begun_ = false;
    bool ended_ = false;
};

class SkeletonAnimation : public Renderer, public Animatable {
public:
    // Every part goes back to rest.
    void SetSkeleton(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Skeleton() const { return data_.get(); }

    // Nullptr, with an error in the log, when the skeleton has no animation of that name.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Starts after the track's last entry: `delay` seconds after that entry began, or, for a delay of
    // 0 or less, when it completes (its current loop, for a looping one) plus the delay.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    float timeScale = 1;
    bool unscaledTime = false;
    Color color = Color::White();

    Event<TrackEntry&> onStart;
    Event<TrackEntry&> onComplete;
    Event<TrackEntry&> onEnd;
    Event<TrackEntry&, const AnimationEvent&> onEvent;

    // Advances every track by `deltaTime` seconds times the time scale (the animation step calls it
    // with the frame's time; callers may also step it directly, for instance to skip ahead).
    void Update(float deltaTime);

    // ---- poses ----
    // False, changing nothing, for a part the skeleton does not have.
    bool SetPartPose(std::string_view part, const SkeletonPartPose& pose);
    // The rest pose for a part the skeleton does not have.
    SkeletonPartPose PartPose(std::string_view part) const;
    void ResetPose();
    // The pose channels, by the names SkeletonPoseProperty gives.
    bool SetAnimatedProperty(std::string_view property, float value) override;

    // A part as posed, in the skeleton object's local space.
    struct PosedPart {
        Vec2 position;
        float rotation = 0;
        Vec2 size;
        Color color;
    };
    // Every part in drawing order.
    std::vector<PosedPart> PosedParts() const;

    // The parts in drawing order, as posed, in world coordinates.
    std::vector<SpriteQuad> PartQuads() const;
    // What the skeleton draws itself: nothing while its parts are drawn separately.
    void AppendDrawQuads(std::vector<SpriteQuad>& out) const;
    bool PartsSeparated() const { return separated_; }

protected:
    void OnEnable() override;
    void Draw(DrawContext& ctx) override;

private:
    friend class SkeletonRenderSeparator;
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    Track& TrackAt(int track);
    const SkeletonClip* Clip(std::string_view name) const;
    void Begin(TrackEntry& e);
    void End(TrackEntry& e);
    // Advances one entry; false when a callback changed the track meanwhile.
    bool Advance(Track& track, TrackEntry& e, float dt);
    void SendEvent(TrackEntry& e, const AnimationEvent& ev);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<SkeletonPartPose> pose_;  // per part
    // Animated property name to (part, channel), filled as curves first name them.
    std::map<std::string, std::pair<int, SkeletonPoseChannel>, std::less<>> poseProperties_;
    bool separated_ = false;
};

}  // namespace platform
