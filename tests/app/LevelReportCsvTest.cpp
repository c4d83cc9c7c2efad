#include "LevelReportCsv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// A row takes its fields from the JSON line by name: the upgrade levels spread into their four
// columns, the skills joined, a field with a comma or a quote quoted, a missing one left empty.
TEST(LevelReportCsvTest, RowsFollowTheHeaderFromTheLine) {
    const auto line = nlohmann::ordered_json::parse(R"({"level":3,"levelId":103,"result":"fail","depth":1,
        "earned":42.5,"balance":300,"seconds":51.25,"gates":7,"skills":["Dual Guns","Say \"hi\", then"],
        "bonus":0,"upgrades":{"power":2,"rate":1,"range":3,"income":1},"hash":"ab"})");
    EXPECT_EQ(LevelReportCsv::Header(),
              "level,levelId,result,seconds,earned,bonus,balance,upgrade_power,upgrade_rate,upgrade_range,"
              "upgrade_income,depth,gates,skills");
    EXPECT_EQ(LevelReportCsv::Row(line), R"(3,103,fail,51.25,42.5,0,300,2,1,3,1,1,7,"Dual Guns; Say ""hi"", then")");
    EXPECT_EQ(LevelReportCsv::Row(nlohmann::ordered_json::parse(R"({"level":1,"skills":[]})")), "1,,,,,,,,,,,,,");
}

// The file gets the header at once and a row per call, readable while the run goes on.
TEST(LevelReportCsvTest, TheFileHoldsTheHeaderAndEveryRow) {
    const auto path = std::filesystem::temp_directory_path() / ("volleyrun-report-" + std::to_string(::getpid()) + ".csv");
    LevelReportCsv report;
    ASSERT_TRUE(report.Open(path));
    report.WriteRow(nlohmann::ordered_json::parse(R"({"level":1,"result":"success","skills":["A"]})"));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), LevelReportCsv::Header() + "\n1,,success,,,,,,,,,,,A\n");
    std::filesystem::remove(path);
    LevelReportCsv unwritable;
    EXPECT_FALSE(unwritable.Open(path / "no" / "folder.csv"));
}

}  // namespace
