// Printing of values (header lines, DumpLevel bits, the float format state)
// and PRINTF's formatter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "RecordingInterpHost.h"
#include "VornObjectPrintf.h"
#include "VornPrintValue.h"

namespace {

// The values to print are made by the VPGen functions and released with VPFreeObject; a list
// releases its members with it.
struct ObjFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using Obj = std::unique_ptr<VPObjectStruct, ObjFree>;

// Takes over the raw object and returns it as its owner, so the pointer passed in must not belong
// to another Obj.
Obj Named(VPObjectStruct *O, const char *Name)
{
    VPSetObjectName(O, Name);
    return Obj(O);
}

// The members become part of the list. A caller that holds one in an Obj must release() it first,
// or it would be freed twice.
Obj List(std::initializer_list<VPObjectStruct *> Members)
{
    Obj list(VPGenLISTObject(nullptr));
    for (VPObjectStruct *m : Members)
        VPListObjectAppend(list.get(), m);
    return list;
}

class VornPrintValue : public ::testing::Test
{
  protected:
    // The dump level and the float format are shared by the whole program and would otherwise leak
    // into the next test.
    void TearDown() override
    {
        VornSetDumpLevel(kDumpLevelDefault);
        VornSetFloatFormat(kVornDefaultFloatFormat);
    }
    // Collects what the interpreter prints. Each test gets a new fixture and so starts with no
    // text; within a test Clear separates the steps.
    RecordingInterpHost host;
};

TEST_F(VornPrintValue, HeaderLinesByType)
{
    Obj num = Named(VPGenNUMValObject(1), "X");
    // The number in brackets is Count. It is set by hand here and put back before the object is
    // freed.
    num->Count = 1;
    EXPECT_EQ(VornObjectHeaderLine(num.get(), 0), "X          (1) - Numeric   type");
    num->Count = 0;
    Obj str(VPGenSTRObject("s"));
    // An object without a name prints as NONE, and the second argument is the number of blanks in
    // front of the line. The name is padded so that the bracket stands in the same column for
    // short names.
    EXPECT_EQ(VornObjectHeaderLine(str.get(), 2), "  NONE       (0) - String    type");
    Obj list = List({});
    EXPECT_EQ(VornObjectHeaderLine(list.get(), 0), "NONE       (0) - Object List type");
    Obj odd(VPGenSTRObject("s"));
    // The bytes are copied because 42 is not a value of the enum. The real type is put back at the
    // end, since freeing depends on it.
    const int damaged = 42, string = VP_OBJ_STRING; // stored as the int it is
    std::memcpy(&odd->ObjType, &damaged, sizeof damaged);
    EXPECT_EQ(VornObjectHeaderLine(odd.get(), 0), "NONE       (0) - Obj type error, type = 42");
    std::memcpy(&odd->ObjType, &string, sizeof string);
}

TEST_F(VornPrintValue, DefaultLevelDumpsNumbersButNotFreeforms)
{
    Obj num = Named(VPGenNUMValObject(2.5), "X");
    InptEvalPrintResult(num.get());
    std::string text = host.AllText();
    // The text must begin with the header line; the value follows it.
    EXPECT_EQ(text.rfind("X          (0) - Numeric   type\n", 0), 0u) << text;
    EXPECT_NE(text.find("2.5"), std::string::npos) << text;

    host.Clear();
    // Without the header bit only the value remains, which shows that the two parts are switched
    // independently.
    VornSetDumpLevel(kDumpNoHeader | kDumpSimple);
    InptEvalPrintResult(num.get());
    EXPECT_EQ(host.AllText().find("Numeric"), std::string::npos);
    EXPECT_NE(host.AllText().find("2.5"), std::string::npos);
}

TEST_F(VornPrintValue, ListMembersIndentedAndSelfHoldingListsStop)
{
    Obj inner = List({Named(VPGenNUMValObject(1), "A").release()});
    VPSetObjectName(inner.get(), "IN");
    inner->Count = 1; // held by the outer list too
    // Declared after inner and so destroyed before it: the outer list goes while inner is still
    // held by its own Obj.
    Obj outer = List({inner.get()});
    VPSetObjectName(outer.get(), "OUT");
    VornSetDumpLevel(kDumpListMembers);
    InptEvalPrintResult(outer.get());
    std::string text = host.AllText();
    EXPECT_NE(text.find("OUT        (0) - Object List type\n"), std::string::npos) << text;
    // The (1) is the count set above; appending to the outer list did not raise it. Each level is
    // indented by four blanks: OUT 0, IN 4, A 8.
    EXPECT_NE(text.find("\n    IN         (1) - Object List type\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n        A          (0) - Numeric   type\n"), std::string::npos) << text;

    // A list that holds itself is reported, not printed without end. The
    // kernel refuses to build one, so the cycle is made by hand.
    VPListObjectAppend(inner.get(), VPGenNUMValObject(0));
    // The appended number only makes slot 1 exist, so the list length covers it. It is kept aside
    // and put back later, so that inner is freed with its own members.
    VPObjectStruct *placeholder = inner->U.Lst.PObjList[1];
    inner->U.Lst.PObjList[1] = outer.get();
    host.Clear();
    InptEvalPrintResult(outer.get());
    EXPECT_NE(host.AllText().find("holds itself"), std::string::npos);
    host.Clear();
    // The whole-list dump must detect the cycle as well as the member-by-member one.
    VornSetDumpLevel(kDumpListWhole);
    InptEvalPrintResult(outer.get());
    EXPECT_NE(host.AllText().find("holds itself"), std::string::npos);
    inner->U.Lst.PObjList[1] = placeholder; // break the cycle before freeing
}

TEST_F(VornPrintValue, FloatFormatIsValidatedAndApplied)
{
    EXPECT_TRUE(VornSetFloatFormat("%8.3lf"));
    EXPECT_EQ(VornFormatWithFloatFormat(3.14159), "   3.142");
    // The format is later used with exactly one floating point value. "%n" would write to memory,
    // "%s" and "%d" expect another type, and a second conversion or "*" would read an argument
    // that is not there. A refused format leaves the previous one in force.
    for (const char *bad : {"%n", "%s", "%d", "%g%g", "%*g", "no conversion"}) {
        EXPECT_FALSE(VornSetFloatFormat(bad)) << bad;
        EXPECT_EQ(VornGetFloatFormat(), "%8.3lf") << bad;
    }
    EXPECT_TRUE(VornSetFloatFormat(kVornDefaultFloatFormat));
    EXPECT_EQ(VornFormatWithFloatFormat(1.5), "1.5             ");
}

// ---- PRINTF

std::string Format(const char *Control, const Obj &Values, std::string *Error = nullptr)
{
    std::string out;
    std::string error;
    bool ok = VornFormatObjectText(Control, Values.get(), &out, &error);
    // The message is handed out only if the caller asks for it, and it is empty after success.
    if (Error != nullptr)
        *Error = ok ? std::string() : error;
    // A fixed mark in place of the text, so a failure cannot be taken for an empty result.
    return ok ? out : "<error>";
}

Obj Vec(double X, double Y, double Z) { return Obj(VPGenVECObject(&X, &Y, &Z)); }

TEST_F(VornPrintValue, PrintfDirectivesFormatTheirMembers)
{
    // The control string holds a backslash and an n, not a line break; the formatter turns the
    // pair into one itself.
    EXPECT_EQ(Format("x = %8.3f\\n", List({VPGenNUMValObject(M_PI)})), "x =    3.142\n");
    // "%d" cuts 65.9 to 65, while "%c" takes its number as a character code, and 65 is "A".
    EXPECT_EQ(Format("%d %c", List({VPGenNUMValObject(65.9), VPGenNUMValObject(65)})), "65 A");
    EXPECT_EQ(Format("%s!", List({VPGenSTRObject("hi")})), "hi!");
    EXPECT_EQ(Format("50\\% done", List({})), "50% done");
    // An unknown escape disappears with its letter: "\q" leaves nothing, "\t" becomes a tab.
    EXPECT_EQ(Format("a\\qb\\t", List({})), "ab\t");
    // One directive prints all three coordinates, each with the given width and precision, joined
    // by a comma and a blank.
    EXPECT_EQ(Format("%8.3vf", List({Vec(1, 2, 3).release()})), "   1.000,    2.000,    3.000");
    double e2[] = {1, 2};
    // For a control point the type name comes first. In the P2 case below all three stored numbers
    // are printed, the weight first and nothing divided by it.
    EXPECT_EQ(Format("%3.1vf", List({VPGenCTLPTObject(CAGD_PT_E2_TYPE, e2)})), "E2, 1.0, 2.0");
    double p2[] = {1, 2, 3};
    EXPECT_EQ(Format("%3.1pf", List({VPGenCTLPTObject(CAGD_PT_P2_TYPE, p2)})), "P2, 1.0, 2.0, 3.0");
    double a = 1, b = 2, c = 3, d = 4;
    EXPECT_EQ(Format("%1.0Pf", List({VPGenPLANEObject(&a, &b, &c, &d)})), "1, 2, 3, 4");
}

// The first "%d" of "%d %d" succeeds, but the error of the second still discards the whole text:
// there is no partial output.
TEST_F(VornPrintValue, PrintfErrorsDropTheText)
{
    struct Case {
        const char *Control;
        const char *Error;
    } cases[] = {
        {"%d %d", "PRINTF: Not enough objects for printf."},
        {"%s", "PRINTF: String expected."},
        {"%F", "PRINTF: Unknown % control to print command."},
        {"%vG", "PRINTF: Floaing point number command expected."},
        {"%nd", "PRINTF: Invalid % control \"%nd\" to print command."},
        {"%*d", "PRINTF: Invalid % control \"%*d\" to print command."},
        {"%ls", "PRINTF: Invalid % control \"%ls\" to print command."},
        {"%lld", "PRINTF: Invalid % control \"%lld\" to print command."},
        {"%99999d", "PRINTF: Invalid % control \"%99999d\" to print command."},
    };
    for (const Case &c : cases) {
        // The value is chosen to suit the directive, so that the error comes from the control
        // itself: "%vG" gets a vector and "%ls" a string, for which a plain "%s" would have
        // worked. The rest get a number.
        Obj values = c.Control[1] == 'v' ? List({Vec(1, 2, 3).release()})
                     : c.Control[1] == 'l' && c.Control[2] == 's' ? List({VPGenSTRObject("x")})
                                                                  : List({VPGenNUMValObject(1)});
        std::string error;
        EXPECT_EQ(Format(c.Control, values, &error), "<error>") << c.Control;
        EXPECT_EQ(error, c.Error) << c.Control;
    }
}

TEST_F(VornPrintValue, PrintfWritesToTheInterpreterOutput)
{
    Obj values = List({VPGenNUMValObject(65)});
    VornObjectPrintf("v=%d\\n", values.get());
    EXPECT_EQ(host.AllText(), "v=65\n");
    host.Clear();
    // The error goes to the same output as the text, in place of it.
    VornObjectPrintf("%n", values.get());
    EXPECT_EQ(host.AllText().rfind("PRINTF: Invalid % control", 0), 0u) << host.AllText();
    // Output beyond 511 characters is not cut.
    host.Clear();
    // A width of 1000 is refused while 600, below, is accepted and gives 598 blanks and two
    // digits.
    VornObjectPrintf("%1000d", values.get());
    EXPECT_EQ(host.AllText(), "PRINTF: Invalid % control \"%1000d\" to print command.\n");
    host.Clear();
    VornObjectPrintf("%600d", values.get());
    EXPECT_EQ(host.AllText(), std::string(598, ' ') + "65");
    host.Clear();
    std::string longText(1500, 'z');
    Obj strings = List({VPGenSTRObject(longText.c_str())});
    VornObjectPrintf("%s", strings.get());
    EXPECT_EQ(host.AllText(), longText);
}

} // namespace

