/*
 * Works out whose turn comes next without keeping state of its own: the index belongs to the
 * caller, and only PickWidgetEntry writes it back.
 */
#include "ads/cross_promo_rotation.hpp"

namespace ads {

std::int32_t NextIndex(std::int32_t index, std::size_t count) {
    // With three entries 0 gives 1 and 2 gives 0; a negative index also gives 0.
    if (count == 0 || index < 0 || static_cast<std::size_t>(index) + 1 >= count)
        return 0;
    return index + 1;
}

std::int32_t WrappedIndex(std::int32_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : 0;
}

WidgetPick PickWidgetEntry(const std::vector<std::optional<std::string>>& packages,
                           std::int32_t& sequence,
                           const std::function<bool(std::string_view)>& installed) {
    if (packages.empty())
        return {WidgetPick::Outcome::Nothing, 0};
    sequence = NextIndex(sequence, packages.size());
    auto index = static_cast<std::size_t>(sequence);
    const auto& package = packages[index];
    if (!package)
        return {WidgetPick::Outcome::EmptySlot, index};
    if (!package->empty() && installed(*package)) {
        std::optional<std::size_t> found;
        // The search starts at slot 0, not after the current one, and the slot found is stored, so
        // the next turn goes on from there: if only slot 1 is not installed, a turn that reaches 2
        // shows 1.
        for (std::size_t i = 0; i < packages.size() && !found; ++i)
            if (packages[i] && !packages[i]->empty() && !installed(*packages[i]))
                found = i;
        if (!found)
            return {WidgetPick::Outcome::AllInstalled, index};
        index = *found;
        sequence = static_cast<std::int32_t>(index);
    }
    return {WidgetPick::Outcome::Show, index};
}

}  // namespace ads
