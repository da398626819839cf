/*
 * Checks how a console line is cut into words: a table of lines with the words expected from each,
 * then lines with an open quote, which must throw. Blanks separate words, while quotes keep blanks
 * and can yield an empty word. A hash opens a comment only where a word would start. Each table
 * row runs as its own test, and its name is used just for printing.
 */
#include "app/console/tokenizer.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/console/console_error.hpp"

namespace {

struct TokenCase {
    std::string name;
    std::string line;
    std::vector<std::string> words;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TokenCase; without it a failing case would not be shown by its name.
void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << c.name;
}

class Tokenizer : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenizer, SplitsLineIntoWords) {
    EXPECT_EQ(app::TokenizeLine(GetParam().line), GetParam().words) << "line: " << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Tokenizer,
    ::testing::Values(
        TokenCase{"Empty", "", {}}, TokenCase{"BlanksOnly", "   \t ", {}},
        TokenCase{"CommentOnly", "# only a comment", {}},
        TokenCase{"IndentedComment", "   # indented comment", {}},
        TokenCase{"CommandAndArgument", "wait 1.5", {"wait", "1.5"}},
        TokenCase{"TabsAndPadding", "  frames\t\t10  ", {"frames", "10"}},
        TokenCase{"TrailingComment", "wait 2 # two seconds", {"wait", "2"}},
        TokenCase{"HashInsideAWordIsText", "wait 2# glued", {"wait", "2#", "glued"}},
        TokenCase{"HashStartingAWordIsAComment", "setting Colour #fff", {"setting", "Colour"}},
        TokenCase{"QuotedHashIsText", "setting Colour \"#fff\"", {"setting", "Colour", "#fff"}},
        TokenCase{"QuotesKeepBlanks", "scene \"GameplayFinal 1\"", {"scene", "GameplayFinal 1"}},
        TokenCase{"EmptyQuotes", "setting k \"\"", {"setting", "k", ""}},
        TokenCase{"QuotesInsideAWord", "call a\"b c\"d", {"call", "ab cd"}},
        TokenCase{"EscapedQuote", "say \"a \\\"quoted\\\" word\"", {"say", "a \"quoted\" word"}},
        TokenCase{"EscapedBackslash", "say \"back\\\\slash\"", {"say", "back\\slash"}},
        TokenCase{"OtherBackslashesStay", "say \"keep \\n as is\"", {"say", "keep \\n as is"}},
        TokenCase{"BackslashOutsideQuotes", "path C:\\data", {"path", "C:\\data"}},
        TokenCase{"CarriageReturnIsBlank", "wait 1\r", {"wait", "1"}},
        TokenCase{"CommentAfterQuotedHash",
                  "say \"# not a comment\" # a comment",
                  {"say", "# not a comment"}}));

// The column counts from 1 and points at the opening quote: `scene` fills 1 to 5, the blank is 6,
// the quote 7.
TEST(TokenizerErrors, QuoteLeftOpenIsRefusedWithItsColumn) {
    try {
        app::TokenizeLine("scene \"GameplayFinal 1");
        FAIL() << "an open quote was accepted";
    } catch (const app::ConsoleError& e) {
        EXPECT_NE(std::string(e.what()).find("column 7"), std::string::npos) << e.what();
    }
    // The last quote is escaped and so belongs to the text, which leaves the first one open.
    EXPECT_THROW(app::TokenizeLine("say \"ends with an escaped quote\\\""), app::ConsoleError);
}

}  // namespace
