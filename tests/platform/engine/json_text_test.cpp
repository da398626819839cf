/*
 * Checks that JSON text is either parsed as nlohmann::json would parse it or refused with an error
 * that says where. A refusal is a JsonTextError carrying a message, a key path, a line and a
 * column. Nesting is limited to 64 levels unless the caller passes another limit, and
 * ParseJsonTextOrDiscarded gives a discarded value where the others throw.
 */
#include "platform/engine/json_text.hpp"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

struct Refusal {
    const char* name;
    std::string text;
    std::string message;
    std::string keyPath;
    // Line and column count from 1, and both are 0 when the refusal has no position in the text,
    // as for an overflow or too deep a nesting.
    int line;
    int column;
};

TEST(JsonText, RefusalsNameWhereTheyHappened) {
    const Refusal cases[] = {
        {"syntax", "{\n  \"a\": tru }", "line 2, column 11 (at a): syntax error", "a", 2, 11},
        {"overflow", R"({"a": {"b": [1, 2, 1e400]}})", "at a.b[2]: number overflow", "a.b[2]", 0,
         0},
        {"nul", std::string("[1,\n\0]", 6), "line 2, column 1: syntax error: a NUL byte", "", 2, 1},
        {"tooDeep", std::string(65, '[') + std::string(65, ']'), "nested deeper than 64 levels",
         std::string(), 0, 0},
        {"keyWithEscapes", "{\"\\u001b[2J\": [0, {\"k\": ", "line 1, column 25 (at \\x1b[2J[1].k): syntax",
         "\\x1b[2J[1].k", 1, 25},
    };
    for (const auto& c : cases) {
        try {
            (void)platform::ParseJsonText(c.text);
            ADD_FAILURE() << "accepted: " << c.name;
        } catch (const platform::JsonTextError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
            EXPECT_EQ(e.line, c.line) << c.name;
            EXPECT_EQ(e.column, c.column) << c.name;
            // An empty path in the table means the path is not checked, not that it must be empty.
            if (!c.keyPath.empty()) {
                EXPECT_EQ(e.keyPath, c.keyPath) << c.name;
            }
        }
    }
}

TEST(JsonText, DepthIsCountedInObjectsAndArraysAlike) {
    std::string limit;
    // Each round opens an object and an array, so 32 rounds make 64 levels, exactly the default
    // limit. One more bracket around it makes 65, which passes only with a limit of 65.
    for (int i = 0; i < 32; ++i)
        limit += "{\"k\": [";
    limit += "1";
    for (int i = 0; i < 32; ++i)
        limit += "]}";
    EXPECT_EQ(platform::ParseJsonText(limit).size(), 1u);
    EXPECT_THROW(platform::ParseJsonText("[" + limit + "]"), platform::JsonTextError);
    EXPECT_NO_THROW(platform::ParseJsonText("[" + limit + "]", 65));
}

// Far past any stack: the refusal comes at the limit, without recursing through the rest.
TEST(JsonText, AbsurdNestingIsRefusedWithoutCrashing) {
    const std::string text = "{\"a\": " + std::string(1'000'000, '[');
    try {
        (void)platform::ParseOrderedJsonText(text);
        ADD_FAILURE() << "accepted";
    } catch (const platform::JsonTextError& e) {
        EXPECT_THAT(e.keyPath, ::testing::StartsWith("a[0][0]"));
        // The path grows with the depth, so the message has to be kept short whatever the input.
        EXPECT_LT(std::string(e.what()).size(), 400u);
    }
    EXPECT_TRUE(platform::ParseJsonTextOrDiscarded(text).is_discarded());
}

TEST(JsonText, AValidDocumentReadsAsTheParserWouldReadIt) {
    const std::string text = R"({"a": [1, 2.5, "x", null, true, {"b": {}}], "c": -3})";
    EXPECT_EQ(platform::ParseJsonText(text), nlohmann::json::parse(text));
    EXPECT_EQ(platform::ParseOrderedJsonText(text).begin().key(), "a");
}

}  // namespace
