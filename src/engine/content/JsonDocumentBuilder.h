#pragma once
// Builds a document from the JSON parser's events, refusing what the library would accept but
// the game must not: a key given twice in one object (which of the two was meant?), nesting
// deeper than MaxDepth (everything that walks a document recurses, and deep enough nesting
// exhausts the stack), and a number beyond a double. Faults throw ContentError naming the
// source and the JSON path, or the line and column when the text itself is at fault.

#include "engine/content/LoadContext.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonDocumentBuilder {
public:
    // Far beyond any authored file (a UI panel nests 16 levels), far below what a stack holds.
    static constexpr std::size_t MaxDepth = 128;

    using json = nlohmann::json;

    JsonDocumentBuilder(std::string_view text, const std::string& source) : _text(text), _context(source) {}

    // The parser's events (nlohmann's SAX interface).
    bool null() { return Add(json(nullptr)); }
    bool boolean(bool value) { return Add(json(value)); }
    bool number_integer(json::number_integer_t value) { return Add(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Add(json(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Add(json(value)); }
    bool string(json::string_t& value) { return Add(json(std::move(value))); }
    bool binary(json::binary_t& value) { return Add(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool key(json::string_t& key);
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_array() { return Close(); }
    [[noreturn]] bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error);

    json Take() { return std::move(_root); }

private:
    // Places a value where the parser is (the root, the next element, the value of the last key)
    // and gives its address.
    json* Place(json value);
    bool Add(json value);
    bool Open(json container);
    bool Close();
    // Leaves the path step of the value just completed.
    void EndValue();
    // Throws ContentError naming the source and the JSON path of the value being read.
    [[noreturn]] void Fail(std::string_view message);
    // "source:line:column: " for a byte offset of the text.
    std::string Position(std::size_t offset) const;

    std::string_view _text;
    LoadContext _context;
    json _root;
    std::vector<json*> _open;                // the containers being filled, outermost first
    // One step of the path to the value being read: a key of an object (held by the object
    // itself) or an index of an array. Kept cheap, since every value read takes one; the JSON
    // path is spelled out only for a fault.
    struct Step {
        const std::string* key;
        std::size_t index;
    };
    std::vector<Step> _steps;
    json* _slot = nullptr;                   // where the value of the last key read goes
};

}  // namespace engine
