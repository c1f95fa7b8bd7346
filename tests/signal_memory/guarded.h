// Destination buffers with guard zones on both sides, to show that a
// function writes exactly its len elements and nothing when it fails.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

template <class T>
class Guarded {
public:
    static constexpr std::size_t guard = 64;  // bytes on each side
    static constexpr unsigned char fill = 0xA5;

    explicit Guarded(std::size_t n) : n_(n), bytes_(n * sizeof(T) + 2 * guard, fill) {}

    T* data() { return reinterpret_cast<T*>(bytes_.data() + guard); }
    T& operator[](std::size_t i) { return data()[i]; }
    std::size_t size() const { return n_; }

    // True when the guard bytes are intact.
    bool guards_intact() const {
        for (std::size_t i = 0; i < guard; ++i)
            if (bytes_[i] != fill || bytes_[bytes_.size() - 1 - i] != fill) return false;
        return true;
    }
    // True when not a single byte (element or guard) was written.
    bool untouched() const {
        for (unsigned char b : bytes_)
            if (b != fill) return false;
        return true;
    }

private:
    std::size_t n_;
    std::vector<unsigned char> bytes_;
};

template <class T>
inline bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Random bytes, so every element is an arbitrary bit pattern (NaNs with
// payloads, signalling NaNs, negative zeros and subnormals included).
template <class T>
std::vector<T> random_elements(std::size_t n, unsigned seed) {
    std::vector<T> v(n);
    std::mt19937 rng(seed);
    auto* b = reinterpret_cast<unsigned char*>(v.data());
    for (std::size_t i = 0; i < n * sizeof(T); ++i) b[i] = static_cast<unsigned char>(rng());
    return v;
}
