#include "platform/core/log.h"
#include "platform/core/opening_marker.h"
#include "support/temp_folder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qt::testing {
namespace {

namespace fs = std::filesystem;

// A child process that opens `path` under a marker and is killed inside the open (SIGKILL: no
// clean-up of any kind runs), or that stays alive inside it until the test ends it.
pid_t childOpening(const std::string& path, bool dies) {
    const pid_t child = ::fork();
    if (child == 0) {
        const OpeningMarker marker(path);
        if (dies) ::kill(::getpid(), SIGKILL);
        ::pause();
        ::_exit(0);
    }
    return child;
}

bool markerOf(const fs::path& dir, pid_t pid) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".opening." + std::to_string(pid)) != std::string::npos)
            return true;
    return false;
}

TEST(OpeningMarker, AFileWhoseOpenKilledARunIsSetAsideAtTheNextStartAndOnlyThat) {
    TempFolder data;
    const std::string video = data / "Resources/videos/0123.video";
    const std::string catalogue = data / "Resources/crosspromotion.json";
    const std::string bundle = data / "Resources/crosspromotionbundle.bundlepak";
    for (const std::string& f : {video, catalogue, bundle})
        writeFile(f, "cached bytes");
    writeFile(video + ".corrupt", "an older one");

    // Killed while opening the video: the marker outlives the process.
    const pid_t killed = childOpening(video, true);
    int status = 0;
    ::waitpid(killed, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(markerOf(data / "Resources/videos", killed));
    // Another copy of the game on the same folder, busy opening the catalogue right now.
    const pid_t alive = childOpening(catalogue, false);
    while (!markerOf(data / "Resources", alive))
        ::usleep(1000);
    // A clean open leaves nothing.
    { const OpeningMarker marker(bundle); }

    Log log;
    std::vector<std::string> lines;
    log.setSink([&](bool, const std::string& l) { lines.push_back(l); });
    setAsideFilesOfCrashedOpens(data.str(), log);

    EXPECT_FALSE(fs::exists(video));
    EXPECT_EQ(readFile(video + ".corrupt"), "cached bytes");
    EXPECT_FALSE(markerOf(data / "Resources/videos", killed));
    EXPECT_TRUE(fs::exists(catalogue)) << "a live process's open is not a crash";
    EXPECT_TRUE(markerOf(data / "Resources", alive));
    EXPECT_TRUE(fs::exists(bundle));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(video), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("set aside as " + video + ".corrupt"), std::string::npos) << lines[0];

    ::kill(alive, SIGKILL);
    ::waitpid(alive, &status, 0);
    setAsideFilesOfCrashedOpens(data.str(), log); // that copy died inside its open too
    EXPECT_FALSE(fs::exists(catalogue));
    EXPECT_TRUE(fs::exists(catalogue + ".corrupt"));
}

} // namespace
} // namespace qt::testing
