#pragma once
// Marks the mini-game panel's exit button; it has no behaviour of its own.

#include "engine/core/Component.h"

class MiniGameExitButton : public engine::Component {};
