// Console lines: the tokenizer and the readers of numbers and setting values that every command
// uses. Any line must give words or a ConsoleError.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/console/arguments.hpp"
#include "app/console/console_error.hpp"
#include "app/console/tokenizer.hpp"
#include "platform/engine/message_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& word : app::TokenizeLine(line)) {
            (void)platform::EscapeForMessage(word);
            try {
                (void)app::ParseSeconds(word, 86400.0);
            } catch (const app::ConsoleError&) {
            }
            try {
                (void)app::ParseCount(word, 86400 * 60);
            } catch (const app::ConsoleError&) {
            }
            try {
                (void)app::ParseSettingValue(word);
            } catch (const app::ConsoleError&) {
            }
        }
    } catch (const app::ConsoleError&) {
    }
    (void)platform::SanitizeMessage(line, 1000);
    return 0;
}
