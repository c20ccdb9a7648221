/*
 * Checks how object matrices are set, combined, applied to geometry and carried into kernel
 * copies, and which objects may join the set chosen for a transform. Points are row vectors: a
 * matrix keeps its translation in row 3 and a later transform is multiplied on the right, and the
 * expected numbers rest on this. Results are read either as single matrix entries or by mapping a
 * known point through the matrix. Two tests install a local object as the frame hooks and must
 * remove it before it goes out of scope, as the hooks are held by pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbMatrices.h"
#include "VrnDspDbTestFixture.h"
#include "VrnDspOglWindowProps.h"
#include "geom.h"
#include "vp.h"

namespace
{

// Takes the matrix first and the output last, whereas MatMultPtby4by4 wants the output first.
void MapPoint(VornHmgnMatType Matrix, const double In[3], double Out[3])
{
    MatMultPtby4by4(Out, In, Matrix);
}

class VrnDspDbMatrixTest : public VrnDspDbTest
{
  protected:
    VrnDspDbObjectClass *AddTriangle(const char *Name, double Size)
    {
        auto *object = new VrnDspDbObjectClass(MakeTriangle(Name, Size), kVrnDspDbKindGeometry,
                                               nullptr, false, false);
        Geometry()->AddChild(object, false);
        return object;
    }
};

TEST_F(VrnDspDbMatrixTest, SetMatrixReplacesTheUnitAndMultipliesOthers)
{
    VrnDspDbObjectClass *object = AddTriangle("T", 1.0);
    VornHmgnMatType move;
    MatGenMatTrans(1.0, 0.0, 0.0, move);
    // With true the new matrix is combined with the present one. On the unit matrix that gives the
    // move itself, a second call adds up to 2, and false then replaces the sum with a single move
    // of 1.
    object->SetMatrix(move, true);
    EXPECT_EQ(object->Matrix[3][0], 1.0);
    object->SetMatrix(move, true);
    EXPECT_EQ(object->Matrix[3][0], 2.0);
    object->SetMatrix(move, false);
    EXPECT_EQ(object->Matrix[3][0], 1.0);
}

TEST_F(VrnDspDbMatrixTest, RotationPivotsAboutTheCentresXAndYOnly)
{
    VrnDspDbObjectClass *object = AddTriangle("T", 1.0);
    // The axis has length 2, but only its direction may count: the mapped point has to make a
    // plain quarter turn without being scaled.
    double axis[3] = {0.0, 0.0, 2.0};
    double centre[3] = {1.0, 1.0, 5.0};
    object->Transform(kVrnDspTransformRotate, axis, centre, 90.0);
    // A quarter turn about the vertical line through (1, 1): (2, 1, 0) -> (1, 2, 0).
    double in[3] = {2.0, 1.0, 0.0}, out[3];
    MapPoint(object->Matrix, in, out);
    EXPECT_NEAR(out[0], 1.0, 1e-12);
    EXPECT_NEAR(out[1], 2.0, 1e-12);
    EXPECT_NEAR(out[2], 0.0, 1e-12);

    // About the x axis the pivot's z is ignored too: (1, 1, 5) does not stay put.
    VrnDspDbObjectClass *other = AddTriangle("U", 1.0);
    double xAxis[3] = {1.0, 0.0, 0.0};
    // The half turn runs about the line y = 1, z = 0, so y stays 1 and z goes from 5 to -5. If the
    // pivot's z were used, the point would lie on the axis and keep z = 5.
    other->Transform(kVrnDspTransformRotate, xAxis, centre, 180.0);
    double onPivot[3] = {1.0, 1.0, 5.0};
    MapPoint(other->Matrix, onPivot, out);
    EXPECT_NEAR(out[1], 1.0, 1e-12);
    EXPECT_NEAR(out[2], -5.0, 1e-12);

    // Zero axis or tiny angle: no change.
    VrnDspDbObjectClass *still = AddTriangle("V", 1.0);
    double zero[3] = {0.0, 0.0, 0.0};
    still->Transform(kVrnDspTransformRotate, zero, centre, 45.0);
    // An angle this small is dropped entirely. If it were applied, it would leave entries of about
    // 1.7e-8, far above the 1e-14 tolerance of the check below.
    still->Transform(kVrnDspTransformRotate, axis, centre, 1e-6);
    EXPECT_TRUE(MatIsUnitMatrix(still->Matrix, 1e-14));
}

TEST_F(VrnDspDbMatrixTest, FolderTransformsMoveEveryDescendant)
{
    auto *folder = new VrnDspDbObjectClass(VPGenListObject("F", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, Geometry(), true, false);
    Geometry()->AddChild(folder, false);
    VrnDspDbObjectClass *inside = AddPoint("In", folder);
    double move[3] = {0.0, 3.0, 0.0};
    folder->Transform(kVrnDspTransformTranslate, move, nullptr, 0.0);
    EXPECT_EQ(folder->Matrix[3][1], 3.0);
    EXPECT_EQ(inside->Matrix[3][1], 3.0);
    // Scaling about the origin comes after the move and so scales the move too: the child's
    // translation goes from 3 to 3 * 2 = 6.
    double scale[3] = {2.0, 2.0, 2.0};
    double origin[3] = {0.0, 0.0, 0.0};
    folder->Transform(kVrnDspTransformScale, scale, origin, 0.0);
    EXPECT_EQ(inside->Matrix[1][1], 2.0);
    EXPECT_EQ(inside->Matrix[3][1], 6.0);
}

TEST_F(VrnDspDbMatrixTest, WorldMatrixIncludesTheKernelMatrix)
{
    VrnDspDbObjectClass *object = AddTriangle("T", 1.0);
    VornHmgnMatType world;
    // With neither a scene matrix nor a kernel matrix to apply, the call returns false.
    EXPECT_FALSE(object->GetWorldMatrix(world));
    VornHmgnMatType animation;
    MatGenMatUnifScale(2.0, animation);
    AttrIDSetObjectObjAttrib(object->KernelObj, VRN_DSP_ATTR_KERNEL_MATRIX,
                             VPGenMatObject("anim", animation, nullptr), FALSE);
    MatGenMatTrans(1.0, 0.0, 0.0, object->Matrix);
    // The result is left in the database's ScratchMatrix and not in an argument, so it has to be
    // read before another call writes there.
    EXPECT_TRUE(Db->GetObjectWorldMatrix(object));
    // Scaled first, then moved: (1, 0, 0) -> (3, 0, 0).
    double in[3] = {1.0, 0.0, 0.0}, out[3];
    MapPoint(Db->ScratchMatrix, in, out);
    EXPECT_NEAR(out[0], 3.0, 1e-12);

    // The copy has both matrices worked into its vertices, 1 * 2 + 1 = 3, and belongs to the
    // caller, who frees it.
    VPObjectStruct *copy = object->CopyTransformedObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->U.Pl->PVertex->Pnext->Coord[0], 3.0, 1e-12); // the (1, 0, 0) corner
    VPFreeObject(copy);
}

TEST_F(VrnDspDbMatrixTest, CentringMatrixScalesTheBoxAndMovesItsMiddleToTheOrigin)
{
    VrnDspDbObjectClass *object = AddTriangle("T", 4.0); // box (0,0,0)-(4,4,0)
    VornHmgnMatType centring;
    // The box is 4 wide and the wanted size is 2, so the scale is 0.5 and the middle (2, 2) goes
    // to the origin.
    ASSERT_TRUE(object->ComputeCenteringMatrix(centring, 2.0, nullptr, false, false, false));
    double corner[3] = {4.0, 4.0, 0.0}, out[3];
    MapPoint(centring, corner, out);
    EXPECT_NEAR(out[0], 1.0, 1e-12); // (4 - 2) * 0.5
    EXPECT_NEAR(out[1], 1.0, 1e-12);

    // A size of 0 turns scaling off and leaves only the move: 4 - 2 = 2.
    ASSERT_TRUE(object->ComputeCenteringMatrix(centring, 0.0, nullptr, false, false, false));
    MapPoint(centring, corner, out);
    EXPECT_NEAR(out[0], 2.0, 1e-12);

    VrnDspDbObjectClass empty(nullptr, kVrnDspDbKindGeometry, nullptr, true, true);
    // An object without geometry has no box to centre, so the call fails.
    EXPECT_FALSE(empty.ComputeCenteringMatrix(centring, 1.0, nullptr, false, false, false));
}

TEST_F(VrnDspDbMatrixTest, FittingTheClippingPlanesToTheBox)
{
    // Stands in for the frame: it reports an active view with a unit matrix and hands out its own
    // window properties, which the fitting then changes in place.
    struct ViewFrame : VrnDspSceneFrameHooks {
        bool ActiveView(VornHmgnMatType View, VrnDspOglWindowPropsClass **Props) override
        {
            MatGenUnitMat(View);
            *Props = &Window;
            return true;
        }
        VrnDspOglWindowPropsClass Window;
    } frame;
    frame.Window.ClipPlnNear.Value = -10.0;
    frame.Window.ClipPlnFar.Value = 10.0;
    VrnDspSetFrameHooks(&frame);

    VrnDspDbObjectClass *object = AddTriangle("T", 20.0);
    VornHmgnMatType centring;
    // Unlike the earlier test, the three flags are true, and the planes at -10 and 10 are moved
    // out to -200 and 200. The triangle lies in z = 0, so the centring matrix needs no move in z.
    ASSERT_TRUE(object->ComputeCenteringMatrix(centring, 1.0, nullptr, true, true, true));
    EXPECT_EQ(frame.Window.ClipPlnNear.Value, -200.0);
    EXPECT_EQ(frame.Window.ClipPlnFar.Value, 200.0);
    EXPECT_TRUE(Log.Has("Range of clipping plane updated to accommodate centered object.\n", 0));
    EXPECT_EQ(centring[3][2], 0.0);
    // The hooks point at a local object, so they must be cleared before it is destroyed.
    VrnDspSetFrameHooks(nullptr);
}

TEST_F(VrnDspDbMatrixTest, ApplyingTheMatrixMovesTheGeometry)
{
    VrnDspDbObjectClass *object = AddTriangle("T", 1.0);
    double move[3] = {5.0, 0.0, 0.0};
    object->Transform(kVrnDspTransformTranslate, move, nullptr, 0.0);
    // The move passes from the matrix into the vertices, and the matrix must become the unit again
    // or the move would count twice. The stored box follows: its upper x goes from 1 to 6.
    object->ApplyMatrix(false);
    EXPECT_TRUE(MatIsUnitMatrix(object->Matrix, 1e-14));
    EXPECT_NEAR(object->KernelObj->U.Pl->PVertex->Coord[0], 5.0, 1e-12);
    EXPECT_NEAR(object->KernelObj->BBox[1][0], 6.0, 1e-12);

    // A new move is needed first, because ApplyMatrix left a unit matrix on which a reset would
    // prove nothing.
    object->Transform(kVrnDspTransformTranslate, move, nullptr, 0.0);
    object->ResetMatrix();
    EXPECT_TRUE(MatIsUnitMatrix(object->Matrix, 1e-14));

    struct Status : VrnDspSceneFrameHooks {
        void StatusMessage(const char *Text) override { Last = Text; }
        std::string Last;
    } status;
    VrnDspSetFrameHooks(&status);
    // The grid is not geometry, so both calls are refused, and the reason goes to the frame's
    // status line.
    Db->Grid->ResetMatrix();
    EXPECT_EQ(status.Last, "Can reset object matrix on geometry only.\n");
    Db->Grid->ApplyMatrix(false);
    EXPECT_EQ(status.Last, "Can \"Apply object matrix\" on geometry only.\n");
    VrnDspSetFrameHooks(nullptr);
}

TEST_F(VrnDspDbMatrixTest, KernelCopiesCarryTheSceneMatrices)
{
    auto *folder = new VrnDspDbObjectClass(VPGenListObject("F", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, Geometry(), true, false);
    Geometry()->AddChild(folder, false);
    auto *moved = new VrnDspDbObjectClass(MakeTriangle("M", 1.0), kVrnDspDbKindGeometry, nullptr,
                                          false, false);
    folder->AddChild(moved, false);
    EXPECT_FALSE(VrnDspDbKernelObjHasMatrix(folder->KernelObj));
    // Only the element gets a matrix and the folder's own stays the unit, so the query on the
    // folder's list must look into its elements.
    MatGenMatTrans(0.0, 0.0, 7.0, moved->Matrix);
    EXPECT_TRUE(VrnDspDbKernelObjHasMatrix(folder->KernelObj));
    AttrIDSetObjectStrAttrib(moved->KernelObj, VRN_DSP_ATTR_PARAMS, "FX;");

    // The element's move of 7 is worked into the copy's vertices, while names and attributes come
    // along unchanged. The caller frees the copy.
    VPObjectStruct *copy = VrnDspDbCopyKernelObjTransformed(folder->KernelObj);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(VPListObjectLength(copy), 1);
    const VPObjectStruct *element = VPListObjectGet(copy, 0);
    EXPECT_NEAR(element->U.Pl->PVertex->Coord[2], 7.0, 1e-12);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(element, VRN_DSP_ATTR_PARAMS), "FX;");
    EXPECT_STREQ(copy->ObjName, folder->KernelObj->ObjName);
    VPFreeObject(copy);
}

TEST_F(VrnDspDbMatrixTest, StateOfAShorterListGoesToTheExtraChildren)
{
    auto makeList = [this](const char *Name, int Count) {
        VPObjectStruct *list = VPGenListObject(Name, nullptr, nullptr);
        for (int i = 0; i < Count; ++i)
            VPListObjectAppend(list, MakeTriangle(("E" + std::to_string(i)).c_str(), 1.0));
        auto *object = new VrnDspDbObjectClass(list, kVrnDspDbKindGeometry, Geometry(), true, false);
        Geometry()->AddChild(object, false);
        return object;
    };
    VrnDspDbObjectClass *source = makeList("Old", 2);
    VrnDspDbObjectClass *target = makeList("New", 3);
    // Different point sizes show which source child each target child was paired with.
    source->Children[0]->OglProps.Edit().PtSize.Value = 3.0;
    source->Children[1]->OglProps.Edit().PtSize.Value = 9.0;
    MatGenMatTrans(1.0, 2.0, 3.0, source->Children[0]->Matrix);
    MatGenMatTrans(1.0, 2.0, 3.0, source->Children[1]->Matrix);

    // Children are paired by position, and the third target child, which has no partner, takes the
    // last source child's state, hence 9. The source list's own matrix was never set, so the 2.0
    // found in the target's matrix must come from a leaf.
    target->CopyStateFrom(source, true);
    EXPECT_EQ(target->Children[0]->OglProps->PtSize.Value, 3.0);
    EXPECT_EQ(target->Children[1]->OglProps->PtSize.Value, 9.0);
    EXPECT_EQ(target->Children[2]->OglProps->PtSize.Value, 9.0);
    EXPECT_EQ(target->Children[2]->Matrix[3][2], 3.0);
    EXPECT_EQ(target->Matrix[3][1], 2.0); // the source's first-leaf matrix
}

TEST_F(VrnDspDbMatrixTest, DependentsCannotJoinTheTransformSetTogether)
{
    VrnDspDbObjectClass *a = AddPoint("A_@000001");
    VrnDspDbObjectClass *b = AddPoint("B_@000002");
    // The link is recorded on both sides: b's parameters name a, and a lists b as a dependent.
    AttrIDSetObjectStrAttrib(b->KernelObj, VRN_DSP_ATTR_PARAMS, "FX;O\"B_@000002\";O\"A_@000001\";");
    AttrIDSetObjectStrAttrib(a->KernelObj, VRN_DSP_ATTR_DEPENDENTS, "\"B_@000002\"");
    EXPECT_TRUE(a->SelectForTransform(true, 1));
    EXPECT_TRUE(Db->IsInTransformSet(a));
    // The call returns true even though the object is not added, so membership has to be asked
    // separately. False is kept for objects that cannot be transformed at all, such as the string
    // below.
    EXPECT_TRUE(b->SelectForTransform(true, 1));
    EXPECT_FALSE(Db->IsInTransformSet(b));
    EXPECT_TRUE(Log.Has("Selection of object \"B_@000002\" is ignored - dependency with already "
                        "selected object \"A_@000001\".\n",
                        1));

    // Strings cannot be moved; containers only inside geometry.
    auto *text = new VrnDspDbObjectClass(VPGenStrObject("S", "abc", nullptr), kVrnDspDbKindGeometry,
                                         nullptr, false, false);
    Geometry()->AddChild(text, false);
    EXPECT_FALSE(text->SelectForTransform(true, 1));
    EXPECT_TRUE(Log.Has("Cannot transform non geometry object \"" + text->GetName() + "\".\n", 1));
    EXPECT_FALSE(Scene->Lights->SelectForTransform(true, 1));
    EXPECT_TRUE(Log.Has("Cannot transform non geometry object \"Lights\".\n", 1));

    // Deselecting clears the mode.
    EXPECT_TRUE(a->SelectForTransform(false, 0));
    EXPECT_EQ(a->TransformMode, 0);
}

} // namespace