// ---- Through the interpreter's entry.
#include "InterpTestFixture.h"

namespace {

TEST_F(InterpTest, PrintfInScripts)
{
    // The script's own string escape turns "\\n" into the backslash and n
    // that PRINTF reads as a line break.
    Run("printf(\"x = %8.3f\\\\n\", list(pi));");
    EXPECT_NE(Host.AllText().find("x =    3.142\n"), std::string::npos) << Host.AllText();
    Run("printf(\"%d %c\", list(65.9, 65));");
    EXPECT_NE(Host.AllText().find("65 A"), std::string::npos) << Host.AllText();
    Run("printf(\"%8.3vf\", list(vector(1, 2, 3)));");
    EXPECT_NE(Host.AllText().find("   1.000,    2.000,    3.000"), std::string::npos);
    for (const char *bad : {"%n", "%*d", "%ls"}) {
        // Without this the error of the previous directive would still be in the recorded text and
        // satisfy the check.
        Host.Clear();
        Run(std::string("printf(\"") + bad + "\", list(1));");
        EXPECT_NE(Host.AllText().find("PRINTF: "), std::string::npos) << bad << Host.AllText();
    }
}

// The second statement is a bare expression, and its value is printed with the usual header. The
// (1) fits the rule that a leaf of a tree counts as a reference and the data base does not.
TEST_F(InterpTest, ExpressionStatementsPrintTheirValue)
{
    Run("a = 2.5;\na;");
    EXPECT_NE(Host.AllText().find("A          (1) - Numeric   type"), std::string::npos)
        << Host.AllText();
}

} // namespace

