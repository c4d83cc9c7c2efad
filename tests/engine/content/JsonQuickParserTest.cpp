/*
 * Checks the quick JSON parser against nlohmann, which serves as the reference reader. Texts the
 * quick parser must accept are read by both, and the two trees are compared node by node, number
 * kinds included; texts it must decline are expected to give an empty optional. The two lists meet
 * at the same borders, such as 128 nested arrays against 129. A last test puts the JSON files of
 * the content folder through the same comparison.
 */
#include "engine/content/JsonQuickParser.h"

#include "CaseName.h"
#include "engine/content/JsonFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using nlohmann::json;

// Equal in kind as well as in value: nlohmann's == holds 1, 1u and 1.0 for one number, but the
// content reader tells a whole number from a real one.
void ExpectSame(const json& quick, const json& slow, const std::string& path = "") {
    // The kind comes first, since the branches below look at quick's kind alone and read slow as
    // if it were the same. A failed ASSERT leaves just this call, so the caller goes on with the
    // next sibling.
    ASSERT_EQ(quick.type(), slow.type()) << "at " << path;
    if (quick.is_object()) {
        ASSERT_EQ(quick.size(), slow.size()) << "at " << path;
        // Both objects keep their members sorted by key, so two iterators moved in step meet the
        // same keys whatever the order in the text. The size check above keeps b from running past
        // its end.
        for (auto a = quick.begin(), b = slow.begin(); a != quick.end(); ++a, ++b) {
            ASSERT_EQ(a.key(), b.key()) << "at " << path;
            ExpectSame(*a, *b, path + "/" + a.key());
        }
    } else if (quick.is_array()) {
        ASSERT_EQ(quick.size(), slow.size()) << "at " << path;
        for (std::size_t i = 0; i < quick.size(); ++i) ExpectSame(quick[i], slow[i], path + "/" + std::to_string(i));
    } else if (quick.is_number_float()) {
        // Bit for bit, so that -0.0 and 0.0 differ.
        EXPECT_EQ(quick.dump(), slow.dump()) << "at " << path;
        EXPECT_EQ(std::signbit(quick.get<double>()), std::signbit(slow.get<double>())) << "at " << path;
    } else {
        EXPECT_EQ(quick, slow) << "at " << path;
    }
}

// The arguments after the text are no callback, exceptions on and comments skipped. Without the
// last one, the texts with comments would throw here instead of giving a tree to compare with.
json Nlohmann(const std::string& text) { return json::parse(text, nullptr, true, true); }

struct TextCase {
    std::string name;
    std::string text;
};

class QuickParserReadsTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(QuickParserReadsTest, AsNlohmannDoes) {
    const auto quick = engine::JsonQuickParser::Parse(GetParam().text);
    ASSERT_TRUE(quick.has_value()) << GetParam().text;
    ExpectSame(*quick, Nlohmann(GetParam().text));
}

// 18446744073709551615 is 2^64 - 1 and -9223372036854775808 is -2^63, the ends of the unsigned and
// signed 64-bit ranges; one step past either must give a real. -0 is a whole number, while -0.0 is
// a real that keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuickParserReadsTest,
    ::testing::Values(
        TextCase{"scalars at the root", " 42 "}, TextCase{"a string at the root", R"("a")"},
        TextCase{"literals", "[true, false, null]"}, TextCase{"empty containers", R"({"a": {}, "b": [], "c": [{}]})"},
        TextCase{"whole numbers", "[0, 7, -0, -12, 18446744073709551615, -9223372036854775808]"},
        TextCase{"whole numbers beyond 64 bits become reals", "[18446744073709551616, -9223372036854775809]"},
        TextCase{"reals", "[0.5, -1.25, 1e3, 1E-3, 2.5e+2, -0.0, 0.1, 1.7976931348623157e308, 4.9e-324]"},
        TextCase{"escapes", R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20ac", "\ud83d\ude00", "a\u0000b"])"},
        TextCase{"UTF-8 of every length", "[\"\xC3\xA9\", \"\xE2\x82\xAC\", \"\xF0\x9F\x98\x80\", \"\xED\x9F\xBF\", "
                                           "\"\xF4\x8F\xBF\xBF\"]"},
        TextCase{"comments everywhere", "// head\n{ /* a */ \"a\" /* b */ : // c\r 1 /**/, \"b\":[2/*x*/]} // end"},
        TextCase{"nesting at the limit", std::string(128, '[') + std::string(128, ']')},
        TextCase{"keys out of order", R"({"b": 1, "a": {"d": 2, "c": 3}})"}),
    test::NamedBy<TextCase>([](const TextCase& c) { return c.name; }));

