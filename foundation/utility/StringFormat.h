#pragma once
// Number and date texts of the fixed culture "en" (decimal point ".", group separator ","), the
// same on every device. Composite formats follow the usual "{index[,alignment][:format]}" syntax
// with "{{" and "}}" for braces; number formats are the custom ones made of "0", "#", ".", ",",
// "%" and literal text ("0", "00", "0.##", "#,0"). Numbers round half away from zero; a float keeps
// 7 significant digits and a double 15 before rounding, so 1.005 with "0.##" reads "1.01".
//
// Saved progress keeps days as "dd-MM-yyyy" and moments as "dd-MM-yyyy HH:mm:ss", always written
// and read with these fixed patterns on the Gregorian calendar.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/core/DateTime.h"

namespace DataSystem::Globalization {

struct NumberFormatInfo {
    std::string NumberDecimalSeparator = ".";
    std::string NumberGroupSeparator = ",";
    std::string NegativeSign = "-";
};

// One argument of a composite format.
class FormatArg {
public:
    template <class T>
    requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, bool>) FormatArg(T v)
        : value_(static_cast<int64_t>(v)) {}  // NOLINT
    template <class T>
    requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool>) FormatArg(T v)
        : value_(static_cast<uint64_t>(v)) {}                      // NOLINT
    FormatArg(float v) : value_(v) {}                              // NOLINT
    FormatArg(double v) : value_(v) {}                             // NOLINT
    FormatArg(bool v) : value_(v) {}                               // NOLINT
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}  // NOLINT
    FormatArg(std::string v) : value_(std::move(v)) {}             // NOLINT
    FormatArg(std::string_view v) : value_(std::string(v)) {}      // NOLINT

    // The argument written with a format (empty: the general form).
    std::string ToString(std::string_view format) const;

private:
    std::variant<int64_t, uint64_t, double, float, bool, std::string> value_;
};

class StringFormat {
public:
    enum class DateTimeFormat : int32_t {
        OnlyDate = 0,     // "dd-MM-yyyy"
        OnlyTime = 1,     // "HH:mm:ss"
        DateAndTime = 2,  // "dd-MM-yyyy HH:mm:ss"
    };

    StringFormat() = delete;

    static const NumberFormatInfo& GetNumberFormat();

    // Composite formatting; a malformed format or a missing argument throws std::invalid_argument.
    template <class... Args>
    static std::string FormatNumber(std::string_view format, const Args&... args) {
        return FormatList(format, {FormatArg(args)...});
    }
    static std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args);

    // "mm:ss" (minutes not capped at 59) or "hh:mm:ss" of a count of seconds; any other format
    // throws std::invalid_argument "Format không hợp lệ hoặc chưa code".
    static std::string FormatTime(std::string_view format, int64_t time);

    // A value outside DateTimeFormat throws std::invalid_argument "Chưa code định dạng này".
    static std::string DateTimeToString(const platform::DateTime& dateTime, DateTimeFormat format);
    // Exact parse; a text that does not match throws std::invalid_argument.
    static platform::DateTime StringToDateTime(std::string_view text, DateTimeFormat format);
    // The same without throwing for a text that does not match: none.
    static std::optional<platform::DateTime> TryStringToDateTime(std::string_view text,
                                                                 DateTimeFormat format);

    // True with the number ("1,234.5", " -2e3 "); on any failure false and result 0.
    static bool TryFloatFromString(std::string_view text, float& result);

    static std::string_view PatternOf(DateTimeFormat format);
};

}  // namespace DataSystem::Globalization
