#pragma once
// Every sound of the game, addressed by id; the audio configuration maps each to its clip. The
// names also build the remote keys of each clip's switches ("Shoot" + "Volume").

#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/EnumInfo.h"

#include <string>

enum class SoundID {
    Success = 0,
    Fail = 1,
    Button = 2,
    HitGate = 3,
    HitObstacle = 4,
    HitMoneyStack = 5,
    PlayerUpgrade = 6,
    Shoot = 7,
    ProjectileHit = 8,
    Break = 9,
    LayeredGateBreak = 10,
    CardPlacement = 11,
    CardSelected = 12,
    CardRemoved = 13,
    CardShuffleUI = 14,
    CardShuffleCompletedUI = 15,
    None = 16,
};

inline void DescribeEnum(engine::EnumDescriptor<SoundID>& d) {
    d.Value("Success", SoundID::Success)
        .Value("Fail", SoundID::Fail)
        .Value("Button", SoundID::Button)
        .Value("HitGate", SoundID::HitGate)
        .Value("HitObstacle", SoundID::HitObstacle)
        .Value("HitMoneyStack", SoundID::HitMoneyStack)
        .Value("PlayerUpgrade", SoundID::PlayerUpgrade)
        .Value("Shoot", SoundID::Shoot)
        .Value("ProjectileHit", SoundID::ProjectileHit)
        .Value("Break", SoundID::Break)
        .Value("LayeredGateBreak", SoundID::LayeredGateBreak)
        .Value("CardPlacement", SoundID::CardPlacement)
        .Value("CardSelected", SoundID::CardSelected)
        .Value("CardRemoved", SoundID::CardRemoved)
        .Value("CardShuffleUI", SoundID::CardShuffleUI)
        .Value("CardShuffleCompletedUI", SoundID::CardShuffleCompletedUI)
        .Value("None", SoundID::None);
}

// The id's name ("Shoot"), or its number for a value no name belongs to.
inline std::string SoundIDName(SoundID soundID) {
    const std::string* name = engine::EnumInfoOf<SoundID>().NameOf(static_cast<int>(soundID));
    return name ? *name : std::to_string(static_cast<int>(soundID));
}
