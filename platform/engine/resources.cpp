/*
 * Two ordered maps hold the templates and documents; adding a name again overwrites its value, and
 * finding an unknown one returns null.
 */
#include "platform/engine/resources.hpp"

namespace platform {

void Resources::AddTemplate(std::string name, TemplateFactory factory) {
    templates_.insert_or_assign(std::move(name), std::move(factory));
}

void Resources::AddDocument(std::string name, std::string text) {
    documents_.insert_or_assign(std::move(name), std::move(text));
}

bool Resources::HasTemplate(std::string_view name) const {
    return templates_.contains(name);
}
bool Resources::HasDocument(std::string_view name) const {
    return documents_.contains(name);
}

const TemplateFactory* Resources::FindTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    // Map nodes do not move, so this pointer survives later additions; adding the same name again
    // changes the value behind it.
    return it == templates_.end() ? nullptr : &it->second;
}

const std::string* Resources::FindDocument(std::string_view name) const {
    auto it = documents_.find(name);
    return it == documents_.end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::DocumentsUnder(std::string_view folder) const {
    std::vector<std::string> names;
    // Names sharing a prefix are adjacent in the sorted map: for "a/" the walk takes "a/x" and
    // "a/y", then stops at "b".
    for (auto it = documents_.lower_bound(folder); it != documents_.end(); ++it) {
        if (it->first.compare(0, folder.size(), folder) != 0)
            break;
        names.push_back(it->first);
    }
    return names;
}

}  // namespace platform
