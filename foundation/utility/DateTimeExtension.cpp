/*
 * Compares calendar days on the current world's clock; the stamp form parses its text and defers
 * to the date form.
 */
#include "foundation/utility/DateTimeExtension.h"

#include "foundation/utility/StringFormat.h"
#include "platform/core/World.h"

using DataSystem::Globalization::StringFormat;

bool DateTimeExtension::IsToday(const platform::DateTime& date) {
    platform::DateTime today = platform::World::Current().GetClock().Now().Date();
    // Both sides are cut to midnight, so 23:59 yesterday is one whole day away at 00:01, not two
    // minutes.
    return (today - date.Date()).Days() == 0;
}

bool DateTimeExtension::IsToday(std::string_view dayStamp) {
    auto date = StringFormat::TryStringToDateTime(dayStamp, StringFormat::DateTimeFormat::OnlyDate);
    return date && IsToday(*date);
}
