// The settings file given with --config: any content loads (or is logged and ignored) and every
// read falls back safely when a value has the wrong type.
#include "fuzz/fuzz_input.h"
#include "platform/core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qt;
    const std::string path = fuzz::scratchFile("settings.json", fuzz::bytes(data, size));
    Settings settings;
    if (!settings.load(path, fuzz::quietLog())) __builtin_trap(); // the file is there
    for (const char* key : {"adAppId", "contentCaFile", "messagingDependencyStatus", "socialLinks", ""}) {
        (void)settings.text(key, "fallback");
        (void)settings.number(key, 1.0);
        (void)settings.textList(key, fuzz::quietLog());
    }
    return 0;
}
