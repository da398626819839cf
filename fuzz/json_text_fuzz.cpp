// The one parser of outside JSON text, with its depth limit: any text gives a document or a
// JsonTextError, and a document it gives dumps and parses back to itself.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/json_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto document = platform::ParseJsonText(text);
        const auto again = platform::ParseJsonText(document.dump());
        if (again != document && !document.is_discarded())
            __builtin_trap();
        (void)platform::ParseOrderedJsonText(text);
    } catch (const platform::JsonTextError&) {
    }
    return 0;
}
