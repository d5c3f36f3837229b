#include "xvfb_display.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace qt::test {
namespace {

std::vector<std::string> ownCommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

} // namespace

bool ensureVirtualDisplay() {
    if (std::getenv("QT_TEST_UNDER_XVFB")) return true;
    setenv("QT_TEST_UNDER_XVFB", "1", 1);
    std::vector<std::string> args = ownCommandLine();
    if (args.empty()) return false;
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof(self) - 1) > 0) args[0] = self;
    // Parallel test processes start their search for a free display at different numbers.
    std::vector<std::string> command = {
        "xvfb-run", "-a", "-n", std::to_string(100 + getpid() % 20000), "-s", "-screen 0 1280x720x24"};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : command)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    execvp(argv[0], argv.data());
    std::perror("xvfb-run");
    return false;
}

namespace {

// Mesa and SDL keep some allocations until the process ends, and unload their libraries when a
// window closes; the leak checker could then not tell whose they are. Kept loaded, they are
// named and suppressed (below), while our own leaks are still reported.
void keepDisplayLibrariesLoaded() {
    for (const char* library :
         {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libudev.so.1"})
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

class VirtualDisplayEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        ASSERT_TRUE(ensureVirtualDisplay()) << "xvfb-run is needed (tools/install-deps.sh)";
        keepDisplayLibrariesLoaded();
    }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new VirtualDisplayEnvironment);

} // namespace
} // namespace qt::test

// Read by the leak checker of sanitizer builds.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri\nleak:libGLX_mesa\nleak:libGL.so\nleak:libLLVM\nleak:libX11\nleak:libxcb\n"
           "leak:libSDL2\nleak:libdbus\nleak:libudev\n";
}
