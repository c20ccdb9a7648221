// The graphics state record, the draw callback, the cached object box and the
// process-wide settings that return their previous value.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bool.h"
#include "prim.h"
#include "vg.h"
#include "vp_test_support.h"

namespace
{

// Puts the state back after a test that changes it.
class StateScope
{
  public:
    // The snapshot is taken at construction, so a test must declare its scope before the first
    // reset or set. The destructor writes the record back on each way out of the test, early
    // returns included.
    StateScope() { VGGraphicsStateGet(&Saved); }
    ~StateScope() { VGGraphicsStateSet(&Saved); }

  private:
    VGGraphicsStateStruct Saved;
};

TEST(VGGraphicsState, DefaultsAreTheDisplayStateTable)
{
    StateScope scope;
    VGGraphicsStateResetDefault();
    VGGraphicsStateStruct s;
    // A nonzero fill makes a field that the get leaves unwritten stand out. Many defaults are 0,
    // and a stack that happened to hold zeros would hide the miss.
    std::memset(&s, 0x5a, sizeof(s));
    VGGraphicsStateGet(&s);

    struct IntField {
        const char *Name;
        int Value, Expected;
    };
    const IntField ints[] = {
        {"DrawBackFace", s.DrawBackFace, 1},
        {"DepthCue", s.DepthCue, 0},
        {"DrawInternalEdges", s.DrawInternalEdges, 0},
        {"DrawPlanesNormals", s.DrawPlanesNormals, 0},
        {"DrawPolygons", s.DrawPolygons, 1},
        {"DrawSurfaceMesh", s.DrawSurfaceMesh, 0},
        {"DrawSurfacePoly", s.DrawSurfacePoly, 0},
        {"DrawSurfaceWire", s.DrawSurfaceWire, 1},
        {"DrawKnotLines", s.DrawKnotLines, 0},
        {"DrawBoundary", s.DrawBoundary, 0},
        {"DrawSilhouettes", s.DrawSilhouettes, 0},
        {"DrawDiscontinuities", s.DrawDiscontinuities, 0},
        {"DrawSurfaceSktc", s.DrawSurfaceSktc, 0},
        {"DrawReflectionLines", s.DrawReflectionLines, 0},
        {"DrawSolid", s.DrawSolid, 0},
        {"DrawVerticesNormals", s.DrawVerticesNormals, 0},
        {"FlipNormalsOrientation", s.FlipNormalsOrientation, 0},
        {"Draw4PerFlat", s.Draw4PerFlat, 1},
        {"LineWidth", s.LineWidth, 1},
        {"Verbose", s.Verbose, 0},
        {"IsolinesU", s.NumberOfIsolines[0], 8},
        {"IsolinesV", s.NumberOfIsolines[1], 8},
        {"IsolinesW", s.NumberOfIsolines[2], 8},
        {"PolygonOptimal", s.PolygonOptimal, 20},
        {"PolylineOptimal", s.PolylineOptimal, 1},
        {"AntiAlias", s.AntiAlias, 0},
        {"ShadingModel", s.ShadingModel, 3},
        {"DrawContours", s.DrawContours, 0},
        {"DrawIsophotes", s.DrawIsophotes, 0},
        {"DrawOrientation", s.DrawOrientation, 0},
        {"ClipAtPoles", s.ClipAtPoles, 0},
    };
    // The loop uses a non-fatal check with the field's name, so one run lists each default that
    // differs.
    for (const IntField &f : ints)
        EXPECT_EQ(f.Value, f.Expected) << f.Name;
    EXPECT_EQ(s.DrawMode, 'H');
    EXPECT_EQ(s.PolygonFineness, 0.005);
    EXPECT_EQ(s.PolylineFineness, 0.001);
    EXPECT_EQ(s.ClippingPlanesMinZ, -10.0);
    EXPECT_EQ(s.ClippingPlanesMaxZ, 10.0);
    EXPECT_EQ(s.NormalLength, 0.1);
    // Both directions default to +Z, that is (0, 0, 1), so 1.0 is expected at k = 2 alone.
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(s.ContoursDir[k], k == 2 ? 1.0 : 0.0);
        EXPECT_EQ(s.IsophotesDir[k], k == 2 ? 1.0 : 0.0);
    }
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            EXPECT_EQ(s.ViewMat[r][c], r == c ? 1.0 : 0.0);

