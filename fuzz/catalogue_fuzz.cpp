// The cross-promotion catalogue as downloaded: parsed under its limits, then read the way the
// shelf and the promo popup read it (every listed game's id, icon and title, the video list).
#include "fuzz/fuzz_input.h"
#include "promo/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qt;
    std::string error;
    const auto doc = catalogue::parse(fuzz::bytes(data, size), error);
    if (!doc) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    (void)catalogue::version(*doc);
    const std::size_t games = doc->member(catalogue::kPackagesUrl).count();
    for (std::size_t i = 0; i < games; ++i) {
        const std::string id = catalogue::name(*doc, catalogue::kPackagesUrl, i);
        const std::string icon = catalogue::iconOf(id);
        if (icon.size() > id.size()) __builtin_trap();
        (void)catalogue::name(*doc, catalogue::kPackagesName, i);
    }
    for (const char* list : {catalogue::kVideoUrl, catalogue::kVideoPackageName, catalogue::kVideoTitle})
        for (std::size_t i = 0, n = doc->member(list).count(); i < n; ++i)
            (void)catalogue::name(*doc, list, i);
    return 0;
}
