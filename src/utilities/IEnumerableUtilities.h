#pragma once
// Statistics and tests over sequences of numbers or values.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

class IEnumerableUtilities {
public:
    template <typename Seq>
    static bool IsNullOrEmpty(const Seq* source) {
        return source == nullptr || source->empty();
    }

    // (elements for which the predicate holds, the others), each in source order.
    template <typename T, typename Pred>
    static std::pair<std::vector<T>, std::vector<T>> Partition(const std::vector<T>& source, Pred predicate) {
        std::pair<std::vector<T>, std::vector<T>> out;
        for (const T& v : source) (predicate(v) ? out.first : out.second).push_back(v);
        return out;
    }

    // Throws std::invalid_argument("The source sequence is empty.") on an empty sequence.
    template <typename T>
    static double Median(const std::vector<T>& source) {
        if (source.empty()) throw std::invalid_argument("The source sequence is empty.");
        std::vector<double> values(source.begin(), source.end());
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    }

    // Every most frequent value, in order of first occurrence.
    template <typename T>
    static std::vector<T> Mode(const std::vector<T>& source) {
        std::vector<std::pair<T, int>> counts;
        for (const T& v : source) {
            auto it = std::find_if(counts.begin(), counts.end(), [&](auto& c) { return c.first == v; });
            if (it == counts.end()) counts.emplace_back(v, 1);
            else ++it->second;
        }
        int best = 0;
        for (auto& c : counts) best = std::max(best, c.second);
        std::vector<T> out;
        for (auto& c : counts) {
            if (c.second == best) out.push_back(c.first);
        }
        return out;
    }

    // Population standard deviation; throws on an empty sequence like Median.
    template <typename T>
    static double StandardDeviation(const std::vector<T>& source) {
        if (source.empty()) throw std::invalid_argument("The source sequence is empty.");
        double mean = 0;
        for (const T& v : source) mean += static_cast<double>(v);
        mean /= static_cast<double>(source.size());
        double sum = 0;
        for (const T& v : source) sum += (static_cast<double>(v) - mean) * (static_cast<double>(v) - mean);
        return std::sqrt(sum / static_cast<double>(source.size()));
    }
};
