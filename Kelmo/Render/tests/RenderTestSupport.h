// Shared by the rendering tests: a scene database with one active scene (the
// scene tests' fixture), kernel objects to draw, and the element records of a
// build buffer looked up by kind.
#ifndef KELMO_RENDER_TESTS_RENDER_TEST_SUPPORT_H
#define KELMO_RENDER_TESTS_RENDER_TEST_SUPPORT_H

#include <set>
#include <utility>
#include <vector>

#include "BaseTestSupport.h"
#include "RenderTypes.h"
#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspDbTestFixture.h"
#include "cagd.h"
#include "vp.h"

// A configuration object in force for one scope, with a command table that
// names the view's actions (and a save command whose runs are counted), the
// given gesture bindings (pairs of gesture and command name) and the given
// key bindings (triplets of key, window and command), else the built-in ones.
class ViewConfigScope
{
  public:
    static constexpr int kSaveCommand = 40;

    explicit ViewConfigScope(const std::vector<std::string> &Gestures = {},
                             const std::vector<std::string> &Keys = {})
    {
        VrnDspConfigResetDefaults();
        std::vector<VrnDspActionStruct> table;
        const char *names[] = {"VRN_DSP_SCENE_TRANSLATION", "VRN_DSP_SCENE_ROTATION_XY",
                               "VRN_DSP_SCENE_ROTATION_XZ", "VRN_DSP_SCENE_ROTATION_YZ",
                               "VRN_DSP_SCENE_ROTATION_X",  "VRN_DSP_SCENE_ROTATION_Y",
                               "VRN_DSP_SCENE_ROTATION_Z",  "VRN_DSP_SCENE_ROT_AROUND_OBJ",
                               "VRN_DSP_SCENE_HOR_ROT_AROUND_OBJ", "VRN_DSP_SCENE_SCALING"};
        for (int i = 0; i < 10; i++)
            table.push_back({names[i], 190 + i, 0, {}, {}, ""});
        table.push_back({"VRN_DSP_OBJECT_POPUP_MENU", 238, 0, {}, {}, ""});
        table.push_back({"VRN_DSP_OBJECT_OPTION_PANEL", 175, 0, {}, {}, ""});
        table.push_back({"VRN_DSP_SAVE", kSaveCommand, 0, [this] { Saves++; }, {}, "Save the scene"});
        VrnDspSetCommandTable(table);
        VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(1, Argv, nullptr));
        SetList(VrnDspConfigMain().GestureBinding, Gestures);
        if (!Keys.empty())
            SetList(VrnDspConfigMain().KeyMouseBinding, Keys);
        VrnDspConfigParseKeyMouseBinding();
        VrnDspConfigParseGestureBinding();
    }
    ~ViewConfigScope()
    {
        VrnDspSetConfig(nullptr);
        VrnDspSetCommandTable({});
        VrnDspConfigResetDefaults();
    }
    ViewConfigScope(const ViewConfigScope &) = delete;
    ViewConfigScope &operator=(const ViewConfigScope &) = delete;

    int Saves = 0;

  private:
    static void SetList(char **&Variable, const std::vector<std::string> &Items)
    {
        char **list = static_cast<char **>(VornMalloc((Items.size() + 1) * sizeof(char *)));
        for (size_t i = 0; i < Items.size(); i++)
            list[i] = VornStrdup(Items[i].c_str());
        list[Items.size()] = nullptr;
        VornConfigFreeStrList(Variable);
        Variable = list;
    }

    TempFolder Home;
    ScopedEnv HomeEnv{"HOME", Home.Path.c_str()};
    ScopedEnv ConfigHome{"XDG_CONFIG_HOME", nullptr};
    char ProgramName[6] = "Kelmo";
    char *Argv[2] = {ProgramName, nullptr};
};

// A geometry object wrapping Kernel, added to the scene's Geometry root.
inline VrnDspDbObjectClass *AddGeometry(VrnDspDbObjectClass *Root, VPObjectStruct *Kernel)
{
    auto *object = new VrnDspDbObjectClass(Kernel, kVrnDspDbKindGeometry, nullptr, false, false);
    Root->AddChild(object, false);
    return object;
}

// A vertex at (X, Y, Z); Internal tags the edge that starts at it.
inline VPVertexStruct *MakeVertex(double X, double Y, double Z, bool Internal, VPVertexStruct *Next)
{
    VPVertexStruct *v = VPAllocVertex2(Next);
    v->Coord[0] = X, v->Coord[1] = Y, v->Coord[2] = Z;
    if (Internal)
        v->Tags |= VP_VRTX_INTERNAL_TAG;
    return v;
}

// The batches of a kind, in order.
inline std::vector<const gr::RenderBatch *> BatchesOfKind(const gr::RenderBuildBuffer &Buffer,
                                                          int Kind)
{
    std::vector<const gr::RenderBatch *> found;
    for (const auto &batch : Buffer.Batches)
        if (batch->Info.Kind == Kind)
            found.push_back(batch.get());
    return found;
}

// The segments of a GL_LINES batch as pairs of rounded end positions, each
// pair ordered, so that edges compare whatever their direction.
inline std::set<std::vector<int>> SegmentSet(const gr::RenderBuildBuffer &Buffer,
                                             const gr::RenderBatch &Batch)
{
    const std::vector<gr::Vertex> &vertices =
        Batch.UsesSharedVertices ? Buffer.SharedVertices : Batch.Vertices;
    auto key = [&](int32_t Index) {
        const float *p = vertices[Index].Position;
        return std::vector<int>{static_cast<int>(p[0] * 1000), static_cast<int>(p[1] * 1000),
                                static_cast<int>(p[2] * 1000)};
    };
    std::set<std::vector<int>> segments;
    for (size_t i = 0; i + 1 < Batch.Indices.size(); i += 2) {
        std::vector<int> a = key(Batch.Indices[i]), b = key(Batch.Indices[i + 1]);
        if (b < a)
            std::swap(a, b);
        a.insert(a.end(), b.begin(), b.end());
        segments.insert(a);
    }
    return segments;
}

#endif
