// Byte layouts that plug-ins and the program read directly.
#include <cstddef>

#include <gtest/gtest.h>

#include "vp.h"

// Pins structure sizes and member offsets at compile time, so a shifted layout stops the build
// before a test can run. The test below then checks at run time that the point type macros agree
// with one another and that chosen codes and masks keep their numeric values. These numbers may
// change only together with the code that reads the same bytes.
static_assert(sizeof(CagdCtlPtStruct) == 176);
static_assert(offsetof(CagdCtlPtStruct, Coords) == 24);
static_assert(offsetof(VPObjectStruct, ObjType) == 32);
static_assert(offsetof(VPObjectStruct, U) == 88);
static_assert(offsetof(VPPolygonStruct, Pnext) == 0);
static_assert(offsetof(VPPolygonStruct, Attr) == 8);
static_assert(offsetof(VPPolygonStruct, PVertex) == 16);
static_assert(offsetof(VPPolygonStruct, Plane) == 48);
static_assert(offsetof(VPVertexStruct, Attr) == 8);
static_assert(offsetof(VPVertexStruct, Coord) == 32);
// The size is pinned along with the offsets because a member added after the last one checked
// would move none of them.
static_assert(sizeof(VPFFCState) == 96);
static_assert(offsetof(VPFFCState, DumpObjsAsPolylines) == 4);
static_assert(offsetof(VPFFCState, NumOfIsolines) == 16);
static_assert(offsetof(VPFFCState, CrvApproxTolSamples) == 32);
static_assert(offsetof(VPFFCState, CrvApproxMethod) == 40);
static_assert(offsetof(VPFFCState, FineNess) == 56);
static_assert(offsetof(VPFFCState, ComputeUV) == 64);
static_assert(offsetof(VPFFCState, ComputeNrml) == 68);
static_assert(offsetof(VPFFCState, FourPerFlat) == 72);
static_assert(offsetof(VPFFCState, OptimalPolygons) == 76);
static_assert(offsetof(VPFFCState, SrfsToBicubicBzr) == 88);

TEST(PointTypes, CodesAndSizesFollowTheNumbering)
{
    struct Row {
        CagdPointType Type;
        int Coords;
        bool Rational;
        // Values kept per point: the coordinates plus one weight if rational, so three coordinates
        // give 3 or 4.
        int Stored;
    };
    const Row rows[] = {
        {CAGD_PT_E1_TYPE, 1, false, 1},  {CAGD_PT_P1_TYPE, 1, true, 2},
        {CAGD_PT_E3_TYPE, 3, false, 3},  {CAGD_PT_P3_TYPE, 3, true, 4},
        {CAGD_PT_E9_TYPE, 9, false, 9},  {CAGD_PT_P9_TYPE, 9, true, 10},
        {CAGD_PT_E18_TYPE, 18, false, 18}, {CAGD_PT_P18_TYPE, 18, true, 19},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(static_cast<int>(r.Type));
        EXPECT_EQ(CAGD_NUM_OF_PT_COORD(r.Type), r.Coords);
        EXPECT_EQ(CAGD_IS_RATIONAL_PT(r.Type) != 0, r.Rational);
        EXPECT_EQ(CAGD_PT_SIZE(r.Type), r.Stored);
        // Goes the opposite way, from the rational flag and coordinate count back to the code.
        EXPECT_EQ(CAGD_MAKE_PT_TYPE(r.Rational, r.Coords), r.Type);
    }
    // The loop compares macros with the enumeration and would accept a consistent renumbering;
    // these lines fix absolute values.
    EXPECT_EQ(CAGD_PT_E3_TYPE, 1104);
    EXPECT_EQ(CAGD_PT_P18_TYPE, 1135);
    EXPECT_EQ(VP_OBJ_TYPE_MASK(VP_OBJ_POLY), 0x1u);
    // A mask has a single bit set, here bit 18, as 1 << 18 is 0x40000.
    EXPECT_EQ(VP_OBJ_TYPE_MASK(VP_OBJ_VXL_VMODEL), 0x40000u);
}
