/*
 * Turns one level's JSON line into one CSV row and appends it to a file that Open has created with
 * a header. Row looks fields up by key, formats them and joins them with commas, in the order
 * Header names them. A missing field becomes an empty column, so rows keep their width. WriteRow
 * does nothing until Open has succeeded.
 */
#include "LevelReportCsv.h"

#include "engine/core/Log.h"

#include <string_view>
#include <vector>

namespace {

std::string Field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside the text is doubled, so say "hi" becomes "say ""hi""".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// A number as the JSON line printed it; a missing or odd value stays an empty field.
std::string Value(const nlohmann::ordered_json& value) {
    if (value.is_string()) return Field(value.get<std::string>());
    if (value.is_number()) return value.dump();
    return {};
}

// Returns a reference into the given object, or to a shared null when the key is absent or the
// value is no object. Lookups can therefore be chained, but the line must outlive the result.
const nlohmann::ordered_json& At(const nlohmann::ordered_json& object, const char* key) {
    static const nlohmann::ordered_json none;
    if (!object.is_object()) return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

}  // namespace

std::string LevelReportCsv::Header() {
    return "level,levelId,result,seconds,earned,bonus,balance,upgrade_power,upgrade_rate,upgrade_range,"
           "upgrade_income,depth,gates,skills";
}

std::string LevelReportCsv::Row(const nlohmann::ordered_json& line) {
    std::vector<std::string> fields;
    for (const char* key : {"level", "levelId", "result", "seconds", "earned", "bonus", "balance"}) {
        fields.push_back(Value(At(line, key)));
    }
    const nlohmann::ordered_json& upgrades = At(line, "upgrades");
    for (const char* key : {"power", "rate", "range", "income"}) fields.push_back(Value(At(upgrades, key)));
    for (const char* key : {"depth", "gates"}) fields.push_back(Value(At(line, key)));
    std::string skills;
    // A missing list is null here and gives no iterations, leaving the column empty.
    for (const auto& skill : At(line, "skills")) {
        if (!skill.is_string()) continue;
        if (!skills.empty()) skills += "; ";
        skills += skill.get<std::string>();
    }
    fields.push_back(Field(skills));
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) row += (i ? "," : "") + fields[i];
    return row;
}

bool LevelReportCsv::Open(const std::filesystem::path& path) {
    // Binary mode keeps '\n' as a single byte on Windows too.
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        engine::Log::Error("cannot write the report {}", path.string());
        return false;
    }
    _path = path;
    _out << Header() << '\n' << std::flush;
    return true;
}

void LevelReportCsv::WriteRow(const nlohmann::ordered_json& line) {
    if (!IsOpen()) return;
    // Flushed per row: a long run that is stopped still leaves the levels it finished.
    _out << Row(line) << '\n' << std::flush;
    // The stream stays failed after an error, so each later row logs again.
    if (!_out) engine::Log::Error("the report {} could not be written", _path.string());
}
