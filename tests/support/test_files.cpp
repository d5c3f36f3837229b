#include "support/test_files.h"

#include <cstdint>
#include <cstdlib>
#include <zlib.h>

// Kept private to this file: the game's renderer links its own copy of the writer.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace qt::testing {

namespace {

// The context is the output string that pngImage passes in; appending works for one piece or
// several.
void appendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
}

// Writes the highest byte first: 300 becomes 0, 0, 1, 44. The string must already hold at least
// four bytes from the given position.
void putBigEndian(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + std::size_t(i)] = char((v >> (24 - 8 * i)) & 0xff);
}

void putLittleEndian(std::string& s, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s += char((v >> (8 * i)) & 0xff);
}

// Raw deflate, as a zip entry holds it.
std::string deflated(const std::string& bytes) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        std::abort();
    std::string out(deflateBound(&z, uLong(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

} // namespace

// The colour is packed with red in the top byte, so 0xff8040ff fills each pixel with 255, 128, 64,
// 255.
std::string pngImage(int width, int height, unsigned rgba) {
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            pixels[i + std::size_t(c)] = (rgba >> (24 - 8 * c)) & 0xff;
    std::string out;
    stbi_write_png_to_func(&appendToString, &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

std::string pngHeaderClaiming(int width, int height) {
    std::string png = pngImage(1, 1);
    // The IHDR chunk's width and height follow the signature (8), length (4) and type (4).
    putBigEndian(png, 16, std::uint32_t(width));
    putBigEndian(png, 20, std::uint32_t(height));
    return png;
}

// Written here rather than with libzip, so that the tests of the game's bundle reader, which loads
// libzip itself when it first reads one, start without it.
std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out, directory;
    for (const auto& [name, bytes] : entries) {
        const std::uint32_t crc =
            std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
        const std::string packed = deflated(bytes);
        std::string header = "PK\3\4";
        putLittleEndian(header, 20, 2);     // version needed: 2.0, deflate
        putLittleEndian(header, 0x0800, 2); // names in UTF-8
        putLittleEndian(header, 8, 2);      // deflated
        putLittleEndian(header, 0, 4);      // time and date
        putLittleEndian(header, crc, 4);
        putLittleEndian(header, packed.size(), 4);
        putLittleEndian(header, bytes.size(), 4);
        putLittleEndian(header, name.size(), 2);
        putLittleEndian(header, 0, 2); // no extra field
        std::string central = "PK\1\2";
        putLittleEndian(central, 20, 2); // made by: 2.0
        central += header.substr(4, 26);
        putLittleEndian(central, 0, 2); // no comment
        putLittleEndian(central, 0, 2); // disk 0
        putLittleEndian(central, 0, 2); // internal attributes
        putLittleEndian(central, 0, 4); // external attributes
        putLittleEndian(central, out.size(), 4);
        directory += central + name;
        out += header + name + packed;
    }
    std::string end = "PK\5\6";
    putLittleEndian(end, 0, 4); // this disk, the directory's disk
    putLittleEndian(end, entries.size(), 2);
    putLittleEndian(end, entries.size(), 2);
    putLittleEndian(end, directory.size(), 4);
    putLittleEndian(end, out.size(), 4);
    putLittleEndian(end, 0, 2); // no comment
    return out + directory + end;
}

} // namespace qt::testing
