/*
 * Translates between Key values and their text in both directions. kNames holds the canonical
 * spelling of each key, and KeyName and FieldText read it by index. ParseKey searches the same
 * table and then kAliases, so an alias is accepted as input but never produced as output.
 */
#include "platform/input/key.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace platform {

namespace {

// Indexed by the enum value, so the order must match Key exactly: "Space" is entry 36, after 26
// letters and 10 digits. A key inserted in one place only shifts the names after it.
constexpr std::array<std::string_view, kKeyCount> kNames{
    "A",          "B",         "C",          "D",           "E",
    "F",          "G",         "H",          "I",           "J",
    "K",          "L",         "M",          "N",           "O",
    "P",          "Q",         "R",          "S",           "T",
    "U",          "V",         "W",          "X",           "Y",
    "Z",          "Alpha0",    "Alpha1",     "Alpha2",      "Alpha3",
    "Alpha4",     "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "Space",     "Escape",     "Return",      "Tab",
    "Backspace",  "Delete",    "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",  "F1",         "F2",          "F3",
    "F4",         "F5",        "F6",         "F7",          "F8",
    "F9",         "F10",       "F11",        "F12",         "Mouse0",
    "Mouse1",     "Mouse2",
};

// Where a keyboard has two such keys, the short name means the left one.
constexpr std::pair<std::string_view, Key> kAliases[] = {
    {"Esc", Key::Escape},      {"Enter", Key::Return},     {"Up", Key::UpArrow},
    {"Down", Key::DownArrow},  {"Left", Key::LeftArrow},   {"Right", Key::RightArrow},
    {"Shift", Key::LeftShift}, {"Ctrl", Key::LeftControl}, {"Control", Key::LeftControl},
    {"Alt", Key::LeftAlt},     {"Del", Key::Delete},       {"0", Key::Alpha0},
    {"1", Key::Alpha1},        {"2", Key::Alpha2},         {"3", Key::Alpha3},
    {"4", Key::Alpha4},        {"5", Key::Alpha5},         {"6", Key::Alpha6},
    {"7", Key::Alpha7},        {"8", Key::Alpha8},         {"9", Key::Alpha9},
};

// The cast to unsigned char is needed because std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    // A negative value turns into a huge index here, so the bound check catches it too.
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

// For example, "esc" matches nothing in kNames, then finds the alias "Esc" and gives Key::Escape.
std::optional<Key> ParseKey(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (SameIgnoringCase(name, kNames[i]))
            return static_cast<Key>(i);
    for (const auto& [alias, key] : kAliases)
        if (SameIgnoringCase(name, alias))
            return key;
    return std::nullopt;
}

std::string FieldText(Key key) {
    return std::string(KeyName(key));
}

}  // namespace platform
