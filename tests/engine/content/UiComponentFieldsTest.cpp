// The engine's UI components as templates write them: every authored field reaches the
// component, sprites are named by their atlas names and a wrong one is reported.

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::Image;

// The library, its registry and the scene are built afresh for each test, and Load is the way from
// JSON text to a live object. A test authors one template, loads it and reads the components back.
class UiComponentFieldsTest : public ::testing::Test {
protected:
    UiComponentFieldsTest() {
        // The string is the name a template gives as a component's "type". Each base is registered
        // ahead of the types that derive from it: Graphic before Image and Text, Selectable before
        // Button and Toggle.
        registry.Register<engine::Graphic, engine::Component>("Graphic");
        registry.Register<Image, engine::Graphic>("Image");
        registry.Register<engine::Text, engine::Graphic>("Text");
        registry.Register<engine::Selectable, engine::Component>("Selectable");
        registry.Register<engine::Button, engine::Selectable>("Button");
        registry.Register<engine::Toggle, engine::Selectable>("Toggle");
        registry.Register<engine::CanvasGroup, engine::Component>("CanvasGroup");
        registry.Register<engine::HorizontalLayoutGroup, engine::Component>("HorizontalLayoutGroup");
        registry.Register<engine::LayoutElement, engine::Component>("LayoutElement");
        // A Widget.json left by an earlier run must not be picked up by LoadFolder. remove_all
        // accepts a folder that does not exist, so the first run passes here too.
        std::filesystem::remove_all(folder);
        // An ofstream does not create directories, so without this the write in Load would
        // silently produce no file.
        std::filesystem::create_directories(folder);
    }

    // Writes the text as the folder's one template, loads the folder and instantiates the template
    // by its file name without the extension. A second call in the same test overwrites the file,
    // and a ContentError passes through to the caller.
    engine::GameObject* Load(const std::string& json) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadFolder reads the file. A named stream could still hold the text in its
        // buffer.
        std::ofstream(folder / "Widget.json") << json;
        library.LoadFolder(folder);
        return library.Instantiate("Widget", scene);
    }

    // The running test's name is part of the path, so tests run in parallel processes do not
    // delete or overwrite each other's template.
    const std::filesystem::path folder = std::filesystem::path(VR_BINARY_DIR) / "test_content_ui" /
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    engine::TypeRegistry registry;
    // Declared after the registry it is built from. Members are destroyed in reverse order, so the
    // scene goes first, then the library, then the registry.
    engine::TemplateLibrary library{registry};
    engine::Scene scene;
};

TEST_F(UiComponentFieldsTest, AuthoredFieldsReachTheComponents) {
    engine::GameObject* widget = Load(R"({
        "rect": {"anchor": [0.5, 0.5], "size": [260, 130]},
        "components": [
            {"type": "Image", "fields": {"color": [0.5, 0.6, 0.7, 0.8], "raycastTarget": false, "sprite": "rounded_rect",
                                         "type": "Filled", "fillMethod": "Horizontal", "fillOrigin": "Left",
                                         "fillAmount": 0.25, "preserveAspect": true}},
            {"type": "Toggle", "fields": {"isOn": false, "graphic": "On", "interactable": false}},
            {"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": false}}
        ],
        "children": [
            {"name": "On", "rect": {"stretch": true}, "components": [{"type": "Image"}]},
            {"name": "Label", "rect": {"stretch": true}, "components": [{"type": "Text", "fields": {
                "text": "OFF", "fontSize": 56, "bold": true, "alignment": "MiddleLeft", "overflow": "ShrinkToFit",
                "outlineColor": "#0D0F1F", "outlineWidth": 0.4, "raycastTarget": false}}]}
        ]
    })");
    // Ends the test on a null, since everything below dereferences the object.
    ASSERT_NE(widget, nullptr);
    const Image& image = *widget->GetComponent<Image>();
    EXPECT_EQ(image.color(), engine::Color(0.5f, 0.6f, 0.7f, 0.8f));
    EXPECT_FALSE(image.raycastTarget());
    // Compares addresses: the authored name has to lead to the atlas's own entry, not to an equal
    // copy.
    EXPECT_EQ(image.sprite(), &engine::SpriteAtlas::Instance().Get(engine::BuiltinSprite::RoundedRect));
    EXPECT_EQ(image.type(), Image::Type::Filled);
    EXPECT_EQ(image.fillMethod(), Image::FillMethod::Horizontal);
    EXPECT_EQ(image.fillOrigin(), Image::FillOrigin::Left);
    EXPECT_EQ(image.fillAmount(), 0.25f);
    EXPECT_TRUE(image.preserveAspect());

    const engine::Toggle& toggle = *widget->GetComponent<engine::Toggle>();
    const Image& on = *widget->transform().Find("On")->gameObject().GetComponent<Image>();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(toggle.interactable());
    // The template writes only the name "On", and the child of that name comes later in the JSON
    // than the toggle. The reference still has to end at that child's Image.
    EXPECT_EQ(toggle.graphic(), &on);
    EXPECT_EQ(toggle.targetGraphic(), &image);  // unwritten: the graphic on its own object
    EXPECT_FALSE(on.enabled());                 // the check graphic follows isOn once switched on
    // The child's Image is authored without fields, so no sprite is set on it.
    EXPECT_EQ(on.sprite(), nullptr);

    const engine::CanvasGroup& group = *widget->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group.alpha(), 0.5f);
    EXPECT_FALSE(group.blocksRaycasts());
    // Not written for the group, so this is the default. The false authored for the toggle's own
    // interactable must not show up here.
    EXPECT_TRUE(group.interactable());

    const engine::Text& label = *widget->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(label.text(), "OFF");
    EXPECT_EQ(label.fontSize(), 56);
    EXPECT_TRUE(label.bold());
    EXPECT_EQ(label.alignment(), engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(label.overflow(), engine::TextOverflow::ShrinkToFit);
    // 0.4 has no exact binary form. The check holds because the authored number ends as the same
    // nearest float as the literal; the double 0.4 would not compare equal to it.
    EXPECT_EQ(label.outlineWidth(), 0.4f);
    EXPECT_FALSE(label.raycastTarget());
}

