/*
 * Turns the pairs found touching after a step into enter, contact, stay and exit events and calls
 * the behaviours' hooks with them. Update compares the touches with pairs_ and queues events in
 * pending_, EndPairsOf and EndPair queue exits between steps, and Deliver empties the queue. Pairs
 * point at collider records without owning them, so a record's pairs must be ended while it still
 * exists; events share ownership of their colliders and objects instead. Each pair's sequence
 * number orders its events and tells it from a later pair with the same key.
 */
#include "platform/physics/pair_tracker.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact.hpp"
#include "platform/physics/physics_records.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {

namespace {

// The names stand in the order of EventKind, whose value is the index; a change to one needs the
// same change to the other.
const char* HookName(int kind) {
    static constexpr const char* kNames[] = {"OnVolumeEnter", "OnContact", "OnVolumeStay",
                                             "OnVolumeExit"};
    return kNames[kind];
}

}  // namespace

PairTracker::Key PairTracker::KeyOf(const ColliderRecord& a, const ColliderRecord& b) {
    // The lower id goes first, so colliders 7 and 3 give the key {3, 7} whichever way round they
    // are passed.
    return a.id < b.id ? Key{a.id, b.id} : Key{b.id, a.id};
}

PairTracker::Side PairTracker::SideOf(const ColliderRecord& record) {
    Collider& collider = *record.collider;
    Side side;
    side.collider = std::static_pointer_cast<Collider>(collider.shared_from_this());
    side.object = collider.Object().shared_from_this();
    if (record.owner) {
        SceneObject& bodyObject = record.owner->body->Object();
        // Left empty when the body sits on the collider's own object, as that object's behaviours
        // would otherwise be called twice for one event.
        if (&bodyObject != &collider.Object())
            side.bodyObject = bodyObject.shared_from_this();
    }
    return side;
}

PairTracker::Event PairTracker::MakeEvent(EventKind kind, const Pair& pair, const Key& key) const {
    return Event{kind, pair.seq, key, SideOf(*pair.first), SideOf(*pair.second)};
}

void PairTracker::End(std::map<Key, Pair>::iterator it, std::vector<Event>& into) {
    const Pair& pair = it->second;
    // Contacts have no end event. A volume pair not yet announced still has its enter queued, and
    // DeliverEvent drops that once the pair is gone. The event is made before the erase because
    // pair and key are references into the map.
    if (pair.kind == PairKind::Volume && pair.announced)
        into.push_back(MakeEvent(EventKind::Exit, pair, it->first));
    pairs_.erase(it);
}

void PairTracker::Update(std::vector<Touch> touches) {
    for (Touch& t : touches) {
        // Normal and velocity are both expressed relative to the order of the two colliders, so
        // swapping them means negating both.
        if (t.first->id > t.second->id) {
            std::swap(t.first, t.second);
            t.normal = -t.normal;
            t.relativeVelocity = -t.relativeVelocity;
        }
    }
    // Pairs found in the same step are numbered by their colliders' order of joining the world.
    std::sort(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) {
        return KeyOf(*a.first, *a.second) < KeyOf(*b.first, *b.second);
    });
    for (auto& [key, pair] : pairs_)
        pair.touched = false;

    std::vector<Event> enters, stays, exits;
    for (const Touch& t : touches) {
        const Key key = KeyOf(*t.first, *t.second);
        auto it = pairs_.find(key);
        // A pair that changed kind ends as the old kind and starts again as the new one, with a
        // new sequence number.
        if (it != pairs_.end() && it->second.kind != t.kind) {
            End(it, exits);
            it = pairs_.end();
        }
        if (it == pairs_.end()) {
            Pair pair{++nextSeq_, t.kind, t.first, t.second};
            pair.touched = true;
            it = pairs_.emplace(key, pair).first;
            Event event = MakeEvent(
                t.kind == PairKind::Volume ? EventKind::Enter : EventKind::Contact, pair, key);
            event.point = t.point;
            event.normal = t.normal;
            event.relativeVelocity = t.relativeVelocity;
            enters.push_back(std::move(event));
        } else {
            it->second.touched = true;
            if (t.kind == PairKind::Volume)
                stays.push_back(MakeEvent(EventKind::Stay, it->second, key));
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        // End erases the entry, so the next position is taken first; erasing from a map leaves
        // other iterators valid.
        auto next = std::next(it);
        if (!it->second.touched)
            End(it, exits);
        it = next;
    }

    // Enters are already in this order, being numbered as they are made. Stays and exits were
    // gathered mostly by key: pair {1, 9} with number 5 would come before {2, 3} with number 2
    // without the sort.
    const auto bySeq = [](const Event& a, const Event& b) { return a.seq < b.seq; };
    std::sort(stays.begin(), stays.end(), bySeq);
    std::sort(exits.begin(), exits.end(), bySeq);
    for (auto* group : {&enters, &stays, &exits})
        for (Event& event : *group)
            pending_.push_back(std::move(event));
}

