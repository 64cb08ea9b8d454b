/*
 * Passes both bounds to the current world's random generator and returns its draw.
 */
#include "foundation/utility/FloatRange.h"

#include "platform/core/World.h"

float FloatRange::Random() const {
    return platform::World::Current().GetRandom().Range(min, max);
}
