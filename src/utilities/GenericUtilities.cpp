/*
 * Implements the shared helpers, which keep no state of their own: saved values live in
 * PlayerPrefs and the transform helpers change the object passed in. The number formats work on
 * integers to round exactly, and the rounding helpers all go through RoundHalfToEven, which makes
 * out-of-range input harmless to convert. Saved counts are clamped on reading, so increasing one
 * starts from a valid value.
 */
#include "utilities/GenericUtilities.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/save/PlayerPrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

int GenericUtilities::GetContinousData(std::span<const int> data, int index) {
    const int n = static_cast<int>(data.size());
    if (n == 0) return 0;
    if (index < 0) index = 0;
    if (index < n) return data[index];
    // A single entry has no step to continue by, so it is repeated.
    if (n == 1) return data[0];
    const int last = data[n - 1];
    // A falling table keeps falling, below zero if need be: [5, 3] at index 3 gives 3 + 2 * (3 -
    // 5) = -1.
    return last + (index - n + 1) * (last - data[n - 2]);
}

float GenericUtilities::GetContinousData(std::span<const float> data, int index) {
    const int n = static_cast<int>(data.size());
    if (n == 0) return 0.0f;
    if (index < 0) index = 0;
    if (index < n) return data[index];
    if (n == 1) return data[0];
    const float last = data[n - 1];
    return last + static_cast<float>(index - n + 1) * (last - data[n - 2]);
}

std::optional<std::string> GenericUtilities::GetContinousData(std::span<const std::string> data, int index) {
    if (data.empty()) return std::nullopt;
    if (index < 0) index = 0;
    // The list repeats from its start: with three entries, index 4 gives the second.
    return data[static_cast<std::size_t>(index) % data.size()];
}

namespace {

std::string GroupThousands(long long value) {
    const bool negative = value < 0;
    // The caller widens from int, so even the lowest int can be negated here.
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    const int len = static_cast<int>(digits.size());
    for (int i = 0; i < len; ++i) {
        out += digits[i];
        const int remaining = len - 1 - i;
        // A comma goes wherever a multiple of three digits is still to come: in 2500 that is after
        // the 2, with three left.
        if (remaining > 0 && remaining % 3 == 0) out += ',';
    }
    return negative ? "-" + out : out;
}

// `scaled` is the number in units of 1/10^decimals of the suffix, already rounded; trailing
// zeros of the fraction and a bare point are dropped, as the "0.##" patterns do.
std::string FormatScaled(long long scaled, int decimals, char suffix) {
    long long divisor = decimals == 2 ? 100 : 10;
    std::string text = std::to_string(scaled / divisor);
    long long fraction = scaled % divisor;
    if (fraction != 0) {
        // Padded to the full number of decimals, since 105 in hundredths has a fraction of 5 and
        // must read 1.05, not 1.5.
        std::string f = fmt::format("{:0{}}", fraction, decimals);
        while (!f.empty() && f.back() == '0') f.pop_back();
        text += "." + f;
    }
    return text + suffix;
}

}  // namespace

std::string GenericUtilities::KiloFormatNumber(int number) {
    // Integer arithmetic keeps the half-away-from-zero rounding of the patterns exact.
    const long long n = number;
    // Every negative number ends here too, so it is grouped and never shortened.
    if (n < 1000) return GroupThousands(n);
    // Adding half a unit before dividing rounds to the nearest: 12345 becomes 12350 / 10 = 1235,
    // shown as 12.35k. From 100,000 on, one decimal is kept instead of two, and the same pair of
    // steps repeats for millions.
    if (n < 100000) return FormatScaled((n + 5) / 10, 2, 'k');
    if (n < 1000000) return FormatScaled((n + 50) / 100, 1, 'k');
    if (n < 100000000) return FormatScaled((n + 5000) / 10000, 2, 'M');
    return FormatScaled((n + 50000) / 100000, 1, 'M');
}

