/*
 * Runs the debug options panel against one described object and checks listing, writes, change
 * notices, visibility and error collection. TestOptions describes its members to the type
 * descriptor, the fixture registers it, and each option name the panel announces is appended to
 * `changed`. A write goes in by name through the panel and is read back as value text, or from the
 * object itself. Show has no effect until Initialize has run, and errors are collected only while
 * the notification is switched on.
 */
#include "engine/services/DebugOptionsService.h"

#include "engine/reflect/LogCapture.h"
#include "engine/services/HapticPreset.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DebugOption;
using engine::DebugOptionsService;
using engine::FieldValue;
using engine::HapticPreset;

// An options object the way the game writes one: buttons, properties behind getters and
// setters, plain fields, and a change notification.
struct TestOptions {
    int moneyAdds = 0;
    int clampFactor = 50;
    float Speed = 8;
    std::string Greeting = "hi";
    bool Cheats = false;
    HapticPreset Preset = HapticPreset::None;
    glm::vec3 Offset{0};  // a kind the panel does not edit
    engine::FieldChangedEvent PropertyChanged;

    void AddMoney() { ++moneyAdds; }
    int GetClampFactor() const { return clampFactor; }
    // The setter raises the change event itself, so a write through the panel could be announced
    // twice: once by this notice and once by the panel. The write test expects a single entry.
    void SetClampFactor(int value) {
        clampFactor = value;
        PropertyChanged.Raise("PositionClampFactor");
    }

    // The order of these calls is the order the listing test expects. "Cheats" is the first
    // category because AddMoney_5K comes first, and Speed, which names no category, is listed
    // under the type's own name.
    static void Describe(engine::TypeDescriptor<TestOptions>& d) {
        d.Action("AddMoney_5K", &TestOptions::AddMoney).Category("Cheats");
        d.Property("PositionClampFactor", &TestOptions::GetClampFactor, &TestOptions::SetClampFactor)
            .Range(0, 100)
            .Category("Camera");
        d.Field("Speed", &TestOptions::Speed);
        d.Field("Offset", &TestOptions::Offset).Category("Camera");
        d.Field("Greeting", &TestOptions::Greeting).Category("Cheats");
        d.Field("Cheats", &TestOptions::Cheats).Category("Cheats");
        d.Field("Preset", &TestOptions::Preset).Category("Camera");
        // Gives the panel the event to listen to, so that changes made without the panel are
        // forwarded too.
        d.ChangedEvent(&TestOptions::PropertyChanged);
    }
};

class DebugOptionsServiceTest : public ::testing::Test {
protected:
    DebugOptionsServiceTest() {
        panel.Register(options);
        panel.OnOptionChanged.Subscribe([this](const DebugOption& o) { changed.push_back(o.Name()); });
    }

    // Declared before the panel, so it is destroyed after it: the panel never outlives the object
    // registered with it.
    TestOptions options;
    DebugOptionsService panel;
    std::vector<std::string> changed;
};

std::vector<std::string> Names(const std::vector<const DebugOption*>& options) {
    std::vector<std::string> names;
    for (const DebugOption* o : options) names.push_back(o->Name());
    return names;
}

TEST_F(DebugOptionsServiceTest, ListsEditableMembersByCategoryInDeclarationOrder) {
    EXPECT_EQ(panel.Categories(), (std::vector<std::string>{"Cheats", "Camera", "TestOptions"}));
    EXPECT_EQ(Names(panel.OptionsIn("Cheats")), (std::vector<std::string>{"AddMoney_5K", "Greeting", "Cheats"}));
    EXPECT_EQ(Names(panel.OptionsIn("Camera")), (std::vector<std::string>{"PositionClampFactor", "Preset"}));
    EXPECT_EQ(Names(panel.OptionsIn("TestOptions")), std::vector<std::string>{"Speed"});

    const DebugOption* preset = panel.Find("Preset");
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->Choices().front(), "None");
    // The count includes None, so a change to the set of presets has to be matched here.
    EXPECT_EQ(preset->Choices().size(), 10u);
    EXPECT_EQ(preset->ValueText(), "None");
    const DebugOption* clamp = panel.Find("PositionClampFactor");
    // Stops the test here on failure, because the next line dereferences the range.
    ASSERT_TRUE(clamp && clamp->Range());
    EXPECT_EQ(clamp->Range()->max, 100);
    EXPECT_EQ(panel.Find("Offset"), nullptr);
}

TEST_F(DebugOptionsServiceTest, PressingAButtonRunsItsOperation) {
    EXPECT_TRUE(panel.Invoke("AddMoney_5K"));
    EXPECT_TRUE(panel.Invoke(*panel.Find("AddMoney_5K")));
    EXPECT_EQ(options.moneyAdds, 2);
    // Capturing starts after the two good presses, so the count covers just the refused ones:
    // Speed is not a button and NoSuchOption does not exist, one warning each.
    engine::testing::LogCapture log;
    EXPECT_FALSE(panel.Invoke("Speed"));
    EXPECT_FALSE(panel.Invoke("NoSuchOption"));
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 2u);
}

