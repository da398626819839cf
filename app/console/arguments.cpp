/*
 * Turns console arguments into numbers or setting values and refuses bad text with a ConsoleError
 * that quotes it. The three public functions share Parse, which accepts a number only when it
 * takes up the whole text, and then each applies its own limits.
 */
#include "app/console/arguments.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "app/console/console_error.hpp"
#include "platform/engine/message_text.hpp"

namespace app {

namespace {

// from_chars refuses a leading '+', which people write.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" and a lone "+" stay whole, so that from_chars refuses them.
    return text.size() > 1 && text.front() == '+' && text[1] != '-' ? text.substr(1) : text;
}

template <class T>
std::optional<T> Parse(std::string_view text, std::errc& error) {
    text = WithoutPlus(text);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    error = ec;
    // "1.5x" reads as 1.5 and stops at the x, so the end has to be checked too. In that case
    // `error` stays clear, which lets a caller tell malformed text from a number out of range.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Judges the form alone, an optional sign and then digits, whatever the size of the number.
bool LooksLikeInteger(std::string_view text) {
    text = WithoutPlus(text);
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string Quoted(const std::string& text) {
    return "'" + platform::EscapeForMessage(text) + "'";
}

}  // namespace

double ParseSeconds(const std::string& text, double max) {
    std::errc error{};
    const auto value = Parse<double>(text, error);
    // from_chars reads "inf" and "nan" as valid doubles, so they are turned away here.
    if (!value || !std::isfinite(*value) || *value < 0.0)
        throw ConsoleError(Quoted(text) + " is not a number of seconds (0 or more, such as 1.5)");
    if (*value > max)
        throw ConsoleError(Quoted(text) + " is more than " + fmt::format("{:g}", max) + " seconds");
    return *value;
}

std::int64_t ParseCount(const std::string& text, std::int64_t max) {
    std::errc error{};
    const auto value = Parse<std::int64_t>(text, error);
    if (!value || *value < 0)
        throw ConsoleError(Quoted(text) + " is not a whole number (0 or more)");
    if (*value > max)
        throw ConsoleError(Quoted(text) + " is more than " + std::to_string(max));
    return *value;
}

platform::SettingValue ParseSettingValue(const std::string& text) {
    std::errc error{};
    // "3000000000" has the form of an integer but does not fit 32 bits: it is refused here, before
    // the float branch could store it rounded or as another type.
    if (LooksLikeInteger(text)) {
        if (auto value = Parse<std::int32_t>(text, error))
            return *value;
        throw ConsoleError(Quoted(text) + " is outside the range of a stored integer (" +
                           std::to_string(std::numeric_limits<std::int32_t>::min()) + " to " +
                           std::to_string(std::numeric_limits<std::int32_t>::max()) + ")");
    }
    // "1e50" is too large for a float and is refused below, while "hello" is no number at all and
    // falls through to be kept as text.
    if (auto value = Parse<float>(text, error)) {
        // "nan" and "inf" read as words here: nobody means them as a stored number.
        if (std::isfinite(*value))
            return *value;
    } else if (error == std::errc::result_out_of_range) {
        throw ConsoleError(Quoted(text) + " is outside the range of a stored float");
    }
    return text;
}

}  // namespace app