int GenericUtilities::RoundHalfToEven(double value) {
    // A NaN (a broken tuning value) has no integer; converting it would be undefined.
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
    // Compared as doubles, before the cast, because casting a value outside the int range is
    // undefined. Infinities saturate here as well.
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

std::string GenericUtilities::GetSingleDigitSafeFormatString(float value) {
    const int rounded = RoundHalfToEven(value);
    // Within 0.05 of a whole number the decimal would be a 0, so it is left out: 2.97 gives "3",
    // while 2.9 is 0.1 away and keeps its digit.
    if (std::abs(static_cast<double>(rounded) - value) < 0.05) return std::to_string(rounded);
    return fmt::format("{:.1f}", value);
}

int GenericUtilities::RoundToPositiveInt(float value) { return ClampPositiveInt(RoundHalfToEven(value)); }

std::string GenericUtilities::RemoveWhiteSpace(std::string_view input) {
    std::string out;
    for (char c : input) {
        // The cast matters: isspace is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    }
    return out;
}

bool GenericUtilities::IsNullOrWhiteSpace(std::string_view input) {
    // An empty string has no character to fail the test, so it counts as blank.
    return std::all_of(input.begin(), input.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool GenericUtilities::GetBool(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0) == 1; }

void GenericUtilities::SetBool(std::string_view key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

int GenericUtilities::GetSavedCount(std::string_view key, int defaultValue, int minimum) {
    // The default is clamped like a stored value. The upper bound is raised to the minimum if that
    // is larger, since clamp requires its bounds in order.
    return std::clamp(engine::PlayerPrefs::GetInt(key, defaultValue), minimum, std::max(minimum, MaxSavedCount));
}

void GenericUtilities::IncreaseSavedCount(std::string_view key, int defaultValue, int minimum) {
    // Counts from the clamped value, so a stored -5 with a minimum of 0 is read as 0 and saved as
    // 1.
    const int count = GetSavedCount(key, defaultValue, minimum);
    engine::PlayerPrefs::SetInt(key, count < MaxSavedCount ? count + 1 : count);
}

namespace {
// Replaces one axis of a vector read from the transform and writes it back.
template <auto Get, auto Set>
void SetAxis(engine::Transform& t, int axis, float v) {
    glm::vec3 value = (t.*Get)();
    value[axis] = v;
    (t.*Set)(value);
}
}  // namespace

// The setters below differ in the accessor pair, fixed at compile time, and in the axis: 0 is x, 1
// is y, 2 is z. The other two axes are written back as read.
void GenericUtilities::SetPositionX(engine::Transform& t, float v) { SetAxis<&engine::Transform::position, &engine::Transform::SetPosition>(t, 0, v); }
void GenericUtilities::SetPositionY(engine::Transform& t, float v) { SetAxis<&engine::Transform::position, &engine::Transform::SetPosition>(t, 1, v); }
void GenericUtilities::SetPositionZ(engine::Transform& t, float v) { SetAxis<&engine::Transform::position, &engine::Transform::SetPosition>(t, 2, v); }
void GenericUtilities::SetLocalPositionX(engine::Transform& t, float v) { SetAxis<&engine::Transform::localPosition, &engine::Transform::SetLocalPosition>(t, 0, v); }
void GenericUtilities::SetLocalPositionY(engine::Transform& t, float v) { SetAxis<&engine::Transform::localPosition, &engine::Transform::SetLocalPosition>(t, 1, v); }
void GenericUtilities::SetLocalPositionZ(engine::Transform& t, float v) { SetAxis<&engine::Transform::localPosition, &engine::Transform::SetLocalPosition>(t, 2, v); }
void GenericUtilities::SetLocalScaleX(engine::Transform& t, float v) { SetAxis<&engine::Transform::localScale, &engine::Transform::SetLocalScale>(t, 0, v); }
void GenericUtilities::SetLocalScaleY(engine::Transform& t, float v) { SetAxis<&engine::Transform::localScale, &engine::Transform::SetLocalScale>(t, 1, v); }
void GenericUtilities::SetLocalScaleZ(engine::Transform& t, float v) { SetAxis<&engine::Transform::localScale, &engine::Transform::SetLocalScale>(t, 2, v); }

void GenericUtilities::DestroyAllChildren(engine::Transform& t) {
    // Destruction waits for the end of the frame, so the child list can be walked meanwhile and
    // still holds the children right after this call.
    for (engine::Transform* child : t.children()) t.gameObject().scene().Destroy(child->gameObject());
}

bool GenericUtilities::Contains2D(const engine::Bounds& b, const glm::vec3& p) {
    const glm::vec3 lo = b.min();
    const glm::vec3 hi = b.max();
    return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z;
}

engine::Bounds GenericUtilities::CalculateCumulativeRendererBounds(const engine::GameObject& object) {
    const auto renderers = object.GetComponentsInChildren<engine::MeshRenderer>();
    if (renderers.empty()) return {};
    // Starts from the first renderer's box, not an empty one, which would pull the origin into the
    // result.
    glm::vec3 lo = renderers.front()->bounds().min();
    glm::vec3 hi = renderers.front()->bounds().max();
    for (const engine::MeshRenderer* renderer : renderers) {
        const engine::Bounds b = renderer->bounds();
        // Grows the box per axis: spans of 2 to 4 and 7 to 9 on x join into 2 to 9.
        lo = glm::min(lo, b.min());
        hi = glm::max(hi, b.max());
    }
    return engine::Bounds::FromMinMax(lo, hi);
}

bool GenericUtilities::Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude, about 0.001 for values near 1000. The tiny
    // floor is there for zero: the comparison is strict, so without it 0 would not equal 0.
    const float tolerance = std::max(0.000001f * std::max(std::abs(a), std::abs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::abs(b - a) < tolerance;
}
