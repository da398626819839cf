/*
 * Converts one stored JSON value to a boolean, a number or text on request. Each reading tests the
 * stored kind in turn, and one that does not fit gives a default instead of an error.
 */
#include "platform/services/remote_value.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool RemoteValue::AsBool() const {
    if (value_.is_boolean())
        return value_.get<bool>();
    // Only 1 is a true number; 2, -1 or 0.5 are not booleans at all, and read false.
    if (value_.is_number())
        return value_.get<double>() == 1.0;
    if (value_.is_string()) {
        const std::string text = Lower(value_.get<std::string>());
        return text == "true" || text == "1" || text == "yes" || text == "on";
    }
    return false;
}

double RemoteValue::AsNumber() const {
    if (value_.is_boolean())
        return value_.get<bool>() ? 1.0 : 0.0;
    if (value_.is_number())
        return value_.get<double>();
    if (value_.is_string()) {
        const auto& text = value_.get_ref<const std::string&>();
        double number = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops at the first character it cannot use: "12px" yields 12, but end falls
        // short, so the result is 0. It also accepts "inf" and "nan", which isfinite turns away.
        if (error == std::errc() && end == text.data() + text.size() && std::isfinite(number))
            return number;
    }
    return 0.0;
}

std::string RemoteValue::AsText() const {
    if (value_.is_null())
        return {};
    if (value_.is_string())
        return value_.get<std::string>();
    // With replace, invalid UTF-8 becomes a replacement character; the default handler would
    // throw.
    return value_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
