// A database with one active scene, installed as the program's database for
// the scope of a test, and helpers that put simple geometry into it.
#ifndef KELMO_SCENE_TESTS_PICK_TEST_SCENE_H
#define KELMO_SCENE_TESTS_PICK_TEST_SCENE_H

#include <memory>

#include <gtest/gtest.h>

#include "VrnDB.h"
#include "VrnDspDbSceneObject.h"
#include "prim.h"
#include "vp.h"

class SceneFixture : public ::testing::Test
{
  protected:
    SceneFixture()
    {
        VrnDspSetDB(&Db);
        Scene = Db.AddScene(std::make_unique<VrnDspDbObjectSceneClass>("Scene"));
        Db.ActiveScene = Scene;
    }
    ~SceneFixture() override { VrnDspSetDB(nullptr); }

    // A triangle around the z axis at height Z, drawn shaded, as a geometry
    // object under Parent (the Geometry root when null).
    VrnDspDbObjectClass *AddTriangle(const char *Name, double Z,
                                     VrnDspDbObjectClass *Parent = nullptr)
    {
        const double a[3] = {-1.0, -1.0, Z}, b[3] = {1.0, -1.0, Z}, c[3] = {0.0, 1.0, Z};
        VPPolygonStruct *polygon = PrimGenPolygon3Vrtx(a, b, c, nullptr, nullptr, nullptr);
        VrnDspDbObjectClass *parent = Parent != nullptr ? Parent : Scene->GeomRoot.get();
        auto *object = new VrnDspDbObjectClass(VPGenPolyObject(Name, polygon, nullptr),
                                               kVrnDspDbKindGeometry, parent, false, false);
        parent->AddChild(object, false);
        object->OglProps.Edit().DrwSolid.Value = 1;
        object->UpdateBBox();
        return object;
    }

    VrnDBClass Db;
    VrnDspDbObjectSceneClass *Scene = nullptr;
};

#endif
