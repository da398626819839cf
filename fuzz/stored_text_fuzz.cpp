// Texts read back from the stored settings, which another program (or a damaged disk) may have
// changed: the revenue totals kept as decimal text, and stored JSON texts.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analytics/revenue_decimal.hpp"
#include "platform/engine/json_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto value = analytics::RevenueDecimal::Parse(text)) {
        // What is stored again must read back as the same value.
        const auto again = analytics::RevenueDecimal::Parse(value->ToText());
        if (!again || !(*again == *value))
            __builtin_trap();
        (void)(*value + analytics::RevenueDecimal::Hundredth()).ToText();
        (void)value->ToDouble();
    }
    (void)platform::ParseJsonTextOrDiscarded(text);
    return 0;
}
