#pragma once
// How the promotions take turns. The dialog reads the entry at the shared index and then moves it
// on; the widgets move their index on first and then read, skipping games already installed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

// The index after `index` in a sequence of `count` entries: 0 at or past the last, else one on.
std::int32_t NextIndex(std::int32_t index, std::size_t count);

// `index` when it names an entry of a sequence of `count`, else 0 (the first entry).
std::int32_t WrappedIndex(std::int32_t index, std::size_t count);

// What a widget's turn comes to.
struct WidgetPick {
    enum class Outcome {
        Show,          // show the entry at `index`
        EmptySlot,     // the rotation reached a slot with nothing in it: nothing to show this turn
        Nothing,       // the sequence has no entries
        AllInstalled,  // every entry with a package name is installed: the widget removes itself
    };
    Outcome outcome = Outcome::Nothing;
    std::size_t index = 0;
};

// One turn of a widget over entries given by their package names (nullopt: an empty slot), with
// the stored rotation `sequence`, which it moves on and stores. An entry whose package is
// installed gives way to the first entry with a package name that is not; an entry with an empty
// package name is shown when its turn comes but never chosen in its place.
WidgetPick PickWidgetEntry(const std::vector<std::optional<std::string>>& packages,
                           std::int32_t& sequence,
                           const std::function<bool(std::string_view)>& installed);

}  // namespace ads
