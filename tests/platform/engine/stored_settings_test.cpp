// The stored settings' contract, on the in-memory store every bare engine starts with.

#include <gmock/gmock.h>

#include "platform/engine/stored_settings.hpp"

namespace {

using platform::MemorySettings;
using platform::SettingType;

TEST(StoredSettings, AKeyHoldsOneTypeAndOtherTypesReadTheFallback) {
    MemorySettings s;
    s.SetInt("coins", 5);
    s.SetFloat("volume", 0.75f);
    s.SetString("name", "Ana");
    // Each row holds what the getters return for one key. There is no conversion between types:
    // "volume" holds 0.75, yet GetInt gives the fallback -1 and not 0.
    struct Case {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        const char* asText;
        // Empty for a key that does not exist; HasKey is expected to agree with it.
        std::optional<SettingType> type;
    };
    const Case cases[] = {
        {"coins", 5, -1.0f, "fallback", SettingType::Int},
        {"volume", -1, 0.75f, "fallback", SettingType::Float},
        {"name", -1, -1.0f, "Ana", SettingType::Text},
        {"missing", -1, -1.0f, "fallback", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(s.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(s.GetString(c.key, "fallback"), c.asText);
        EXPECT_EQ(s.TypeOf(c.key), c.type);
        EXPECT_EQ(s.HasKey(c.key), c.type.has_value());
    }
    s.SetString("coins", "many");  // a write replaces the type too
    EXPECT_EQ(s.GetInt("coins", -1), -1);
    EXPECT_EQ(s.TypeOf("coins"), SettingType::Text);
}

TEST(StoredSettings, DeletingAndSaving) {
    MemorySettings s;
    std::vector<std::string> told;
    // The observer gets a null value for a deletion, which is written here as " gone".
    s.SetObserver([&told](std::string_view key, const platform::SettingValue* value) {
        told.push_back(std::string(key) +
                       (value ? "=" + platform::SettingValueText(*value) : " gone"));
    });
    s.SetInt("a", 1);
    s.SetFloat("b", 2.5f);
    s.DeleteKey("a");
    // Deleting a key that was never set is still reported to the observer.
    s.DeleteKey("never there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("b"));
    // Reported as one change with the key "*", not once for each key, so "b" gets no entry of its
    // own.
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.SaveCount(), 1);
    EXPECT_THAT(told, testing::ElementsAre("a=1", "b=2.5", "a gone", "never there gone", "* gone"));
}

}  // namespace
