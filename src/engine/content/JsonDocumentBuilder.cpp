#include "engine/content/JsonDocumentBuilder.h"

#include "engine/content/ContentError.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>

namespace engine {
namespace {

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 14:
// syntax error ..."; the reason is what follows the position.
std::string Reason(const std::string& what) {
    const auto column = what.find(", column ");
    const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

bool JsonDocumentBuilder::key(json::string_t& key) {
    // The value's slot is made now, so placing the value needs no second search of the object.
    // A key already there is left in place (try_emplace moves nothing then) to name the fault.
    auto [slot, added] = _open.back()->get_ref<json::object_t&>().try_emplace(std::move(key), nullptr);
    _steps.push_back({&slot->first, 0});
    if (!added) Fail("duplicate key");
    _slot = &slot->second;
    return true;
}

JsonDocumentBuilder::json* JsonDocumentBuilder::Place(json value) {
    if (_open.empty()) {
        _root = std::move(value);
        return &_root;
    }
    json& container = *_open.back();
    if (container.is_array()) {
        _steps.push_back({nullptr, container.size()});
        container.push_back(std::move(value));
        return &container.back();
    }
    return &(*_slot = std::move(value));
}

bool JsonDocumentBuilder::Add(json value) {
    Place(std::move(value));
    EndValue();
    return true;
}

bool JsonDocumentBuilder::Open(json container) {
    if (_open.size() == MaxDepth) {
        if (!_open.back()->is_object()) _steps.push_back({nullptr, _open.back()->size()});
        Fail(fmt::format("nested deeper than {} levels", MaxDepth));
    }
    _open.push_back(Place(std::move(container)));
    return true;
}

bool JsonDocumentBuilder::Close() {
    _open.pop_back();
    EndValue();
    return true;
}

void JsonDocumentBuilder::EndValue() {
    if (!_open.empty()) _steps.pop_back();
}

void JsonDocumentBuilder::Fail(std::string_view message) {
    std::deque<LoadContext::Scope> path;
    for (const Step& step : _steps) {
        if (step.key) {
            path.emplace_back(_context, std::string_view(*step.key));
        } else {
            path.emplace_back(_context, step.index);
        }
    }
    _context.Fail(message);
}

std::string JsonDocumentBuilder::Position(std::size_t offset) const {
    offset = std::min(offset, _text.size());
    const std::string_view before = _text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return fmt::format("{}:{}:{}: ", _context.Source(), line, column);
}

bool JsonDocumentBuilder::parse_error(std::size_t position, const std::string& token,
                                      const nlohmann::detail::exception& error) {
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
        // byte counts from 1 and points at the last character read.
        throw ContentError(Position(parse->byte == 0 ? 0 : parse->byte - 1) + "malformed JSON: " + Reason(parse->what()));
    }
    // The one other fault the parser reports: a number that overflows a double. The position is
    // just past it.
    const std::size_t start = position >= token.size() ? position - token.size() : 0;
    throw ContentError(Position(start) + fmt::format("{} is too large for a number", token));
}

}  // namespace engine
