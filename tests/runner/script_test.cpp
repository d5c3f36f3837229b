/*
 * Feeds text to the script parser and argument lists to the option parser, without starting a
 * game. Both give an empty result on failure and write the reason into a string the caller passes
 * in, so the tests check the refusal and its message together. Script messages must lead the
 * writer to the line at fault, and messages from either parser must stay short however long the
 * bad input is.
 */
#include "runner/options.h"
#include "runner/script.h"

#include <gtest/gtest.h>

namespace qt::runner {
namespace {

TEST(Script, ParsesCommandsCommentsAndSetTexts) {
    std::string error;
    auto lines = parseScript("# header\n"
                             "0 key Escape\n"
                             "\n"
                             "3 set GameUI.label hello world  # trailing comment\n"
                             "3 call GameUI.increseLife 2\n"
                             "10 drag 1 0 0 100 50 5\n"
                             "12 dump obj:Player obj:Rifle\n",
                             error);
    ASSERT_TRUE(lines) << error;
    ASSERT_EQ(lines->size(), 5u);
    // All words after the field name become one value, without the trailing comment and the spaces
    // before it.
    EXPECT_EQ((*lines)[1].args, (std::vector<std::string>{"GameUI.label", "hello world"}));
    EXPECT_EQ((*lines)[1].lineNumber, 4);
    EXPECT_EQ((*lines)[3].frame, 10u);
}

struct BadLine {
    const char* script;
    const char* expected; // part of the message
};

// Runs the test below once for each row of the table that follows it.
class BadScript : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScript, IsRejectedWithItsLineNumber) {
    std::string error;
    EXPECT_FALSE(parseScript(GetParam().script, error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each row breaks one rule. Frames may repeat but not go down, so 3 after 5 is refused. Cut to 32
// bits, 4294967297 would become 1 and 4294967296 would become 0, both believable values. The byte
// ff never occurs in UTF-8, and c3 opens a two-byte character whose second byte is missing.
INSTANTIATE_TEST_SUITE_P(
    Script, BadScript,
    ::testing::Values(BadLine{"0 dump\nx key A\n", "line 2: frame 'x'"},
                      BadLine{"0 explode\n", "line 1: unknown command explode"},
                      BadLine{"5 dump\n3 dump\n", "line 2: frame 3 comes before frame 5"},
                      BadLine{"0 touch 1 sideways 1 2\n", "unknown touch phase"},
                      BadLine{"0 call GameUI\n", "CLASS.OPERATION"},
                      BadLine{"0 call GameUI.x notanumber\n", "integer"},
                      BadLine{"0 set-pref HH 99999999999\n", "32-bit"},
                      BadLine{"0 ad maybe\n", "ready, fail or none"}, BadLine{"0 key\n", "key takes 1"},
                      BadLine{"0 dump Player\n", "obj:NAME"}, BadLine{"-1 quit\n", "line 1"},
                      // Integers past 32 bits are refused, never cut.
                      BadLine{"0 touch 4294967297 began 1 1\n", "touch id must be an integer"},
                      BadLine{"0 call GameUI.increseLife 4294967296\n", "integer"},
                      BadLine{"0 drag 1 0 0 5 5 2147483648\n", "frame count"},
                      BadLine{"0 set-pref \xff 1\n", "UTF-8"}, BadLine{"0 del-pref a\xc3\n", "UTF-8"}));

// Every command of the runner's interface, once well formed and once with a wrong count of
// arguments: the good line is taken, the bad one refused with exactly this message.
TEST(Script, EachCommandTakesItsOwnArgumentCount) {
    // A new command needs a row here. `set` has no upper limit, because its value runs to the end
    // of the line, and `call` may leave out its integer.
    const struct {
        const char* good;
        const char* bad;
        const char* message;
    } cases[] = {
        {"key Escape", "key", "key takes 1 arguments"},
        {"touch 1 began 10 20", "touch 1 began 10", "touch takes 4 arguments"},
        {"drag 1 0 0 5 5 3", "drag 1 0 0 5 5", "drag takes 6 arguments"},
        {"click PauseButton", "click A B", "click takes 1 arguments"},
        {"call GameUI.checkGameOver", "call", "call takes 1 to 2 arguments"},
        {"call GameUI.increseLife 2", "call GameUI.increseLife 2 3", "call takes 1 to 2 arguments"},
        {"set GameUI.label two words", "set GameUI.label", "set takes CLASS.FIELD VALUE"},
        {"pause-app", "pause-app now", "pause-app takes 0 arguments"},
        {"resume-app", "resume-app now", "resume-app takes 0 arguments"},
        {"aim 10 -5", "aim 10", "aim takes 2 arguments"},
        {"aim-at Dino", "aim-at", "aim-at takes 1 arguments"},
        {"set-pref HH 3", "set-pref HH", "set-pref takes 2 arguments"},
        {"del-pref HH", "del-pref", "del-pref takes 1 arguments"},
        {"net offline", "net", "net takes 1 arguments"},
        {"ad fail", "ad", "ad takes 1 arguments"},
        {"ad-close", "ad-close now", "ad-close takes 0 arguments"},
        {"dump obj:Player obj:Rifle", "dump obj:", "dump selectors are obj:NAME"},
        {"quit", "quit now", "quit takes 0 arguments"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so no message carries over from the row before.
        std::string error;
        EXPECT_TRUE(parseScript(std::string("0 ") + c.good + "\n", error)) << c.good << ": " << error;
        EXPECT_FALSE(parseScript(std::string("0 ") + c.bad + "\n", error)) << c.bad;
        // Compares the whole message, prefix included, so any change of wording must be made in
        // the table too.
        EXPECT_EQ(error, std::string("script line 1: ") + c.message) << c.bad;
    }
}

// A huge bad token is named by its start, not echoed whole.
TEST(Script, LongBadTokensAreCutInMessages) {
    std::string error;
    // The token is tried as a command, as a frame number and as an option value, since each place
    // builds its own message. The 200-byte limit leaves room for the start of the token and its
    // length.
    const std::string huge(100000, 'x');
    EXPECT_FALSE(parseScript("0 " + huge + "\n", error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find("100000 bytes"), std::string::npos) << error;
    EXPECT_FALSE(parseScript(huge + " quit\n", error));
    EXPECT_LT(error.size(), 200u);
    // The list holds bare pointers, so `huge` must outlive it.
    std::vector<const char*> args = {"quarrytrail", "--fps", huge.c_str()};
    EXPECT_FALSE(parseOptions(3, const_cast<char**>(args.data()), error));
    EXPECT_LT(error.size(), 200u);
}

TEST(Options, ParsesAndRejects) {
    std::string error;
    const char* good[] = {"quarrytrail", "--headless", "--scene",  "Hunt",
                          "--frames",    "30",         "--window", "800x600"};
    // The count covers the program name too, as in main, and must match the array.
    auto o = parseOptions(8, const_cast<char**>(good), error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Hunt");
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->windowWidth, 800);

    // An unknown option, a missing value, a zero rate, a size without its height and a word for a
    // number. The item at fault stands last in each row, because the check below looks for
    // args.back() in the message.
    const std::vector<std::vector<const char*>> bad = {{"quarrytrail", "--frobnicate"},
                                                       {"quarrytrail", "--frames"},
                                                       {"quarrytrail", "--fps", "0"},
                                                       {"quarrytrail", "--window", "800"},
                                                       {"quarrytrail", "--frames", "ten"}};
    for (auto args : bad) {
        // Without this, text from the previous row could satisfy the search.
        error.clear();
        EXPECT_FALSE(parseOptions(int(args.size()), const_cast<char**>(args.data()), error));
        EXPECT_NE(error.find(args.back()), std::string::npos) << error;
    }
}

} // namespace
} // namespace qt::runner
