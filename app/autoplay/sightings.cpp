/*
 * Remembers path lookups for one StructureVersion of the scene. Shown and TextShown both go
 * through At, which tries recent_, then the map, and only then the engine. A missing or inactive
 * object is remembered too, as nullptr.
 */
#include "app/autoplay/sightings.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace app {

Sightings::Sighting& Sightings::At(const platform::Engine& engine, std::string_view path) {
    // Both containers must be emptied together, since recent_ points into sightings_. A reference
    // from an earlier At does not outlive this.
    if (!valid_ || version_ != engine.StructureVersion() || sightings_.size() >= kMaxSightings) {
        sightings_.clear();
        recent_.clear();
        version_ = engine.StructureVersion();
        valid_ = true;
    }
    // The same address can carry another text or a shorter view, so the path itself is compared as
    // well.
    for (const Recent& recent : recent_)
        if (recent.data == path.data() && recent.entry->first == path)
            return recent.entry->second;
    if (auto known = sightings_.find(path); known != sightings_.end())
        return known->second;
    Sighting sighting;
    auto* object = engine.FindByPath(path);
    sighting.object = object && object->ActiveInHierarchy() ? object : nullptr;
    // An unordered_map keeps its elements in place when it grows, so this address holds until the
    // clear above.
    Entry& entry = *sightings_.emplace(std::string(path), sighting).first;
    if (recent_.size() < kMaxRecent)
        recent_.push_back({path.data(), &entry});
    return entry.second;
}

platform::SceneObject* Sightings::Shown(const platform::Engine& engine, std::string_view path) {
    return At(engine, path).object;
}

const platform::Text* Sightings::TextShown(const platform::Engine& engine, std::string_view path) {
    Sighting& sighting = At(engine, path);
    if (!sighting.textLooked) {
        sighting.text =
            sighting.object ? sighting.object->GetBehaviourInChildren<platform::Text>() : nullptr;
        sighting.textLooked = true;
    }
    return sighting.text;
}

}  // namespace app
