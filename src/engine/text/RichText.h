#pragma once
// The markup our labels accept, split into runs of equal style. Supported tags:
//   <b>…</b>                      bold face
//   <u>…</u>                      underline
//   <color=#RGB|#RRGGBB|#RRGGBBAA|red…>…</color>
//   <size=40>…</size>, <size=150%>…</size>
//   <sprite=N>                    inline sprite N of the drawing side's sprite set (0 = currency)
//   <br>                          line break
// <i> and its closing tag are accepted and ignored (we ship no italic face). Anything else that
// looks like a tag, including a malformed one, stays as literal text, so a stray '<' in a
// player-facing string is shown rather than swallowed. Closing tags pop the latest matching
// opening; an unmatched closing tag is ignored.

#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::u32string text;  // empty for a sprite run
    int spriteIndex = -1;
    bool bold = false;
    bool underline = false;
    std::optional<Color> color;       // none: the label's own colour
    std::optional<float> size;        // absolute pixels per em, or none
    float sizeFactor = 1.0f;          // applied when `size` is none
};

class RichText {
public:
    // `markup` is UTF-8. With `parseTags` false the whole string is one plain run.
    static std::vector<TextRun> Parse(std::string_view markup, bool parseTags = true);
    // Hex (#RGB, #RRGGBB, #RRGGBBAA) or one of the common colour names.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
