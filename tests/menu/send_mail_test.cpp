#include "game/game_fixture.h"
#include "menu/send_mail.h"
#include "platform/core/device_info.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/utsname.h>
#include <vector>

namespace qt::testing {
namespace {

TEST(MyEscapeURLTest, EncodesAsFormDataWithSpacesAsPercent20) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"FEEDBACK/SUGGESTION", "FEEDBACK%2FSUGGESTION"},
        {"two words", "two%20words"},
        {"a+b = c", "a%2Bb%20%3D%20c"}, // a literal plus stays a plus once decoded
        {"line\nbreak", "line%0Abreak"},
        {"Brand: x & y?", "Brand%3A%20x%20%26%20y%3F"},
        {"Ünïcødé 🦖", "%C3%9Cn%C3%AFc%C3%B8d%C3%A9%20%F0%9F%A6%96"},
        {"keep-this_as.is", "keep-this_as.is"},
        {"100%", "100%25"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string escaped = SendMail::MyEscapeURL(c.text);
        EXPECT_EQ(escaped, c.escaped) << c.text;
        // Mail programs take a plus in a mailto link as it stands, so a space sent as + would show
        // up as a plus in the mail. A real plus must therefore be %2B and a space %20, and neither
        // character may appear raw.
        EXPECT_EQ(escaped.find('+'), std::string::npos) << c.text;
        EXPECT_EQ(escaped.find(' '), std::string::npos) << c.text;
    }
}

// The mail link goes to the link service, which only logs it headless; its body is decoded here.
class FeedbackMailTest : public GameTest {
  protected:
    std::string lastLink;
    std::vector<std::string> lines;
    FeedbackMailTest() {
        engine.log.setSink([this](bool, const std::string& line) {
            lines.push_back(line);
            const std::string prefix = "open-url: no link opener here; link: ";
            if (line.rfind(prefix, 0) == 0) lastLink = line.substr(prefix.size());
        });
        engine.settings.set("feedbackEmail", "feedback@example.org");
        engine.settings.set("osVersion", "Android OS 9 / API-28 (PPR1/G960F)");
    }
    static std::string decoded(const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] == '%' && i + 2 < s.size() + 1) {
                out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        return out;
    }
    std::string bodyFor(const std::string& model) {
        engine.settings.set("deviceModel", model);
        engine.createObject("Mail")->add<SendMail>()->EmailUs();
        const std::string head = "mailto:feedback%40example.org?subject=FEEDBACK%2FSUGGESTION&body=";
        EXPECT_EQ(lastLink.rfind(head, 0), 0u) << lastLink;
        return decoded(lastLink.substr(head.size()));
    }
};

TEST_F(FeedbackMailTest, BrandAndModelAreTheFirstTwoWordsOfTheDeviceModel) {
    struct Case {
        const char* model;
        const char* lines;
    };
    // With two spaces in a row the split gives "two", an empty word and "spaces", so the second
    // word, the model, is empty.
    const Case cases[] = {
        {"samsung SM-G960F", "Brand: samsung\n\nModel: SM-G960F\n\n"},
        {"Google Pixel 7", "Brand: Google\n\nModel: Pixel\n\n"}, // a third word is not shown
        {"Nokia", "Brand: Nokia\n\nModel: \n\n"},                // one word: an empty Model line
        {"two  spaces", "Brand: two\n\nModel: \n\n"},            // split at every space
    };
    for (const Case& c : cases) {
        const std::string body = bodyFor(c.model);
        EXPECT_NE(body.find(c.lines), std::string::npos) << c.model << "\n" << body;
    }
}

TEST_F(FeedbackMailTest, TheBodyCarriesTheGameAndTheSystemVersionBeforeItsSlash) {
    const std::string body = bodyFor("samsung SM-G960F");
    // The whole body is compared, so any change to the wording or the blank lines shows here. The
    // system version is cut at its slash and keeps the space before it: "Android OS 9 ".
    EXPECT_EQ(body, "Please Enter your message here\n\n\n\n \n\nDevice details:\n\nGame Name:Quarry Trail\n\n"
                    "Brand: samsung\n\nModel: SM-G960F\n\nAndroid Version: Android OS 9 \n\n"
                    "Game Version: 0.1.0\n\n________________________________\n\n");
    // Sending the mail also sets this preference.
    EXPECT_EQ(engine.prefs.get(keys::kRateUsRingsSet), 1);
}

// The address is a setting, so it may hold more than an address: only an address reaches the
// link, escaped as the body is; anything else opens the mail without a recipient, logged.
TEST_F(FeedbackMailTest, TheRecipientIsAnAddressOrNothing) {
    struct Case {
        const char* setting;
        const char* recipient; // as it appears in the link
    };
    const Case cases[] = {
        {"feedback@example.org", "feedback%40example.org"},
        {"first.last+games@mail.example.co.uk", "first.last%2Bgames%40mail.example.co.uk"},
        {"a@b.example?attach=/home/user/.ssh/id_rsa&cc=c@d.example", ""},
        {"a@b.example&body=forged", ""},
        {"a@b.example,c@d.example", ""},
        {"a b@example.org", ""},
        {"a@b.example\nBcc: c@d.example", ""},
        {"no-at-sign.example", ""},
        {"two@@example.org", ""},
        {"@example.org", ""},
        {"a@", ""},
        {"a@.example", ""},
        {"a@example..org", ""},
        {"a@-example.org", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        engine.settings.set("feedbackEmail", c.setting);
        lines.clear();
        engine.createObject("Mail")->add<SendMail>()->EmailUs();
        const std::string head =
            std::string("mailto:") + c.recipient + "?subject=FEEDBACK%2FSUGGESTION&body=";
        EXPECT_EQ(lastLink.rfind(head, 0), 0u) << c.setting << " gave " << lastLink;
        const bool refused = *c.recipient == '\0' && *c.setting != '\0';
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.find(
                                               "is not a mail address; the mail opens without a recipient") !=
                                           std::string::npos;
                                }),
                  refused ? 1 : 0)
            << c.setting;
    }
}

// Without the settings the machine's own facts fill the mail: its system name and release (the
// part before the "/" of the system's text), and the first two words of its model.
TEST_F(FeedbackMailTest, TheMachinesFactsAreTheDefaults) {
    engine.settings.set("osVersion", "");
    const std::string body = bodyFor("");
    utsname machine{};
    ASSERT_EQ(::uname(&machine), 0);
    const std::string system = std::string(machine.sysname) + " " + machine.release;
    EXPECT_NE(body.find("\n\nAndroid Version: " + system + " \n\n"), std::string::npos) << body;
    std::istringstream model(deviceModel(engine.settings)); // the machine's: no setting names one
    std::string brand, name;                                // split at every space, as the mail splits it
    std::getline(model, brand, ' ');
    std::getline(model, name, ' ');
    ASSERT_FALSE(brand.empty());
    EXPECT_NE(body.find("\n\nBrand: " + brand + "\n\nModel: " + name + "\n\n"), std::string::npos) << body;
}

} // namespace
} // namespace qt::testing