class QuickParserDeclinesTest : public ::testing::TestWithParam<TextCase> {};

// What it declines goes to nlohmann, which reads it or words its fault.
TEST_P(QuickParserDeclinesTest, LeavesItToNlohmann) {
    EXPECT_FALSE(engine::JsonQuickParser::Parse(GetParam().text).has_value()) << GetParam().text;
}

// Declined does not mean malformed: nlohmann reads a byte-order mark, a repeated key and 129
// nested arrays. The NUL case passes its length, 7, because a std::string built from the bare
// literal would stop at the NUL and hold just "[1,".
INSTANTIATE_TEST_SUITE_P(
    Texts, QuickParserDeclinesTest,
    ::testing::Values(
        TextCase{"nothing", ""}, TextCase{"only a comment", "// nothing"}, TextCase{"a byte-order mark", "\xEF\xBB\xBF{}"},
        TextCase{"a trailing comma", "[1, 2,]"}, TextCase{"a missing colon", R"({"a" 1})"},
        TextCase{"a key given twice", R"({"a": 1, "a": 1})"}, TextCase{"an unquoted key", "{a: 1}"},
        TextCase{"text after the document", "{} {}"}, TextCase{"an unclosed array", "[1"},
        TextCase{"an unclosed comment", "[1] /* end"}, TextCase{"a lone slash", "[1] /"},
        TextCase{"a leading zero", "[01]"}, TextCase{"a plus sign", "[+1]"}, TextCase{"a bare minus", "[-]"},
        TextCase{"a point without digits", "[1.]"}, TextCase{"an exponent without digits", "[1e+]"},
        TextCase{"a misspelt literal", "[tru]"}, TextCase{"a literal run on", "[nullx]"},
        TextCase{"a number beyond a double", "[1e309]"}, TextCase{"a number below a double", "[1e-400]"},
        TextCase{"nesting past the limit", std::string(129, '[') + std::string(129, ']')},
        TextCase{"a control character in a string", "[\"a\tb\"]"}, TextCase{"an unknown escape", R"(["\x"])"},
        TextCase{"a short unicode escape", R"(["\u00G0"])"}, TextCase{"a lone low surrogate", R"(["\udc00"])"},
        TextCase{"a high surrogate alone", R"(["\ud800x"])"}, TextCase{"a high surrogate twice", R"(["\ud800\ud800"])"},
        TextCase{"an overlong UTF-8 form", "[\"\xC0\x80\"]"}, TextCase{"an overlong three-byte form", "[\"\xE0\x80\x80\"]"},
        TextCase{"an encoded surrogate", "[\"\xED\xA0\x80\"]"}, TextCase{"beyond U+10FFFF", "[\"\xF4\x90\x80\x80\"]"},
        TextCase{"a cut sequence", "[\"\xE2\x82\"]"}, TextCase{"a stray continuation byte", "[\"\x80\"]"},
        TextCase{"an unclosed string", "[\"abc"}, TextCase{"a NUL outside a string", std::string("[1,\0 2]", 7)}),
    test::NamedBy<TextCase>([](const TextCase& c) { return c.name; }));

// Every authored file: what start-up reads through the quick path is what nlohmann reads.
TEST(JsonQuickParserTest, ReadsEveryContentFileAsNlohmannDoes) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VR_SOURCE_DIR "/content")) {
        if (entry.path().extension() != ".json") continue;
        std::string text;
        {
            std::FILE* file = std::fopen(entry.path().c_str(), "rb");
            ASSERT_NE(file, nullptr);
            char chunk[4096];
            // fread may return less than a full chunk, so only got bytes are appended: a file of
            // 5000 bytes comes as 4096 and then 904.
            for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
            std::fclose(file);
        }
        const auto quick = engine::JsonQuickParser::Parse(text);
        ASSERT_TRUE(quick.has_value()) << entry.path();
        ExpectSame(*quick, Nlohmann(text), entry.path().string());
        ++files;
    }
    // Without this the test would pass having compared nothing if the folder held no .json file.
    EXPECT_GT(files, 0u);
}

}  // namespace
