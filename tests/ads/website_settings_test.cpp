/*
 * Checks how the list of addresses to ping is read from JSON text and written back. Reading gives
 * either full settings or nothing plus an error text, so one bad entry refuses the entire
 * document.
 */
#include "ads/website_settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ads::WebsiteSettings;
using ::testing::HasSubstr;

TEST(WebsiteSettings, ADocumentIsTakenWholeOrNotAtAll) {
    struct Case {
        const char* text;
        std::vector<std::string> addresses;  // when read
        const char* error;                   // when refused
    };
    const Case cases[] = {
        {R"({"websitesToPing": ["http://a/ping", "https://b/"]})",
         {"http://a/ping", "https://b/"},
         nullptr},
        {R"({"websitesToPing": []})", {}, nullptr},
        {"", {}, "not valid JSON"},
        {R"({"websitesToPing": ["http://a/"])", {}, "not valid JSON"},
        {R"(["http://a/"])", {}, "must be an object"},
        {R"({"addresses": ["http://a/"]})", {}, "must be a list of addresses"},
        {R"({"websitesToPing": "http://a/"})", {}, "must be a list of addresses"},
        {R"({"websitesToPing": ["http://a/", 7]})", {}, "holds number, not an address"},
    };
    // A row with an error text expects a refusal, and its address list is ignored. An empty list
    // is valid, as the second row shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto settings = WebsiteSettings::FromDocument(c.text, &error);
        if (c.error) {
            EXPECT_FALSE(settings);
            EXPECT_THAT(error, HasSubstr(c.error));
        } else {
            // The assertion stops the test before an empty result is dereferenced.
            ASSERT_TRUE(settings) << error;
            EXPECT_EQ(settings->websitesToPing, c.addresses);
        }
    }
}

TEST(WebsiteSettings, ADocumentWrittenReadsBackTheSame) {
    WebsiteSettings settings;
    // The quotes inside the second address must be escaped when written, or the document would not
    // be valid JSON.
    settings.websitesToPing = {"http://checkpoint.localhost/ping", "http://x/\"quoted\""};
    const auto back = WebsiteSettings::FromDocument(settings.ToDocument());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->websitesToPing, settings.websitesToPing);
}

}  // namespace
