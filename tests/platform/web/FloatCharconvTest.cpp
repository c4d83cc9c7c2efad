// The web build's floating-point to_chars/from_chars (cmake/web/FloatCharconv.h, included into
// every source there): they must read and write exactly what the native standard library does.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Gives the text of a value in one layout. The number's own type is kept, because a float and a
// double have different shortest digits. to_chars writes no terminating zero, so the string is cut
// at result.ptr.
template <typename T>
std::string Write(T value, std::chars_format format) {
    char buffer[1200];  // the longest fixed text of a double: denorm_min, 1075 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(buffer, result.ptr);
}

TEST(FloatCharconvTest, WritesTheShortestDigitsInEitherLayout) {
    struct Case {
        // Held as a double in every case; isFloat narrows it to float just before writing. 1e14 as
        // a float is really 100000000376832, which is what the fixed layout must show, while the
        // scientific layout needs only 1e+14 to name the same float.
        double value;
        bool isFloat;
        const char* fixed;
        const char* scientific;
    };
    // An empty fixed text: not checked in that layout.
    const Case cases[] = {
        {0.1, true, "0.1", "1e-01"},
        {0.0, false, "0", "0e+00"},
        {-0.0, false, "-0", "-0e+00"},
        // Whole numbers are written exactly, not as their shortest digits padded with zeros.
        {1e14, true, "100000000376832", "1e+14"},
        {123456792.0, true, "123456792", "1.2345679e+08"},
        {1e23, false, "99999999999999991611392", "1e+23"},
        {0.000001, false, "0.000001", "1e-06"},
        {-2.5, false, "-2.5", "-2.5e+00"},
        {5e-324, false, "", "5e-324"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scientific);
        if (c.isFloat) {
            if (*c.fixed) EXPECT_EQ(Write(static_cast<float>(c.value), std::chars_format::fixed), c.fixed);
            EXPECT_EQ(Write(static_cast<float>(c.value), std::chars_format::scientific), c.scientific);
        } else {
            if (*c.fixed) EXPECT_EQ(Write(c.value, std::chars_format::fixed), c.fixed);
            EXPECT_EQ(Write(c.value, std::chars_format::scientific), c.scientific);
        }
    }
    // Infinities and NaN have no digits, so the layout makes no difference to their text.
    EXPECT_EQ(Write(std::numeric_limits<double>::infinity(), std::chars_format::fixed), "inf");
    EXPECT_EQ(Write(-std::numeric_limits<float>::infinity(), std::chars_format::scientific), "-inf");
    EXPECT_EQ(Write(std::nan(""), std::chars_format::fixed), "nan");
}

TEST(FloatCharconvTest, EveryWrittenValueReadsBackTheSame) {
    // Seven values in two layouts, from the largest double to the smallest denormal. The
    // comparison below is exact on purpose: the shortest text must still lead back to the very
    // same double.
    for (const double value : {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-20, 6.02214076e23, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min(), -123.456}) {
        for (const auto format : {std::chars_format::fixed, std::chars_format::scientific}) {
            const std::string text = Write(value, format);
            double back = 0;
            // With no format given, from_chars takes the general one, which accepts text with or
            // without an exponent.
            const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
            EXPECT_EQ(result.ec, std::errc{}) << text;
            EXPECT_EQ(back, value) << text;
        }
    }
}

TEST(FloatCharconvTest, TooSmallABufferIsRefused) {
    // 12345.5 needs seven characters and three are offered. The standard's answer is the end of
    // the range as the pointer, with no promise about what the buffer then holds.
    char buffer[3];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, 12345.5, std::chars_format::fixed);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

TEST(FloatCharconvTest, ReadsLikeTheStandard) {
    struct Case {
        const char* text;
        std::errc error;
        // Compared, like value, for accepted texts. In "-0.25e2x" the number takes seven
        // characters and reads as -25; the x after it is left unread and is no error.
        std::size_t consumed;
        double value;
    };
    // from_chars takes a minus sign but no plus, and skips no leading space, so "+1" and " 1" are
    // refused at their first character.
    const Case cases[] = {
        {"1.5", std::errc{}, 3, 1.5},
        {"-0.25e2x", std::errc{}, 7, -25.0},
        {"inf", std::errc{}, 3, std::numeric_limits<double>::infinity()},
        {"1e400", std::errc::result_out_of_range, 5, 0.0},
        {"+1", std::errc::invalid_argument, 0, 0.0},
        {" 1", std::errc::invalid_argument, 0, 0.0},
        {"", std::errc::invalid_argument, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at zero so that the refused cases can show that nothing was stored.
        double value = 0;
        const std::string text = c.text;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(result.ec, c.error);
        if (c.error == std::errc{}) {
            EXPECT_EQ(static_cast<std::size_t>(result.ptr - text.data()), c.consumed);
            EXPECT_EQ(value, c.value);
        } else {
            EXPECT_EQ(value, 0.0) << "a refused text leaves the value alone";
        }
    }
    // 1e40 is an ordinary double but beyond the largest float, about 3.4e38, so the limit must
    // come from the type being read.
    float single = 0;
    const std::string huge = "1e40";
    EXPECT_EQ(std::from_chars(huge.data(), huge.data() + huge.size(), single).ec, std::errc::result_out_of_range);
}

}  // namespace
