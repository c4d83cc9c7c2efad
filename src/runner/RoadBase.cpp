/*
 * Initialize and RoadRebuild both run the piece's own hook before they set the flag or raise the
 * event, so whoever reacts finds the hook's work already done.
 */
#include "runner/RoadBase.h"

#include <utility>

void RoadBase::Initialize() {
    OnInitialize();
    _isInitialized = true;
}

void RoadBase::RoadRebuild() {
    OnRoadRebuild();
    OnRoadRebuilt.Raise();
}

std::optional<float> RoadBase::NetRoadDistanceRequest(const RoadPoint& roadPoint) const {
    if (!OnNetRoadDistanceRequested) return std::nullopt;
    return OnNetRoadDistanceRequested(roadPoint);
}

void RoadBase::StartEndingAnimation(std::function<void()> onFinish) {
    if (onFinish) onFinish();
}

void RoadBase::OnDestroy() {
    OnRoadRebuilt.Clear();
    OnNetRoadDistanceRequested = nullptr;
}
