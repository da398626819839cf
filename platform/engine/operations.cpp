/*
 * Operations sit in a vector searched linearly by exact name; adding a known name replaces its
 * operation without changing its position in Names.
 */
#include "platform/engine/operations.hpp"

namespace platform {

void OperationTable::Add(std::string name, Operation operation) {
    for (auto& [existing, op] : entries_) {
        if (existing == name) {
            op = std::move(operation);
            return;
        }
    }
    entries_.emplace_back(std::move(name), std::move(operation));
}

// The pointer refers into the vector, so adding a new name may reallocate and leave it dangling.
const Operation* OperationTable::Find(std::string_view name) const {
    for (const auto& [existing, op] : entries_)
        if (existing == name)
            return &op;
    return nullptr;
}

std::vector<std::string> OperationTable::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_)
        names.push_back(entry.first);
    return names;
}

}  // namespace platform
