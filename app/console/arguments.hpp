#pragma once
// Reading console arguments as numbers and setting values. Each throws ConsoleError naming the
// text it refused.

#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/stored_settings.hpp"

namespace app {

// A finite number of seconds, zero or more ("1.5", "10"), and at most `max`.
double ParseSeconds(const std::string& text, double max = std::numeric_limits<double>::max());
// A whole number, zero or more, and at most `max`.
std::int64_t ParseCount(const std::string& text,
                        std::int64_t max = std::numeric_limits<std::int64_t>::max());
// An integer when the text is one, else a float when it is a finite number, else the text itself.
// An integer or float outside the stored types' range is refused rather than stored changed.
platform::SettingValue ParseSettingValue(const std::string& text);

}  // namespace app
