// Scenario scripts: a bad one is refused with a line number, a good one keeps its frames in order.
#include "fuzz/fuzz_input.h"
#include "runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qt;
    std::string error;
    const auto lines = runner::parseScript(fuzz::bytes(data, size), error);
    if (!lines) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (std::size_t i = 1; i < lines->size(); ++i)
        if ((*lines)[i].frame < (*lines)[i - 1].frame) __builtin_trap();
    return 0;
}
