/*
 * Flattens a parameter bag into one line of log text by passing its three typed lists, in turn,
 * through Append.
 */
#include "marketing/utilities/MarketingUtilities.h"

#include "engine/reflect/InvariantNumber.h"
#include "marketing/Parameters.h"

namespace VantorGames::Marketing::Utilities {

namespace {

void Append(std::string& out, const std::string& key, const std::string& value) {
    // The separator goes before each entry except the first, so no trailing comma has to be
    // removed.
    if (!out.empty()) out += ", ";
    out += key;
    out += ':';
    out += value;
}

}  // namespace

std::string MarketingUtilities::ParamsToString(const Parameters* parameters) {
    if (!parameters || (parameters->stringVals().empty() && parameters->intVals().empty() &&
                        parameters->doubleVals().empty())) {
        return {};
    }
    // The builder is static and still holds the previous call's text, so it is emptied first;
    // calls must not overlap on different threads.
    _builder.clear();
    for (const auto& [key, value] : parameters->stringVals()) Append(_builder, key, value);
    for (const auto& [key, value] : parameters->intVals()) Append(_builder, key, std::to_string(value));
    for (const auto& [key, value] : parameters->doubleVals()) Append(_builder, key, engine::FormatInvariant(value));
    return _builder;
}

}  // namespace VantorGames::Marketing::Utilities
