// A scene database with one active scene, installed as the frame's database,
// with the log recorded and hooks that record what the scene code asks of the
// windows and the modelling host. Small kernel-object makers for tests.
#ifndef VRN_DSP_DB_TEST_FIXTURE_H
#define VRN_DSP_DB_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFrameServices.h"
#include "VrnDspTestMode.h"
#include "vp.h"

// Every log text with its level (named apart from the base tests' recording
// frame: test programs that include both must not see two classes of one name).
class LogRecordingFrameServices : public VrnDspFrameServices
{
  public:
    void PrintToOutput(const char *Text, const KelmoLogColour &, int Level) override
    {
        Lines.emplace_back(Text, Level);
    }
    void CloseFrame() override {}
    std::string GetMainLayout() override { return {}; }
    std::string GetCurrentWindowSetupName() override { return {}; }
    void SetWindowDisplayColour(const char *, int, int, int) override {}
    void SetWindowDisplayReal(const char *, double) override {}
    bool HasActiveSceneObjectDefaults() override { return false; }
    void SetObjectDefaultReal(const char *, double) override {}
    void SetObjectDefaultBool(const char *, bool) override {}
    void SetGeometryPickMask(int) override {}
    void SetAnimationTime(double Time) override { AnimationTimes.push_back(Time); }

    bool Has(const std::string &Text, int Level) const
    {
        for (const auto &line : Lines)
            if (line.first == Text && line.second == Level)
                return true;
        return false;
    }
    bool HasText(const std::string &Text) const
    {
        for (const auto &line : Lines)
            if (line.first == Text)
                return true;
        return false;
    }

    std::vector<std::pair<std::string, int>> Lines;
    std::vector<double> AnimationTimes;
};

// What the modelling host is asked to re-run, in order, with the level.
class RecordingModelerHooks : public VrnDspSceneModelerHooks
{
  public:
    bool EditObjectByCreator(VrnDspDbObjectClass *Object, int Level) override
    {
        Reruns.emplace_back(Object->GetName(), Level);
        return true;
    }
    std::vector<std::pair<std::string, int>> Reruns;
};

class VrnDspDbTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        VrnDspTestMode::Set(true);
        VrnDspSetFrameServices(&Log);
        VrnDspSetModelerHooks(&Modeler);
        Db = std::make_unique<VrnDBClass>();
        VrnDspSetDB(Db.get());
        Scene = Db->AddScene(std::make_unique<VrnDspDbObjectSceneClass>("Main"));
        Db->SetActiveScene(Scene);
    }
    void TearDown() override
    {
        Db.reset();
        VrnDspSetDB(nullptr);
        VrnDspSetModelerHooks(nullptr);
        VrnDspSetFrameServices(nullptr);
    }

    VrnDspDbObjectClass *Geometry() { return Scene->GeomRoot.get(); }

    // A new geometry object wrapping a point named Name, added to Folder.
    VrnDspDbObjectClass *AddPoint(const char *Name, VrnDspDbObjectClass *Folder = nullptr)
    {
        double origin[3] = {0.0, 0.0, 0.0};
        return AddKernelObject(VPGenPtObject(Name, origin, nullptr), Folder);
    }
    // A new geometry object wrapping an empty list named Name, added to Folder.
    VrnDspDbObjectClass *AddList(const char *Name, VrnDspDbObjectClass *Folder = nullptr)
    {
        VPObjectStruct *list = VPGenLISTObject(nullptr);
        VPSetObjectName(list, Name);
        return AddKernelObject(list, Folder);
    }
    // Kernel wrapped and added to Folder (the geometry root when null); a
    // folder that refuses it fails the test and the object is freed.
    VrnDspDbObjectClass *AddKernelObject(VPObjectStruct *Kernel,
                                         VrnDspDbObjectClass *Folder = nullptr)
    {
        auto *object =
            new VrnDspDbObjectClass(Kernel, kVrnDspDbKindGeometry, nullptr, false, false);
        if (!(Folder != nullptr ? Folder : Geometry())->AddChild(object, false)) {
            ADD_FAILURE() << "not added: " << object->GetName();
            delete object;
            return nullptr;
        }
        return object;
    }

    LogRecordingFrameServices Log;
    RecordingModelerHooks Modeler;
    std::unique_ptr<VrnDBClass> Db;
    VrnDspDbObjectSceneClass *Scene = nullptr;
};

// A polyline object from (0, 0, 0) to (Length, Length / 2, 0).
inline VPObjectStruct *MakeSegment(const char *Name, double Length)
{
    VPVertexStruct *end = VPAllocVertex2(nullptr);
    end->Coord[0] = Length;
    end->Coord[1] = Length / 2.0;
    VPVertexStruct *start = VPAllocVertex2(end);
    return VPGenPolylineObject(Name, VPAllocPolygon(0, start, nullptr), nullptr);
}

// A triangle polygon object.
inline VPObjectStruct *MakeTriangle(const char *Name, double Size)
{
    VPVertexStruct *c = VPAllocVertex2(nullptr);
    c->Coord[1] = Size;
    VPVertexStruct *b = VPAllocVertex2(c);
    b->Coord[0] = Size;
    VPVertexStruct *a = VPAllocVertex2(b);
    return VPGenPolyObject(Name, VPAllocPolygon(0, a, nullptr), nullptr);
}

#endif
