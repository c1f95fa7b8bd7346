// elements.h - element storage helpers shared by the signal library.
//
// Data movement must treat every element as a bit pattern (signalling NaNs,
// payloads and negative zeros pass unchanged), so fills and copies work on an
// unsigned word of the element's size rather than on the element type.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "daxo_core.h"

namespace daxo::sig {

struct Bits128 {
    uint64_t lo, hi;
};

template <std::size_t N> struct bits_of_size;
template <> struct bits_of_size<1> { using type = uint8_t; };
template <> struct bits_of_size<2> { using type = uint16_t; };
template <> struct bits_of_size<4> { using type = uint32_t; };
template <> struct bits_of_size<8> { using type = uint64_t; };
template <> struct bits_of_size<16> { using type = Bits128; };

// The unsigned word that carries one element of T.
template <class T>
using bits_t = typename bits_of_size<sizeof(T)>::type;

template <class T>
inline bits_t<T> to_bits(const T& v) noexcept {
    return std::bit_cast<bits_t<T>>(v);
}

// Complex element traits: the part type of each complex record.
template <class C> struct complex_part;
template <> struct complex_part<Daxo8sc> { using type = int8_t; };
template <> struct complex_part<Daxo16sc> { using type = int16_t; };
template <> struct complex_part<Daxo32sc> { using type = int32_t; };
template <> struct complex_part<Daxo64sc> { using type = int64_t; };
template <> struct complex_part<Daxo32fc> { using type = float; };
template <> struct complex_part<Daxo64fc> { using type = double; };
template <class C>
using part_t = typename complex_part<C>::type;

}  // namespace daxo::sig
