#pragma once
// Internal to platform/physics: which pairs of colliders touch, and the volume and contact events
// they raise, queued in delivery order until the PhysicsWorld delivers them after a step.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Behaviour;
class Collider;
class Log;
class SceneObject;
struct ColliderRecord;

enum class PairKind { Volume, Contact };

// One pair touching after a step. `first` is the collider that joined the world earlier.
//
// A trigger volume meets a body, not each of its parts: the solid colliders of one rigid body that
// touch a volume form a single volume pair, keyed by the volume and the body, entered when the
// first of them touches and exited when the last one stops. The collider the pair names (and the
// hooks are handed) is one of the body's touching colliders, those on the body's own object
// first, and it stays the same while it touches. Two trigger volumes, and a volume and a static
// collider, pair collider by collider.
struct Touch {
    ColliderRecord* first = nullptr;
    ColliderRecord* second = nullptr;
    PairKind kind = PairKind::Volume;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            // from `second` towards `first`
    glm::vec3 relativeVelocity{0.0f};  // first's body minus second's
};

class PairTracker {
  public:
    // Every eligible pair touching now: new ones raise enter (volume) or contact, continuing
    // volume pairs raise stay, and pairs missing from `touches` end (volume pairs raise exit).
    // `touches` is reordered and its pairs' sides put in order; the caller may reuse it after.
    void Update(std::vector<Touch>& touches);
    // Ends every pair of `record` now, before it leaves the world or changes kind. A volume pair
    // whose enter was delivered queues its exit for the next delivery; one whose enter is still
    // queued is dropped with it.
    void EndPairsOf(const ColliderRecord& record);
    void EndPair(const ColliderRecord& a, const ColliderRecord& b);

    // Calls the hooks of the queued events, in order: exits of pairs ended by code since the last
    // delivery (in the order they ended), then this step's enters and contacts, stays, and exits,
    // each group by the pair's creation. Hooks may change anything; what they end is delivered
    // next time, and queued events of pairs ended meanwhile are dropped. An exception escaping a
    // hook is logged to `log` and delivery goes on.
    void Deliver(Log& log);

    // A pair of that kind is current (touching at the last update and not ended since).
    bool Has(const ColliderRecord& a, const ColliderRecord& b, PairKind kind) const;
    std::size_t PairCount() const { return pairs_.size(); }
    bool HasPending() const { return !pending_.empty(); }

  private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    enum class EventKind { Enter, Contact, Stay, Exit };

    // The receiving end of an event: kept alive until delivered, so that an exit can still name a
    // collider destroyed meanwhile.
    struct Side {
        std::shared_ptr<Collider> collider;
        std::shared_ptr<SceneObject> object;
        std::shared_ptr<SceneObject> bodyObject;  // the rigid body's object when it is another
    };
    struct Pair {
        std::uint64_t seq = 0;
        PairKind kind = PairKind::Volume;
        ColliderRecord* first = nullptr;
        ColliderRecord* second = nullptr;
        bool announced = false;  // its enter has been delivered
        bool touched = false;
        // A pair keyed by a body: that body's colliders touching the volume at the last update,
        // the named one (first or second) among them.
        std::vector<ColliderRecord*> parts;
        ColliderRecord* volume = nullptr;  // of a pair keyed by a body
    };
    struct Event {
        EventKind kind;
        std::uint64_t seq;
        Key key;
        Side first;
        Side second;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        glm::vec3 relativeVelocity{0.0f};
    };

    static Key KeyOf(const ColliderRecord& a, const ColliderRecord& b);
    // The pair's key: KeyOf for contacts and for volumes that pair collider by collider; the
    // volume and the other collider's body for a solid collider with a body meeting a volume.
    static Key PairKeyOf(const ColliderRecord& a, const ColliderRecord& b, PairKind kind);
    static bool ByBody(const ColliderRecord& volume, const ColliderRecord& other);
    static Side SideOf(const ColliderRecord& record);
    Event MakeEvent(EventKind kind, const Pair& pair, const Key& key) const;
    void End(std::map<Key, Pair>::iterator it, std::vector<Event>& into);
    // `record` leaves the pair at `it`: true when the pair goes on with another part of its body.
    static bool LeavesPart(Pair& pair, const ColliderRecord& record);
    void DeliverEvent(const Event& event, Log& log);

    std::map<Key, Pair> pairs_;
    std::vector<Event> pending_;
    std::uint64_t nextSeq_ = 0;
    // Kept from step to step so that a step allocates nothing once they have grown.
    struct Found {
        Key key;
        Key colliders;
        Touch* touch;
    };
    std::vector<Found> found_;
    std::vector<std::pair<std::size_t, std::size_t>> groups_;
    std::vector<Event> enters_, stays_, exits_;
    std::vector<Event> delivering_;
    std::vector<std::shared_ptr<Behaviour>> receivers_;
};

}  // namespace platform
