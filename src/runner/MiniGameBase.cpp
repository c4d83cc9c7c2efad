/*
 * Stores three road distances as two touching stretches: areaStartDistance ends the affected one
 * and starts the game area.
 */
#include "runner/MiniGameBase.h"

void MiniGameBase::Prepare(float affectedStartDistance, float areaStartDistance, float areaEndDistance) {
    _affectedStartDistance = affectedStartDistance;
    _affectedEndDistance = areaStartDistance;
    _gameAreaStartDistance = areaStartDistance;
    _gameAreaEndDistance = areaEndDistance;
}
