// Greetings as the master reads them and the names a session may open with.
#include <gtest/gtest.h>

#include <string>

#include "NComProtocol.h"

namespace {

using ncom::GreetingKind;

TEST(NComGreeting, OnlyAWholeGreetingWithAValidNameCounts)
{
    // One character over the limit; together with the 63-character row it pins the longest name a
    // greeting may carry.
    const std::string longName(64, 'n');
    struct Case {
        const char *Why;
        std::string Text;
        GreetingKind Kind;
        // Null marks the row whose expected name is 63 letters n; the rows of kind Invalid expect
        // an empty name.
        const char *Name;
    } cases[] = {
        {"first", "alice first time", GreetingKind::First, "alice"},
        {"second", "alice second time", GreetingKind::Second, "alice"},
        {"a name with a space is kept up to it", "Ann Lee first time", GreetingKind::First, "Ann"},
        {"63 characters", std::string(63, 'n') + " first time", GreetingKind::First, nullptr},
        {"64 characters", longName + " first time", GreetingKind::Invalid, ""},
        {"no name", " first time", GreetingKind::Invalid, ""},
        {"only the kind", "first time", GreetingKind::Invalid, ""},
        {"name starting with a space", "  bob first time", GreetingKind::Invalid, ""},
        {"text after the kind", "alice first time please", GreetingKind::Invalid, ""},
        {"control character", "al\x01ice first time", GreetingKind::Invalid, ""},
        {"not a greeting", "hello", GreetingKind::Invalid, ""},
        {"the kind inside", "x first time y", GreetingKind::Invalid, ""},
    };
    for (const Case &c : cases) {
        const ncom::Greeting g = ncom::ParseGreeting(c.Text);
        EXPECT_EQ(g.Kind, c.Kind) << c.Why;
        const std::string name = c.Name != nullptr ? c.Name : std::string(63, 'n');
        // Checked for refused greetings too: no part of the text, such as the x in front of an
        // inner "first time", may be left behind as a name.
        EXPECT_EQ(g.Name, name) << c.Why;
    }
}

TEST(NComGreeting, NamesASessionMayOpenWith)
{
    EXPECT_TRUE(ncom::ValidName("Kelmo"));
    // The same limits as in a greeting: 63 characters pass and 64 fail. Each temporary string
    // lives until its call has returned.
    EXPECT_TRUE(ncom::ValidName(std::string(63, 'k').c_str()));
    EXPECT_FALSE(ncom::ValidName(""));
    EXPECT_FALSE(ncom::ValidName(std::string(64, 'k').c_str()));
    // The tab is a control character, refused here just as \x01 is in a greeting.
    EXPECT_FALSE(ncom::ValidName("tab\there"));
}

} // namespace
