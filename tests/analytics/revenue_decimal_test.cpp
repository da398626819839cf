#include "analytics/revenue_decimal.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using analytics::RevenueDecimal;

// Stored revenue texts read back: what reads is exact, and what is out of range reads as nothing
// (a text of a huge exponent once overflowed the arithmetic).
TEST(RevenueDecimal, StoredTextsReadBackExactlyOrNotAtAll) {
    struct Case {
        const char* text;
        std::optional<std::string> read;
    };
    const Case cases[] = {
        {"0", "0"},
        {" 0.004 ", "0.004"},
        {"-12,5", "-12.5"},
        {"+.5e3", "500"},
        {"1e-19", "0"},
        {"99999999999999999999", "99999999999999999999"},
        {"1e19", "10000000000000000000"},
        {"1e20", "100000000000000000000"},
        {"1e21", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"170141183460469231731687303715884105727", std::nullopt},
        {"", std::nullopt},
        {"1,2.3", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto value = RevenueDecimal::Parse(c.text);
        ASSERT_EQ(value.has_value(), c.read.has_value()) << c.text;
        if (value) {
            EXPECT_EQ(value->ToText(), *c.read) << c.text;
        }
    }
}

}  // namespace
