// Compares the dump lines of a scenario run with its expected file: line by line, every key of
// an expected object must be present in the dump with the same value (objects match as subsets,
// arrays element by element, numbers within float precision). Lines of the expected file that
// are empty or start with '#' are notes.
//
//   check_dumps <dump file> <expected file>     exit 0 on a match, 1 with the differences
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

bool readLines(const std::string& path, bool skipNotes, std::vector<std::string>& lines) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (skipNotes && (line.empty() || line[0] == '#')) continue;
        lines.push_back(line);
    }
    return true;
}

bool sameNumber(double a, double b) {
    return std::fabs(a - b) <= 1e-6 + 1e-5 * std::fabs(b);
}

// Appends one message per difference, naming the path of the value.
void match(const json& actual, const json& expected, const std::string& path, std::vector<std::string>& out) {
    if (expected.is_object()) {
        if (!actual.is_object()) {
            out.push_back(path + ": expected an object, got " + actual.dump());
            return;
        }
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const auto found = actual.find(it.key());
            if (found == actual.end())
                out.push_back(path + "." + it.key() + ": missing");
            else
                match(*found, it.value(), path + "." + it.key(), out);
        }
    } else if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size()) {
            out.push_back(path + ": expected " + expected.dump() + ", got " + actual.dump());
            return;
        }
        for (std::size_t i = 0; i < expected.size(); ++i)
            match(actual[i], expected[i], path + "[" + std::to_string(i) + "]", out);
    } else if (expected.is_number() && actual.is_number()) {
        if (!sameNumber(actual.get<double>(), expected.get<double>()))
            out.push_back(path + ": expected " + expected.dump() + ", got " + actual.dump());
    } else if (actual != expected) {
        out.push_back(path + ": expected " + expected.dump() + ", got " + actual.dump());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: check_dumps <dump file> <expected file>\n");
        return 2;
    }
    std::vector<std::string> dumps, expected;
    if (!readLines(argv[1], false, dumps)) {
        std::fprintf(stderr, "check_dumps: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!readLines(argv[2], true, expected)) {
        std::fprintf(stderr, "check_dumps: cannot read %s\n", argv[2]);
        return 1;
    }
    std::vector<std::string> differences;
    if (dumps.size() != expected.size())
        differences.push_back(std::to_string(dumps.size()) + " dumps, " + std::to_string(expected.size()) +
                              " expected");
    for (std::size_t i = 0; i < std::min(dumps.size(), expected.size()); ++i) {
        const std::string where = "dump " + std::to_string(i + 1);
        const json got = json::parse(dumps[i], nullptr, false);
        const json want = json::parse(expected[i], nullptr, false);
        if (want.is_discarded())
            differences.push_back(where + ": the expected line is not JSON");
        else if (got.is_discarded())
            differences.push_back(where + ": the dump is not JSON");
        else
            match(got, want, where, differences);
    }
    for (const std::string& d : differences)
        std::fprintf(stderr, "%s\n", d.c_str());
    return differences.empty() ? 0 : 1;
}
