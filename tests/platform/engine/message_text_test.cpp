/*
 * Checks how text is made fit to print in a message: control bytes and invalid UTF-8 become \x
 * escapes, and text over the limit is cut and ends in an ellipsis. EscapeForMessage also doubles
 * backslashes, while SanitizeMessage leaves them and tabs alone, so escapes already in a message
 * are not escaped twice.
 */
#include "platform/engine/message_text.hpp"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(MessageText, UntrustedTextIsEscapedAndCut) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", 80, "plain"},
        {"\x1b[31mRED", 80, "\\x1b[31mRED"},
        {std::string("a\0b\n\r\t\x7f", 7), 80, "a\\x00b\\x0a\\x0d\\x09\\x7f"},
        {"back\\slash", 80, "back\\\\slash"},
        {"abcdef", 3, "abc…"},
        {"abc", 3, "abc"},
        {"caf\xc3\xa9", 80, "caf\xc3\xa9"},
        {"caf\xc3\xa9", 4, "caf…"},  // the cut does not split a character
        {"bad \xc3 utf8 \xff", 80, "bad \\xc3 utf8 \\xff"},
        {std::string(10'000'000, 'x'), 80, std::string(80, 'x') + "…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::EscapeForMessage(c.text, c.limit), c.shown) << c.shown;
}

TEST(MessageText, AWholeMessageKeepsItsBackslashesAndTabs) {
    EXPECT_EQ(platform::SanitizeMessage("key 'a\\x1b'\tand \x1b[2J"), "key 'a\\x1b'\tand \\x1b[2J");
    EXPECT_EQ(platform::SanitizeMessage(std::string(5000, 'm'), 10), std::string(10, 'm') + "…");
}

}  // namespace
