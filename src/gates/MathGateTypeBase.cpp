/*
 * Logs an error when a type takes custom hits without overriding their handler.
 */
#include "gates/MathGateTypeBase.h"

#include "engine/core/Log.h"

void MathGateTypeBase::CustomGateValueIncrease(float /*value*/) {
    engine::Log::Error("Custom Gate Value flagged but not used!");
}
