/*
 * Keeps named operations in a vector and finds them by linear search, so registration order is
 * preserved for listing. It also derives the short enumeration name used to describe a parameter.
 */
#include "platform/engine/operations.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace detail {

std::string EnumName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so the buffer must go back through free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keeps what follows the last "::", so "platform::Mode" gives "Mode".
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace detail

void OperationTable::Add(std::string name, Operation operation, OperationParameters parameters) {
    for (auto& entry : entries_) {
        if (entry.name == name) {
            entry.operation = std::move(operation);
            entry.parameters = std::move(parameters);
            return;
        }
    }
    entries_.push_back({std::move(name), std::move(operation), std::move(parameters)});
}

// The pointer refers into the vector: a later Add may reallocate and leave it dangling.
const Operation* OperationTable::Find(std::string_view name) const {
    for (const auto& entry : entries_)
        if (entry.name == name)
            return &entry.operation;
    return nullptr;
}

std::vector<std::string> OperationTable::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_)
        names.push_back(entry.name);
    return names;
}

}  // namespace platform
