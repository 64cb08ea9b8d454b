#pragma once
// Whether a saved day is today on the world's wall clock.

#include <string_view>

#include "platform/core/DateTime.h"

namespace DateTimeExtension {

// True exactly when the date's calendar day is today's.
bool IsToday(const platform::DateTime& date);
// A "dd-MM-yyyy" day stamp; a stamp that does not parse is not today.
bool IsToday(std::string_view dayStamp);

}  // namespace DateTimeExtension
