// SFROMCRVS and SINTPCRVS refuse a curve object that holds several curves.
#include <gtest/gtest.h>

#include "InterpTestFixture.h"

namespace {

class BindSrfThroughCrvs : public InterpTest
{
};

TEST_F(BindSrfThroughCrvs, NestedCurveListsAreRefused)
{
    Run("a = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 0)));\n"
        "b = cbezier(list(ctlpt(E2, 0, 1), ctlpt(E2, 1, 1)));\n");
    VPObjectStruct *b = VornDBFindObject("B");
    ASSERT_NE(b, nullptr);
    // A second curve hung on B's own chain makes B an object of two curves, while A keeps its
    // single one; this is the shape both calls below must refuse.
    b->U.Crvs->Pnext = CagdCrvCopy(b->U.Crvs);
    Host.Clear();
    // Both statements go in one run, and both messages are expected, so the first refusal must not
    // stop the second call.
    Run("s = sfromcrvs(list(a, b), 2, KV_OPEN);\nt = sintpcrvs(list(a, b), 2, KV_OPEN, "
        "PARAM_UNIFORM);\n");
    const std::string messages = Host.TextAt(1);
    EXPECT_NE(messages.find("SFROMCRVS: nested curve lists are disallowed."), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("SINTRPCRVS: nested curve lists are disallowed."), std::string::npos)
        << messages;
    // A refused call yields no object, so its assignment leaves no variable behind.
    EXPECT_EQ(VornDBFindObject("S"), nullptr);
    EXPECT_EQ(VornDBFindObject("T"), nullptr);
}

} // namespace
