// User formats are checked before the C formatter sees them.
#include <gtest/gtest.h>

#include "VornFormatCheck.h"

namespace {

// Checks the gate that user-written printf formats must pass before use. VornCheckDirective judges
// a single directive against the kind of argument it will get, while VornIsValidFloatFormat judges
// a whole format, which may hold other text around its one real conversion. The last test calls
// the formatting functions themselves and checks the strings they return.
struct DirectiveCase {
    const char *Directive;
    VornFormatArg Arg;
    bool Accepted;
};

TEST(VornFormatCheck, DirectivesOfTheExpectedKindOnly)
{
    // The argument kind matters as much as the syntax: printf given a value of another type than
    // the directive names is undefined behaviour. A * would take a further argument and %n would
    // write through a pointer. The l in %lg changes nothing, but in %ld it would ask for a long.
    const DirectiveCase cases[] = {
        {"%8.3f", VornFormatArg::Real, true},
        {"%-16.14lg", VornFormatArg::Real, true},
        {"%+e", VornFormatArg::Real, true},
        {"%d", VornFormatArg::Integer, true},
        {"%05x", VornFormatArg::Integer, true},
        {"%c", VornFormatArg::Char, true},
        {"%-20s", VornFormatArg::String, true},
        {"%n", VornFormatArg::Integer, false},
        {"%*d", VornFormatArg::Integer, false},
        {"%.*f", VornFormatArg::Real, false},
        {"%ls", VornFormatArg::String, false},
        {"%lld", VornFormatArg::Integer, false},
        {"%ld", VornFormatArg::Integer, false},
        {"%Lf", VornFormatArg::Real, false},
        {"%hd", VornFormatArg::Integer, false},
        {"%d", VornFormatArg::Real, false},
        {"%s", VornFormatArg::Integer, false},
        {"%f", VornFormatArg::String, false},
        {"%99999d", VornFormatArg::Integer, false},
        {"%1.9999f", VornFormatArg::Real, false},
        {"%d%d", VornFormatArg::Integer, false},
        {"%", VornFormatArg::Integer, false},
        {"d", VornFormatArg::Integer, false},
    };
    for (const DirectiveCase &c : cases) {
        std::string why;
        EXPECT_EQ(VornCheckDirective(c.Directive, c.Arg, &why), c.Accepted) << c.Directive;
        if (!c.Accepted) {
            EXPECT_FALSE(why.empty()) << c.Directive;
        }
    }
}

TEST(VornFormatCheck, FloatFormatHasExactlyOneRealConversion)
{
    EXPECT_TRUE(VornIsValidFloatFormat("%-16.14lg"));
    EXPECT_TRUE(VornIsValidFloatFormat("%10.4lf"));
    // %% prints a percent sign and takes no argument, so it does not count as a second conversion.
    EXPECT_TRUE(VornIsValidFloatFormat("x=%g %%"));
    EXPECT_FALSE(VornIsValidFloatFormat(""));
    EXPECT_FALSE(VornIsValidFloatFormat("%g %g"));
    EXPECT_FALSE(VornIsValidFloatFormat("%d"));
    EXPECT_FALSE(VornIsValidFloatFormat("%s"));
    EXPECT_FALSE(VornIsValidFloatFormat("%n%g"));
    EXPECT_FALSE(VornIsValidFloatFormat("%*g"));
    EXPECT_FALSE(VornIsValidFloatFormat("plain"));
}

TEST(VornFormatCheck, FormatsGrowBeyondAnyFixedBuffer)
{
    // 3.142 has five characters, so width 8 puts three spaces before it.
    EXPECT_EQ(VornFormatReal("%8.3f", 3.14159265), "   3.142");
    EXPECT_EQ(VornFormatInt("%d", -12), "-12");
    // The width alone sets the length here: 1.0 is padded with 297 spaces.
    std::string wide = VornFormatReal("%300.1f", 1.0);
    EXPECT_EQ(wide.size(), 300u);
    std::string longText(5000, 'a');
    EXPECT_EQ(VornFormatString("%s", longText.c_str()), longText);
}

} // namespace
