// The fixture of the Ant Nest's tests on the real modelling host: the
// fixture functions registered, the scene database's notices handed to the
// Ant Nest scene as the canvas hands them, text in a fixed-width face.
#ifndef KELMO_ANTNEST_FUNCTION_FIXTURE_H
#define KELMO_ANTNEST_FUNCTION_FIXTURE_H

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "AntNestFixtureFunctions.h"
#include "AntNestTestSupport.h"
#include "ModelerTestSupport.h"
#include "VrnDB.h"
#include "VrnDspANScene.h"
#include "VrnDspDbEditingHooks.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrProgramHooks.h"
#include "VrnMdlrServices.h"

// The scene database's notices, handed to the Ant Nest scene as the canvas does.
class AntNestNotices : public VrnDspDbEditingHooks
{
  public:
    // Keeps a reference only, so the scene has to outlive this object.
    explicit AntNestNotices(VrnDspANSceneClass &Owner) : Scene(Owner) {}
    void RemoveAntNestObject(const char *Name) override
    {
        // Counted before the scene is asked, so a notice for a name without any component counts
        // too.
        Removals++;
        Scene.RemoveObjectComponents(Name);
    }
    void RenameAntNestObject(const char *OldName, const char *NewName) override
    {
        Scene.RenameObject(OldName, NewName);
    }
    void ShiftAntNestIds(int64_t Offset) override { Scene.OffsetInstanceNumbers(Offset); }
    VrnDspANSceneClass &Scene;
    int Removals = 0;
};

class AntNestFunctionTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The list outlives each test; without this, the runs of an earlier test would be counted
        // in the next.
        FixtureCalls().clear();
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        // The order of these names fixes the indices used below, and their number is the 4 handed
        // to Register.
        Rows = RowHolder.Group(
            {"VRN_MDLR_AN_POINT", "VRN_MDLR_AN_SHIFT", "VRN_MDLR_AN_PAIR", "VRN_MDLR_AN_MIXED"});
        MakePointRow(Rows[0]);
        MakeShiftRow(Rows[1]);
        MakePairRow(Rows[2]);
        MakeMixedRow(Rows[3]);
        // A failure here leaves SetUp before the host and hooks are set. GoogleTest then skips the
        // test body but still calls TearDown.
        ASSERT_TRUE(VrnMdlrRegistry().Register(Rows, 4, "Ant Nest Fixture", nullptr, 1082));
        VrnMdlrSetCallHost(&Host);
        VrnMdlrInstallProgramHooks();
        VrnDspSetEditingHooks(&Notices);
    }
    void TearDown() override
    {
        // The scene is emptied while the hooks and the call host are still in place; they are then
        // taken down in the reverse order of SetUp. Notices is a member, so its pointer has to be
        // withdrawn before the fixture is destroyed.
        Scene.Clear();
        VrnDspSetEditingHooks(nullptr);
        VrnMdlrRemoveProgramHooks();
        VrnMdlrSetCallHost(nullptr);
    }

    VrnDspDbObjectClass *SceneObject(const std::string &Name)
    {
        return SceneDb.Scene->FindObject(Name.c_str(), false);
    }
    // Null when the object is missing or is not a point. The pointer leads into the object's own
    // coordinates, so it must not be kept after the object is removed or replaced.
    const double *PointOf(const std::string &Name)
    {
        VrnDspDbObjectClass *object = SceneObject(Name);
        return object != nullptr && object->KernelObj->ObjType == VP_OBJ_POINT
                   ? object->KernelObj->U.Pt
                   : nullptr;
    }
    // Counts the direct children of the root, not what is nested below them.
    size_t GeometryCount() const { return SceneDb.Scene->GeomRoot->Children.size(); }
    static VrnDspANComponentVecClass *VectorOf(VrnDspANComponentClass *Function, int Input)
    {
        // The cast is unchecked: the caller has to know that this input exists and is fed by a
        // vector component.
        return static_cast<VrnDspANComponentVecClass *>(
            Function->Inputs[static_cast<size_t>(Input)]->Source);
    }

    FixedWidthServices Text;
    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    VrnMdlrCallHost Host;
    FixtureRows RowHolder;
    ScopedRegistry Fresh;
    ScopedSceneDb SceneDb;
    VrnDspANSceneClass Scene;
    // Declared after Scene, which it refers to; members are destroyed in reverse order, so it goes
    // first, then Scene, then SceneDb.
    AntNestNotices Notices{Scene};
    VrnMdlrFuncTableStruct *Rows = nullptr;
    bool Flag = false;
};

#endif
