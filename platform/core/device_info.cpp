#include "platform/core/device_info.h"

#include "platform/core/settings.h"

#include <fstream>
#include <sys/utsname.h>

namespace qt {

namespace {

// The first line of a small system file, or empty.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// The firmware's maker and product ("LENOVO 20XW"), else the processor kind.
std::string machineModel() {
    const std::string vendor = firstLine("/sys/class/dmi/id/sys_vendor");
    const std::string product = firstLine("/sys/class/dmi/id/product_name");
    if (!vendor.empty() && !product.empty()) return vendor + " " + product;
    utsname u{};
    if (uname(&u) == 0) return std::string("Linux ") + u.machine;
    return "unknown";
}

// "Linux 6.1.0-13-amd64 / #1 SMP ...": the release before the "/", the build after it.
std::string machineOperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release + " / " + u.version;
}

} // namespace

std::string deviceModel(const Settings& settings) {
    const std::string configured = settings.text("deviceModel", "");
    return configured.empty() ? machineModel() : configured;
}

std::string operatingSystem(const Settings& settings) {
    const std::string configured = settings.text("osVersion", "");
    return configured.empty() ? machineOperatingSystem() : configured;
}

} // namespace qt
