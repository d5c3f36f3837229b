/*
 * Checks filling a table of function pointers from a shared library, with zlib as the working case
 * and an absent library as the failing one. A fill function opens the library, resolves names into
 * the table and returns the problem text; loadOnce runs it and hands out the table, or null with
 * an error.
 */
#include "platform/core/shared_library.h"

#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

namespace qt::testing {
namespace {

struct Zlib {
    decltype(&::zlibVersion) zlibVersion = nullptr;
    decltype(&::crc32) crc32 = nullptr;
};

int opened = 0;

std::string openZlib(Zlib& z) {
    ++opened;
    SharedLibrary so("libz.so.1");
    so.resolve(z.zlibVersion, "zlibVersion");
    so.resolve(z.crc32, "crc32");
    return so.problem();
}

std::string openMissing(Zlib& z) {
    SharedLibrary so("libquarrytrail-missing.so.1");
    so.resolve(z.zlibVersion, "zlibVersion");
    return so.problem();
}

TEST(SharedLibrary, ATableIsFilledOnceAndServesEveryCall) {
    std::string error;
    const Zlib* first = loadOnce<Zlib, openZlib>("zlib", error);
    ASSERT_NE(first, nullptr) << error;
    // The extra parentheses keep the template's comma from splitting the macro's arguments.
    EXPECT_EQ((loadOnce<Zlib, openZlib>("zlib", error)), first);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(first->crc32(0, reinterpret_cast<const Bytef*>("abc"), 3), 0x352441c2u);
}

// What is missing is named, and a failed load stays failed without being tried again.
TEST(SharedLibrary, AMissingLibraryOrFunctionSaysWhichAndGivesNoTable) {
    std::string error;
    EXPECT_EQ((loadOnce<Zlib, openMissing>("the missing one", error)), nullptr);
    EXPECT_EQ(error.rfind("the missing one: cannot load libquarrytrail-missing.so.1 (", 0), 0u) << error;
    // Emptied so that the repeated call must report the failure itself.
    error.clear();
    EXPECT_EQ((loadOnce<Zlib, openMissing>("the missing one", error)), nullptr);
    EXPECT_FALSE(error.empty());

    SharedLibrary so("libz.so.1");
    decltype(&::zlibVersion) version = nullptr, absent = nullptr;
    // The missing name goes first, to show that later ones still resolve.
    so.resolve(absent, "zlib_no_such_function");
    so.resolve(version, "zlibVersion");
    EXPECT_EQ(absent, nullptr);
    EXPECT_NE(version, nullptr) << "a missing function keeps the others";
    EXPECT_EQ(so.problem(), "libz.so.1 has no zlib_no_such_function");
}

} // namespace
} // namespace qt::testing
