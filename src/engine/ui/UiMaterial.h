#pragma once
// How a graphic is shaded beyond texture × colour. The desktop renderer knows each shader:
//   Default      texture × vertex colour
//   DoubleColor  a vertical blend from the second colour (uv3, bottom) to the vertex colour (top)
//   Shine        a bright diagonal band sweeping across the graphic; "_ShineLocation" (0..1)
//                places it from left to right
// Named float properties carry the shader's parameters. A graphic that needs its own values
// (a shine sweeping on one button only) takes a copy of a shared material.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class UiMaterial {
public:
    enum class Shader { Default, DoubleColor, Shine };

    explicit UiMaterial(Shader shader = Shader::Default) : _shader(shader) {}

    Shader shader() const { return _shader; }
    void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
    float GetFloat(std::string_view name, float fallback = 0) const;
    bool HasFloat(std::string_view name) const { return _floats.find(name) != _floats.end(); }

private:
    Shader _shader;
    std::map<std::string, float, std::less<>> _floats;
};

}  // namespace engine
