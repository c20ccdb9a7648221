// The solver's built-ins: every row of the family has its own handler, and
// the solutions of the surface solver become objects of the right kind, with
// the projection warnings for solutions of more than three coordinates.
#include <gtest/gtest.h>

#include <string>

#include "VornBindMvarSolvers.h"
#include "VornFuncTables.h"
#include "VornInptQueue.h"
#include "VornInterpErrors.h"

namespace {

std::string LastNonFatal;
void RecordNonFatal(const char *Message)
{
    LastNonFatal = Message;
}

TEST(BindSolverRows, EveryRowHasItsHandler)
{
    for (const char *name :
         {"CCINTER", "CCINTRPROP", "CARRANGMNT", "CARNGMNT2", "SSINTER", "MVINTER", "MVCONTACT",
          "RRINTER", "GGINTER", "CRVPTDST", "CRVLNDST", "SRFPTDST", "SRFLNDST", "PPINCLUDE",
          "CPINCLUDE", "TPINCLUDE", "PRINTER", "SRINTER", "DIST2FF", "MINDIST2FF", "HAUSDORFF",
          "HAUSDRPTS", "FFRIGIDSIM", "SSINTR2", "SCINTER", "SLINTER", "SELFINTER", "ANTIPODAL",
          "SSMNKSKI", "CSMNKSKI", "SRAYCLIP", "MBEZIER", "MPOWER", "MBSPLINE", "MDIVIDE",
          "MREGION", "MREFINE", "MDERIVE", "MPROMOTE", "MREVERSE", "MFROMMV", "MFROMMESH",
          "MEVAL", "MZERO", "MUNIVZERO", "BFZEROS", "MBISECTOR", "MTRISECTOR", "PKTRI3CRCS",
          "PKTRI6CRCS", "RAYTRAPS", "CTRLCYCLE", "SACCESS", "SFLECNODAL", "SRF2TANS"}) {
        const VornInptPrsrFuncTableStruct *row = VornFuncTableRow(VornFuncTableLookup(name));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_TRUE(VornFuncRowIsAvailable(row)) << name;
    }
}

// A polyline of Count points of Dim coordinates, point i at (i, 10 i, ...).
MvarPolylineStruct *Polyline(int Count, int Dim)
{
    MvarPtStruct *pts = nullptr;
    for (int i = Count - 1; i >= 0; --i) {
        MvarPtStruct *p = MvarPtNew(Dim);
        for (int d = 0; d < Dim; ++d)
            p->Pt[d] = i * (d == 0 ? 1.0 : 10.0 * d);
        p->Pnext = pts;
        pts = p;
    }
    return MvarPolylineNew(pts);
}

TEST(ZeroSolutionToObjects, ConvertsEachKindAndProjectsHighDimensions)
{
    VornNonFatalHookType previous = VornSetNonFatalHook(&RecordNonFatal);
    EXPECT_EQ(ZeroSolutionToObjects(nullptr), nullptr);

    for (int dim : {3, 5}) {
        MvarZeroSolutionStruct solution = {};
        solution.ActiveRepresentation = MVAR_ZER_SLVR_SOLUTION_POLYLINE;
        solution.Polylines = Polyline(4, dim);
        LastNonFatal.clear();
        VPObjectStruct *obj = ZeroSolutionToObjects(&solution);
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(obj->ObjType == VP_OBJ_POLY && VP_IS_POLYLINE_OBJ(obj));
        // The first three coordinates of the last point.
        const VPVertexStruct *v = obj->U.Pl->PVertex;
        while (v->Pnext != nullptr)
            v = v->Pnext;
        EXPECT_DOUBLE_EQ(v->Coord[0], 3.0);
        EXPECT_DOUBLE_EQ(v->Coord[1], 30.0);
        EXPECT_DOUBLE_EQ(v->Coord[2], 60.0);
        EXPECT_EQ(LastNonFatal.find("WARNING: Polyline solution has Dim > 3") == 0, dim > 3);
        VPFreeObject(obj);
        MvarPolylineFreeList(solution.Polylines);
    }

    MvarZeroSolutionStruct points = {};
    points.ActiveRepresentation = MVAR_ZER_SLVR_SOLUTION_PT_LIST;
    points.Pts = MvarPtNew(2);
    VPObjectStruct *ctlpts = ZeroSolutionToObjects(&points);
    ASSERT_NE(ctlpts, nullptr);
    EXPECT_EQ(ctlpts->ObjType, VP_OBJ_LIST_OBJ);
    EXPECT_EQ(VPListObjectGet(ctlpts, 0)->ObjType, VP_OBJ_CTLPT);
    VPFreeObject(ctlpts);
    MvarPtFreeList(points.Pts);

    MvarZeroSolutionStruct tris = {};
    tris.ActiveRepresentation = MVAR_ZER_SLVR_SOLUTION_TR_LIST;
    tris.Tris = MvarTriangleNew(4);
    for (int k = 0; k < 3; ++k)
        for (int d = 0; d < 4; ++d)
            tris.Tris->Vrtcs[k][d] = (k == d) ? 1.0 : 0.0;
    LastNonFatal.clear();
    VPObjectStruct *polys = ZeroSolutionToObjects(&tris);
    ASSERT_NE(polys, nullptr);
    EXPECT_TRUE(polys->ObjType == VP_OBJ_POLY && VP_IS_POLYGON_OBJ(polys));
    EXPECT_EQ(LastNonFatal.find("WARNING: Solution triangles have Dim > 3"), 0u);
    VPFreeObject(polys);
    MvarTriangleFreeList(tris.Tris);

    MvarZeroSolutionStruct unknown = {};
    // 7 is outside the named kinds yet inside the enum's value range (9 would
    // be undefined behaviour for an enum whose values fit in three bits).
    unknown.ActiveRepresentation = static_cast<MvarZeroSolutionType>(7);
    LastNonFatal.clear();
    EXPECT_EQ(ZeroSolutionToObjects(&unknown), nullptr);
    EXPECT_EQ(LastNonFatal, "WARNING: Solution type unknown and is ignored\n.");
    VornSetNonFatalHook(previous);
    InptPrsrFlushInput(0);
}

} // namespace
