#pragma once
// What the level knows of a mini game (the chip mini game is the game's one kind): it sits on
// a road piece under the road manager, and owns a stretch of road before it — from the end of
// the previous mini game's road (or the level start) to the start of its own — whose pickups
// feed it. RunnerLevel initialises and prepares every mini game in road order.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/RoadBase.h"

class MiniGameBase : public engine::Component {
public:
    virtual void Initialize() = 0;
    // Sets the affected stretch [affectedStartDistance, areaStartDistance] and the game area
    // [areaStartDistance, areaEndDistance]. Derived mini games call this first.
    virtual void Prepare(float affectedStartDistance, float areaStartDistance, float areaEndDistance);

    // Both ends included.
    bool IsDistanceWithinAffectedRange(float distance) const {
        return _affectedStartDistance <= distance && distance <= _affectedEndDistance;
    }

    // The road piece the mini game sits on (authored).
    RoadBase* road() const { return _road.get(); }
    void SetRoad(RoadBase* road) { _road.Reset(road); }
    float AffectedStartDistance() const { return _affectedStartDistance; }
    float AffectedEndDistance() const { return _affectedEndDistance; }
    float GameAreaStartDistance() const { return _gameAreaStartDistance; }
    float GameAreaEndDistance() const { return _gameAreaEndDistance; }

    static void Describe(engine::TypeDescriptor<MiniGameBase>& d) { d.Field("road", &MiniGameBase::_road).Required(); }

private:
    engine::Ref<RoadBase> _road;
    float _affectedStartDistance = 0.0f;
    float _affectedEndDistance = 0.0f;
    float _gameAreaStartDistance = 0.0f;
    float _gameAreaEndDistance = 0.0f;
};
