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
    // Pictograms for cards and tiles.
    BigDot,       // a large dot beside a small one
    Flame,
    Crosshair,
    Bounce,       // a zigzag arrow
    Pierce,       // an arrow through a bar
    Burst,        // a spiky blast
    Drop,
    Bolt,
    Chevrons,     // two chevrons pointing up
    Far,          // a dotted line ending in an arrow head
    TwoBars,
    ThreeBars,
    FanTwo,       // two rays spreading from one point
    FanThree,
    TwoDots,      // side by side
    StackedDots,  // one above the other
    DotSwarm,     // five dots in a loose wedge
    Question,     // a question mark: something not known yet
    Count,
};

}  // namespace engine
