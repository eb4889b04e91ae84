/*
 * Produces a repeatable number sequence by subtracting entries of a ring of 55 stored integers.
 * The constructor fills and mixes the ring from the seed; InternalSample then overwrites one entry
 * per call and returns it. The public draws scale such samples to their range, so they share one
 * state and the order of calls decides the results.
 */
#include "engine/core/SystemRandom.hpp"

#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/Exceptions.hpp"

namespace Engine {

namespace {

constexpr std::int32_t MBIG = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MSEED = 161803398;

// The platform's integer arithmetic wraps; C++'s signed overflow is undefined, so wrap by hand.
std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

SystemRandom::SystemRandom(std::int32_t seed) {
    // The lowest seed has no positive counterpart in 32 bits, so it takes MBIG. Seeds 5 and -5
    // give the same sequence.
    const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? MBIG : std::abs(seed);
    std::int32_t mj = MSEED - subtraction;
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (std::size_t i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach each slot from 1 to 54
        // once; slot 0 stays unused.
        const std::size_t ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = WrappingSubtract(mj, mk);
        if (mk < 0) {
            mk += MBIG;
        }
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (std::size_t i = 1; i < 56; ++i) {
            seedArray_[i] = WrappingSubtract(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) {
                seedArray_[i] += MBIG;
            }
        }
    }
}

std::int32_t SystemRandom::InternalSample() {
    std::size_t next = inext_ + 1;
    if (next >= 56) {
        next = 1;
    }
    std::size_t nextp = inextp_ + 1;
    if (nextp >= 56) {
        nextp = 1;
    }
    std::int32_t value = seedArray_[next] - seedArray_[nextp];
    // The result must stay below MBIG, or Sample() could reach 1.
    if (value == MBIG) {
        --value;
    }
    if (value < 0) {
        value += MBIG;
    }
    seedArray_[next] = value;
    inext_ = next;
    inextp_ = nextp;
    return value;
}

double SystemRandom::SampleForLargeRange() {
    std::int32_t result = InternalSample();
    // A second draw picks the sign. The lines below then map -(MBIG - 1) to 0 and MBIG - 1 to just
    // under 1.
    if (InternalSample() % 2 == 0) {
        result = -result;
    }
    double d = result;
    d += MBIG - 1;
    d /= 2.0 * MBIG - 1;
    return d;
}

std::int32_t SystemRandom::Next() {
    return InternalSample();
}

std::int32_t SystemRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue) {
        throw ArgumentOutOfRangeException("minValue", std::to_string(minValue),
                                          "'minValue' cannot be greater than maxValue.");
    }
    // Taken in 64 bits because the difference can exceed 32. From -5 to 5 the range is 10, and a
    // sample of 0.37 gives 3 - 5 = -2.
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= MBIG) {
        return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + minValue;
    }
    return static_cast<std::int32_t>(
        static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SystemRandom::NextDouble() {
    return Sample();
}

}  // namespace Engine
