/*
 * Builds an nlohmann document from JSON text by recursive descent. A Reader moves one pointer
 * forward through the caller's text: Document skips whitespace and comments, Value picks a step by
 * the first character, and Object and Array call Value again for what they hold. A step that
 * succeeds leaves the pointer just past what it read, so steps can be chained with &&. A step that
 * answers false may leave the pointer and the output half done; the false runs up to Parse, which
 * drops the whole attempt.
 */
#include "engine/content/JsonQuickParser.h"

#include "engine/content/JsonDocumentBuilder.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace engine {
namespace {

using json = nlohmann::json;

// Every step answers whether it read what it should; false means "leave this text to nlohmann",
// so no step needs to say why.
class Reader {
public:
    // The reader keeps pointers into the text, not a copy, so the text must outlive it. No
    // terminating null is needed, since the end is found by comparing with _end.
    explicit Reader(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    bool Document(json& out) {
        // nlohmann skips a byte-order mark and words a faulty one; both are left to it.
        if (_at != _end && static_cast<unsigned char>(*_at) == 0xEF) return false;
        // Depth 0 is the level outside any container, so the outermost object or array is read at
        // depth 1. The last test refuses text left over after the value, as in "1 2".
        return Skip() && Value(out, 0) && Skip() && _at == _end;
    }

private:
    // Whitespace and comments.
    bool Skip() {
        // Whitespace and comments may alternate, so each finished comment goes round again.
        // Reaching the end of the text between them is a success here; the caller decides whether
        // more was needed.
        for (;;) {
            while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
            if (_at == _end || *_at != '/') return true;
            if (++_at == _end) return false;
            if (*_at == '/') {
                while (_at != _end && *_at != '\n' && *_at != '\r') ++_at;
            } else if (*_at == '*') {
                for (++_at;; ++_at) {
                    if (_end - _at < 2) return false;
                    if (_at[0] == '*' && _at[1] == '/') break;
                }
                _at += 2;
            } else {
                return false;
            }
        }
    }

    // `depth` counts the containers around this value. A character that starts no other kind of
    // value goes to Number, which refuses it.
    bool Value(json& out, std::size_t depth) {
        if (_at == _end) return false;
        switch (*_at) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't': return Literal("true", out, true);
            case 'f': return Literal("false", out, false);
            case 'n': return Literal("null", out, nullptr);
            default: return Number(out);
        }
    }

    template <typename T>
    bool Literal(std::string_view word, json& out, T value) {
        // The length is checked first, so the comparison stays inside the text. What follows the
        // word is not looked at: in "truex" the x is refused by the caller, which expects a
        // separator or the end.
        if (static_cast<std::size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) return false;
        _at += word.size();
        out = value;
        return true;
    }

    bool Object(json& out, std::size_t depth) {
        // Exactly MaxDepth nested containers pass. The limit also bounds the recursion, which uses
        // more stack with each level.
        if (depth > JsonDocumentBuilder::MaxDepth) return false;
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        ++_at;
        if (!Skip()) return false;
        if (_at != _end && *_at == '}') {
            ++_at;
            return true;
        }
        for (;;) {
            std::string key;
            // A key must follow the opening brace and each comma, so the trailing comma in
            // {"a":1,} fails here on the closing brace.
            if (_at == _end || *_at != '"' || !String(key) || !Skip() || _at == _end || *_at != ':') return false;
            ++_at;
            // The key goes in with a null placeholder and the value is then read straight into its
            // slot. A key that is already present adds nothing and ends the attempt.
            auto [slot, added] = members.try_emplace(std::move(key), nullptr);
            if (!added || !Skip() || !Value(slot->second, depth) || !Skip() || _at == _end) return false;
            // The character is consumed before it is judged, so the next line looks back at it
            // through _at[-1].
            if (*_at++ == '}') return true;
            if (_at[-1] != ',' || !Skip()) return false;
        }
    }