TEST_F(DebugOptionsServiceTest, WritingAValueClampsItAndAnnouncesItOnce) {
    struct Case {
        const char* option;
        FieldValue value;
        bool written;
        std::string expected;  // the value text afterwards
    };
    // The rows share one object and run in order, so a refused write must show what the row before
    // left: "ten" leaves the 8 that 7.6 was rounded to. An integer is accepted for a float but not
    // for a bool, and a button has no value text.
    const Case cases[] = {
        {"PositionClampFactor", 42, true, "42"},
        {"PositionClampFactor", 150, true, "100"},
        {"PositionClampFactor", -5, true, "0"},
        {"PositionClampFactor", 7.6f, true, "8"},
        {"PositionClampFactor", std::string("ten"), false, "8"},
        {"Speed", 2.5f, true, "2.5"},
        {"Speed", 3, true, "3"},
        {"Cheats", true, true, "true"},
        {"Cheats", 1, false, "true"},
        {"Greeting", std::string("hello"), true, "hello"},
        {"Preset", std::string("HeavyImpact"), true, "HeavyImpact"},
        {"Preset", std::string("Rumble"), false, "HeavyImpact"},
        {"AddMoney_5K", 1, false, ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << c.option);
        changed.clear();
        EXPECT_EQ(panel.Set(c.option, c.value), c.written);
        EXPECT_EQ(panel.Find(c.option)->ValueText(), c.expected);
        // A clamped write still counts as one change: 150 is stored as 100 and announced once. A
        // refused write announces nothing.
        EXPECT_EQ(changed, c.written ? std::vector<std::string>{c.option} : std::vector<std::string>{});
    }
    EXPECT_EQ(options.clampFactor, 8);
    EXPECT_EQ(options.Preset, HapticPreset::HeavyImpact);
}

TEST_F(DebugOptionsServiceTest, ValuesCanBeGivenAsText) {
    struct Case {
        const char* option;
        const char* text;
        bool written;
        std::string expected;
    };
    // Text must be valid as a whole: "12abc" is refused rather than read as 12, so the 100 clamped
    // from "1000" stays. Empty text is a valid string value.
    const Case cases[] = {
        {"PositionClampFactor", "12", true, "12"},
        {"PositionClampFactor", "1000", true, "100"},
        {"PositionClampFactor", "12abc", false, "100"},
        {"Speed", "0.5", true, "0.5"},
        {"Cheats", "true", true, "true"},
        {"Cheats", "yes", false, "true"},
        {"Preset", "Selection", true, "Selection"},
        {"Greeting", "", true, ""},
        {"AddMoney_5K", "1", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " <- \"" << c.text << '"');
        EXPECT_EQ(panel.SetFromText(c.option, c.text), c.written);
        EXPECT_EQ(panel.Find(c.option)->ValueText(), c.expected);
    }
}

TEST_F(DebugOptionsServiceTest, TheObjectsOwnChangeNoticesAreForwardedUntilItIsUnregistered) {
    options.PropertyChanged.Raise("Speed");
    // A notice whose name matches no registered option is dropped, so only "Speed" reaches the
    // subscriber.
    options.PropertyChanged.Raise("NotAnOption");
    EXPECT_EQ(changed, std::vector<std::string>{"Speed"});

    panel.Unregister(&options);
    EXPECT_TRUE(panel.Options().empty());
    // Unregistering must also end the subscription, or the object would keep calling into a panel
    // that no longer lists it.
    EXPECT_EQ(options.PropertyChanged.SubscriberCount(), 0u);
}

TEST_F(DebugOptionsServiceTest, ShowAndHideRaiseTheVisibilityEventOncePerChange) {
    std::vector<bool> events;
    panel.OnVisibilityChanged.Subscribe([&](bool visible) { events.push_back(visible); });
    // This early call must not raise the event either: the final list holds one true and one
    // false, although Show is called three times and Hide twice.
    panel.Show();
    EXPECT_FALSE(panel.IsVisible()) << "the panel opens only once switched on";
    panel.Initialize();
    panel.Show();
    panel.Show();
    EXPECT_TRUE(panel.IsVisible());
    panel.Hide();
    panel.Hide();
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(DebugOptionsServiceTest, CollectsLoggedErrorsWhileTheNotificationIsOn) {
    panel.Initialize();
    // Logged while the notification is still off, so it is not collected, even though the panel is
    // initialized.
    engine::Log::Error("before");
    EXPECT_EQ(panel.UnseenErrorCount(), 0);

    panel.SetErrorNotificationEnabled(true);
    engine::Log::Warning("just a warning");
    engine::Log::Error("first");
    engine::Log::Exception("second");
    EXPECT_EQ(panel.UnseenErrorCount(), 2);
    EXPECT_EQ(panel.RecentErrors(), (std::deque<std::string>{"first", "second"}));

    panel.Show();
    EXPECT_EQ(panel.UnseenErrorCount(), 0);
    // With the panel open an error is stored but counts as seen, so the list grows to three while
    // the unseen count stays at zero.
    engine::Log::Error("seen at once");
    EXPECT_EQ(panel.UnseenErrorCount(), 0);
    EXPECT_EQ(panel.RecentErrors().size(), 3u);

    // Switching off stops collecting but keeps the three errors already held.
    panel.SetErrorNotificationEnabled(false);
    engine::Log::Error("after");
    EXPECT_EQ(panel.RecentErrors().size(), 3u);
}

TEST(DebugOptionsServiceActiveTest, TheActiveServiceIsForgottenWhenItGoes) {
    {
        // The inner scope ends the panel's life. The active pointer is shared by the whole
        // process, so it must be cleared then or it would dangle.
        DebugOptionsService panel;
        EXPECT_EQ(DebugOptionsService::Active(), nullptr);
        panel.MakeActive();
        EXPECT_EQ(DebugOptionsService::Active(), &panel);
    }
    EXPECT_EQ(DebugOptionsService::Active(), nullptr);
}

}  // namespace
