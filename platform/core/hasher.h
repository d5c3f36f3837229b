#pragma once
// A fast 64-bit hash over 8-byte words (multiply and xor-shift per word), the same on every run
// and build (unlike std::hash): cache keys, file checksums and the seeded runs' state hash.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qt {

class Hasher {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            mix(w);
        }
        std::uint64_t tail = size;
        for (std::size_t i = 0; i < size; ++i)
            tail = (tail << 8) | p[i];
        mix(tail);
    }
    template <class T> void value(const T& v) { bytes(&v, sizeof v); }
    std::uint64_t result() const { return h_ ^ (h_ >> 29); }

  private:
    void mix(std::uint64_t w) {
        h_ = (h_ ^ w) * 0x9fb21c651e98df25ull;
        h_ ^= h_ >> 32;
    }
    std::uint64_t h_ = 0x9e3779b97f4a7c15ull;
};

// The hash of one run of bytes.
inline std::uint64_t hashOf(const void* data, std::size_t size) {
    Hasher h;
    h.bytes(data, size);
    return h.result();
}

} // namespace qt
