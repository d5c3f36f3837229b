// The preference file as found on the device: whatever it holds, opening never fails the game,
// and what was read saves and reads back the same.
#include "fuzz/fuzz_input.h"
#include "platform/core/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qt;
    const std::string path = fuzz::scratchFile("prefs.json", fuzz::bytes(data, size));
    Prefs prefs;
    prefs.open(path, &fuzz::quietLog());
    const auto read = prefs.all();
    prefs.set("fuzzed", 1);
    if (!prefs.save()) __builtin_trap();
    Prefs again;
    again.open(path, &fuzz::quietLog());
    auto expected = read;
    expected["fuzzed"] = 1;
    if (again.all() != expected) __builtin_trap();
    return 0;
}
