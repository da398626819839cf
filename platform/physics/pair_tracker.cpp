/*
 * Turns the touches found in a physics step into enter, contact, stay and exit notifications.
 * Update matches the touches with the pairs remembered from earlier steps and queues events in
 * pending_; EndPairsOf and EndPair queue exits there too when a collider or pair drops out.
 * Deliver then takes the queue and calls the behaviours' hooks. A trigger and a rigid body form
 * one pair however many of the body's colliders touch, so the body enters and leaves once.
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

const char* HookName(int kind) {
    // Indexed by the integer value of an EventKind, so the names must stay in the order of that
    // enum.
    static constexpr const char* kNames[] = {"OnVolumeEnter", "OnContact", "OnVolumeStay",
                                             "OnVolumeExit"};
    return kNames[kind];
}

}  // namespace

PairTracker::Key PairTracker::KeyOf(const ColliderRecord& a, const ColliderRecord& b) {
    // The smaller id goes first, so both argument orders find the same pair: ids 7 and 3 give {3,
    // 7}.
    return a.id < b.id ? Key{a.id, b.id} : Key{b.id, a.id};
}

PairTracker::Side PairTracker::SideOf(const ColliderRecord& record) {
    Collider& collider = *record.collider;
    Side side;
    // The shared pointers keep the collider and its objects alive until the event is delivered,
    // even if they are destroyed while it waits.
    side.collider = std::static_pointer_cast<Collider>(collider.shared_from_this());
    side.object = collider.Object().shared_from_this();
    if (record.owner) {
        SceneObject& bodyObject = record.owner->body->Object();
        // Left empty when the body sits on the collider's own object, whose behaviours would
        // otherwise be told twice.
        if (&bodyObject != &collider.Object())
            side.bodyObject = bodyObject.shared_from_this();
    }
    return side;
}

PairTracker::Event PairTracker::MakeEvent(EventKind kind, const Pair& pair, const Key& key) const {
    return Event{kind, pair.seq, key, SideOf(*pair.first), SideOf(*pair.second)};
}

// Removes a pair and queues its exit, if one is due, in `into`. Only a volume pair whose enter was
// already delivered gets one, so no behaviour hears of an exit without the enter; contact pairs
// end silently. The iterator is invalid afterwards, so callers that walk pairs_ take the next one
// first.
void PairTracker::End(std::map<Key, Pair>::iterator it, std::vector<Event>& into) {
    const Pair& pair = it->second;
    if (pair.kind == PairKind::Volume && pair.announced)
        into.push_back(MakeEvent(EventKind::Exit, pair, it->first));
    pairs_.erase(it);
}

// Two triggers, or a trigger and a static collider, do not qualify; their pairs are keyed by the
// two colliders.
bool PairTracker::ByBody(const ColliderRecord& volume, const ColliderRecord& other) {
    return volume.collider->IsTrigger() && !other.collider->IsTrigger() && other.owner;
}

PairTracker::Key PairTracker::PairKeyOf(const ColliderRecord& a, const ColliderRecord& b,
                                        PairKind kind) {
    if (kind == PairKind::Volume) {
        // Body ids and collider ids count apart; the top bit keeps them from meeting.
        constexpr std::uint64_t kBody = std::uint64_t{1} << 63;
        // With volume 5 and a body of id 2 whose colliders are 8 and 9, both touches get the key
        // {5, kBody | 2} and so share one pair. Either argument may be the volume, hence the two
        // tests.
        if (ByBody(a, b))
            return {a.id, kBody | b.owner->id};
        if (ByBody(b, a))
            return {b.id, kBody | a.owner->id};
    }
    return KeyOf(a, b);
}

namespace {

// The part a pair keyed by a body names: one on the body's own object first, else the one that
// joined the world first.
ColliderRecord* NamedPart(const std::vector<ColliderRecord*>& parts) {
    const auto onBodyObject = [](const ColliderRecord* part) {
        // A body that left meanwhile has cleared `owner`.
        return part->owner && &part->collider->Object() == &part->owner->body->Object();
    };
    // Callers pass at least one part, so the result is not null. Of parts 4 on a child object and
    // 9 and 12 on the body's own object, 9 is named: being on the body's object counts before the
    // lower id.
    ColliderRecord* best = nullptr;
    for (ColliderRecord* part : parts) {
        const bool own = onBodyObject(part);
        const bool bestOwn = best && onBodyObject(best);
        if (!best || (own && !bestOwn) || (own == bestOwn && part->id < best->id))
            best = part;
    }
    return best;
}

}  // namespace

// Takes a collider out of a pair keyed by a body and returns true when the pair goes on with the
// parts left. False means either that the collider was not one of the parts or that it was the
// last; callers tell these apart by whether `parts` is empty afterwards.
bool PairTracker::LeavesPart(Pair& pair, const ColliderRecord& record) {
    auto found = std::find(pair.parts.begin(), pair.parts.end(), &record);
    if (found == pair.parts.end())
        return false;
    pair.parts.erase(found);
    if (pair.parts.empty())
        return false;
    // The pair's events name one of the body's colliders, so when that one leaves another takes
    // its place, with the lower id kept first.
    if (pair.first == &record || pair.second == &record) {
        ColliderRecord* part = NamedPart(pair.parts);
        pair.first = pair.volume->id < part->id ? pair.volume : part;
        pair.second = pair.first == pair.volume ? part : pair.volume;
    }
    return true;
}

void PairTracker::Update(std::vector<Touch>& touches) {
    for (Touch& t : touches) {
        // Puts the collider with the lower id first. Normal and relative velocity are seen from
        // the first side, so they turn round with the swap; DeliverEvent relies on this when it
        // negates them for the second side.
        if (t.first->id > t.second->id) {
            std::swap(t.first, t.second);
            t.normal = -t.normal;
            t.relativeVelocity = -t.relativeVelocity;
        }
    }
    // The touches of one pair side by side (several when it is keyed by a body); pairs found in
    // the same step are numbered by their first colliders' order of joining the world.
    std::vector<Found>& found = found_;
    found.clear();
    for (Touch& t : touches)
        found.push_back({PairKeyOf(*t.first, *t.second, t.kind), KeyOf(*t.first, *t.second), &t});
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.key != b.key ? a.key < b.key : a.colliders < b.colliders;
    });
    auto& groups = groups_;  // [begin, end) in `found`
    groups.clear();
    for (std::size_t i = 0; i < found.size();) {
        std::size_t j = i + 1;
        while (j < found.size() && found[j].key == found[i].key)
            ++j;
        groups.emplace_back(i, j);
        i = j;
    }
    // A key that names a body starts with the volume's id even when the body's collider joined
    // earlier, so key order alone would not give the order of joining.
    std::sort(groups.begin(), groups.end(), [&found](const auto& a, const auto& b) {
        return found[a.first].colliders < found[b.first].colliders;
    });
    for (auto& [key, pair] : pairs_)
        pair.touched = false;

    std::vector<Event>& enters = enters_;
    std::vector<Event>& stays = stays_;
    std::vector<Event>& exits = exits_;
    enters.clear();
    stays.clear();
    exits.clear();
    for (const auto& [begin, end] : groups) {
        const Key key = found[begin].key;
        const Touch& t = *found[begin].touch;
        auto it = pairs_.find(key);
        // The same two colliders now touch in another way, as solids instead of as a volume or the
        // reverse. The old pair ends and a new one with its own number begins.
        if (it != pairs_.end() && it->second.kind != t.kind) {
            End(it, exits);
            it = pairs_.end();
        }
        // The body's colliders in this pair, when it is keyed by a body.
        ColliderRecord* volume = nullptr;
        std::vector<ColliderRecord*> parts;
        // A key that differs from the two collider ids can only be one made with a body. Each
        // touch in the group then gives one of the body's colliders as a part.
        if (t.kind == PairKind::Volume && key != found[begin].colliders) {
            volume = ByBody(*t.first, *t.second) ? t.first : t.second;
            for (std::size_t i = begin; i < end; ++i) {
                const Touch& part = *found[i].touch;
                parts.push_back(part.first == volume ? part.second : part.first);
            }
        }
        if (it == pairs_.end()) {
            Pair pair;
            pair.seq = ++nextSeq_;
            pair.kind = t.kind;
            pair.first = t.first;
            pair.second = t.second;
            if (volume) {
                ColliderRecord* part = NamedPart(parts);
                pair.first = volume->id < part->id ? volume : part;
                pair.second = pair.first == volume ? part : volume;
                pair.volume = volume;
                pair.parts = std::move(parts);
            }
            pair.touched = true;
            it = pairs_.emplace(key, pair).first;
            // Point, normal and velocity come from the group's first touch; DeliverEvent passes
            // them on only for contacts.
            Event event = MakeEvent(
                t.kind == PairKind::Volume ? EventKind::Enter : EventKind::Contact, pair, key);
            event.point = t.point;
            event.normal = t.normal;
            event.relativeVelocity = t.relativeVelocity;
            enters.push_back(std::move(event));
        } else {
            Pair& pair = it->second;
            pair.touched = true;
            if (volume) {
                // The named part goes on while it touches; else another part of the body is named.
                ColliderRecord* named = pair.first == pair.volume ? pair.second : pair.first;
                // Replaced at each step, so parts that no longer touch drop out while the pair
                // itself goes on.
                pair.parts = std::move(parts);
                if (std::find(pair.parts.begin(), pair.parts.end(), named) == pair.parts.end()) {
                    named = NamedPart(pair.parts);
                    pair.first = volume->id < named->id ? volume : named;
                    pair.second = pair.first == volume ? named : volume;
                }
            }
            // A new pair gets its enter in this step and its first stay in the next one that still
            // finds it touching. Solid pairs are only marked as touched, since OnContact reports
            // the start alone.
            if (t.kind == PairKind::Volume)
                stays.push_back(MakeEvent(EventKind::Stay, pair, key));
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        auto next = std::next(it);
        if (!it->second.touched)
            End(it, exits);
        it = next;
    }

    // Stays and exits are gathered in other orders, so sorting by number reports them in the order
    // the pairs formed. Enters were numbered as they were queued and need no sorting.
    const auto bySeq = [](const Event& a, const Event& b) { return a.seq < b.seq; };
    std::sort(stays.begin(), stays.end(), bySeq);
    std::sort(exits.begin(), exits.end(), bySeq);
    for (auto* group : {&enters, &stays, &exits}) {
        for (Event& event : *group)
            pending_.push_back(std::move(event));
        group->clear();  // lets go of the sides they hold
    }
}

void PairTracker::EndPairsOf(const ColliderRecord& record) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        auto next = std::next(it);
        // Matches pairs keyed by two colliders and those in which this collider is the volume. A
        // body's id carries the top bit, so it is not mistaken for a collider's.
        if (it->first.first == record.id || it->first.second == record.id)
            End(it, pending_);
        else if (!it->second.parts.empty() && !LeavesPart(it->second, record) &&
                 it->second.parts.empty())
            End(it, pending_);
        it = next;
    }
}

void PairTracker::EndPair(const ColliderRecord& a, const ColliderRecord& b) {
    auto it = pairs_.find(KeyOf(a, b));
    if (it != pairs_.end())
        End(it, pending_);
    // The two may also belong to a pair keyed by a body. There only the solid collider leaves: if
    // volume 5 touches parts 8 and 9, ending 5 with 8 keeps the pair through 9 and queues no exit.
    const Key byBody = PairKeyOf(a, b, PairKind::Volume);
    if (byBody == KeyOf(a, b))
        return;
    it = pairs_.find(byBody);
    if (it != pairs_.end() && !LeavesPart(it->second, ByBody(a, b) ? b : a) &&
        it->second.parts.empty())
        End(it, pending_);
}

// For a volume and a collider of a body this answers for the whole body, so it is true even while
// only another of the body's colliders touches.
bool PairTracker::Has(const ColliderRecord& a, const ColliderRecord& b, PairKind kind) const {
    auto it = pairs_.find(PairKeyOf(a, b, kind));
    return it != pairs_.end() && it->second.kind == kind;
}

void PairTracker::Deliver(Log& log) {
    // Hooks may end pairs (which queues more events) or start new ones; those wait for the next
    // delivery.
    std::vector<Event> events = std::exchange(delivering_, {});
    events.swap(pending_);  // pending_ takes the old buffer, emptied
    for (const Event& event : events)
        DeliverEvent(event, log);
    events.clear();
    delivering_ = std::move(events);
}

void PairTracker::DeliverEvent(const Event& event, Log& log) {
    if (event.kind != EventKind::Exit) {
        // The pair may have ended since the event was queued, or ended and formed again under the
        // same key; the number tells the two apart, and a stale event is dropped. Exits skip this
        // test because their pair is already gone.
        auto it = pairs_.find(event.key);
        if (it == pairs_.end() || it->second.seq != event.seq)
            return;
        // Set before the hooks run, so a pair that one of them ends still queues its exit.
        it->second.announced = true;
    }
    const auto deliverTo = [&](const Side& self, const Side& other, bool isFirst) {
        Contact contact;
        if (event.kind == EventKind::Contact) {
            contact.collider = self.collider.get();
            contact.other = other.collider.get();
            contact.point = event.point;
            // Each side gets the normal pointing towards itself: if the first receives (0, 1, 0),
            // the second receives (0, -1, 0).
            contact.normal = isFirst ? event.normal : -event.normal;
            contact.relativeVelocity = isFirst ? event.relativeVelocity : -event.relativeVelocity;
        }
        for (const auto* receiver : {&self.object, &self.bodyObject}) {
            SceneObject* object = receiver->get();
            if (!object)
                continue;
            // Copies: a hook may add or remove behaviours. Into a buffer kept for the next
            // delivery (a hook that delivers again meanwhile finds it taken and uses its own).
            std::vector<std::shared_ptr<Behaviour>> behaviours = std::exchange(receivers_, {});
            behaviours.assign(object->Behaviours().begin(), object->Behaviours().end());
            for (const auto& b : behaviours) {
                // An earlier hook may have destroyed or deactivated the object. Its remaining
                // behaviours are then skipped, but the other receivers still get the event.
                if (object->IsDestroyed() || !object->ActiveInHierarchy())
                    break;
                if (b->IsDestroyed())
                    continue;
                const auto kind = static_cast<int>(event.kind);
                // Caught for each behaviour separately, so one that throws does not keep the event
                // from the rest.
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
            // Emptied before it is put back, so the buffer does not keep destroyed behaviours
            // alive until the next delivery.
            behaviours.clear();
            receivers_ = std::move(behaviours);
        }
    };
    deliverTo(event.first, event.second, true);
    deliverTo(event.second, event.first, false);
}

}  // namespace platform
