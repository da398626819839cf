/*
 * Keeps amounts as a whole number of 10^-18 units, so comparing them is a plain integer operation
 * with no rounding. Amounts enter through the text parser, which the micro-unit conversion also
 * uses once it has rounded in float. They leave as text that parses back to the same units, and
 * the double for reporting is read from that text too.
 */
#include "analytics/revenue_decimal.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace analytics {

namespace {

constexpr int kScaleDigits = 18;

// __int128 is a compiler extension, and __extension__ keeps pedantic builds from warning about it.
// A 64-bit integer would reach only about 9.2 at this scale.
__extension__ using Units = __int128;

constexpr Units Pow10(int n) {
    Units p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

constexpr Units kScale = Pow10(kScaleDigits);
// Well inside the range of Units, so that a sum of two never overflows.
constexpr Units kLimit = Pow10(38);

}  // namespace

RevenueDecimal RevenueDecimal::Hundredth() {
    return RevenueDecimal(kScale / 100);
}

RevenueDecimal RevenueDecimal::FromMicros(std::int64_t micros) {
    const float revenue = static_cast<float>(micros) / 1000000.0f;
    char text[32];
    // One digit before the point and six after it make the 7 significant digits: 12345 micros
    // print as "1.234500e-02", which parses to 0.012345. Even the largest int64 amount is about
    // 9.2e12, well within the parser's range.
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(revenue));
    return Parse(text).value_or(RevenueDecimal());
}

std::optional<RevenueDecimal> RevenueDecimal::Parse(std::string_view text) {
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
    };
    skipSpace();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    // Collect the significant digits and where the decimal point sits.
    std::string digits;
    // -1 means no separator seen yet. A second separator ends the scan and the text is refused
    // below, so "1,234" reads as 1.234 while "1,234.5" fails.
    int pointPosition = -1;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            anyDigit = true;
        } else if ((c == '.' || c == ',') && pointPosition < 0) {
            pointPosition = static_cast<int>(digits.size());
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (pointPosition < 0)
        pointPosition = static_cast<int>(digits.size());

    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Stops growing at five digits while the loop still consumes the rest, so a very long
            // exponent cannot overflow the int.
            if (exponent < 10000)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    skipSpace();
    if (i != text.size())
        return std::nullopt;

    // value = digits * 10^(exponent + pointPosition - digits.size()); scale by 10^18 and truncate
    // whatever lies beyond the eighteenth fractional digit.
    const long shift = static_cast<long>(exponent) + pointPosition -
                       static_cast<long>(digits.size()) + kScaleDigits;
    Units units = 0;
    // A negative shift drops that many trailing digits, cutting toward zero because the sign is
    // applied last. For "1e-30" the shift is -12 and keep is -11, so no digit is taken and the
    // result is 0.
    const long keep = static_cast<long>(digits.size()) + std::min(shift, 0L);
    // Each step is checked before it is taken: past the limit the product would overflow.
    for (long d = 0; d < keep; ++d) {
        const int digit = digits[static_cast<std::size_t>(d)] - '0';
        if (units > (kLimit - digit) / 10)
            return std::nullopt;
        units = units * 10 + digit;
    }
    for (long s = 0; s < shift; ++s) {
        // Zero stays zero whatever the exponent, so "0e99999" is accepted without running through
        // the loop.
        if (units == 0)
            break;
        // "1e20" lands exactly on kLimit and is accepted; "1e21" needs one more step and is
        // refused here.
        if (units > kLimit / 10)
            return std::nullopt;
        units *= 10;
    }
    return RevenueDecimal(negative ? -units : units);
}

std::string RevenueDecimal::ToText() const {
    Units magnitude = units_ < 0 ? -units_ : units_;
    const Units whole = magnitude / kScale;
    Units fraction = magnitude % kScale;

    std::string wholeText;
    Units w = whole;
    // The body runs at least once, so a whole part of zero still writes "0".
    do {
        wholeText.insert(wholeText.begin(), static_cast<char>('0' + static_cast<int>(w % 10)));
        w /= 10;
    } while (w > 0);

    std::string fractionText;
    if (fraction != 0) {
        // Filling all 18 places keeps the leading zeros: 0.004 has the fraction 4 * 10^15, written
        // as "004" and fifteen zeros, and trimming leaves "004".
        fractionText.assign(kScaleDigits, '0');
        for (int d = kScaleDigits - 1; d >= 0; --d) {
            fractionText[static_cast<std::size_t>(d)] =
                static_cast<char>('0' + static_cast<int>(fraction % 10));
            fraction /= 10;
        }
        while (!fractionText.empty() && fractionText.back() == '0')
            fractionText.pop_back();
    }
    std::string text = (units_ < 0 ? "-" : "") + wholeText;
    if (!fractionText.empty())
        text += "." + fractionText;
    return text;
}

double RevenueDecimal::ToDouble() const {
    // Through the text, so that 0.012 becomes the double nearest to 0.012.
    return std::strtod(ToText().c_str(), nullptr);
}

RevenueDecimal operator+(RevenueDecimal a, RevenueDecimal b) {
    Units sum = a.units_ + b.units_;
    if (sum > kLimit)
        sum = kLimit;
    if (sum < -kLimit)
        sum = -kLimit;
    return RevenueDecimal(sum);
}

}  // namespace analytics
