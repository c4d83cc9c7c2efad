#pragma once
// Turns the pairs touching after each physics step into enter, stay and exit calls on the
// components of both sides. Pairs are keyed and ordered by the colliders' instance ids (their
// creation order), never by addresses, so the same inputs give the same calls in the same order
// on every run. Per step: exits first, then enters, then stays, each in key order; within a
// pair the older collider's object hears first.
//
// A pair counts as begun only once its enter went out, so every exit follows an enter even when
// a hook switches colliders off in the middle of the deliveries.

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

// One touching pair as the world found it, seen from `a`.
struct ContactReport {
    struct Point {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f};  // from b towards a
        float separation = 0.0f;
    };
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    int pointCount = 0;
    std::array<Point, 4> points{};
    glm::vec3 impulseOnA{0.0f};
};

class ContactTracker {
public:
    // `touching`: every pair touching now, in any order; a pair may appear twice.
    void Update(const std::vector<ContactReport>& touching);
    // The collider is leaving the world: its contacts end now and their exits go out.
    void EndContactsOf(const Collider& collider);
    // Forgets every contact without telling anyone (the world is closing).
    void Clear() {
        _live.clear();
        ++_edits;
    }

private:
    struct Key {
        int low = 0;
        int high = 0;
        bool trigger = false;
        auto operator<=>(const Key&) const = default;
    };
    struct Contact {
        Key key;
        Ref<Collider> low;
        Ref<Collider> high;
        ContactReport report;  // seen from the low side
    };
    // A touching pair's key and its place in the step's reports.
    struct Touch {
        Key key;
        std::size_t index = 0;
    };
    enum class Phase { Enter, Stay, Exit };

    static ContactReport SeenFromLow(const ContactReport& report);
    static Key KeyOf(const ContactReport& report);
    static Contact MakeContact(const ContactReport& report);
    bool IsLive(const Key& key) const;
    // `begunAt`: the edit count when the pair was last known begun.
    void Deliver(const Contact& contact, Phase phase, std::uint64_t begunAt);
    void DeliverSide(const Contact& contact, Phase phase, bool lowSide) const;

    std::vector<Contact> _live;  // sorted by key
    std::uint64_t _edits = 0;    // bumped whenever a contact begins or ends
    std::vector<Touch> _order;
    std::vector<Contact> _exits;
    std::vector<Contact> _enters;
    std::vector<Contact> _stays;
};

}  // namespace engine
