// The scene database fixture with the tree tests' object makers.
#ifndef KELMO_TREES_TESTS_TREE_TEST_FIXTURE_H
#define KELMO_TREES_TESTS_TREE_TEST_FIXTURE_H

#include "VrnDspDbTestFixture.h"
#include "vp.h"

class TreeTest : public VrnDspDbTest
{
  protected:
    // A folder wrapping an empty kernel list, under the Geometry root.
    VrnDspDbObjectClass *AddFolder(const char *Name)
    {
        auto *folder = new VrnDspDbObjectClass(VPGenListObject(Name, nullptr, nullptr),
                                               kVrnDspDbKindGeometry, nullptr, true, false);
        Geometry()->AddChild(folder, false);
        return folder;
    }
    static VPObjectStruct *Point(const char *Name)
    {
        double origin[3] = {0.0, 0.0, 0.0};
        return VPGenPtObject(Name, origin, nullptr);
    }
};

#endif