    // The program writes the four unnamed reals and the low-resolution factor
    // as one run of doubles in this order: 0.2, 1.0, 0.0, 1.0, 0.03.
    const double *run = &s.AmbientLight;
    const double expected[5] = {0.2, 1.0, 0.0, 1.0, 0.03};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(run[i], expected[i]) << i;
    EXPECT_EQ(&s.RelLowRes, run + 1);
}

TEST(VGGraphicsState, SetGetRoundTripsEveryByteAndResetRestores)
{
    StateScope scope;
    VGGraphicsStateStruct in;
    unsigned char *bytes = reinterpret_cast<unsigned char *>(&in);
    // The bytes run 3, 10, 17 and so on modulo 256. As 7 is odd, no value repeats within 256
    // bytes, so a field copied to the wrong offset or left out shows up.
    for (size_t i = 0; i < sizeof(in); i++)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    // These two values differ from the defaults 0.005 and 0.0, which lets the checks after the
    // reset prove that it wrote them.
    in.PolygonFineness = 0.02;
    in.ViewMat[3][0] = -4.5;
    VGGraphicsStateSet(&in);

    VGGraphicsStateStruct out;
    VGGraphicsStateGet(&out);
    // The comparison is on raw bytes because the pattern may form a NaN in some double, and a NaN
    // is unequal to itself under ==.
    EXPECT_EQ(std::memcmp(&in, &out, sizeof(in)), 0);
    out.LineWidth = 99; // a copy: the state does not change with it
    VGGraphicsStateStruct again;
    VGGraphicsStateGet(&again);
    EXPECT_EQ(std::memcmp(&in, &again, sizeof(in)), 0);

    VGGraphicsStateResetDefault();
    VGGraphicsStateGet(&out);
    EXPECT_EQ(out.PolygonFineness, 0.005);
    EXPECT_EQ(out.ViewMat[3][0], 0.0);
    EXPECT_EQ(out.ShadingModel, 3);
}

TEST(VGSettings, SettersReturnThePreviousValueAndStoreQueries)
{
    struct Setter {
        const char *Name;
        int (*Set)(int);
        // What the setting must hold when the test starts. An earlier test in the same process
        // that changed a setting and did not put it back would fail the first check here.
        int Default;
    };
    const Setter setters[] = {
        {"Cagd2PolyClipPolysAtPoles", Cagd2PolyClipPolysAtPoles, 0},
        {"CagdSrf2PolygonMergeCoplanar", CagdSrf2PolygonMergeCoplanar, 0},
        {"BspMultComputationMethod", BspMultComputationMethod, 2},
        {"BoolSetHandleCoplanarPoly", BoolSetHandleCoplanarPoly, 1},
        {"GMAnimSetReverseHierarchyMatProd", GMAnimSetReverseHierarchyMatProd, 0},
        {"CagdIgnoreNonPosWeightBBox", CagdIgnoreNonPosWeightBBox, 0},
        {"GMBBSetBBoxPrecise", GMBBSetBBoxPrecise, 0},
        {"PrimSetResolution", PrimSetResolution, 20},
        {"PrimSetGeneratePrimType", PrimSetGeneratePrimType, 0},
        {"PrimSetSurfacePrimitiveRational", PrimSetSurfacePrimitiveRational, 1},
    };
    for (const Setter &s : setters) {
        SCOPED_TRACE(s.Name);
        // One call checks two things: it returns the default and leaves 5 behind. None of the
        // defaults in the table is 5, so the later returns cannot be mistaken for an untouched
        // setting.
        EXPECT_EQ(s.Set(5), s.Default);
        // The interpreter's query: store the sentinel, restore what came back.
        const int queried = s.Set(VORN_QUERY_INT_VALUE);
        // The sentinel gets no special treatment: it is stored like any other value, which is why
        // the next call returns it. A caller that queries this way must write the old value back.
        EXPECT_EQ(queried, 5);
        EXPECT_EQ(s.Set(queried), VORN_QUERY_INT_VALUE);
        // Puts the process-wide default back for later tests, and the returned 5 proves that the
        // restore after the query took effect.
        EXPECT_EQ(s.Set(s.Default), 5);
    }
}

// The callback receives nothing but the object, so its record has to live outside the test body.
// The pointers are not owned and dangle once the test frees its objects, hence the clear before
// each use.
std::vector<VPObjectStruct *> Drawn;
void RecordDrawn(VPObjectStruct *Obj)
{
    Drawn.push_back(Obj);
}
// Does nothing; it exists to have an address different from RecordDrawn's, so the swap checks can
// tell which callback came back.
void OtherCallback(VPObjectStruct *) {}

