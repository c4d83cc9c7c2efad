#pragma once
// Small stateless helpers shared by the whole game: tuning-table lookups that keep growing past
// the table's end, the number formats of the UI, rounding and clamping, a uniform shuffle,
// text tests and bools in the save store.

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Bounds.h"

#include <glm/glm.hpp>

#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GenericUtilities {
public:
    // Past the end a table continues by its last step: [20, 30, 40] gives 50 at 3, 70 at 5.
    // An empty table gives 0.
    static int GetContinousData(std::span<const int> dataArray, int index);
    // A negative index counts as 0.
    static float GetContinousData(std::span<const float> dataArray, int index);
    // The entry at index modulo the length; nothing for an empty table.
    static std::optional<std::string> GetContinousData(std::span<const std::string> dataArray, int index);

    // 999 -> "999", 1500 -> "1.5k", 123456 -> "123.5k", 1230000 -> "1.23M", -2500 -> "-2,500".
    static std::string KiloFormatNumber(int number);
    // 19.98 -> "20", 49.6 -> "49.6", 3.04 -> "3".
    static std::string GetSingleDigitSafeFormatString(float value);

    // Nearest integer with halves to the even neighbour, at least 1.
    static int RoundToPositiveInt(float value);
    static int ClampPositiveInt(int value) { return value < 1 ? 1 : value; }
    // Nearest integer with halves to the even neighbour: how every whole-number result is rounded.
    // Out-of-range values saturate; NaN gives 0.
    static int RoundHalfToEven(double value);

    static std::string RemoveWhiteSpace(std::string_view input);
    static bool IsNullOrEmpty(std::string_view input) { return input.empty(); }
    static bool IsNullOrWhiteSpace(std::string_view input);

    // Uniform in-place shuffle with the game's random source.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i + 1 < count; ++i) {
            const int j = engine::Random::Range(i, count);
            std::swap(list[i], list[j]);
        }
    }

    // A bool in the save store as the int 1 or 0; absent reads as false.
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);

    // A count or index in the save store (levels played, levels completed, upgrade levels), read
    // within [minimum, MaxSavedCount]: a broken or hand-edited save can neither send it below
    // its first value nor so high that one more (the next level, the number shown) overflows.
    static constexpr int MaxSavedCount = std::numeric_limits<int>::max() - 1;
    static int GetSavedCount(std::string_view key, int defaultValue, int minimum = 0);
    // One more, stopping at MaxSavedCount.
    static void IncreaseSavedCount(std::string_view key, int defaultValue, int minimum = 0);

    static bool IsApproximatelyWhite(const engine::Color& c) { return c.r >= 0.97f && c.g >= 0.97f && c.b >= 0.97f; }
    static bool IsApproximatelyBlack(const engine::Color& c) { return c.r <= 0.03f && c.g <= 0.03f && c.b <= 0.03f; }

    static void SetPositionX(engine::Transform& t, float v);
    static void SetPositionY(engine::Transform& t, float v);
    static void SetPositionZ(engine::Transform& t, float v);
    static void SetLocalPositionX(engine::Transform& t, float v);
    static void SetLocalPositionY(engine::Transform& t, float v);
    static void SetLocalPositionZ(engine::Transform& t, float v);
    static void SetLocalScaleX(engine::Transform& t, float v);
    static void SetLocalScaleY(engine::Transform& t, float v);
    static void SetLocalScaleZ(engine::Transform& t, float v);
    // Children go at the end of the frame.
    static void DestroyAllChildren(engine::Transform& t);

    // x and z inside the bounds, edges included; height ignored.
    static bool Contains2D(const engine::Bounds& bounds, const glm::vec3& point);
    // The box around every mesh renderer on the object and below it (active ones); zero size at
    // the origin when there is none.
    static engine::Bounds CalculateCumulativeRendererBounds(const engine::GameObject& object);

    // Approximate float equality used everywhere a tuning value is compared.
    static bool Approximately(float a, float b);
};
