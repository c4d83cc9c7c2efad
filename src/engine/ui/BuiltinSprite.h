#pragma once
// The pictures every UI screen can use without any image files: shapes and icons drawn by code
// when the sprite atlas is first needed. White pictures are meant to be tinted by their image's
// colour; the currency icon keeps its own gold so it reads as money inside text as well.

namespace engine {

enum class BuiltinSprite {
    White,        // a plain square: solid panels and bars
    RoundedRect,  // sliced: rounded panels and buttons
    Circle,
    Ring,
    Currency,     // a gold piece embossed with a star
    Star,
    Arrow,        // pointing right
    Lock,
    Gear,
    Hand,         // pointing finger, for tutorials and the on-screen cursor
    Check,
    Cross,
    Play,         // triangle pointing right
    SoundOn,
    SoundOff,
    Vibration,
    VibrationOff,
    Rays,         // a soft sunburst behind rewards
    Count,
};

}  // namespace engine
