#pragma once
// A starting point for the pickups of other kinds of mini game; its hooks do nothing.

#include "engine/core/Component.h"

class SampleMiniGameItem : public engine::Component {
public:
    void OnInitialize() {}
    void OnProgressChanged(float /*progress*/) {}
    void OnCollected() {}
};
