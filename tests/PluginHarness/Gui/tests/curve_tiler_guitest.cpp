// Planar Curve Tiling on the real frame: its panel lists the shipped tiles
// and packs the default one into the view; an Alt-click on a tile curve's row
// opens that curve in the B-spline panel (screenshots kept).
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoPluginGuiHarness.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrSceneQueries.h"
#include "attr.h"
#include "cagd.h"

namespace
{

using CurveTilerGuiTest = KelmoPluginGuiTest;

const std::string kAuxiliary = std::string(KELMO_SOURCE_DIR) + "/KelmoData/Auxiliary";

// The newest of the scene's top objects named Name in any case (the panel
// gives results upper-case names; each Apply keeps one), with or without its
// "_@<n>" tail.
VrnDspDbObjectClass *NewestNamed(VrnDspDbObjectSceneClass *Scene, std::string Name)
{
    auto upper = [](std::string Text) {
        for (char &c : Text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return Text;
    };
    Name = upper(Name);
    VrnDspDbObjectClass *found = nullptr;
    for (VrnDspDbObjectClass *child : Scene->GeomRoot->Children) {
        const std::string name = upper(child->GetName());
        if (name == Name || name.rfind(Name + "_@", 0) == 0)
            found = child;
    }
    return found;
}

TEST_F(CurveTilerGuiTest, ThePanelPacksTheDefaultTileAndAnAltClickOpensACurvesEditor)
{
    // Both plug-ins in the folder before it is loaded once: a second load
    // would register the first plug-in again.
    const std::filesystem::path extensions = std::filesystem::path(Folder.Path) / "Extensions";
    std::filesystem::create_directories(extensions);
    std::filesystem::copy_file(KELMO_CURVES_PLUGIN, extensions / "KelmoDllCurves_64.so",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(LoadPlugin(KELMO_CRVS_ARGMNT_PLUGIN));
    VrnMdlrGetKelmoSystemProps(nullptr)->AuxiliaryDir = kAuxiliary.c_str();
    int width = 0, height = 0;
    const std::vector<unsigned char> before = ViewPixels(&width, &height);
    ASSERT_FALSE(before.empty());

    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_CURVE_TILER");
    ASSERT_NE(panel, nullptr);
    // The default tile's curves fill the curve list.
    auto *grid = dynamic_cast<VrnDspPanelMdlrListClass *>(panel->ParamRecord(3)->Controls[0]);
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(grid->Model().RowCount(), 4);
    // The scene keeps names unique with an "_@<n>" tail.
    EXPECT_EQ(grid->Model().Cell(1, 0).rfind("Tile_3_6_3_6_B", 0), 0u) << grid->Model().Cell(1, 0);
    Press(panel, VRN_MDLR_EVENT_APPLY);

    VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    VrnDspDbObjectClass *result = NewestNamed(scene, "PlnrCTiles");
    ASSERT_NE(result, nullptr);
    EXPECT_GT(VPListObjectLength(result->KernelObj), 10);
    int w = 0, h = 0;
    const std::vector<unsigned char> after = ViewPixels(&w, &h);
    ASSERT_EQ(after.size(), before.size());
    size_t changed = 0;
    for (size_t i = 0; i < after.size(); i++)
        changed += after[i] != before[i] ? 1 : 0;
    EXPECT_GT(changed, 1000u) << "the tiles do not show in the view";
    KeepScreenshot(after, w, h, "curve_tiler_packed");

    // Row 1 of the tile's curves, Alt-clicked.
    grid->ClickCell(1, VRN_DSP_LIST_MOD_ALT, 0);
    Flush();
    std::vector<VrnDspPanelMdlrFuncClass *> open;
    Frame->GetOpenPanels(open);
    const auto editor = std::find_if(open.begin(), open.end(), [](VrnDspPanelMdlrFuncClass *P) {
        return std::string(P->FuncTable()->StrId) == "VRN_MDLR_CRV_BSPLINE";
    });
    ASSERT_NE(editor, open.end()) << "no B-spline panel opened";
    EXPECT_EQ(std::string((*editor)->Record()->ResultName), grid->Model().Cell(1, 0));
    const std::vector<unsigned char> editing = ViewPixels(&w, &h);
    KeepScreenshot(editing, w, h, "curve_tiler_editing");

    // The curve's first control point (its start, the origin) moved
    // down in the editor's table and applied: the tiler's next run drags the
    // curve before it along, and the result keeps both as "Edit_0", "Edit_1".
    auto *points = dynamic_cast<VrnDspPanelMdlrListClass *>((*editor)->ParamRecord(1)->Controls[0]);
    ASSERT_NE(points, nullptr);
    points->SetCellValue(0, 1, "-1.5");
    wxGridEvent changedCell(points->GetId(), wxEVT_GRID_CELL_CHANGED, points, 0, 1);
    points->ProcessWindowEvent(changedCell);
    Flush();
    Press(*editor, VRN_MDLR_EVENT_APPLY);
    Press(panel, VRN_MDLR_EVENT_APPLY);
    result = NewestNamed(scene, "PlnrCTiles");
    ASSERT_NE(result, nullptr);
    const VPObjectStruct *before0 = AttrGetObjAttrib(result->KernelObj->Attr, "Edit_0");
    const VPObjectStruct *edited1 = AttrGetObjAttrib(result->KernelObj->Attr, "Edit_1");
    ASSERT_NE(before0, nullptr) << "the curve before the edited one did not follow";
    ASSERT_NE(edited1, nullptr);
    double e0[3], s1[3], t0, t1;
    CagdCrvDomain(before0->U.Crvs, &t0, &t1);
    CagdCrvEvalToE3(before0->U.Crvs, t1, e0);
    CagdCrvDomain(edited1->U.Crvs, &t0, &t1);
    CagdCrvEvalToE3(edited1->U.Crvs, t0, s1);
    EXPECT_NEAR(s1[1], -1.5, 1e-9);
    for (int k = 0; k < 3; k++)
        EXPECT_NEAR(e0[k], s1[k], 1e-9) << k;
    const std::vector<unsigned char> followed = ViewPixels(&w, &h);
    KeepScreenshot(followed, w, h, "curve_tiler_followed");
    open.clear();
    Frame->GetOpenPanels(open);
    for (VrnDspPanelMdlrFuncClass *p : open)
        if (p != panel)
            Press(p, VRN_MDLR_EVENT_CANCEL);
    Press(panel, VRN_MDLR_EVENT_CANCEL);
    EXPECT_EQ(NewestNamed(scene, "Curve_Tiler"), nullptr) << "the tile list outlives its panel";
}

// Each "Edit Type" names its editor in the curves' codings: the curve editor
// and the multi-resolution editor open on the Alt-clicked curve.
TEST_F(CurveTilerGuiTest, EachEditTypeOpensItsEditorOnTheClickedCurve)
{
    const std::filesystem::path extensions = std::filesystem::path(Folder.Path) / "Extensions";
    std::filesystem::create_directories(extensions);
    std::filesystem::copy_file(KELMO_CURVES_PLUGIN, extensions / "KelmoDllCurves_64.so",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(KELMO_MR_CRVS_PLUGIN, extensions / "KelmoDllMRCrvs_64.so",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(LoadPlugin(KELMO_CRVS_ARGMNT_PLUGIN));
    VrnMdlrGetKelmoSystemProps(nullptr)->AuxiliaryDir = kAuxiliary.c_str();
    VrnDspPanelMdlrFuncClass *panel = OpenPanel("VRN_MDLR_CURVE_TILER");
    ASSERT_NE(panel, nullptr);
    auto *grid = dynamic_cast<VrnDspPanelMdlrListClass *>(panel->ParamRecord(3)->Controls[0]);
    ASSERT_NE(grid, nullptr);
    const struct {
        int EditType, Row;
        const char *Editor;
    } cases[] = {{1, 2, "VRN_MDLR_CRV_EDIT_CRV"}, {2, 3, "VRN_MDLR_MR_CRV_EDIT"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Editor);
        auto *editType =
            static_cast<VrnMdlrSelectionParam *>(panel->Record()->_LclData->ParamPtr[2]);
        editType->SetIndex(c.EditType);
        SetControl(panel, 2, *editType);
        grid->ClickCell(c.Row, VRN_DSP_LIST_MOD_ALT, 0);
        Flush();
        std::vector<VrnDspPanelMdlrFuncClass *> open;
        Frame->GetOpenPanels(open);
        const auto editor = std::find_if(open.begin(), open.end(), [&](VrnDspPanelMdlrFuncClass *P) {
            return std::string(P->FuncTable()->StrId) == c.Editor;
        });
        ASSERT_NE(editor, open.end()) << "no editor opened";
        EXPECT_EQ(std::string((*editor)->Record()->ResultName), grid->Model().Cell(c.Row, 0));
        Press(*editor, VRN_MDLR_EVENT_CANCEL);
        // The next run sees the editor closed and takes another edit.
        Press(panel, VRN_MDLR_EVENT_APPLY);
    }
    Press(panel, VRN_MDLR_EVENT_CANCEL);
}

} // namespace
