#pragma once
// The demonstration data's random numbers: std::mt19937 is specified bit for bit, and the
// helpers below use only its raw output, so a seed gives the same firm on every platform.

#include <QList>
#include <cstdint>
#include <random>

class DemoRandom {
public:
    explicit DemoRandom(std::uint32_t seed) : m_engine(seed) {}
    // An integer in [low, high].
    int Range(int low, int high) {
        if (high <= low) return low;
        return low + int(m_engine() % std::uint32_t(high - low + 1));
    }
    // A real number in [0, 1).
    double Unit() { return m_engine() / 4294967296.0; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    bool Chance(double probability) { return Unit() < probability; }
    // floor(mean) events, plus one more with the fractional part's probability.
    int Count(double mean) {
        const int whole = int(mean);
        return whole + (Chance(mean - whole) ? 1 : 0);
    }
    template <typename T>
    const T& Pick(const QList<T>& items) {
        return items.at(Range(0, int(items.size()) - 1));
    }

private:
    std::mt19937 m_engine;
};
