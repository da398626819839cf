/*
 * Keeps shader inputs in two maps, one of vectors and one of floats, and lets a name live in at
 * most one of them. Each setter first erases the name from the other map and then writes its own,
 * so the getters and Has need only plain lookups, and Count can add the two sizes without counting
 * a name twice.
 */
#include "platform/render/material_properties.hpp"

namespace platform {

namespace {

template <class Map>
void Erase(Map& map, std::string_view name) {
    // Look up first, then erase by iterator: find accepts a string_view because the maps use
    // std::less<>, so no std::string is built.
    if (const auto it = map.find(name); it != map.end())
        map.erase(it);
}

template <class Map, class Value>
void Put(Map& map, std::string_view name, Value value) {
    // A key string is allocated only for a new name; setting a known name again just overwrites
    // its value.
    if (const auto it = map.find(name); it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}

}  // namespace

void MaterialProperties::SetVector(std::string_view name, glm::vec4 value) {
    // After SetFloat("glow", 0.5) this drops the float, so Count stays 1 and GetFloat("glow")
    // turns empty.
    Erase(floats_, name);
    Put(vectors_, name, value);
}

void MaterialProperties::SetFloat(std::string_view name, float value) {
    Erase(vectors_, name);
    Put(floats_, name, value);
}

std::optional<glm::vec4> MaterialProperties::GetVector(std::string_view name) const {
    const auto it = vectors_.find(name);
    if (it == vectors_.end())
        return std::nullopt;
    return it->second;
}

std::optional<float> MaterialProperties::GetFloat(std::string_view name) const {
    const auto it = floats_.find(name);
    if (it == floats_.end())
        return std::nullopt;
    return it->second;
}

bool MaterialProperties::Has(std::string_view name) const {
    return vectors_.find(name) != vectors_.end() || floats_.find(name) != floats_.end();
}

void MaterialProperties::Clear() {
    vectors_.clear();
    floats_.clear();
}

}  // namespace platform
