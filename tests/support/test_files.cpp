/*
 * Builds PNG images and zip archives in memory and returns their bytes as strings, using
 * stb_image_write and libzip.
 */
#include "support/test_files.h"

#include <cstdint>
#include <cstdlib>
#include <zip.h>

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

std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The archive takes over the source and releases it on closing. This extra reference keeps the
    // finished bytes readable afterwards and is given back by zip_source_free below.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) std::abort();
    for (const auto& [name, bytes] : entries) {
        // The source refers to the caller's bytes without copying or freeing them; they are read
        // at zip_close, so the entries must live until then.
        zip_source_t* s = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (zip_file_add(archive, name.c_str(), s, ZIP_FL_ENC_UTF_8) < 0) std::abort();
    }
    // Closing is what writes the archive into the target, so the bytes can be fetched only after
    // it.
    if (zip_close(archive) != 0) std::abort();
    std::string out;
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    out.resize(std::size_t(size));
    zip_source_read(target, out.data(), zip_uint64_t(size));
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

} // namespace qt::testing
