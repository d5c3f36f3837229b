/*
 * Keeps the runner's list of known settings and the README's table equal by collecting both as
 * sets and looking up each one's keys in the other.
 */
#include "runner/known_settings.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

namespace {

// The keys in the first column of the README's table of --config settings.
std::set<std::string> readmeSettingKeys() {
    std::ifstream readme(std::string(QT_SOURCE_DIR) + "/README.md");
    std::set<std::string> keys;
    std::string line;
    bool inSection = false, inTable = false;
    const std::regex key("`([A-Za-z]+)`");
    while (std::getline(readme, line)) {
        // A deeper heading such as "### " doesn't match, so it leaves the section open.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Settings";
        if (!inSection) continue;
        if (line.rfind("|", 0) != 0) {
            // The first line after the table ends the reading, so later tables in the section add
            // no keys.
            if (inTable) break;
            continue;
        }
        inTable = true;
        // Cuts out the text between the first two bars; backticked words in other columns are not
        // taken as keys.
        const std::string first = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator it(first.begin(), first.end(), key), end; it != end; ++it)
            keys.insert((*it)[1]);
    }
    return keys;
}

TEST(KnownSettings, AreTheKeysTheReadmeTablesAndOnlyThose) {
    std::set<std::string> known;
    // insert reports false for a key that is already there, which exposes duplicates.
    for (const qt::Settings::Known& k : qt::runner::knownSettings())
        EXPECT_TRUE(known.insert(std::string(k.key)).second) << "twice: " << k.key;
    const std::set<std::string> documented = readmeSettingKeys();
    ASSERT_GT(documented.size(), 10u) << "the README's settings table was not found";
    for (const std::string& k : documented)
        EXPECT_TRUE(known.count(k)) << k << " is in the README but a config holding it is logged as unknown";
    for (const std::string& k : known)
        EXPECT_TRUE(documented.count(k)) << k << " is read from --config but not in the README's table";
}

} // namespace
