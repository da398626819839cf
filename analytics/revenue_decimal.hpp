#pragma once
// An exact decimal number for accumulated ad revenue: sums of impression revenues must compare
// exactly against one hundredth and read back from their stored text unchanged, which binary
// floating point cannot promise. Eighteen fractional digits, about twenty integer digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace analytics {

class RevenueDecimal {
  public:
    RevenueDecimal() = default;

    // Micro-units of currency converted as the revenue of one impression: to a 32-bit float,
    // divided by one million in float arithmetic, then rounded to 7 significant digits.
    static RevenueDecimal FromMicros(std::int64_t micros);
    // Decimal text: optional white space around it, an optional sign, digits with an optional
    // decimal point ('.' or ',') and an optional exponent. No group separators. Nothing on failure
    // (or when the value is out of range).
    static std::optional<RevenueDecimal> Parse(std::string_view text);
    static RevenueDecimal Hundredth();

    // The shortest exact text: "0", "0.004", "-12.5", always with '.'.
    std::string ToText() const;
    double ToDouble() const;
    bool IsNegative() const { return units_ < 0; }

    friend RevenueDecimal operator+(RevenueDecimal a, RevenueDecimal b);
    friend bool operator<(RevenueDecimal a, RevenueDecimal b) { return a.units_ < b.units_; }
    friend bool operator==(RevenueDecimal a, RevenueDecimal b) { return a.units_ == b.units_; }

  private:
    __extension__ using Units = __int128;
    explicit RevenueDecimal(Units units) : units_(units) {}
    Units units_ = 0;  // value times 10^18
};

}  // namespace analytics
