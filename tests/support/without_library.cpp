/*
 * Reruns the current test in a child process of the same executable, started through the shell
 * with a filter naming just that test. The loaded zlib file is copied under the wanted library
 * name into a temporary folder, which the child gets as its library path. An environment variable,
 * of which only the presence counts, tells the child which side it is on.
 */
#include "support/without_library.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

namespace qt::testing {

namespace {

constexpr const char* kChildVariable = "QT_TEST_WITHOUT_LIBRARY";

std::string zlibFile() {
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&::zlibVersion), &info) || !info.dli_fname) std::abort();
    return info.dli_fname;
}

} // namespace

bool inRunWithoutLibrary() {
    return std::getenv(kChildVariable) != nullptr;
}

std::string runWithoutLibrary(const std::string& soname) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qt_without_" + std::to_string(::getpid()) + "_" + soname);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(zlibFile(), folder / soname,
                               std::filesystem::copy_options::overwrite_existing);
    // Resolved here because in the command line the link would name the shell, not this test
    // program.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string(kChildVariable) + "=1 LD_LIBRARY_PATH='" + folder.string() +
                                "' '" + self + "' --gtest_filter='" + test->test_suite_name() + "." +
                                test->name() + "' 2>&1";
    std::string output;
    if (FILE* child = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk;
        for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), child)) > 0;)
            output.append(chunk.data(), n);
        ::pclose(child);
    }
    // The child has been read to its end and waited for, so it no longer needs the folder.
    std::filesystem::remove_all(folder);
    return output;
}

} // namespace qt::testing