void PairTracker::EndPairsOf(const ColliderRecord& record) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        auto next = std::next(it);
        if (it->first.first == record.id || it->first.second == record.id)
            End(it, pending_);
        it = next;
    }
}

void PairTracker::EndPair(const ColliderRecord& a, const ColliderRecord& b) {
    auto it = pairs_.find(KeyOf(a, b));
    if (it != pairs_.end())
        End(it, pending_);
}

bool PairTracker::Has(const ColliderRecord& a, const ColliderRecord& b, PairKind kind) const {
    auto it = pairs_.find(KeyOf(a, b));
    return it != pairs_.end() && it->second.kind == kind;
}

void PairTracker::Deliver(Log& log) {
    // Hooks may end pairs (which queues more events) or start new ones; those wait for the next
    // delivery.
    auto events = std::exchange(pending_, {});
    for (const Event& event : events)
        DeliverEvent(event, log);
}

void PairTracker::DeliverEvent(const Event& event, Log& log) {
    if (event.kind != EventKind::Exit) {
        // The pair may have ended since the event was queued, or ended and begun again under the
        // same key, which only the number reveals. Exits skip this check because their pair is
        // already erased.
        auto it = pairs_.find(event.key);
        if (it == pairs_.end() || it->second.seq != event.seq)
            return;
        // Set before any hook runs, so that a hook ending the pair during its own enter still gets
        // the exit queued.
        it->second.announced = true;
    }
    const auto deliverTo = [&](const Side& self, const Side& other, bool isFirst) {
        Contact contact;
        if (event.kind == EventKind::Contact) {
            contact.collider = self.collider.get();
            contact.other = other.collider.get();
            contact.point = event.point;
            // Each side sees the contact from its own position: a normal of (0, 1, 0) for the
            // first collider is (0, -1, 0) for the second.
            contact.normal = isFirst ? event.normal : -event.normal;
            contact.relativeVelocity = isFirst ? event.relativeVelocity : -event.relativeVelocity;
        }
        for (const auto* receiver : {&self.object, &self.bodyObject}) {
            SceneObject* object = receiver->get();
            if (!object)
                continue;
            // Copies: a hook may add or remove behaviours.
            const auto behaviours = object->Behaviours();
            for (const auto& b : behaviours) {
                // Checked again before each behaviour, since the previous hook may have destroyed
                // or deactivated the object. An object in that state receives no events, exits
                // included.
                if (object->IsDestroyed() || !object->ActiveInHierarchy())
                    break;
                if (b->IsDestroyed())
                    continue;
                const auto kind = static_cast<int>(event.kind);
                // Caught around each single call, so that one failing hook does not keep the event
                // from the remaining behaviours.
                try {
                    switch (event.kind) {
                        case EventKind::Enter:
                            b->OnVolumeEnter(*other.collider);
                            break;
                        case EventKind::Stay:
                            b->OnVolumeStay(*other.collider);
                            break;
                        case EventKind::Exit:
                            b->OnVolumeExit(*other.collider);
                            break;
                        case EventKind::Contact:
                            b->OnContact(contact);
                            break;
                    }
                } catch (const std::exception& e) {
                    log.Error("exception in " + b->TypeName() + "." + HookName(kind) + " of '" +
                              object->Path() + "': " + e.what());
                } catch (...) {
                    log.Error("exception in " + b->TypeName() + "." + HookName(kind) + " of '" +
                              object->Path() + "'");
                }
            }
        }
    };
    // The collider that joined the world earlier is told first.
    deliverTo(event.first, event.second, true);
    deliverTo(event.second, event.first, false);
}

}  // namespace platform
