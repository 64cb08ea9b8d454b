#pragma once
// Named shader values of one renderer, set in code without touching what other renderers of the same
// picture show: a renderer keeps a copy of the block it was given (SetPropertyBlock) and its drawing
// reads the values it knows. Drawing knows one value:
//   "_FillPhase" (0 to 1): sprites and skeletons draw their picture blended toward a white
//   silhouette of itself, fully white at 1 (the flash of a fighter that is hit).

#include <map>
#include <string>
#include <string_view>

namespace platform {

class ShaderValueBlock {
public:
    static constexpr const char* kFillPhase = "_FillPhase";

    void SetFloat(std::string_view name, float value);
    // `fallback` when the block has no value of that name.
    float GetFloat(std::string_view name, float fallback = 0) const;
    bool HasFloat(std::string_view name) const;
    void Clear() { floats_.clear(); }
    bool IsEmpty() const { return floats_.empty(); }

private:
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace platform
