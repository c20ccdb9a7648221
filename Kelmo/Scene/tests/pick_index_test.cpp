// Picking in a scene large enough to go through the bounding-box tree: the
// object under the pointer is found having tested only the few near the ray,
// the same object wins as when every object is tested, and objects moved,
// replaced, deleted or added after a pick are found where they are now.
#include <string>

#include "VrnDspOglObjectProps.h"
#include "VrnDspPickIndex.h"
#include "VrnDspPickRecord.h"
#include "VrnDspPickTestScene.h"
#include "geom.h"

namespace {

constexpr int kColumns = 25, kRows = 24; // 600 objects, above the tree's threshold
constexpr double kSpacing = 3.0;

class PickIndexTest : public SceneFixture
{
  protected:
    // A shaded triangle around (X, Y) at height Z, in world coordinates (its
    // matrix the unit one).
    static VPObjectStruct *Triangle(const std::string &Name, double X, double Y, double Z)
    {
        const double a[3] = {X - 1.0, Y - 1.0, Z}, b[3] = {X + 1.0, Y - 1.0, Z},
                     c[3] = {X, Y + 1.0, Z};
        return VPGenPolyObject(Name.c_str(), PrimGenPolygon3Vrtx(a, b, c, nullptr, nullptr, nullptr),
                               nullptr);
    }
    VrnDspDbObjectClass *Add(const std::string &Name, double X, double Y, double Z = 0.0)
    {
        auto *object = new VrnDspDbObjectClass(Triangle(Name, X, Y, Z), kVrnDspDbKindGeometry,
                                               Scene->GeomRoot.get(), false, false);
        Scene->GeomRoot->AddChild(object, false);
        object->OglProps.Edit().DrwSolid.Value = 1;
        object->UpdateBBox();
        return object;
    }
    void AddGrid()
    {
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kColumns; ++i)
                Grid.push_back(Add("T" + std::to_string(j * kColumns + i), kSpacing * i,
                                   kSpacing * j));
    }
    // The object hit at world (X, Y), looking down z; the view halves the
    // world, so the screen point is half the world point.
    VrnDspDbObjectClass *PickAt(double X, double Y)
    {
        VornHmgnMatType view;
        MatGenMatUnifScale(0.5, view);
        VrnDspPickRecordStruct record;
        record.Construct(X / 2.0, Y / 2.0, view, false, 0xC7FF, 0x3DFFF);
        Db.PickObject(&record);
        VrnDspDbObjectClass *hit = record.SceneObject;
        record.Free();
        return hit;
    }
    std::vector<VrnDspDbObjectClass *> Grid;
};

TEST_F(PickIndexTest, EachObjectIsFoundAtItsPlaceTestingOnlyThoseNearTheRay)
{
    AddGrid();
    ASSERT_GE(Scene->GeomRoot->Children.size(), kVrnDspPickIndexMinObjects);
    for (int j = 0; j < kRows; j += 5)
        for (int i = 0; i < kColumns; i += 3) {
            SCOPED_TRACE(std::to_string(i) + ", " + std::to_string(j));
            EXPECT_EQ(PickAt(kSpacing * i + 0.1, kSpacing * j - 0.2), Grid[j * kColumns + i]);
            EXPECT_LE(VrnDspPickIndexLastTested(), 4u);
        }
    // Between the triangles nothing is hit.
    EXPECT_EQ(PickAt(1.5, 1.5), nullptr);
}

TEST_F(PickIndexTest, ObjectsTestedOneByOneStillWinByDepthAndTiesGoToTheFirst)
{
    AddGrid();
    // A copy of triangle 0 exactly on it: the first in the folder stays the hit.
    VrnDspDbObjectClass *same = Add("Same", 0.0, 0.0);
    EXPECT_EQ(PickAt(0.1, 0.1), Grid[0]);
    // A triangle moved in front of triangle 1 by its matrix (so tested
    // outside the tree) is nearer the viewer, the ray running down z.
    VrnDspDbObjectClass *moved = Add("Moved", kSpacing, 0.0);
    VornHmgnMatType down;
    MatGenMatTrans(0.0, 0.0, -1.0, down);
    moved->SetMatrix(down, false);
    EXPECT_EQ(PickAt(kSpacing, 0.1), moved);
    // A folder holding a triangle in front of triangle 2.
    auto *folder = new VrnDspDbObjectClass(VPGenListObject("Folder", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, Scene->GeomRoot.get(), false,
                                           false);
    Scene->GeomRoot->AddChild(folder, false);
    VrnDspDbObjectClass *inside = folder->AddKernelChild(Triangle("In", 2 * kSpacing, 0.0, -2.0),
                                                         kVrnDspDbKindGeometry);
    ASSERT_NE(inside, nullptr);
    inside->OglProps.Edit().DrwSolid.Value = 1;
    inside->UpdateBBox();
    EXPECT_EQ(PickAt(2 * kSpacing, 0.1), inside);
    (void)same;
}

TEST_F(PickIndexTest, ChangesAfterAPickAreSeenByTheNextPick)
{
    AddGrid();
    VrnDspDbObjectClass *target = Grid[5];
    const double x = 5 * kSpacing;
    ASSERT_EQ(PickAt(x, 0.0), target); // the tree is built

    // Moved by its matrix to an empty place beyond the grid.
    VornHmgnMatType away;
    MatGenMatTrans(0.0, -10.0, 0.0, away);
    target->SetMatrix(away, false);
    EXPECT_EQ(PickAt(x, 0.0), nullptr);
    EXPECT_EQ(PickAt(x, -10.0), target);
    target->ResetMatrix();
    EXPECT_EQ(PickAt(x, 0.0), target);

    // Its geometry edited in place, the box measured again.
    for (VPVertexStruct *v = target->KernelObj->U.Pl->PVertex; v != nullptr; v = v->Pnext) {
        v->Coord[1] -= 50.0;
        if (v->Pnext == target->KernelObj->U.Pl->PVertex)
            break;
    }
    target->UpdateBBox();
    EXPECT_EQ(PickAt(x, 0.0), nullptr);
    EXPECT_EQ(PickAt(x, -50.0), target);

    // Replaced by a new object elsewhere.
    auto *replacement = new VrnDspDbObjectClass(Triangle("R5", x, -20.0, 0.0),
                                                kVrnDspDbKindGeometry, nullptr, false, false);
    replacement->OglProps.Edit().DrwSolid.Value = 1;
    replacement->UpdateBBox();
    Db.ReplaceObject(target, replacement, kVrnDspNoFunctionId);
    EXPECT_EQ(PickAt(x, -50.0), nullptr);
    EXPECT_EQ(PickAt(x, -20.0), replacement);

    // Deleted, and a new object added.
    delete Grid[7];
    EXPECT_EQ(PickAt(7 * kSpacing, 0.0), nullptr);
    VrnDspDbObjectClass *added = Add("New", -30.0, -30.0);
    EXPECT_EQ(PickAt(-30.0, -30.0), added);
}

} // namespace
