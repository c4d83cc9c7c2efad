#pragma once
// The --report file: one CSV row per finished level, taken from the level's JSON line so the two
// never disagree. Columns, after a header row:
//   level,levelId,result,seconds,earned,bonus,balance,
//   upgrade_power,upgrade_rate,upgrade_range,upgrade_income,depth,gates,skills
// where the upgrade columns are the levels after the level's finish panel and skills the active
// skills' names joined by "; ". Fields are quoted (RFC 4180) only when they need it.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

class LevelReportCsv {
public:
    // False (logged) when the file cannot be written; the header is written at once.
    bool Open(const std::filesystem::path& path);
    bool IsOpen() const { return _out.is_open(); }
    void WriteRow(const nlohmann::ordered_json& line);

    static std::string Header();
    static std::string Row(const nlohmann::ordered_json& line);

private:
    std::filesystem::path _path;
    std::ofstream _out;
};
