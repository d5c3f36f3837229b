// The icon bundle as downloaded, and the PNG decoding of its icons. The first byte picks what
// the rest is: odd, one icon's PNG bytes (packed into a well-formed archive here, so the decoder
// sees every mutation); even, the whole archive.
#include "fuzz/fuzz_input.h"
#include "platform/bundle/icon_bundle.h"
#include "support/test_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qt;
    if (size == 0) return 0;
    const std::string rest = fuzz::bytes(data + 1, size - 1);
    const bool pngOnly = data[0] & 1;
    const std::string archive = pngOnly ? testing::zipArchive({{"icon.png", rest}}) : rest;
    const IconBundleLimits limits{
        .maxArchiveBytes = 1 << 20, .maxEntries = 64, .maxIconBytes = 256 << 10, .maxIconSide = 256};
    const auto bundle = IconBundle::fromBytes(archive, fuzz::quietLog(), limits);
    if (!bundle) return 0;
    for (const char* name : {"icon", "harborbakery", "a"}) {
        const auto sprite = bundle->loadSprite(name);
        if (!sprite) continue;
        // A decoded icon is within the bounds the archive was checked against, and whole.
        if (sprite->width <= 0 || sprite->height <= 0 || sprite->width > limits.maxIconSide ||
            sprite->height > limits.maxIconSide ||
            sprite->rgba.size() != std::size_t(sprite->width) * std::size_t(sprite->height) * 4)
            __builtin_trap();
    }
    return 0;
}
