/*
 * Loads a sampled path from JSON and reads offsets from it by normalised time. The public readers
 * differ only in how they prepare the time or the result; CalculatePosition does the lookup for
 * them all. Loading checks the whole document first, so a path that comes back has as many points
 * as it declares.
 */
#include "battle/effects/AnimationPositionBaked.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Resources.h"

using platform::Vec3;

Vec3 AnimationPositionBaked::CalculatePosition(float normalizedTime) const {
    if (listPoint.empty()) return {};
    const int last = static_cast<int>(listPoint.size()) - 1;
    // Zero, negative and NaN times give the first point, which also keeps NaN from being turned
    // into an index below.
    if (last == 0 || !(normalizedTime > 0)) return listPoint.front();
    // With 5 points, time 0.6 gives 2.4: between points 2 and 3, 0.4 of the way along.
    const float at = std::fmin(normalizedTime, 1.0f) * static_cast<float>(last);
    const int i0 = std::min(static_cast<int>(std::floor(at)), last);
    const int i1 = std::min(static_cast<int>(std::ceil(at)), last);
    if (i0 == i1) return listPoint[static_cast<size_t>(i0)];
    return Vec3::Lerp(listPoint[static_cast<size_t>(i0)], listPoint[static_cast<size_t>(i1)],
                      at - static_cast<float>(i0));
}

Vec3 AnimationPositionBaked::GetPositionAtNormalizedTime(float normalizedTime) const {
    // std::fmin returns the other argument when one is NaN, so a NaN time reads the path's end
    // here.
    return CalculatePosition(std::fmin(normalizedTime, 1.0f));
}

Vec3 AnimationPositionBaked::GetPositionAtNormalizedTime(float normalizedTime, bool flipX) const {
    Vec3 offset = GetPositionAtNormalizedTime(normalizedTime);
    if (flipX) offset.x = -offset.x;
    return offset;
}

Vec3 AnimationPositionBaked::GetPositionAtNormalizedTimeRepeat(float normalizedTime) const {
    if (!std::isfinite(normalizedTime)) return CalculatePosition(0);
    // Time 1.25 reads at 0.25 and -0.25 at 0.75; exactly 1 wraps to the first point, not the last.
    return CalculatePosition(normalizedTime - std::floor(normalizedTime));
}

namespace {

float Number(const nlohmann::json& owner, const char* field, const std::string& where) {
    auto it = owner.find(field);
    // Whole and fractional numbers both pass, but a number written as a string doesn't.
    if (it == owner.end() || !it->is_number())
        throw std::runtime_error("Baked path: " + where + " needs a number \"" + field + "\"");
    return it->get<float>();
}

}  // namespace

AnimationPositionBaked AnimationPositionBaked::FromJson(std::string_view text) {
    // Parsing without exceptions yields a discarded value, so bad JSON is reported as
    // std::runtime_error, the type Load catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("Baked path: not a JSON object");
    AnimationPositionBaked baked;
    baked.length = Number(doc, "length", "the document");
    // A count written as 2.0 is refused, since JSON keeps it as a floating-point number.
    auto count = doc.find("totalPoint");
    if (count == doc.end() || !count->is_number_integer())
        throw std::runtime_error("Baked path: the document needs a whole number \"totalPoint\"");
    auto points = doc.find("listPoint");
    if (points == doc.end() || !points->is_array())
        throw std::runtime_error("Baked path: the document needs a list \"listPoint\"");
    for (size_t i = 0; i < points->size(); ++i) {
        const nlohmann::json& p = (*points)[i];
        const std::string where = "point " + std::to_string(i);
        if (!p.is_object()) throw std::runtime_error("Baked path: " + where + " is not an object");
        // A missing "z" becomes 0, but one that is present must be a number.
        baked.listPoint.push_back(
            {Number(p, "x", where), Number(p, "y", where), p.contains("z") ? Number(p, "z", where) : 0.0f});
    }
    baked.totalPoint = count->get<int>();
    if (baked.totalPoint != static_cast<int>(baked.listPoint.size()))
        throw std::runtime_error("Baked path: \"totalPoint\" is " + std::to_string(baked.totalPoint) +
                                 " but \"listPoint\" holds " + std::to_string(baked.listPoint.size()) +
                                 " points");
    return baked;
}

AnimationPositionBaked AnimationPositionBaked::Load(const platform::Resources& resources,
                                                    const std::string& path) {
    auto bytes = resources.LoadBytes(path);
    if (!bytes) throw std::runtime_error("Baked path: no resource " + path);
    try {
        return FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } catch (const std::runtime_error& e) {
        // Adds the path, which FromJson doesn't know, to the message.
        throw std::runtime_error(std::string(e.what()) + " (" + path + ")");
    }
}
