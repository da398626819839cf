#pragma once
// Where the autoplayer looks, frame after frame, by path: whether an object shows there and the
// first text at or below it. Finding an object by its path, whether it is active in the hierarchy
// and which behaviours lie below it all change only with the scene's structure
// (Engine::StructureVersion), so each path is looked up once for each state of it; the texts
// themselves are read afresh each time. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
class Engine;
class SceneObject;
class Text;
}  // namespace platform

namespace app {

class Sightings {
  public:
    // The object at `path` when exactly one is there and it is active in the hierarchy.
    platform::SceneObject* Shown(const platform::Engine& engine, std::string_view path);
    // The first text on or below the object Shown gives; nullptr when none.
    const platform::Text* TextShown(const platform::Engine& engine, std::string_view path);

  private:
    struct Sighting {
        platform::SceneObject* object = nullptr;
        bool textLooked = false;
        const platform::Text* text = nullptr;
    };
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const {
            return std::hash<std::string_view>{}(path);
        }
    };
    using Entry = std::pair<const std::string, Sighting>;
    // Most looks are at the same few paths, named by constants: those are found again by where
    // their text lies (and then checked against the path kept), without hashing it.
    struct Recent {
        const char* data;
        Entry* entry;
    };
    // Paths made on the way (a day's, a vehicle's) would pile up within one state.
    static constexpr std::size_t kMaxSightings = 512;
    static constexpr std::size_t kMaxRecent = 32;

    Sighting& At(const platform::Engine& engine, std::string_view path);

    bool valid_ = false;
    std::uint64_t version_ = 0;
    std::unordered_map<std::string, Sighting, PathHash, std::equal_to<>> sightings_;
    std::vector<Recent> recent_;  // the first paths looked at in this state, into sightings_
};

}  // namespace app
