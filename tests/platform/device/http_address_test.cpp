/*
 * Checks how a URL is split into scheme, host, port and request target, which addresses are
 * refused, and how an address is made fit for a log line. Parsing returns an empty result on
 * failure and can explain it through an optional error text.
 */
#include "platform/device/http_address.hpp"

#include <gtest/gtest.h>

namespace {

using platform::HttpAddress;

TEST(HttpAddress, TakesAcceptedAddressesApart) {
    struct Case {
        const char* url;
        bool secure;
        const char* host;
        int port;
        const char* target;
    };
    // A missing port becomes 80 or 443 by scheme, and a missing path becomes "/", so "?q=1" turns
    // into "/?q=1". Fragments are dropped, percent escapes stay encoded, and IPv6 hosts lose their
    // brackets.
    const Case cases[] = {
        {"http://127.0.0.1:8080/ping", false, "127.0.0.1", 8080, "/ping"},
        {"https://example.com", true, "example.com", 443, "/"},
        {"HTTP://Example.COM/", false, "Example.COM", 80, "/"},
        {"http://example.com?q=1", false, "example.com", 80, "/?q=1"},
        {"http://example.com/a/b?x=%2F&y#frag", false, "example.com", 80, "/a/b?x=%2F&y"},
        {"http://[::1]:9000/p", false, "::1", 9000, "/p"},
        {"https://[2001:db8::1]/", true, "2001:db8::1", 443, "/"},
        {"http://localhost:65535/", false, "localhost", 65535, "/"},
        {"http://a-b.c1.example/", false, "a-b.c1.example", 80, "/"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto a = HttpAddress::Parse(c.url, &error);
        ASSERT_TRUE(a) << c.url << ": " << error;
        EXPECT_EQ(a->secure, c.secure) << c.url;
        EXPECT_EQ(a->host, c.host) << c.url;
        EXPECT_EQ(a->port, c.port) << c.url;
        EXPECT_EQ(a->target, c.target) << c.url;
    }
    // The authority puts the brackets back, since the address's own colons would otherwise run
    // into the port.
    EXPECT_EQ(HttpAddress::Parse("http://[::1]:9000/")->Authority(), "[::1]:9000");
}

TEST(HttpAddress, LongAddressesAreRefused) {
    const std::string longPath(9000, 'a');
    EXPECT_FALSE(HttpAddress::Parse("http://example.com/" + longPath));
    // DNS allows at most 63 characters in a label, so 64 is the first length to fail.
    const std::string longLabel(64, 'a');
    EXPECT_FALSE(HttpAddress::Parse("http://" + longLabel + ".com/"));
}

// Only an "@" in the authority marks credentials; the one in the query stays.
TEST(HttpAddress, LogFormHidesCredentialsAndControlCharacters) {
    EXPECT_EQ(platform::AddressForLog("https://user:pw@example.com/x?m=a@b"),
              "https://***@example.com/x?m=a@b");
    EXPECT_EQ(platform::AddressForLog("http://a/\r\n\"x\""), "http://a/\\x0D\\x0A\\x22x\\x22");
    EXPECT_EQ(platform::AddressForLog(std::string(10, 'a'), 4), "aaaa...");
}

}  // namespace
