// Test images with guard bytes: a byte buffer holding `height` rows of
// `step` bytes between two guard zones, filled with random bytes. A test
// snapshots the buffer, runs a function, builds the expected buffer from the
// snapshot with a scalar model, and compares every byte, so writes into the
// guards, into the gap after each row's region, or into preserved channels
// all show up as mismatches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "daxo_image.h"

namespace image_test {

struct Plane {
    static constexpr std::size_t kGuard = 64;
    std::vector<std::uint8_t> mem;
    int step = 0;
    int height = 0;

    Plane(int step_, int height_, std::mt19937& rng) : step(step_), height(height_) {
        mem.resize(2 * kGuard + std::size_t(step) * std::size_t(height));
        for (auto& b : mem) b = static_cast<std::uint8_t>(rng());
    }
    std::uint8_t* origin() { return mem.data() + kGuard; }
    const std::uint8_t* origin() const { return mem.data() + kGuard; }
    std::uint8_t* row(int r) { return origin() + std::size_t(step) * std::size_t(r); }
    const std::uint8_t* row(int r) const { return origin() + std::size_t(step) * std::size_t(r); }

    // Typed element access (unaligned-safe) at element index i of row r.
    template <class T> T get(int r, std::int64_t i) const {
        T v;
        std::memcpy(&v, row(r) + i * std::int64_t(sizeof(T)), sizeof(T));
        return v;
    }
    template <class T> void set(int r, std::int64_t i, T v) {
        std::memcpy(row(r) + i * std::int64_t(sizeof(T)), &v, sizeof(T));
    }
};

// Index of the first differing byte relative to the plane origin, or a value
// that says "none".
inline std::ptrdiff_t first_difference(const Plane& a, const Plane& b) {
    for (std::size_t i = 0; i < a.mem.size(); ++i)
        if (a.mem[i] != b.mem[i]) return std::ptrdiff_t(i) - std::ptrdiff_t(Plane::kGuard);
    return PTRDIFF_MIN;
}
constexpr std::ptrdiff_t kSame = PTRDIFF_MIN;

// A step of at least `rowBytes` bytes, a multiple of `align`, with a random gap.
inline int random_step(std::int64_t rowBytes, int align, std::mt19937& rng) {
    const int gap = int(rng() % 5) * align;
    return int(rowBytes) + gap;
}

// Visits element index x * ch + e of every row r for the first `moved`
// channels e of every pixel x of the region: the elements a function reads
// and writes, leaving a preserved alpha channel alone.
template <class F>
void for_each_moved(DaxoiSize roi, int ch, int moved, F&& f) {
    for (int r = 0; r < roi.height; ++r)
        for (int x = 0; x < roi.width; ++x)
            for (int e = 0; e < moved; ++e) f(r, std::int64_t(x) * ch + e);
}

// The entry of a table of cases (each with a `name`) called `name`.
template <class Case, std::size_t N>
const Case& find_named(const Case (&table)[N], const std::string& name) {
    for (const auto& c : table)
        if (name == c.name) return c;
    throw std::runtime_error("no function " + name);
}

// One argument-check case: which pointers are NULL, the region and steps,
// and the status the call must return.
struct CheckCase {
    const char* fn;
    bool nullSrc, nullDst;
    DaxoiSize roi;
    int srcStep, dstStep;
    DaxoStatus want;
};

}  // namespace image_test
