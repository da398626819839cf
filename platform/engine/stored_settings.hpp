#pragma once
// The persistent key/value store of integers, floats and texts. Writes are visible at once;
// only Save() makes them durable. A key holds one type at a time: reading it as another type
// gives the fallback, as for a missing key.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class SettingType { Int, Float, Text };

using SettingValue = std::variant<std::int32_t, float, std::string>;

// Text of a value as the trace shows it ("4", "0.5", "abc").
std::string SettingValueText(const SettingValue& value);

class StoredSettings {
  public:
    virtual ~StoredSettings() = default;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

    bool HasKey(std::string_view key) const { return Find(key).has_value(); }
    std::optional<SettingType> TypeOf(std::string_view key) const;

    void Set(std::string_view key, SettingValue value);
    void DeleteKey(std::string_view key);
    // Told to the observer as one deletion of the key kEveryKey.
    void DeleteAll();
    // Makes every write so far durable. Returns false (and has logged why) when it could not.
    bool Save();

    virtual std::optional<SettingValue> Find(std::string_view key) const = 0;

    // Told of every write (value set) and deletion (no value), after it happened; the engine
    // traces them. One observer at a time.
    static constexpr std::string_view kEveryKey = "*";  // the key DeleteAll is told with
    using Observer = std::function<void(std::string_view key, const SettingValue* value)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

  protected:
    virtual void Write(std::string_view key, SettingValue value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
    virtual bool Persist() = 0;

  private:
    Observer observer_;
};

// Kept in memory only: the default of a bare engine and of most tests.
class MemorySettings : public StoredSettings {
  public:
    std::optional<SettingValue> Find(std::string_view key) const override;
    int SaveCount() const { return saves_; }

  protected:
    void Write(std::string_view key, SettingValue value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override { values_.clear(); }
    bool Persist() override {
        ++saves_;
        return true;
    }

  private:
    std::map<std::string, SettingValue, std::less<>> values_;
    int saves_ = 0;
};

}  // namespace platform