TEST(VGDrawPoly, CallbackReceivesPolyObjectsAndIsSwapped)
{
    Drawn.clear();
    const VGDrawPolyFuncType previous = VGDSetDrawPolyFunc(RecordDrawn);
    VPObjectStruct *poly = VPGenPOLYLINEObject(nullptr);
    VPObjectStruct *text = VPGenSTRObject("not drawn");
    // Of these three calls just the first reaches the callback, although its object was made from
    // a null polygon list. The string object and the null pointer are dropped without a call.
    VGDrawPolyObject(poly);
    VGDrawPolyObject(text);
    VGDrawPolyObject(nullptr);
    EXPECT_EQ(Drawn, std::vector<VPObjectStruct *>{poly});

    // Each set returns the callback it replaces, so the chain runs RecordDrawn, OtherCallback,
    // null.
    EXPECT_EQ(VGDSetDrawPolyFunc(OtherCallback), RecordDrawn);
    EXPECT_EQ(VGDSetDrawPolyFunc(nullptr), OtherCallback);
    VGDrawPolyObject(poly); // no callback: nothing happens
    EXPECT_EQ(Drawn.size(), 1u);
    VGDSetDrawPolyFunc(previous);
    VPFreeObject(poly);
    VPFreeObject(text);
}

TEST(VGUpdateBBox, CachesTheBoxOfVisibleGeometry)
{
    const double p[3] = {1, 2, 3}, q[3] = {-1, 5, 0};
    VPObjectStruct *list = VPGenLISTObject(VPGenPtObject(nullptr, p, nullptr));
    VPListObjectAppend(list, VPGenVecObject(nullptr, q, nullptr));
    EXPECT_TRUE(VGUpdateObjectBBox(list));
    EXPECT_TRUE(list->BBoxValid);
    // Row 0 holds the minima and row 1 the maxima of (1, 2, 3) and (-1, 5, 0), the vector counting
    // as a point at its tip.
    const double expected[2][3] = {{-1, 2, 0}, {1, 5, 3}};
    for (int i = 0; i < 2; i++)
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(list->BBox[i][k], expected[i][k]);

    // The attribute sits on the list, not on its members, and still hides them all. The box was
    // valid a moment ago, so the failed update also has to clear the flag.
    AttrIDSetObjectIntAttrib(list, AttrIDGetAttribID("invisible"), 1);
    EXPECT_FALSE(VGUpdateObjectBBox(list));
    EXPECT_FALSE(list->BBoxValid);
    // A minimum above the maximum marks the box as empty rather than leaving the old one in place.
    EXPECT_GT(list->BBox[0][0], list->BBox[1][0]);
    VPFreeObject(list);

    vp_test::ReportRecorder reports;
    EXPECT_FALSE(VGUpdateObjectBBox(nullptr));
    EXPECT_EQ(reports.Fatals.size(), 1u);
}

} // namespace

// The raster font: bottom row first, distinct printable glyphs, blank for
// the rest.
TEST(VGCharRaster, GlyphsAreBottomRowFirstAndBlankOutsideAscii)
{
    const unsigned char *space = VGCnvrtChar2Raster(' ');
    for (int row = 0; row < 8; row++)
        EXPECT_EQ(space[row], 0) << row;
    // "T": its bar (the widest row) lies above its stem, which reaches the
    // bottom row, the first byte.
    const unsigned char *tee = VGCnvrtChar2Raster('T');
    // Bits are counted row by row, and the strict comparison keeps the lowest row on a tie. With
    // row 0 at the bottom, a widest row of 5 or more puts the bar in the top three rows.
    int widest = 0, widestRow = -1;
    for (int row = 0; row < 8; row++) {
        int bits = 0;
        for (int bit = 0; bit < 8; bit++)
            bits += (tee[row] >> bit) & 1;
        if (bits > widest) {
            widest = bits;
            widestRow = row;
        }
    }
    EXPECT_GE(widest, 3);
    EXPECT_GE(widestRow, 5);
    EXPECT_NE(tee[0], 0);
    EXPECT_NE(std::memcmp(VGCnvrtChar2Raster('0'), VGCnvrtChar2Raster('8'), 8), 0);
    // These compare addresses, not bytes: characters without a glyph share the one blank raster.
    EXPECT_EQ(VGCnvrtChar2Raster('\n'), space);
    // Where char is signed, 200 arrives as -56, so this also covers a negative character code.
    EXPECT_EQ(VGCnvrtChar2Raster(static_cast<char>(200)), space);
}
