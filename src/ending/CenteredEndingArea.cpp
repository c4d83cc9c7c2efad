/*
 * Maps distance and side offset onto a road that tapers to its finish point, and runs the closing
 * show. The carpet uses the same taper, so the drawn shape matches the path of the runners. The
 * show starts the particles and ends by a fixed timer, however long they play.
 */
#include "ending/CenteredEndingArea.h"

#include "engine/timer/Timer.h"

#include <algorithm>

namespace {

constexpr float MinimumWidth = 0.01f;
constexpr float ShowDuration = 1.0f;

}  // namespace

void CenteredEndingArea::Describe(engine::TypeDescriptor<CenteredEndingArea>& d) {
    d.Base<EndingAreaBase>();
    d.Field("endingParticles", &CenteredEndingArea::endingParticles);
}

// With roadWidth 4 and length 10, distance 5 and offset 1 give t 0.5 and width 2, so the point
// lies 1 to the right of the centre line.
RoadPoint CenteredEndingArea::GetPoint(float distance, float offset) const {
    const float o = std::clamp(offset, -1.0f, 1.0f);
    const float total = TotalDistance();
    const float t = total > 0.0f ? std::clamp(distance / total, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 centre = StartPosition() + (FinishPosition() - StartPosition()) * t;
    const float width = std::max(roadWidth * (1.0f - t), MinimumWidth);
    const glm::vec3 position = centre + RoadRight() * (o * width * 0.5f);
    return RoadPoint(const_cast<CenteredEndingArea*>(this), distance, t, position, RoadDirection(), width, -1.0f, 1.0f);
}

// A fraction of roadWidth, which BuildVisuals multiplies back; dividing the minimum by roadWidth
// makes the floor come out at 0.01 again.
float CenteredEndingArea::CarpetWidthAt(float t) const { return std::max(1.0f - t, MinimumWidth / roadWidth); }

void CenteredEndingArea::CreateEndingParticle() {
    for (const auto& ref : endingParticles) {
        if (engine::ParticleSystem* particles = ref.get()) particles->Play();
    }
}

void CenteredEndingArea::OnEndingAnimationStarted() {
    CreateEndingParticle();
    engine::Timer::Register(ShowDuration, [this] { EndingAnimationFinished(); }, {}, false, false, this);
}
