#pragma once
// The game's ending area: the road narrows linearly towards its finish point, so a runner that
// keeps its side offset is drawn onto the centre line and stands on it at the finish; the show
// fires the celebration particles and ends one second of game time later.

#include "ending/EndingAreaBase.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

class CenteredEndingArea : public EndingAreaBase {
public:
    // Authored.
    std::vector<engine::Ref<engine::ParticleSystem>> endingParticles;

    // The narrowing road: at distance d the width is max(roadWidth × (1 − d / length), 0.01)
    // and the offset is limited to [−1, 1].
    RoadPoint GetPoint(float distance, float offset) const override;
    void CreateEndingParticle();

    static void Describe(engine::TypeDescriptor<CenteredEndingArea>& d);

protected:
    void OnEndingAnimationStarted() override;
    float CarpetWidthAt(float t) const override;
};
