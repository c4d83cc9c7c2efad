/*
 * Turns a UTF-8 label into styled runs of code points, and colour text into colour values. Parse
 * decodes the markup and walks it once, handing each bracketed piece to Parser and adding
 * everything else as characters. Parser holds the current style in counters and stacks. A style
 * tag changes that state and closes the run, and the next character opens a run with whatever
 * style is then in force. ParseColor works on its own and also serves the colour tag.
 */
#include "engine/text/RichText.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be lower case here, because ParseColor lowers its input before comparing.
constexpr NamedColor NamedColors[] = {
    {"white", {1, 1, 1}},       {"black", {0, 0, 0}},         {"red", {1, 0, 0}},
    {"green", {0, 1, 0}},       {"blue", {0, 0, 1}},          {"yellow", {1, 0.92f, 0.016f}},
    {"orange", {1, 0.5f, 0}},   {"purple", {0.63f, 0.13f, 0.94f}}, {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}}, {"cyan", {0, 1, 1}},        {"magenta", {1, 0, 1}},
};

// Accepts a number only when it uses up the whole text, so "12px" fails at the 'p'. Writing the
// test as !(value >= 0) rejects NaN along with negatives.
std::optional<float> ParseNumber(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0) || value > 10000) return std::nullopt;
    return value;
}

// Removes one pair of matching quotes; a lone or mismatched quote stays and makes the value fail
// later.
std::string_view StripQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for the negative values that UTF-8
    // bytes can have as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

class Parser {
public:
    explicit Parser(std::vector<TextRun>& runs) : _runs(runs) {}

    void AddCharacter(char32_t c) {
        // Runs start only when a character arrives, so "<b></b>" leaves no empty run behind.
        if (!_open) StartRun();
        _runs.back().text.push_back(c);
    }

    // True when `tag` (the text between '<' and '>') is one we understand.
    bool ApplyTag(std::string_view tag) {
        const std::string lower = Lower(tag);
        if (lower == "b") return Push(_bold);
        if (lower == "/b") return Pop(_bold);
        if (lower == "u") return Push(_underline);
        if (lower == "/u") return Pop(_underline);
        // Leaves the run open, so text on both sides of an ignored italic tag stays in one run.
        if (lower == "i" || lower == "/i") return true;
        if (lower == "br" || lower == "br/" || lower == "br /") {
            AddCharacter(U'\n');
            return true;
        }
        if (lower == "/color") return PopStack(_colors);
        if (lower == "/size") return PopStack(_sizes);
        const auto equals = lower.find('=');
        if (equals == std::string::npos) return false;
        const std::string_view name = std::string_view(lower).substr(0, equals);
        // The value is cut from the original tag, keeping its case. The position found in the
        // lowered copy still applies because lowering works byte by byte and keeps the length.
        const std::string_view value = StripQuotes(tag.substr(equals + 1));
        if (name == "color") {
            auto color = RichText::ParseColor(value);
            // Returning false before any state changes is what lets Parse show a malformed tag as
            // literal text.
            if (!color) return false;
            _colors.push_back(*color);
            _open = false;
            return true;
        }
        if (name == "size") {
            SizeTag size;
            if (!value.empty() && value.back() == '%') {
                auto percent = ParseNumber(value.substr(0, value.size() - 1));
                if (!percent) return false;
                // "150%" gives a factor of 1.5 and leaves pixels unset, which marks the size as
                // relative to the label.
                size.factor = *percent / 100.0f;
            } else {
                auto pixels = ParseNumber(value);
                if (!pixels) return false;
                size.pixels = *pixels;
            }
            _sizes.push_back(size);
            _open = false;
            return true;
        }
        if (name == "sprite" || name == "sprite index") {
            int index = -1;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
            if (error != std::errc() || end != value.data() + value.size() || index < 0) return false;
            // A sprite gets a run of its own even if one is open; closing it straight after keeps
            // later characters out of it.
            StartRun();
            _runs.back().spriteIndex = index;
            _open = false;
            return true;
        }
        return false;
    }

private:
    struct SizeTag {
        std::optional<float> pixels;
        float factor = 1;
    };

    bool Push(int& counter) {
        ++counter;
        _open = false;
        return true;
    }
    bool Pop(int& counter) {
        // Stopping at zero keeps a stray closing tag from cancelling the next opening one.
        if (counter > 0) --counter;
        _open = false;
        return true;
    }
    template <typename T>
    bool PopStack(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
        _open = false;
        return true;
    }

    void StartRun() {
        TextRun run;
        run.bold = _bold > 0;
        run.underline = _underline > 0;
        // Only the innermost entry counts. Nested percentages do not multiply: 50% inside 50% is
        // still half the label's size.
        if (!_colors.empty()) run.color = _colors.back();
        if (!_sizes.empty()) {
            run.size = _sizes.back().pixels;
            run.sizeFactor = _sizes.back().factor;
        }
        _runs.push_back(std::move(run));
        _open = true;
    }

    std::vector<TextRun>& _runs;
    bool _open = false;  // the last run takes more characters
    int _bold = 0;
    int _underline = 0;
    std::vector<Color> _colors;
    std::vector<SizeTag> _sizes;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value.front() != '#') {
        const std::string lower = Lower(value);
        for (const auto& named : NamedColors) {
            if (named.name == lower) return named.color;
        }
        return std::nullopt;
    }
    std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned digits[8] = {};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[i])));
        if (c >= '0' && c <= '9') digits[i] = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digits[i] = static_cast<unsigned>(c - 'a' + 10);
        else return std::nullopt;
    }
    const bool shortForm = hex.size() <= 4;
    auto channel = [&](std::size_t i) -> float {
        // Multiplying by 17 repeats a short digit: 8 becomes 136, the same as hex 88. In the long
        // form "80" is 8 * 16 + 0 = 128, about 0.502 as a channel.
        const unsigned v = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        return static_cast<float>(v) / 255.0f;
    };
    const std::size_t channels = shortForm ? hex.size() : hex.size() / 2;
    return Color(channel(0), channel(1), channel(2), channels == 4 ? channel(3) : 1.0f);
}

std::vector<TextRun> RichText::Parse(std::string_view markup, bool parseTags) {
    std::vector<TextRun> runs;
    Parser parser(runs);
    // Decoding first makes the positions below count characters, so a multi-byte character is
    // never split.
    const std::u32string text = Utf8::Decode(markup);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (parseTags && text[i] == U'<') {
            const auto close = text.find(U'>', i + 1);
            const auto nextOpen = text.find(U'<', i + 1);
            // A '<' starts a tag only if its '>' comes before another '<'. In "a < b <u>c</u>" the
            // first '<' is therefore plain text and the underline still works.
            if (close != std::u32string::npos && (nextOpen == std::u32string::npos || nextOpen > close)) {
                const std::string tag = Utf8::Encode(std::u32string_view(text).substr(i + 1, close - i - 1));
                if (parser.ApplyTag(tag)) {
                    // The loop's own increment then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        // After a rejected tag only its '<' is added here; the rest is scanned again as ordinary
        // text.
        parser.AddCharacter(text[i]);
    }
    return runs;
}

}  // namespace engine