    bool Array(json& out, std::size_t depth) {
        if (depth > JsonDocumentBuilder::MaxDepth) return false;
        out = json::array();
        auto& elements = out.get_ref<json::array_t&>();
        ++_at;
        if (!Skip()) return false;
        if (_at != _end && *_at == ']') {
            ++_at;
            return true;
        }
        // Most arrays of content are vectors and colours: room for four saves growing one
        // element at a time through three allocations.
        elements.reserve(4);
        for (;;) {
            // The element is filled in place. The reference from emplace_back holds while Value
            // runs, because `elements` itself does not grow until the next round.
            if (!Value(elements.emplace_back(), depth) || !Skip() || _at == _end) return false;
            if (*_at++ == ']') return true;
            if (_at[-1] != ',' || !Skip()) return false;
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number(json& out) {
        // Kept because from_chars reads the number again from its first character when it has to
        // become a double.
        const char* start = _at;
        const bool negative = _at != _end && *_at == '-';
        if (negative) ++_at;
        if (_at == _end || !IsDigit(*_at)) return false;
        std::uint64_t whole = 0;
        bool fits = true;
        // A leading zero stands alone: "01" stops after the 0, and the caller then refuses the 1.
        if (*_at == '0') {
            ++_at;
        } else {
            for (; _at != _end && IsDigit(*_at); ++_at) {
                const auto digit = static_cast<std::uint64_t>(*_at - '0');
                // Tests for overflow before it happens. With `whole` at 1844674407370955161, a 5
                // gives exactly UINT64_MAX and fits, while a 6 does not. From then on `whole` is
                // not used, but the remaining digits must still be passed over.
                if (whole > (UINT64_MAX - digit) / 10) fits = false;
                whole = whole * 10 + digit;
            }
        }
        bool integral = true;
        if (_at != _end && *_at == '.') {
            integral = false;
            if (++_at == _end || !IsDigit(*_at)) return false;
            while (_at != _end && IsDigit(*_at)) ++_at;
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            // An exponent makes a double even of a whole value: "1e2" becomes 100.0, not the
            // integer 100.
            integral = false;
            if (++_at != _end && (*_at == '+' || *_at == '-')) ++_at;
            if (_at == _end || !IsDigit(*_at)) return false;
            while (_at != _end && IsDigit(*_at)) ++_at;
        }
        // A whole number too large for its 64-bit type is read as a double, as nlohmann does.
        if (integral && fits && !negative) {
            out = whole;
            return true;
        }
        // The magnitude may reach 2^63, one more than the largest positive value, so that the
        // smallest int64 can be read. Subtracting in unsigned arithmetic avoids a signed overflow
        // at that value.
        if (integral && fits && whole <= std::uint64_t{1} << 63) {
            out = static_cast<std::int64_t>(0 - whole);
            return true;
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, _at, value);
        // Out of range either way: beyond a double is a fault worded by the slow path, and a
        // number too small for one is left to it so that it is rounded as nlohmann rounds it.
        // Not every standard library calls the small ones out of range (the browser build's
        // gives back zero), so a zero read from digits that are not all zero is caught too.
        if (error != std::errc() || end != _at) return false;
        if (value == 0.0 && AnyNonZeroDigit(start, _at)) return false;
        out = value;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // In the digits before the exponent.
    static bool AnyNonZeroDigit(const char* from, const char* to) {
        // Digits of the exponent do not count: "0e5" really is zero and is kept, while a zero made
        // from "1e-400" is refused.
        for (; from != to && *from != 'e' && *from != 'E'; ++from) {
            if (*from >= '1' && *from <= '9') return true;
        }
        return false;
    }

    bool String(std::string& out) {
        ++_at;
        // The common case, no escape and nothing outside ASCII, is taken in one piece.
        const char* run = _at;
        while (_at != _end && *_at != '"' && *_at != '\\' && static_cast<unsigned char>(*_at) >= 0x20 &&
               static_cast<unsigned char>(*_at) < 0x80) {
            ++_at;
        }
        out.assign(run, _at);
        // Takes up where the plain run stopped. A plain string meets its closing quote at once;
        // otherwise the rest is read piece by piece.
        for (;;) {
            if (_at == _end) return false;
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                ++_at;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (c >= 0x80) {
                if (!Utf8(out)) return false;
            } else {
                out += static_cast<char>(c);
                ++_at;
            }
        }
    }

    // One UTF-8 sequence, well formed as Unicode defines it (no overlong forms, no surrogates,
    // nothing beyond U+10FFFF).
    bool Utf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(*_at);
        int follow = 0;
        // These bound the first following byte, which some lead bytes narrow. ED A0 80 would
        // encode a surrogate, and fails because A0 is above the 9F allowed after ED.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The sequence takes `follow` + 1 bytes, lead included, so having just `follow` left is
        // too few.
        if (_end - _at <= follow) return false;
        for (int i = 1; i <= follow; ++i) {
            const auto c = static_cast<unsigned char>(_at[i]);
            if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return false;
        }
        out.append(_at, static_cast<std::size_t>(follow) + 1);
        _at += follow + 1;
        return true;
    }

    bool Escape(std::string& out) {
        if (++_at == _end) return false;
        const char c = *_at++;
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        std::uint32_t code = 0;
        // The second half of a surrogate pair cannot come first.
        if (!Hex4(code) || (code >= 0xDC00 && code <= 0xDFFF)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t second = 0;
            if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') return false;
            _at += 2;
            if (!Hex4(second) || second < 0xDC00 || second > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    // Adds four digits to `code`, which the caller must have set to zero.
    bool Hex4(std::uint32_t& code) {
        if (_end - _at < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const char c = *_at++;
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    const char* _at;
    const char* _end;
};

}  // namespace

std::optional<nlohmann::json> JsonQuickParser::Parse(std::string_view text) {
    json document;
    if (!Reader(text).Document(document)) return std::nullopt;
    return document;
}

}  // namespace engine
