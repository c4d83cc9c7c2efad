#pragma once
// A starting point for other kinds of mini game; it does nothing.

#include "engine/core/Component.h"

class SampleMiniGame : public engine::Component {};
