/*
 * Compares the pairs touching now with the sorted list of begun ones, and turns the difference
 * into exit, enter and stay calls. Update settles the list before the first hook runs, because
 * hooks may call back into EndContactsOf and end pairs mid-delivery. An edit counter tells Deliver
 * whether the list has changed since a pair was last known begun, so the binary search for it runs
 * only when needed.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Calls `hook` on every component of the collider's object, then of its Rigidbody's object when
// that is an ancestor. Stops as soon as either side of the pair is gone.
template <typename Hook>
void CallListeners(Collider& self, const Ref<Collider>& selfRef, const Ref<Collider>& otherRef, Hook&& hook) {
    // Returns false once either collider is gone; the caller must then stop, since its next step
    // would use `self` again.
    auto callAll = [&](GameObject& object) {
        const auto& components = object.components();
        // Index loop: a hook may add components to the object.
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& component = *components[i];
            if (component.IsDestroying()) continue;
            hook(component);
            if (!selfRef.alive() || !otherRef.alive()) return false;
        }
        return true;
    };
    GameObject& object = self.gameObject();
    if (!callAll(object)) return;
    Rigidbody* body = self.attachedRigidbody();
    if (body && &body->gameObject() != &object) callAll(body->gameObject());
}

}  // namespace

// Flips a report so that `a` has the smaller id. With ids 9 and 4 the colliders swap, and the
// normals and impulse change sign to stay true for the new `a`.
ContactReport ContactTracker::SeenFromLow(const ContactReport& report) {
    ContactReport r = report;
    if (r.b->InstanceID() < r.a->InstanceID()) {
        std::swap(r.a, r.b);
        for (auto& point : r.points) point.normal = -point.normal;
        r.impulseOnA = -r.impulseOnA;
    }
    return r;
}

ContactTracker::Key ContactTracker::KeyOf(const ContactReport& report) {
    const int a = report.a->InstanceID();
    const int b = report.b->InstanceID();
    // The trigger flag is part of the key, so a pair that turns from solid to trigger ends as one
    // contact and begins as another.
    return {std::min(a, b), std::max(a, b), report.trigger};
}

ContactTracker::Contact ContactTracker::MakeContact(const ContactReport& report) {
    Contact contact;
    contact.report = SeenFromLow(report);
    contact.key = KeyOf(report);
    contact.low.Reset(contact.report.a);
    contact.high.Reset(contact.report.b);
    return contact;
}

void ContactTracker::Update(const std::vector<ContactReport>& touching) {
    // Sorted by key as small entries, the first report of a key kept; only contacts that begin
    // now get their handles made, the ones carrying on take the new report.
    _order.clear();
    for (std::size_t i = 0; i < touching.size(); ++i) _order.push_back({KeyOf(touching[i]), i});
    // The sort must be stable: unique keeps the first of equal keys, which is then the earliest
    // report.
    std::stable_sort(_order.begin(), _order.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    _order.erase(std::unique(_order.begin(), _order.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                 _order.end());

    _exits.clear();
    _enters.clear();
    _stays.clear();
    std::size_t live = 0;
    std::size_t now = 0;
    std::size_t kept = 0;
    // Merges two sorted lists in one pass. With live pairs 1-2 and 1-5 and touching pairs 1-5 and
    // 2-3, 1-2 exits, 1-5 stays and 2-3 enters.
    while (live < _live.size() || now < _order.size()) {
        if (now == _order.size() || (live < _live.size() && _live[live].key < _order[now].key)) {
            _exits.push_back(std::move(_live[live++]));
        } else if (live == _live.size() || _order[now].key < _live[live].key) {
            _enters.push_back(MakeContact(touching[_order[now++].index]));
        } else {
            _live[live].report = SeenFromLow(touching[_order[now++].index]);
            // Copied, so that the stays can be walked while hooks edit `_live`; the copy must come
            // before the move below empties this slot.
            _stays.push_back(_live[live]);
            // Closes the gaps left by exits, keeping key order; the test avoids moving an element
            // onto itself.
            if (kept != live) _live[kept] = std::move(_live[live]);
            ++kept;
            ++live;
        }
    }
    _live.resize(kept);

    auto byKey = [](const Contact& x, const Contact& y) { return x.key < y.key; };
    // The count as of the merge. Once an enter below or a hook bumps `_edits`, the stays no longer
    // match it and are looked up in `_live` instead.
    const std::uint64_t merged = _edits;
    for (const Contact& contact : _exits) Deliver(contact, Phase::Exit, merged);
    for (const Contact& contact : _enters) {
        Collider* low = contact.low.get();
        Collider* high = contact.high.get();
        // A hook earlier in this step may have taken either collider out of the world.
        if (!low || !high || !low->_world || !high->_world || IsLive(contact.key)) continue;
        // Inserted in key order before its hooks run, so IsLive's binary search stays valid and a
        // hook that ends the pair finds it there and sends the exit.
        _live.insert(std::lower_bound(_live.begin(), _live.end(), contact, byKey), contact);
        Deliver(contact, Phase::Enter, ++_edits);
    }
    for (const Contact& contact : _stays) Deliver(contact, Phase::Stay, merged);
}

void ContactTracker::EndContactsOf(const Collider& collider) {
    // A local list, because a hook may end another collider's contacts while this one is still
    // being delivered, or while Update walks its own lists.
    std::vector<Contact> ending;
    const int id = collider.InstanceID();
    std::erase_if(_live, [&](Contact& contact) {
        if (contact.key.low != id && contact.key.high != id) return false;
        ending.push_back(std::move(contact));
        return true;
    });
    if (ending.empty()) return;
    // Counted before the hooks run, so deliveries already under way notice that their pair may
    // have ended.
    ++_edits;
    for (const Contact& contact : ending) Deliver(contact, Phase::Exit, _edits);
}

bool ContactTracker::IsLive(const Key& key) const {
    auto it = std::lower_bound(_live.begin(), _live.end(), key,
                               [](const Contact& contact, const Key& k) { return contact.key < k; });
    return it != _live.end() && it->key == key;
}

void ContactTracker::Deliver(const Contact& contact, Phase phase, std::uint64_t begunAt) {
    // Enters and stays go out only while the pair is still begun; exits were taken off already.
    // Nothing began or ended since it was known begun: no need to look.
    auto begun = [&] { return _edits == begunAt || IsLive(contact.key); };
    if (phase != Phase::Exit && !begun()) return;
    DeliverSide(contact, phase, true);
    // Asked again because the low side's hooks may have ended the pair, and the high side must not
    // hear an enter or stay after its exit.
    if (phase != Phase::Exit && !begun()) return;
    DeliverSide(contact, phase, false);
}

void ContactTracker::DeliverSide(const Contact& contact, Phase phase, bool lowSide) const {
    const Ref<Collider>& selfRef = lowSide ? contact.low : contact.high;
    const Ref<Collider>& otherRef = lowSide ? contact.high : contact.low;
    Collider* self = selfRef.get();
    Collider* other = otherRef.get();
    // A collider destroyed since the contact was recorded silences the call for both sides.
    if (!self || !other) return;

    if (contact.key.trigger) {
        CallListeners(*self, selfRef, otherRef, [&](Component& c) {
            switch (phase) {
                case Phase::Enter: c.OnTriggerEnter(*other); break;
                case Phase::Stay: c.OnTriggerStay(*other); break;
                case Phase::Exit: c.OnTriggerExit(*other); break;
            }
        });
        return;
    }

    Collision collision;
    collision.collider = other;
    collision.gameObject = &other->gameObject();
    collision.rigidbody = other->attachedRigidbody();
    if (phase != Phase::Exit) {
        const ContactReport& r = contact.report;
        // The report is seen from the low side, so the high side gets the impulse and normals
        // negated: a normal of (0, 1, 0) reaches it as (0, -1, 0).
        const float sign = lowSide ? 1.0f : -1.0f;
        collision.impulse = r.impulseOnA * sign;
        collision.contactCount = std::min(r.pointCount, Collision::MaxContacts);
        for (int i = 0; i < collision.contactCount; ++i) {
            const auto& p = r.points[static_cast<std::size_t>(i)];
            collision.contacts[static_cast<std::size_t>(i)] = {p.position, p.normal * sign, p.separation, self, other};
        }
    }
    CallListeners(*self, selfRef, otherRef, [&](Component& c) {
        switch (phase) {
            case Phase::Enter: c.OnCollisionEnter(collision); break;
            case Phase::Stay: c.OnCollisionStay(collision); break;
            case Phase::Exit: c.OnCollisionExit(collision); break;
        }
    });
}

}  // namespace engine
