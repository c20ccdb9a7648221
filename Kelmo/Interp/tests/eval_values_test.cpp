// Values on their way through expressions: numbers that need no object of
// their own, a loop's variable and a function's RETURN found again only when
// something could have changed what their names find, and call frames set
// back between calls. Each must behave as the objects and name searches it
// stands for.
#include "InterpTestFixture.h"

namespace
{

bool HasAttribute(const char *Name, const char *Attribute)
{
    VPObjectStruct *obj = VornDBFindObject(Name);
    return obj != nullptr && AttrFindAttribute(obj->Attr, Attribute) != nullptr;
}

// What reaches a variable from an operator is a fresh number; what reaches it
// from a variable, or from a function returning a variable's value, is a copy
// with the attributes; a reversed copy keeps them too. The target's own
// attributes go either way.
TEST_F(InterpTest, ANumberComputedOnTheWayCarriesNoAttributesOfItsOperands)
{
    Run("a = 1; attrib(a, \"k\", 7);"
        "f = function(x): return = x: attrib(return, \"k\", 3);"
        "h = function(x): return = x * 2;");
    struct Case {
        const char *Script;
        double Value;
        int Attribute; // the value of "k", or 0 for none
    } cases[] = {
        {"r = a;", 1, 7},
        {"r = a + 0;", 1, 0},
        {"r = -a;", -1, 7},
        {"r = -(a + 0);", -1, 0},
        {"r = f(2);", 2, 3},
        {"r = f(2) + 1;", 3, 0},
        {"r = -f(2);", -2, 3},
        {"r = f(f(2));", 2, 3},
        {"r = h(2);", 4, 0},
        {"r = -h(h(1));", -4, 0},
        {"r = h(a);", 2, 0},
        {"r = h(a + 1) ^ h(1);", 16, 0},
        {"r = 0; for(i = 1, 1, 3, r = r + f(i));", 6, 0},
        {"r = 0; for(i = 1, 1, 3, r = f(i));", 3, 3},
    };
    for (const Case &c : cases) {
        Run("r = 0; attrib(r, \"k\", 9);");
        Host.Clear();
        Run(c.Script);
        EXPECT_EQ(Number("R"), c.Value) << c.Script << "\n" << Output();
        VPObjectStruct *r = VornDBFindObject("R");
        ASSERT_NE(r, nullptr);
        if (c.Attribute == 0)
            EXPECT_FALSE(HasAttribute("R", "k")) << c.Script;
        else
            EXPECT_EQ(AttrGetIntAttrib(r->Attr, "k"), c.Attribute) << c.Script;
    }
    EXPECT_EQ(AttrGetIntAttrib(VornDBFindObject("A")->Attr, "k"), 7) << "the operand is untouched";
}

// Where numbers meet what is not a number, or an operator refuses them, the
// overloads answer as they do for number objects.
TEST_F(InterpTest, OperatorsOnFunctionResultsAnswerAsOnNumberObjects)
{
    Run("h = function(x): return = x * 2; v = vector(1, 2, 3);");
    Run("s = \"a\" + h(3); w = h(2) * v; u = h(1) * h(v);");
    VPObjectStruct *s = VornDBFindObject("S");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->ObjType, VP_OBJ_STRING);
    EXPECT_STREQ(s->U.Str, "a6");
    VPObjectStruct *w = VornDBFindObject("W");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ObjType, VP_OBJ_VECTOR);
    EXPECT_EQ(w->U.Vec[0], 4.0);
    EXPECT_EQ(w->U.Vec[2], 12.0);
    VPObjectStruct *u = VornDBFindObject("U");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->ObjType, VP_OBJ_VECTOR) << Output();
    EXPECT_EQ(u->U.Vec[1], 8.0);

    Host.Clear();
    Run("y = h(1) / (h(1) - 2);");
    EXPECT_NE(Output().find("Division by zero - Expression \"H(1)/(H(1)-2)\""), std::string::npos)
        << Output();
    EXPECT_EQ(VornDBFindObject("Y"), nullptr);
}

// RESOLUTION refuses a number above its ceiling whether it comes as a
// literal's object or computed on the way.
TEST_F(InterpTest, ResolutionRefusesAComputedNumberAboveItsCeiling)
{
    Run("h = function(x): return = x * 2; resolution = 3 + 4; resolution = 10 * 1e9;");
    EXPECT_EQ(Number("RESOLUTION"), 7.0);
    Run("resolution = h(1e9);");
    EXPECT_EQ(Number("RESOLUTION"), 7.0);
    Run("resolution = h(16);");
    EXPECT_EQ(Number("RESOLUTION"), 32.0);
}

// The loop variable is kept between steps while nothing could change what
// its name finds; a variable freed, or shadowed by a parameter of the same
// name, is found as a search by name finds it.
TEST_F(InterpTest, ALoopFindsItsVariableByNameWheneverThatCouldHaveChanged)
{
    Run("for(i = 1, 1, 3, free(i));");
    EXPECT_NE(Output().find("Iteration var. type modified or freed - I"), std::string::npos)
        << Output();

    Run("i = 100; g = function(i): s: s = 0: for(i = 1, 1, 3, s = s + i): return = s;"
        "r = g(7); n = 0; for(i = 1, 1, 4, n = n + g(i));");
    EXPECT_EQ(Number("R"), 6.0);
    EXPECT_EQ(Number("N"), 24.0);
    EXPECT_EQ(Number("I"), 4.0) << "the global loop ran to its end";

    // Every step sets the variable again from the loop's own count.
    Run("c = 0; for(k = 1, 1, 10, c = c + 1: k = k + 3);");
    EXPECT_EQ(Number("C"), 10.0);
    EXPECT_EQ(Number("K"), 13.0);
}

// A call frame kept for the next call has its locals set back to undefined:
// a local the body leaves unset is undefined again in the next call.
TEST_F(InterpTest, AKeptFrameStartsEachCallWithUndefinedLocals)
{
    Run("f = function(x): c: if(x > 0, c = x): return = c;");
    Run("a = f(1); b = f(2);");
    EXPECT_EQ(Number("A"), 1.0);
    EXPECT_EQ(Number("B"), 2.0);
    Host.Clear();
    Run("z = f(0);");
    EXPECT_NE(Output().find("User defined function \"F\" has no returned value"), std::string::npos)
        << Output();
    EXPECT_EQ(VornDBFindObject("Z"), nullptr);
    Run("d = f(3);");
    EXPECT_EQ(Number("D"), 3.0);
}

// Recursion takes a new frame while the kept one is in use; every level
// returns its own number.
TEST_F(InterpTest, RecursiveCallsReturnTheirOwnNumbers)
{
    // (A function calls itself through a name that is already a function.)
    Run("fib = function(n): return = 0;"
        "fib = function(n): if(n < 2, return = n, return = fib(n - 1) + fib(n - 2));"
        "a = fib(15); s = 0; for(i = 1, 1, 10, s = s + fib(i));");
    EXPECT_EQ(Number("A"), 610.0);
    EXPECT_EQ(Number("S"), 143.0); // fib(1) + ... + fib(10) = fib(12) - 1
}

} // namespace
