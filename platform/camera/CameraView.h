#pragma once
// What a camera controller needs of the orthographic camera it drives: the orthographic size (half
// the visible height in world units) and the width-to-height ratio of the view. The camera's
// position is its object's transform, which the controller moves itself.

namespace platform {

class CameraView {
public:
    virtual ~CameraView() = default;
    virtual float OrthographicSize() const = 0;
    virtual void SetOrthographicSize(float size) = 0;
    virtual float Aspect() const = 0;
};

}  // namespace platform
