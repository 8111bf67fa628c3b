#pragma once

#include <cstdint>

namespace host {

// The demo's pseudo-random source: splitmix64 with a fixed seed, so that every build of the same size
// yields the same data on every machine (std:: distributions differ between library versions).
class DemoRandom {
public:
    explicit DemoRandom(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number in [0, bound); bound > 0. The tiny modulo bias does not matter for demo data.
    int below(int bound) { return static_cast<int>(next() % static_cast<uint64_t>(bound)); }

    // True with the given chance in percent.
    bool percent(int chance) { return below(100) < chance; }

private:
    uint64_t state_;
};

}  // namespace host
