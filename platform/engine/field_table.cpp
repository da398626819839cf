/*
 * Replaces a same-named entry where it stands, so names stay unique and first-registration order
 * holds.
 */
#include "platform/engine/field_table.hpp"

namespace platform {

void FieldTable::Add(Entry entry) {
    for (auto& existing : entries_) {
        if (existing.name == entry.name) {
            existing = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

}  // namespace platform
