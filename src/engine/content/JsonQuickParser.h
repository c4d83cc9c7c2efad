#pragma once
// A quick path from well-formed JSON text to a document. Start-up parses every template and
// level, and nlohmann's parser, which reads character by character through its input adapter,
// was most of that work. This parser takes the text in one pass and gives up at the first thing
// it does not take: a fault of any kind, a key given twice, nesting deeper than
// JsonDocumentBuilder::MaxDepth, a number beyond a double, a byte-order mark. The caller then
// parses the text with nlohmann, whose answer (the document, or the fault's message) holds.
//
// What it accepts it reads exactly as nlohmann does: the same grammar with // and /* */
// comments, strict UTF-8 in strings, escapes and surrogate pairs, whole numbers without a sign
// as unsigned and with one as signed, other numbers as the nearest double.

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

class JsonQuickParser {
public:
    // The document, or nothing when the text holds anything the parser leaves to nlohmann.
    static std::optional<nlohmann::json> Parse(std::string_view text);
};

}  // namespace engine
