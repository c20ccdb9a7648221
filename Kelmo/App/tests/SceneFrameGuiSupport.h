// The real main frame with its view window and one new scene, for tests that
// drive commands through the dispatcher and put kernel objects in the scene.
#ifndef KELMO_APP_TESTS_SCENE_FRAME_GUI_SUPPORT_H
#define KELMO_APP_TESTS_SCENE_FRAME_GUI_SUPPORT_H

#include "FrameGuiSupport.h"
#include "VrnDspDbSceneObject.h"
#include "vp.h"

class SceneFrameGuiTest : public FrameGuiTest
{
  protected:
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        if (IsSkipped())
            return;
        Frame->ApplyGuiConfig();
        Run(kVrnDspNewSceneCommand);
        Flush();
        ASSERT_NE(Frame->Database().GetActiveScene(), nullptr);
    }
    // Runs a command through the dispatcher.
    void Run(int Id)
    {
        int kind = 0;
        Frame->ExecuteAction(Id, &kind, nullptr);
    }
    // Kernel (taken over) as a geometry object of the active scene.
    VrnDspDbObjectClass *Insert(VPObjectStruct *Kernel)
    {
        auto *object = new VrnDspDbObjectClass(Kernel, kVrnDspDbKindGeometry, nullptr, false, false);
        Frame->Database().InsertObject(object, kVrnDspDbKindGeometry,
                                       Frame->Database().GetActiveScene(), -1);
        return object;
    }
    VrnDspDbObjectClass *InsertPoint(const char *Name, double X = 0.0, double Y = 0.0, double Z = 0.0)
    {
        const double at[3] = {X, Y, Z};
        return Insert(VPGenPtObject(Name, at, nullptr));
    }
};

#endif
