/*
 * Keeps a set of colours under a name and describes both fields for loading, the name being
 * required.
 */
#pragma once
// A named list of colours a mesh can be recoloured from.

#include "engine/core/Color.h"
#include "engine/reflect/TypeDescriptor.h"

#include <string>
#include <utility>
#include <vector>

struct ColorPalette {
    std::string Name;
    std::vector<engine::Color> Colors;

    ColorPalette() = default;
    // Both arguments are taken by value and moved in, so passing temporaries copies no colours.
    ColorPalette(std::string name, std::vector<engine::Color> colors) : Name(std::move(name)), Colors(std::move(colors)) {}

    int ColorsCount() const { return static_cast<int>(Colors.size()); }

    static void Describe(engine::TypeDescriptor<ColorPalette>& d) {
        d.Field("Name", &ColorPalette::Name).Required();
        d.Field("Colors", &ColorPalette::Colors);
    }
};
