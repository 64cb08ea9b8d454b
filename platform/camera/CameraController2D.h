#pragma once
// Moves the camera it sits on (a component beside the camera, which implements CameraView): follows
// a list of targets (each with an offset and a horizontal and vertical influence; the camera aims
// at their weighted average), smoothly on each axis, looks ahead in the direction the targets move,
// zooms with an ease to a new orthographic size, keeps the view inside the CameraNumericBounds of
// its object and adds the offset of its CameraShake. Runs after the frame's animation, on scaled
// game time (a paused game holds the camera).

#include <vector>

#include "platform/camera/CameraShake.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace platform {

class CameraView;
class CameraNumericBounds;

class CameraController2D : public Component {
public:
    struct Target {
        Ref<Transform> transform;
        float influenceH = 1;
        float influenceV = 1;
        Vec2 offset{};
    };

    bool followHorizontal = true;
    bool followVertical = true;
    // Seconds in which the camera closes most (63 %) of the distance to its goal; 0 follows at once.
    float horizontalSmoothness = 0.15f;
    float verticalSmoothness = 0.15f;
    // Look-ahead: how far the camera leads a target moving left, right, up or down, as a fraction of
    // half the view's width (left, right) or height (top, bottom). It keeps leading the way the
    // targets last went until they move the other way.
    float lookAheadLeft = 0;
    float lookAheadRight = 0;
    float lookAheadTop = 0;
    float lookAheadBottom = 0;
    float lookAheadSmoothness = 0.5f;
    float lookAheadThreshold = 0.5f;  // world units per second below which a target counts as still

    // The enabled controller made first in the world.
    static CameraController2D* Main(World& world);
    static CameraController2D* Main();

    void AddCameraTarget(Transform* target, float influenceH = 1, float influenceV = 1, Vec2 offset = {});
    void RemoveCameraTarget(const Transform* target);
    void RemoveAllCameraTargets();
    const std::vector<Target>& CameraTargets() const { return targets_; }
    // Forgets the follow movement: no look-ahead, no remembered direction or speed of the targets.
    void ResetMovement();

    // Eases the orthographic size to `size` over `duration` seconds of game time (at once for 0).
    void ZoomTo(float size, float duration, Ease ease = Ease::InOutQuad);
    bool IsZooming() const { return zooming_; }
    float OrthographicSize() const;
    // Width and height of the view in world units.
    Vec2 VisibleSize() const;
    Vec2 LookAhead() const { return lookAhead_; }

    // The shake component of this camera (added when missing).
    CameraShake& Shaker();

    void Awake() override;
    void LateUpdate() override;

private:
    CameraView* View() const;
    CameraNumericBounds* Bounds() const;
    bool TargetPoint(Vec2& point, bool& hasX, bool& hasY) const;

    std::vector<Target> targets_;
    Vec2 lookAhead_{};
    Vec2 lastTarget_{};
    bool hasLastTarget_ = false;
    int directionX_ = 0;
    int directionY_ = 0;
    Vec2 lastShake_{};
    bool zooming_ = false;
    float zoomFrom_ = 0, zoomTo_ = 0, zoomElapsed_ = 0, zoomDuration_ = 0;
    Ease zoomEase_ = Ease::InOutQuad;
    float ownSize_ = 5;  // used when the object has no camera view
};

}  // namespace platform
