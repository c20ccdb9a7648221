// What the host's tests share: function-table rows made in the test, and a
// fixture with a registry of its own, the log recorded and test mode on.
#ifndef KELMO_MODELER_TESTS_MODELER_TEST_SUPPORT_H
#define KELMO_MODELER_TESTS_MODELER_TEST_SUPPORT_H

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspSceneHooks.h"
#include "RecordingFrameServices.h"
#include "VrnMdlrRegistry.h"

// Rows with string ids and labels of their own (kept alive by the holder).
class FixtureRows
{
  public:
    // A group of rows named by their string ids.
    VrnMdlrFuncTableStruct *Group(const std::vector<std::string> &StrIds,
                                  VrnMdlrModelingFuncType Function = nullptr)
    {
        std::vector<VrnMdlrFuncTableStruct> &rows = Groups.emplace_back(StrIds.size());
        for (size_t i = 0; i < StrIds.size(); i++) {
            const std::string &strId = Texts.emplace_back(StrIds[i]);
            const std::string &label = Texts.emplace_back("Label of " + StrIds[i]);
            rows[i] = VrnMdlrFuncTableStruct{};
            rows[i].StrId = strId.c_str();
            rows[i].MenuLabel = label.c_str();
            rows[i].ToolTip = label.c_str();
            rows[i].ModelingFunc = Function;
            rows[i].ResultObjType = VRN_MDLR_NO_EXPR;
        }
        return rows.data();
    }

  private:
    std::deque<std::vector<VrnMdlrFuncTableStruct>> Groups;
    std::deque<std::string> Texts;
};

// A fresh registry in the program's place while it lives.
class ScopedRegistry
{
  public:
    ScopedRegistry() { VrnMdlrSetRegistry(&Registry); }
    ~ScopedRegistry() { VrnMdlrSetRegistry(nullptr); }
    ScopedRegistry(const ScopedRegistry &) = delete;
    ScopedRegistry &operator=(const ScopedRegistry &) = delete;
    VrnMdlrRegistryClass Registry;
};

// A scene database with one active scene, installed while it lives.
class ScopedSceneDb
{
  public:
    ScopedSceneDb() : Db(std::make_unique<VrnDBClass>())
    {
        VrnDspSetDB(Db.get());
        Scene = Db->AddScene(std::make_unique<VrnDspDbObjectSceneClass>("Main"));
        Db->SetActiveScene(Scene);
    }
    ~ScopedSceneDb()
    {
        Db.reset();
        VrnDspSetDB(nullptr);
    }
    // Obj (taken over) as a geometry object of the scene, named by the scene.
    VrnDspDbObjectClass *AddGeometry(VPObjectStruct *Obj)
    {
        auto *object = new VrnDspDbObjectClass(Obj, kVrnDspDbKindGeometry, nullptr,
                                               Obj->ObjType == VP_OBJ_LIST_OBJ, false);
        Scene->GeomRoot->AddChild(object, false);
        return object;
    }
    ScopedSceneDb(const ScopedSceneDb &) = delete;
    ScopedSceneDb &operator=(const ScopedSceneDb &) = delete;

    std::unique_ptr<VrnDBClass> Db;
    VrnDspDbObjectSceneClass *Scene = nullptr;
};

// Registers one function (group Group) in the program's registry and points
// Record at it, so that the services label their messages with its label.
inline void RegisterLabelledCaller(FixtureRows &Rows, const std::string &StrId, const char *Group,
                                   VrnMdlrFuncInfoStruct &Record)
{
    VrnMdlrFuncTableStruct *rows = Rows.Group({StrId});
    ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 1, Group, nullptr, 1082));
    Record.FuncTbl = rows;
    Record.FuncId = static_cast<int>(rows[0].Id);
}

class RegistryFixture : public testing::Test
{
  protected:
    std::vector<std::string> Errors() const { return Log.Frame.TextsAt(kKelmoLogError); }
    std::vector<std::string> Infos() const { return Log.Frame.TextsAt(kKelmoLogInfo); }

    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    VrnMdlrRegistryClass Registry;
    FixtureRows Rows;
};

#endif
