/*
 * Turns the untyped arguments of a post into two floats, and those into a share that is fit to
 * display.
 */
#include "battle/feedback/CharacterHpPost.h"

#include <cmath>

namespace CharacterHpPost {
namespace {

std::optional<float> Number(const std::any& value) {
    // The pointer form of any_cast gives null on another type instead of throwing, and it matches
    // exact types, so a long is not read.
    if (const float* f = std::any_cast<float>(&value)) return *f;
    if (const double* d = std::any_cast<double>(&value)) return static_cast<float>(*d);
    if (const int* i = std::any_cast<int>(&value)) return static_cast<float>(*i);
    return std::nullopt;
}

}  // namespace

std::optional<Values> Read(const std::any& total, const std::any& remaining) {
    std::optional<float> t = Number(total);
    std::optional<float> r = Number(remaining);
    if (!t || !r) return std::nullopt;
    return Values{*t, *r};
}

float Ratio(float total, float remaining) {
    // Written as a negated comparison so that a NaN total is caught too.
    if (!(total > 0) || !std::isfinite(total) || !std::isfinite(remaining)) return 0;
    float ratio = remaining / total;
    return ratio < 0 ? 0.0f : (ratio > 1 ? 1.0f : ratio);
}

}  // namespace CharacterHpPost
