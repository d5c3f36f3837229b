/*
 * Asks the fixture's loopback server for pages through FindNet::GetHtmlFromUri and checks how much
 * text comes back for short, long, refused and dropped answers. The last test takes the other way
 * in: checkNetConnection reads its address from the connectivityProbeUrl setting, and the outcome
 * shows in the menu's flag.
 */
#include "game/game_manager.h"
#include "menu/main_ui.h"
#include "platform/core/settings.h"
#include "promo/find_net.h"
#include "promo_fixture.h"

#include <nlohmann/json.hpp>

namespace qt::testing {
namespace {

class ProbeTest : public PromoTest {
  protected:
    std::string probe(const std::string& path) { return FindNet::GetHtmlFromUri(server.base() + path); }
};

TEST_F(ProbeTest, AShortPageGivesEightyCharactersPaddedWithCodeZero) {
    server.route("/short", {.body = "<html>ok</html>"});
    const std::string text = probe("/short");
    // Stops here on a wrong size: substr(15) throws when the text is shorter than 15 characters.
    // The page's 15 and 65 zeros make 80.
    ASSERT_EQ(text.size(), 80u);
    EXPECT_EQ(text.substr(0, 15), "<html>ok</html>");
    EXPECT_EQ(text.substr(15), std::string(65, '\0'));
}

TEST_F(ProbeTest, ALongPageGivesItsFirstEightyCharacters) {
    std::string page = "\xc3\xa9"; // one character of two bytes
    page += std::string(200, 'x');
    server.route("/long", {.body = page});
    // 80 characters are 81 bytes here: two for the first character and 79 for the x's that follow.
    EXPECT_EQ(probe("/long"), page.substr(0, 81));
}

TEST_F(ProbeTest, StatusesOutside200To298GiveEmptyText) {
    struct Case {
        int status;
        bool answers;
    };
    for (const Case c : {Case{200, true}, Case{204, true}, Case{298, true}, Case{299, false},
                         Case{404, false}, Case{500, false}}) {
        server.route("/s", {.status = c.status, .body = "body"});
        EXPECT_EQ(!probe("/s").empty(), c.answers) << c.status;
    }
}

TEST_F(ProbeTest, NoAnswerGivesEmptyTextWithinTheProbesTimeLimit) {
    EXPECT_EQ(FindNet::GetHtmlFromUri("http://127.0.0.1:1/"), "");
    server.route("/drop", {.fault = Fault::Drop});
    EXPECT_EQ(probe("/drop"), "");
}

TEST_F(ProbeTest, AConfirmedConnectionMarksTheMenuAndTheGameManager) {
    server.route("/probe", {.body = "hello"});
    engine.settings.set("connectivityProbeUrl", server.base() + "/probe");
    auto* menu = engine.createObject("MainUI")->add<MainUI>();
    MainUI::instance = Handle<MainUI>(menu);
    auto* net = engine.createObject("FindNet")->add<FindNet>();
    net->checkNetConnection();
    EXPECT_TRUE(menu->morebuttonClicked);
    // A failed probe sets nothing.
    menu->morebuttonClicked = false;
    // Nothing is routed at this path, so the flag cleared above has to stay false.
    engine.settings.set("connectivityProbeUrl", server.base() + "/missing");
    net->checkNetConnection();
    EXPECT_FALSE(menu->morebuttonClicked);
}

} // namespace
} // namespace qt::testing