TEST_F(UiComponentFieldsTest, LayoutElementsAreAuthoredWithTheirGroups) {
    engine::GameObject* row = Load(R"({
        "rect": {"size": [1000, 400]},
        "components": [{"type": "HorizontalLayoutGroup", "fields": {
            "spacing": 30, "childAlignment": "MiddleCenter",
            "childControlWidth": true, "childForceExpandWidth": false, "childForceExpandHeight": false,
            "reverseArrangement": true}}],
        "children": [{"name": "Item", "rect": {"size": [300, 400]}, "components": [{"type": "LayoutElement", "fields": {
            "ignoreLayout": true, "preferredSize": [300, 420], "minSize": [100, -1]}}]}]
    })");
    ASSERT_NE(row, nullptr);
    const auto& group = *row->GetComponent<engine::HorizontalLayoutGroup>();
    EXPECT_EQ(group.spacing(), 30.0f);
    EXPECT_EQ(group.childAlignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_TRUE(group.childControlWidth());
    // Left out of the template while childControlWidth is set to true, which shows that one axis
    // does not switch on the other.
    EXPECT_FALSE(group.childControlHeight());
    EXPECT_FALSE(group.childForceExpandWidth());
    EXPECT_FALSE(group.childForceExpandHeight());
    EXPECT_TRUE(group.reverseArrangement());
    const auto& element = *row->transform().Find("Item")->gameObject().GetComponent<engine::LayoutElement>();
    EXPECT_TRUE(element.ignoreLayout());
    EXPECT_EQ(element.preferredSize(), glm::vec2(300, 420));
    // The negative height has to arrive as written, neither clamped to zero nor refused.
    EXPECT_EQ(element.minSize(), glm::vec2(100, -1));
}

TEST_F(UiComponentFieldsTest, AWrongSpriteOrAValueOutOfRangeIsReportedWithItsPath) {
    // Turns a load into text that can be compared: the exception's message, or "(loaded)" when
    // nothing was thrown, so a value accepted by mistake fails with a readable difference.
    const auto error = [&](const std::string& fields) {
        try {
            // With {"fillAmount": 2} the components array becomes [{"type": "Image", "fields":
            // {"fillAmount": 2}}]. The Image is the first entry, hence /components/0 in the
            // expected paths.
            Load(R"({"rect": {}, "components": [{"type": "Image", "fields": )" + fields + "}]}");
        } catch (const engine::ContentError& e) {
            return std::string(e.what());
        }
        return std::string("(loaded)");
    };
    // The expected messages write the path with forward slashes, which generic_string gives on
    // every platform.
    const std::string file = (folder / "Widget.json").generic_string();
    EXPECT_EQ(error(R"({"sprite": "gera"})"),
              file + ": /components/0/fields/sprite: \"gera\" is not one of the values this field takes");
    EXPECT_EQ(error(R"({"fillAmount": 2})"), file + ": /components/0/fields/fillAmount: 2 is outside the range 0 to 1");
    // This "type" is the Image's own field, not the component type beside "fields". The message
    // lists the accepted names in order, so adding or renaming one changes this text.
    EXPECT_EQ(error(R"({"type": "Tiled"})"),
              file + ": /components/0/fields/type: unknown value \"Tiled\"; expected one of Simple, Sliced, Filled");
}

}  // namespace
