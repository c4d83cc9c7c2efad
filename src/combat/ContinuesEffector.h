#pragma once
// Whether a target is burning or bleeding right now. The fire and bleed skills read it so that
// one effect never runs twice at once on the same target. Targets make a fresh one when they
// are set up and again when they die, which clears both flags.

class ContinuesEffector {
public:
    bool IsBurning() const { return _isBurning; }
    bool IsBleeding() const { return _isBleeding; }
    void SetBurningStatus(bool isActive) { _isBurning = isActive; }
    void SetBleedingStatus(bool isActive) { _isBleeding = isActive; }

private:
    bool _isBurning = false;
    bool _isBleeding = false;
};
