// Runs a fuzz target without libFuzzer, in the ordinary build: every seed of a corpus folder, then
// a fixed number of inputs mutated from them with a seeded generator, so a run is repeatable.
//
//   fuzz_prefs_replay CORPUS_DIR [--mutations N] [--seed S]   (also: single input files)
//
// A failing input is written to ./replay-crash-<target> before the target runs it, so the case
// survives the crash; the real fuzzer reads it back the same way.
#include "fuzz/fuzz_input.h"
#include "platform/core/random.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Input = std::vector<std::uint8_t>;

constexpr std::size_t kMaxInput = 64 << 10;

Input readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Input(std::istreambuf_iterator<char>(in), {});
}

// Bytes that steer the parsers into their interesting corners.
const std::vector<std::string> kTokens = {"{",          "}",
                                          "[",          "]",
                                          "\"",         ":",
                                          ",",          "\\u0000",
                                          "-",          "1e999",
                                          "2147483648", "#",
                                          "\n",         "\x89PNG\r\n\x1a\n",
                                          "PK\x03\x04", "PK\x01\x02",
                                          "PK\x05\x06", "\xff\xff\xff\xff",
                                          "null"};

Input mutate(const std::vector<Input>& seeds, qt::Random& rng) {
    auto pick = [&](std::size_t n) { return std::size_t(rng.below(std::uint32_t(n))); };
    Input out = seeds[pick(seeds.size())];
    const int edits = 1 + int(pick(4));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = pick(out.size() + 1);
        switch (pick(6)) {
        case 0: // flip a bit
            if (!out.empty()) out[std::min(at, out.size() - 1)] ^= std::uint8_t(1u << pick(8));
            break;
        case 1: // a random byte
            if (!out.empty()) out[std::min(at, out.size() - 1)] = std::uint8_t(pick(256));
            break;
        case 2: { // a token
            const std::string& t = kTokens[pick(kTokens.size())];
            out.insert(out.begin() + std::ptrdiff_t(at), t.begin(), t.end());
            break;
        }
        case 3: // cut a stretch
            out.erase(out.begin() + std::ptrdiff_t(at),
                      out.begin() + std::ptrdiff_t(std::min(out.size(), at + 1 + pick(16))));
            break;
        case 4: { // repeat a stretch
            const std::size_t len = std::min(out.size() - at, 1 + pick(64));
            const Input chunk(out.begin() + std::ptrdiff_t(at), out.begin() + std::ptrdiff_t(at + len));
            out.insert(out.begin() + std::ptrdiff_t(at), chunk.begin(), chunk.end());
            break;
        }
        default: { // the tail of another seed
            const Input& other = seeds[pick(seeds.size())];
            const std::size_t from = pick(other.size() + 1);
            out.resize(at);
            out.insert(out.end(), other.begin() + std::ptrdiff_t(from), other.end());
            break;
        }
        }
        if (out.size() > kMaxInput) out.resize(kMaxInput);
    }
    return out;
}

void run(const Input& input, const std::string& keep) {
    std::ofstream(keep, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Input> seeds;
    long mutations = 0;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc) {
            mutations = std::atol(argv[++i]);
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (fs::is_directory(arg)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end()); // the same order on every machine
            for (const auto& f : files)
                seeds.push_back(readFile(f));
        } else if (fs::is_regular_file(arg)) {
            seeds.push_back(readFile(arg));
        } else {
            std::fprintf(stderr, "replay: no such corpus or input: %s\n", arg.c_str());
            return 2;
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR|FILE... [--mutations N] [--seed S]\n", argv[0]);
        return 2;
    }
    const std::string keep = "replay-crash-" + fs::path(argv[0]).filename().string();
    for (const auto& s : seeds)
        run(s, keep);
    qt::Random rng(seed);
    for (long m = 0; m < mutations; ++m)
        run(mutate(seeds, rng), keep);
    fs::remove(keep);
    std::printf("replayed %zu seeds and %ld mutated inputs\n", seeds.size(), mutations);
    return 0;
}
