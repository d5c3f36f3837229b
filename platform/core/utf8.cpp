/*
 * Checks text one code point at a time: the lead byte sets how many bytes follow and the smallest
 * value that length may carry, then the decoded value is tested.
 */
#include "platform/core/utf8.h"

namespace qt {

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp, min;
        if ((lead & 0xe0) == 0xc0)
            extra = 1, cp = lead & 0x1f, min = 0x80;
        else if ((lead & 0xf0) == 0xe0)
            extra = 2, cp = lead & 0x0f, min = 0x800;
        else if ((lead & 0xf8) == 0xf0)
            extra = 3, cp = lead & 0x07, min = 0x10000;
        else
            return false;
        // The lead byte counts among those left, so this bound keeps the loop's reads inside the
        // text.
        if (text.size() - i <= std::size_t(extra)) return false; // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3f);
        }
        // Bytes C0 80 decode to 0, below the two-byte minimum 0x80, and fail here as overlong.
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

} // namespace qt
