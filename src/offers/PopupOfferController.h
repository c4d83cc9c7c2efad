#pragma once
// Decides at each level preparation whether a popup offer is shown. Until the offers exist no
// offer is ever due.

#include "engine/core/Component.h"

class GameplayController;

class PopupOfferController : public engine::Component {
public:
    void Initialize(GameplayController& /*gameplayController*/) {}
    void LevelPrepared(int /*sessionReadableLevelIndex*/, int /*lifetimeReadableLevelIndex*/) {}
};
