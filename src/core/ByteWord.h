#pragma once

#include <QtGlobal>

#include <cstring>

// Eight bytes of text looked at as one number, so that a scan can pass eight bytes at once where
// none of them matters to it.
namespace ByteWord {
constexpr quint64 EveryByte = 0x0101010101010101ULL;
constexpr quint64 HighBits = 0x8080808080808080ULL;

// The eight bytes from `bytes` on, the first in the lowest byte on this machine's order.
inline quint64 load(const void *bytes)
{
    quint64 word;
    std::memcpy(&word, bytes, 8);
    return word;
}
// Whether any of the eight bytes is zero.
constexpr bool hasZeroByte(quint64 word)
{
    return ((word - EveryByte) & ~word & HighBits) != 0;
}
// Whether any of the eight bytes is `byte`.
constexpr bool holdsByte(quint64 word, unsigned char byte)
{
    return hasZeroByte(word ^ (EveryByte * byte));
}
// Whether all eight bytes are ASCII.
constexpr bool isAscii(quint64 word)
{
    return (word & HighBits) == 0;
}
} // namespace ByteWord
