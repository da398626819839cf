/*
 * Checks how the ping addresses are read from the network section of the configuration: an absent
 * or null list gives no value, a good list comes back in order, and a bad section throws a
 * StartError that names the key at fault.
 */
#include "app/ping_addresses.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/start_error.hpp"

namespace {

using ::testing::HasSubstr;

TEST(PingAddresses, TheNetworkSectionGivesTheListOrNothing) {
    EXPECT_FALSE(app::PingAddressesFromConfig(nlohmann::json::object()));
    EXPECT_FALSE(app::PingAddressesFromConfig(nlohmann::json::parse(R"({"pingAddresses": null})")));
    EXPECT_EQ(app::PingAddressesFromConfig(nlohmann::json::parse(
                  R"({"pingAddresses": ["http://a/ping", "https://b:8443/"]})")),
              (std::vector<std::string>{"http://a/ping", "https://b:8443/"}));
    // An empty list is still a value, so callers can tell it from a list that was not given.
    EXPECT_EQ(app::PingAddressesFromConfig(nlohmann::json::parse(R"({"pingAddresses": []})")),
              std::vector<std::string>{});
}

TEST(PingAddresses, ASectionThatCannotBeUsedIsRefusedNamingTheKey) {
    struct Case {
        const char* section;
        const char* message;
    };
    // Entries are numbered from 0, so the 3 in second place is reported as pingAddresses[1].
    const Case cases[] = {
        {R"({"addresses": []})", "network.addresses: unknown key"},
        {R"({"pingAddresses": "http://a/"})",
         "network.pingAddresses: expected a list of addresses, got string"},
        {R"({"pingAddresses": ["http://a/", 3]})",
         "network.pingAddresses[1]: expected an address, got number"},
        {R"({"pingAddresses": ["ftp://a/"]})", "network.pingAddresses[0]: 'ftp://a/'"},
        {R"({"pingAddresses": ["http://user:pw@a/"]})",
         "network.pingAddresses[0]: 'http://***@a/'"},
        {R"({"pingAddresses": ["http://a b/"]})", "network.pingAddresses[0]: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        try {
            app::PingAddressesFromConfig(nlohmann::json::parse(c.section));
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "accepted";
        } catch (const app::StartError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
            // The message may quote the address, but not the password in it.
            EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("pw@")));
        }
    }
}

}  // namespace