namespace {

TEST_F(VornPrintValue, DependencyRecordFollowsTheObject)
{
    Obj num = Named(VPGenNUMValObject(3), "C");
    VornSetDumpLevel(kDumpDependencies);
    InptEvalPrintResult(num.get()); // no record: only the header
    // Compared as a whole, so even an empty record block would fail.
    EXPECT_EQ(host.AllText(), "C          (0) - Numeric   type\n");

    VPODSetEvalExpr(num.get(), "C = A + B");
    VPODAddParameterToObj(num.get(), "A");
    VPODAddParameterToObj(num.get(), "B");
    VPODAddDependencyToObj(num.get(), "D");
    host.Clear();
    // The indent of 2 applies to the lines of the record as well as to the header; the empty line
    // that closes the record stays bare.
    InptEvalPrintObject(num.get(), 2);
    EXPECT_EQ(host.AllText(), "  C          (0) - Numeric   type\n"
                              "  Dependency structure of \"C\", EvalExpr equals:\n"
                              "  C = A + B\n"
                              "  Dependencies: D\n"
                              "  Parameters (2): A, B\n"
                              "\n");

    host.Clear();
    VornSetDumpLevel(kDumpLevelDefault); // bit off: no record
    // The record is still attached to the object; only the dump level decides whether it is shown.
    InptEvalPrintResult(num.get());
    EXPECT_EQ(host.AllText().find("Dependency"), std::string::npos);
}

} // namespace
