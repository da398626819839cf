/*
 * Checks how sliders and images treat values set by code, apart from any tap: out-of-range input
 * is clamped, input that is not a number is refused with a log message, and a slider notifies its
 * listeners only when the value really changed. The operation test enters through text arguments,
 * where bad input is rejected before it gets to the slider.
 */
#include <cmath>
#include <vector>

#include <gmock/gmock.h>

#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using Controls = testing_support::EngineFixture;

TEST_F(Controls, SliderKeepsItsValueInRangeAndTellsOnlyChanges) {
    struct Case {
        const char* what;
        float min, max;
        bool whole;
        float set;
        float expected;
        bool told;
    };
    // In the reversed range the smaller bound still acts as the minimum, so 12 becomes 10. Between
    // 0.2 and 0.8 rounding 0.5 would give 1, outside the range, so the plain value stays.
    const std::vector<Case> cases = {
        {"inside", 0, 10, false, 2.5f, 2.5f, true},
        {"below", 0, 10, false, -3, 0, false},  // already at 0
        {"above", 0, 10, false, 12, 10, true},
        {"whole numbers round down", 0, 10, true, 2.4f, 2, true},
        {"whole numbers round halves up", 0, 10, true, 2.5f, 3, true},
        {"reversed range", 10, 0, false, 12, 10, true},
        {"no whole number in range keeps the plain value", 0.2f, 0.8f, true, 0.5f, 0.5f, true},
        {"not a number is refused", 0, 10, false, std::nanf(""), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new slider for each case, so no value or listener carries over.
        auto& slider = engine.CreateObject("Slider").AddBehaviour<platform::Slider>();
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        // Starts at the lower end whichever way the range is given. That is why setting -3 in
        // "below" ends at the starting value 0 and tells nobody.
        slider.SetValueWithoutNotify(c.min < c.max ? c.min : c.max);
        std::vector<float> told;
        auto listening = slider.onValueChanged.AddListener([&](float v) { told.push_back(v); });

        slider.SetValue(c.set);

        EXPECT_FLOAT_EQ(slider.Value(), c.expected);
        EXPECT_EQ(told.size(), c.told ? 1u : 0u);
    }
    EXPECT_TRUE(log->ContainsSubstring("value of slider 'Slider' must be a number"));
}

TEST_F(Controls, SliderOperationTakesTextFromScenesAndTheConsole) {
    auto& slider = engine.CreateObject("Slider").AddBehaviour<platform::Slider>();
    EXPECT_TRUE(slider.Invoke("SetValue", std::vector<std::string>{"0.75"}));
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    // Text that is not a finite number never reaches the slider: the arguments are refused.
    EXPECT_THROW(slider.Invoke("SetValue", std::vector<std::string>{"nan"}),
                 platform::BadOperationArgs);
    // The rejected call must leave the earlier value untouched.
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
}

TEST_F(Controls, FillAmountStaysBetweenZeroAndOne) {
    auto& image = engine.CreateObject("Timer").AddBehaviour<platform::Image>();
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-0.1f);
    EXPECT_EQ(image.FillAmount(), 0.0f);
    image.SetFillAmount(0.3f);
    // Comparisons with NaN are all false, so clamping by comparison could let it through; it has
    // to be refused separately, keeping 0.3.
    image.SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
    EXPECT_TRUE(log->ContainsSubstring("fill amount of 'Timer' must be a number"));
}

}  // namespace
