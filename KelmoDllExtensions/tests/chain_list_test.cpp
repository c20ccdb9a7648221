// A kernel chain made the members of a list object.
#include <vector>

#include <gtest/gtest.h>

#include "VrnMdlrChainList.h"
#include "cagd.h"

namespace
{

// Count segments chained in order.
CagdCrvStruct *Chain(int Count, std::vector<const CagdCrvStruct *> &Order)
{
    // The tail points at the link to fill next, so the first segment needs no special case and a
    // Count of 0 gives null.
    CagdCrvStruct *first = nullptr, **tail = &first;
    for (int i = 0; i < Count; i++) {
        // Each address is noted before the chain is handed over, since the tests later compare
        // members by identity.
        CagdCrvStruct *crv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
        Order.push_back(crv);
        *tail = crv;
        tail = &crv->Pnext;
    }
    return first;
}

TEST(ChainListTest, EveryShapeBecomesOneUnlinkedMemberInChainOrder)
{
    std::vector<const CagdCrvStruct *> order;
    VPObjectStruct *list = VrnMdlrChainList(Chain(3, order), VPGenCRVObject);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(VP_IS_OLST_OBJ(list));
    for (int i = 0; i < 3; i++) {
        const VPObjectStruct *member = VPListObjectGet(list, i);
        ASSERT_NE(member, nullptr) << i;
        ASSERT_TRUE(VP_IS_CRV_OBJ(member)) << i;
        // The same address means that the curve itself moved into the list, not a copy.
        EXPECT_EQ(member->U.Crvs, order[i]) << i;
        EXPECT_EQ(member->U.Crvs->Pnext, nullptr) << i;
    }
    // Null at index 3 shows that the list ends after three members.
    EXPECT_EQ(VPListObjectGet(list, 3), nullptr);
    VPFreeObject(list);
}

TEST(ChainListTest, AppendingKeepsTheListsMembersFirstAndAnEmptyChainAddsNothing)
{
    std::vector<const CagdCrvStruct *> order;
    VPObjectStruct *list = VrnMdlrChainList(Chain(1, order), VPGenCRVObject);
    // Order keeps growing over both chains: entry 0 is the list's first member, entries 1 and 2
    // are the appended ones.
    EXPECT_EQ(VrnMdlrAppendChain(list, Chain(2, order), VPGenCRVObject), list);
    // The cast gives the empty chain a curve type, which a bare nullptr lacks.
    EXPECT_EQ(VrnMdlrAppendChain(list, static_cast<CagdCrvStruct *>(nullptr), VPGenCRVObject),
              list);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(VPListObjectGet(list, i)->U.Crvs, order[i]) << i;
    EXPECT_EQ(VPListObjectGet(list, 3), nullptr);
    VPFreeObject(list);
}

} // namespace
