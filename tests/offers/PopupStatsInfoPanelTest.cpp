/*
 * Feeds pairs of gun levels to the statistics block and compares what its three lines and the
 * level title show. Each line is read back from the scene as visibility, two texts and whether the
 * offered value has the gain colour. Most cases differ only in their gun figures; some also change
 * the configuration or a gun through a small function that runs just before the values are set.
 */
#include "offers/PopupStatsInfoPanel.h"

#include "OfferPanelsTestScene.h"
#include "engine/ui/Text.h"
#include "offers/ExamplePopupOfferPanel.h"
#include "offers/PopupStatInfoLine.h"
#include "squad/GunData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test::OfferPanelsTestScene;

// What one statistics line shows.
struct Shown {
    bool visible;
    std::string previous;
    std::string next;
    bool higher;  // the offered value is coloured as a gain

    // Lets a whole line be compared in one check, with every field taking part.
    bool operator==(const Shown&) const = default;
};

// GoogleTest prints a failed comparison with this operator, which it finds because it shares the
// namespace of Shown.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << (s.visible ? "" : "hidden ") << s.previous << " -> " << s.next << (s.higher ? " (gain)" : "");
}

// Whether a value counts as a gain is visible only in its colour, so that is compared with the
// colour configured on the line.
Shown Line(const PopupStatInfoLine& line) {
    const engine::Text& next = *line.nextValueText;
    return {line.gameObject().activeSelf(), line.previousValueText->text(), next.text(),
            next.color() == line.higherValueColor};
}

// The level index counts from 0, so index 1 is shown as Level 2. The figures are percents on top
// of a base of one: 80 gives 1.8, shown as 18 after the usual factor of ten.
GunData Level(int levelIndex, float power, float rate, float range) {
    return GunData(GunType::Main, levelIndex, "", power, rate, range);
}

TEST(PopupStatsInfoPanelTest, TheFiguresOfTheStatisticsBlock) {
    struct Case {
        const char* what;
        GunData current;
        GunData offered;
        std::function<void(GameConfigs&, GunData&, GunData&)> tweak;
        Shown power, rate, range;
        std::string level;
    };
    // In the falling case the rate goes from 18 to 16; the drop of 2 is added instead, giving 20.
    // With a multiplier of 3, 50 percent gives 1.5 times 3, which is 4.5.
    const std::vector<Case> cases = {
        {"no gun yet: every previous value is 0 and every next one a gain", GunData(), Level(0, 0, 0, 0), {},
         {true, "0", "10", true}, {true, "0", "10", true}, {true, "0", "10", true}, "Level 1"},
        {"the next level: real values times ten", Level(0, 0, 0, 0), Level(1, 80, 80, 80), {},
         {true, "10", "18", true}, {true, "10", "18", true}, {true, "10", "18", true}, "Level 2"},
        {"a rate that would fall is shown rising as much", Level(1, 80, 80, 80), Level(2, 100, 60, 80), {},
         {true, "18", "20", true}, {true, "18", "20", true}, {true, "18", "18", false}, "Level 3"},
        {"one decimal only where it is not a whole number", Level(1, 0, 0, 0), Level(2, 0, 0, 0),
         [](GameConfigs&, GunData& current, GunData& offered) {
             // Set directly to reach values between whole percents: 1.998 times ten is 19.98,
             // which rounds to 20.0 and loses its decimal, while 4.96 gives 49.6 and keeps it.
             current.powerDamage = 1.998f;
             offered.powerDamage = 4.96f;
         },
         {true, "20", "49.6", true}, {true, "10", "10", false}, {true, "10", "10", false}, "Level 3"},
        {"a statistic either level lacks hides its line", Level(0, 0, -1, 0), Level(1, 80, 80, -1), {},
         {true, "10", "18", true}, {false, "10", "18", true}, {false, "10", "10", false}, "Level 2"},
        {"percents when real values are off", Level(1, 80, 80, 80), Level(2, 100, 100, 120),
         [](GameConfigs& configs, GunData&, GunData&) { configs.OfferPopupsDisplayRealValues = false; },
         {true, "80", "100", true}, {true, "80", "100", true}, {true, "80", "120", true}, "Level 3"},
        {"another multiplier", Level(0, 0, 0, 0), Level(1, 50, 50, 50),
         [](GameConfigs& configs, GunData&, GunData&) { configs.OfferPopupsRealValueMultiplier = 3; },
         {true, "3", "4.5", true}, {true, "3", "4.5", true}, {true, "3", "4.5", true}, "Level 2"},
    };
    // Taken by value, because the table is constant and the tweak changes the guns.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        OfferPanelsTestScene game;
        // Runs after the scene exists, as the configuration belongs to it, and before the values
        // are set, so that they are computed with the change.
        if (c.tweak) c.tweak(game.configs, c.current, c.offered);
        PopupStatsInfoPanel& stats = *game.Panel<ExamplePopupOfferPanel>().statsInfoPanel;
        stats.SetStatValues(c.current, c.offered, true);
        // The texts are compared on hidden lines too: a figure of -1 hides the line but is still
        // written as the base value, 10.
        EXPECT_EQ(Line(*stats.powerStatInfoLine), c.power);
        EXPECT_EQ(Line(*stats.rateStatInfoLine), c.rate);
        EXPECT_EQ(Line(*stats.rangeStatInfoLine), c.range);
        EXPECT_EQ(stats.levelText->text(), c.level);
    }
}

TEST(PopupStatsInfoPanelTest, WithoutTheIncrementalRateAFallIsShownAsItIs) {
    OfferPanelsTestScene game;
    PopupStatsInfoPanel& stats = *game.Panel<ExamplePopupOfferPanel>().statsInfoPanel;
    stats.SetStatValues(Level(1, 80, 80, 80), Level(2, 100, 60, 100), false);
    // With the last argument false the same fall from 80 to 60 percent stays 18 to 16 and is not
    // coloured as a gain.
    EXPECT_EQ(Line(*stats.rateStatInfoLine), (Shown{true, "18", "16", false}));
}

}  // namespace
