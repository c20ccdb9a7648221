// Handlers receive every report and the reporting call returns.
#include <cstdarg>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vp.h"

namespace {

// Catches the library's reports in two global vectors and checks the text or code that arrives.
// HandlerGuard routes the fatal, warning and information reports to Record for the length of a
// test, and RecordCode is installed separately as the handler of a single library. A test must
// create the guard before it reports anything, since the guard also empties both vectors.
std::vector<std::string> Seen;
std::vector<int> Codes;

void Record(const char *Msg) { Seen.emplace_back(Msg); }
void RecordCode(int Code) { Codes.push_back(Code); }

// The member initialisers install Record and keep the handlers it replaces. The destructor puts
// them back even when a failed ASSERT leaves the test early, so later tests do not report into
// Seen.
struct HandlerGuard {
    VornPrintFuncType Fatal = VornSetFatalErrorFunc(Record);
    VornPrintFuncType Warning = VornSetWarningMsgFunc(Record);
    VornPrintFuncType Info = VornSetInfoMsgFunc(Record);
    HandlerGuard() { Seen.clear(); Codes.clear(); }
    ~HandlerGuard()
    {
        VornSetFatalErrorFunc(Fatal);
        VornSetWarningMsgFunc(Warning);
        VornSetInfoMsgFunc(Info);
    }
};

} // namespace

TEST(Messages, InstalledHandlersReceiveFormattedText)
{
    HandlerGuard guard;
    VornFatalErrorPrintf("%s: %d\n", "Thing", 7);
    VornWarningMsg("Attempt to normalize a zero length vector\n");
    VornInformationMsgPrintf("%.2f", 1.5);
    VornNotAvailable("CagdSomething");
    ASSERT_EQ(Seen.size(), 4u);
    EXPECT_EQ(Seen[0], "Thing: 7\n");
    EXPECT_EQ(Seen[1], "Attempt to normalize a zero length vector\n");
    EXPECT_EQ(Seen[2], "1.50");
    EXPECT_EQ(Seen[3], "CagdSomething: not available\n");
}

namespace {

// Turns a null result into the text (null), which lets a test tell it from an empty one. The text
// is copied before it is freed, and a null result reaches VornFree as well.
std::string Formatted(const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    char *text = VornFormatTextV(Format, args);
    va_end(args);
    std::string result = text != nullptr ? text : "(null)";
    VornFree(text);
    return result;
}

} // namespace

TEST(Messages, FormattedTextsHaveAnyLengthAndANullFormatGivesNone)
{
    // Long enough that a fixed buffer of 4096 characters, for example, would cut it off.
    const std::string longName(5000, 'n');
    EXPECT_EQ(Formatted("[%s] %d%%", longName.c_str(), 42), "[" + longName + "] 42%");
    EXPECT_EQ(Formatted("%s", ""), "");
    EXPECT_EQ(Formatted(nullptr), "(null)");

    // A long text through a handler arrives whole.
    HandlerGuard guard;
    VornWarningMsgPrintf("%s\n", longName.c_str());
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0], longName + "\n");
}

TEST(Messages, LibraryHandlersGetCodesAndDefaultsNameTheLibrary)
{
    HandlerGuard guard;
    VornLibFatalErrorFuncType old = VornCagdSetFatalErrorFunc(RecordCode);
    VornCagdFatalError(CAGD_ERR_DIR_NOT_CONST_UV);
    // HandlerGuard does not cover the handlers of single libraries, so this one is put back by
    // hand.
    VornCagdSetFatalErrorFunc(old);
    ASSERT_EQ(Codes.size(), 1u);
    EXPECT_EQ(Codes[0], 1012);
    EXPECT_STREQ(VornCagdDescribeError(1012), "Undefined parametric direction");

    // Without a library handler the text goes through the general fatal handler.
    VornTrivFatalError(CAGD_ERR_WRONG_ORDER);
    VPFatalError(VP_ERR_PARSE);
    VornGeomFatalError(GEOM_ERR_SINGULAR_MATRIX);
    // The earlier Cagd error went to RecordCode alone, so these three are the first texts. The
    // prefix follows the function that reports: a CAGD_ERR code reported through Triv is labelled
    // TRIV_LIB.
    ASSERT_EQ(Seen.size(), 3u);
    EXPECT_EQ(Seen[0], "TRIV_LIB fatal error: Wrong order\n");
    EXPECT_EQ(Seen[1], "PRSR_LIB fatal error: Parse error in data file\n");
    EXPECT_EQ(Seen[2], "GEOM_LIB fatal error: Singular matrix\n");
}
