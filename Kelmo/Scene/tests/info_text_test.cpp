// The info text shown as the tree's tool tip and for the object under the mouse.
#include <gtest/gtest.h>

#include <string>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbTestFixture.h"
#include "cagd.h"

namespace
{

// Wraps a kernel object in a scene object and hangs it under the geometry folder, so a test hands
// in a kernel object and reads GetInfoText from what comes back.
class VrnDspDbInfoTextTest : public VrnDspDbTest
{
  protected:
    VrnDspDbObjectClass *AddGeometry(VPObjectStruct *Kernel)
    {
        auto *object =
            new VrnDspDbObjectClass(Kernel, kVrnDspDbKindGeometry, nullptr, false, false);
        Geometry()->AddChild(object, false);
        return object;
    }
};

// Three rational cubic curves of five points each; the first one heads the list.
VPObjectStruct *ThreeCubicRationalCurves(const char *Name)
{
    // Each new curve is put ahead of the list, so the one made last (i = 2) becomes the head. All
    // three share order, length and point type, so the "First curve" line would read the same for
    // each of them.
    CagdCrvStruct *list = nullptr;
    for (int i = 0; i < 3; i++) {
        CagdCrvStruct *curve = BspCrvNew(5, 4, CAGD_PT_P3_TYPE);
        BspKnotUniformOpen(5, 4, curve->KnotVector);
        for (int p = 0; p < 5; p++) {
            // Row 0 of a rational curve holds the weights and rows 1 to 3 the coordinates. Unit
            // weights leave the coordinates as plain positions.
            curve->Points[0][p] = 1.0;
            for (int axis = 1; axis <= 3; axis++)
                curve->Points[axis][p] = p + axis + i;
        }
        curve->Pnext = list;
        list = curve;
    }
    return VPGenCrvObject(Name, list, nullptr);
}

TEST_F(VrnDspDbInfoTextTest, CurveListGivesHeaderCreatorAndFirstCurve)
{
    VrnDspDbObjectClass *curves = AddGeometry(ThreeCubicRationalCurves("Crvs_@000007"));
    EXPECT_EQ(curves->GetInfoText(), "Name: \"Crvs_@000007\", Type: \"curve\"\n"
                                     "3 curve(s).  First curve:\nOrder 4, Length 5, P3");

    // With a creating function the creator's line comes between; one that is
    // not registered shows as unknown.
    AttrIDSetObjectStrAttrib(curves->KernelObj, VRN_DSP_ATTR_PARAMS,
                             "FVRN_MDLR_NOT_THERE;O\"Crvs_@000007\";");
    EXPECT_EQ(curves->GetInfoText(), "Name: \"Crvs_@000007\", Type: \"curve\"\n"
                                     "Constructor: \"UNKNOWN\"\n"
                                     "3 curve(s).  First curve:\nOrder 4, Length 5, P3");
}

TEST_F(VrnDspDbInfoTextTest, SummaryFollowsTheKernelType)
{
    VPObjectStruct *polygons = MakeTriangle("Tris_@000021", 2.0);
    VPObjectStruct *second = MakeTriangle("T2", 1.0);
    polygons->U.Pl->Pnext = second->U.Pl;
    // The polygon now hangs in the first object's list. Clearing the pointer before VPFreeObject
    // keeps the free from taking the polygon along, so the list really counts two.
    second->U.Pl = nullptr;
    VPFreeObject(second);
    double point[3] = {1.0, 2.0, 3.0};
    const double number = 2.5;
    // The string case expects the header line and nothing after its newline: that kernel type adds
    // no summary of its own.
    struct Case {
        VPObjectStruct *Kernel;
        std::string Expected;
    } cases[] = {
        {polygons, "Name: \"Tris_@000021\", Type: \"polygons\"\n2 polygon(s)"},
        {VPGenPtObject("P_@000022", point, nullptr),
         "Name: \"P_@000022\", Type: \"point\"\nPoint (1.000000 2.000000 3.000000)"},
        {VPGenNumObject("N_@000023", &number, nullptr), "Name: \"N_@000023\", Type: \"numeric\"\nNumber 2.500000"},
        {VPGenStrObject("S_@000024", "text", nullptr), "Name: \"S_@000024\", Type: \"string\"\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AddGeometry(c.Kernel)->GetInfoText(), c.Expected);
}

TEST_F(VrnDspDbInfoTextTest, OnlyGeometryWithAKernelObjectHasAText)
{
    // A geometry node with a null kernel object, so the kind alone does not bring a text. The
    // Cameras root below must give an empty one too.
    auto *folder = new VrnDspDbObjectClass(nullptr, kVrnDspDbKindGeometry, nullptr, true, false);
    Geometry()->AddChild(folder, false);
    EXPECT_EQ(folder->GetInfoText(), "");
    EXPECT_EQ(Scene->Cameras->GetInfoText(), "");
}

TEST(VrnDspDbPointTypeText, LetterAndCoordinateCount)
{
    // The number counts coordinates without the weight: P1 holds a weight and one coordinate yet
    // reads 1, not 2.
    EXPECT_EQ(VrnDspDbPointTypeText(CAGD_PT_E1_TYPE), "E1");
    EXPECT_EQ(VrnDspDbPointTypeText(CAGD_PT_P1_TYPE), "P1");
    EXPECT_EQ(VrnDspDbPointTypeText(CAGD_PT_E3_TYPE), "E3");
    EXPECT_EQ(VrnDspDbPointTypeText(CAGD_PT_P3_TYPE), "P3");
}

} // namespace
