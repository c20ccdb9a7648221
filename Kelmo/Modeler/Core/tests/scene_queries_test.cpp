// What plug-ins ask of the scene through the plug-in library: names by
// type, geometry fetched by name (moved objects in world coordinates),
// folder listings, files saved and loaded, temporary files and settings.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "BindingsTestSupport.h"
#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrServices.h"
#include "cagd.h"
#include "geom.h"
#include "vp.h"

namespace
{

namespace fs = std::filesystem;

// Each test puts a little geometry into SceneDb, calls the plug-in library with Record as the
// asking caller, and checks the returned copies together with the last text in Frame.StatusTexts.
// SetUp connects the library to the service table before anything is asked, because the calls
// travel through that table. Tests read stored names back with GetName() instead of relying on the
// literals given to Add. Files go into Folder, which TearDown removes after the bindings frame has
// been taken out.
class SceneQueriesTest : public RegistryFixture
{
  protected:
    void SetUp() override
    {
        // One bool serves as both flags, since no test here reads either of them.
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        RegisterLabelledCaller(Rows, "VRN_MDLR_ASKER", "Queries", Record);
        VrnDspSetBindingsFrame(&Frame);
        // The process id keeps test programs running side by side out of each other's files. Tests
        // within one process share the path, so TearDown has to clear it for the next one.
        Folder = fs::temp_directory_path() / ("kelmo_queries_" + std::to_string(getpid()));
        fs::create_directories(Folder);
    }
    void TearDown() override
    {
        VrnDspSetBindingsFrame(nullptr);
        fs::remove_all(Folder);
    }

    // The name is set on the kernel object before the scene takes it in. The returned scene object
    // is what tests move or ask for its stored name; they do not free Obj themselves afterwards.
    VrnDspDbObjectClass *Add(VPObjectStruct *Obj, const char *Name)
    {
        VPSetObjectName(Obj, Name);
        return SceneDb.AddGeometry(Obj);
    }
    VrnDspDbObjectClass *AddCircle(const char *Name)
    {
        return Add(VPGenCRVObject(BspCrvCreateUnitPCircle()), Name);
    }
    // The height of 3 is relied on elsewhere: the object fetch recognises the point by it, and the
    // scene's bounding box must reach up to it.
    VrnDspDbObjectClass *AddPoint(const char *Name)
    {
        const double at[3] = {1, 2, 3};
        return Add(VPGenPtObject(Name, at, nullptr), Name);
    }
    // Indices start at 0 on each call, so filling the same table again begins at its first entry
    // instead of adding behind the old ones.
    static void Names(KelmoMdlrDllListValsClass &Table, std::vector<std::string> Names)
    {
        for (size_t i = 0; i < Names.size(); i++)
            Table.Insert(static_cast<int>(i), Names[i].c_str());
    }
    // Takes over an array of strings that ends with a null pointer: each text is copied before it
    // is freed, and the array itself goes last. The caller must not touch Array afterwards. A null
    // Array gives an empty vector, so a test that has to tell null from empty must check the
    // pointer itself.
    static std::vector<std::string> Texts(char **Array)
    {
        std::vector<std::string> texts;
        for (char **entry = Array; entry != nullptr && *entry != nullptr; entry++) {
            texts.push_back(*entry);
            VornFree(*entry);
        }
        VornFree(Array);
        return texts;
    }

    ScopedRegistry Fresh;
    RecordingBindingsFrame Frame;
    ScopedSceneDb SceneDb;
    // Db and Scene are references into SceneDb, so they must stay declared after it.
    std::unique_ptr<VrnDBClass> &Db = SceneDb.Db;
    VrnDspDbObjectSceneClass *&Scene = SceneDb.Scene;
    // Its label, "[Label of VRN_MDLR_ASKER]", opens the status texts the tests expect.
    VrnMdlrFuncInfoStruct Record{};
    fs::path Folder;
    bool Flag = false;
};

// A fetch gives a complete list or null. A name that is missing or of the wrong kind spoils the
// whole call, while the ignored last entry costs only a status text.
TEST_F(SceneQueriesTest, ObjectsAreFetchedByNameAsCopiesOrNotAtAll)
{
    const std::string c1 = AddCircle("C1")->GetName();
    VrnDspDbObjectClass *moved = AddCircle("C2");
    const std::string c2 = moved->GetName();
    const std::string p1 = AddPoint("P1")->GetName();
    VornHmgnMatType up;
    // C2 is shifted by 4 along y through its matrix, which leaves the curve's own control points
    // alone; the checks below depend on that difference.
    MatGenMatTrans(0, 4, 0, up);
    moved->SetMatrix(up, false);

    // The table is flagged for curves, yet the object fetch also accepts the point P1 from it. It
    // is the curve fetch further down that turns P1 away.
    KelmoMdlrDllListValsClass objectNames(VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, 0);
    Names(objectNames, {c1, p1, ""});
    VPObjectStruct *list = KelmoMdlrDllFetchObjectList(&Record, "Loft", &objectNames);
    ASSERT_NE(list, nullptr);
    // Three entries went in and two objects come out, in table order: the second is the point,
    // known by its z of 3.
    EXPECT_EQ(VPListObjectLength(list), 2);
    EXPECT_EQ(VPListObjectGet(list, 1)->U.Pt[2], 3.0);
    // The fetched list belongs to the caller. C1 is fetched again after this, so freeing the list
    // must leave the scene's object intact.
    VPFreeObject(list);
    EXPECT_EQ(Frame.StatusTexts.back(),
              "[Label of VRN_MDLR_ASKER]: Loft: last empty object name ignored.");

    KelmoMdlrDllListValsClass curveNames(VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, 0);
    Names(curveNames, {c1, c2});
    CagdCrvStruct *curves = KelmoMdlrDllFetchCurveList(&Record, "Loft", &curveNames);
    ASSERT_NE(curves, nullptr);
    ASSERT_NE(curves->Pnext, nullptr);
    double tMin, tMax;
    CagdCrvDomain(curves->Pnext, &tMin, &tMax);
    // Read from the scene after the fetch, so this also shows that the fetch applied the matrix to
    // its copy and not to the stored curve.
    const double *original = CagdCrvEval(moved->KernelObj->U.Crvs, tMin);
    ASSERT_EQ(curves->PType, CAGD_PT_E3_TYPE); // evaluated as x, y, z
    // Copied out before the next evaluation, so the comparison does not depend on what the
    // returned pointer holds later.
    const double originalY = original[1];
    const double *lifted = CagdCrvEval(curves->Pnext, tMin);
    EXPECT_NEAR(lifted[1], originalY + 4, 1e-12); // in world coordinates
    // C1 and C2 were made from the same circle, so the unmoved copy must give C2's original y at
    // the same parameter.
    const double *kept = CagdCrvEval(curves, tMin);
    EXPECT_NEAR(kept[1], originalY, 1e-12);
    CagdCrvFreeList(curves);

    KelmoMdlrDllListValsClass wrong(VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, 0);
    // P1 exists but is no curve. Valid names on both sides of it do not rescue the call, and the
    // message names the offending entry.
    Names(wrong, {c1, p1, c2});
    EXPECT_EQ(KelmoMdlrDllFetchCurveList(&Record, "Loft", &wrong), nullptr);
    EXPECT_EQ(Frame.StatusTexts.back(),
              "[Label of VRN_MDLR_ASKER]: Loft: failed to find a curve named \"" + p1 + "\".");
    Names(wrong, {"MISSING"});
    EXPECT_EQ(KelmoMdlrDllFetchObjectList(&Record, "Loft", &wrong), nullptr);
    EXPECT_EQ(Frame.StatusTexts.back(),
              "[Label of VRN_MDLR_ASKER]: Loft: failed to find a object named \"MISSING\".");
}

// Both surfaces are the same unit square at z = 0, and only S2 carries a matrix, a shift of 5
// along z. At the centre (0.5, 0.5) the copies must therefore give 0 and 5.
TEST_F(SceneQueriesTest, SurfacesAreFetchedInWorldCoordinatesOrNotAtAll)
{
    const std::string plane = Add(VPGenSrfObject("S1", CagdPrimPlaneSrf(0, 0, 1, 1, 0), nullptr),
                                  "S1")->GetName();
    VrnDspDbObjectClass *moved =
        Add(VPGenSrfObject("S2", CagdPrimPlaneSrf(0, 0, 1, 1, 0), nullptr), "S2");
    const std::string lifted = moved->GetName();
    const std::string circle = AddCircle("C1")->GetName();
    VornHmgnMatType up;
    MatGenMatTrans(0, 0, 5, up);
    moved->SetMatrix(up, false);

    KelmoMdlrDllListValsClass names(VRN_MDLR_TABLE_EXPR | VRN_MDLR_SURFACE_EXPR, 0);
    Names(names, {plane, lifted});
    CagdSrfStruct *surfaces = KelmoMdlrDllFetchSurfaceList(&Record, "Blend", &names);
    ASSERT_NE(surfaces, nullptr);
    ASSERT_NE(surfaces->Pnext, nullptr);
    EXPECT_EQ(surfaces->Pnext->Pnext, nullptr);
    ASSERT_EQ(surfaces->PType, CAGD_PT_E3_TYPE); // evaluated as x, y, z
    const double *kept = CagdSrfEval(surfaces, 0.5, 0.5);
    EXPECT_NEAR(kept[2], 0.0, 1e-12);
    const double *raised = CagdSrfEval(surfaces->Pnext, 0.5, 0.5);
    EXPECT_NEAR(raised[2], 5.0, 1e-12);
    CagdSrfFreeList(surfaces);

    // The circle is in the scene but is a curve, so one good surface ahead of it still yields
    // null.
    Names(names, {plane, circle});
    EXPECT_EQ(KelmoMdlrDllFetchSurfaceList(&Record, "Blend", &names), nullptr);
    EXPECT_EQ(Frame.StatusTexts.back(),
              "[Label of VRN_MDLR_ASKER]: Blend: failed to find a surface named \"" + circle +
                  "\".");
}

TEST_F(SceneQueriesTest, SceneNamesAndGeometryFollowTheAskedKinds)
{
    const std::string c1 = AddCircle("C1")->GetName();
    AddPoint("P1");
    // P1 is in the scene too, but this mask selects the curve's name alone.
    EXPECT_EQ(Texts(KelmoMdlrDllGetSceneObjectNames(&Record, 0x40)), (std::vector<std::string>{c1}));

    VrnDspBsList<VPObjectStruct *> objects;
    KelmoMdlrDllGetSceneGeometryObjects(&Record, &objects, true, false, true);
    // The geometry arrives in the order it was added, the circle before the point.
    ASSERT_EQ(objects.GetNumItems(), 2u);
    EXPECT_EQ(objects[0]->ObjType, VP_OBJ_CURVE);
    EXPECT_EQ(objects[1]->ObjType, VP_OBJ_POINT);
    const GMBBBboxStruct *box = KelmoMdlrDllGetSceneBBox(&Record, 1);
    ASSERT_NE(box, nullptr);
    // The unit circle lies flat at z = 0, so the point at z = 3 is what raises the box. The
    // comparison allows for a box with some margin.
    EXPECT_GE(box->Max[2], 3.0);
}

TEST_F(SceneQueriesTest, FolderListingsMatchPatternsOrExtensionLists)
{
    // d.VRN is there to show that matching heeds case: the pattern *.vrn must not find it.
    for (const char *name : {"a.vrn", "b.vtd", "c.txt", "d.VRN"})
        std::ofstream(Folder / name) << "x";
    fs::create_directories(Folder / "sub");
    std::ofstream(Folder / "sub" / "e.vrn") << "x";
    // Directory order is not fixed, so the listings are reduced to bare file names and sorted
    // before they are compared.
    auto sorted = [](std::vector<std::string> Paths) {
        std::vector<std::string> names;
        for (const std::string &path : Paths)
            names.push_back(fs::path(path).filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::string folder = Folder.string();
    // With 7 the search also goes down into sub and finds e.vrn.
    EXPECT_EQ(sorted(Texts(KelmoMdlrDllGetAllFilesNamesInDirectory(&Record, folder.c_str(),
                                                                    "*.vrn|*.vtd", 7))),
              (std::vector<std::string>{"a.vrn", "b.vtd", "e.vrn"}));
    EXPECT_EQ(sorted(Texts(KelmoMdlrDllGetAllFilesNamesInDirectory(&Record, folder.c_str(),
                                                                    "*.txt", 1))),
              (std::vector<std::string>{"c.txt"}));
    // A folder that does not exist gives null, not an array without entries.
    EXPECT_EQ(KelmoMdlrDllGetAllFilesNamesInDirectory(&Record, "/no/such/folder", "", 7), nullptr);
}

TEST_F(SceneQueriesTest, FilesSavedLoadedAndMadeForTemporaryUse)
{
    const std::string c1 = AddCircle("C1")->GetName();
    const std::string path = (Folder / "circle.vtd").string();
    EXPECT_TRUE(KelmoMdlrDllSaveFile(&Record, c1.c_str(), path.c_str(), 1, true, false));
    // The failed save names the same path as the good one before it. The load below still has to
    // succeed, so the failure must leave the earlier file usable.
    EXPECT_FALSE(KelmoMdlrDllSaveFile(&Record, "MISSING", path.c_str(), 1, true, false));
    const size_t before = Scene->GeomRoot->Children.size();
    EXPECT_TRUE(KelmoMdlrDllLoadFile(&Record, path.c_str()));
    EXPECT_EQ(Scene->GeomRoot->Children.size(), before + 1);

    EXPECT_EQ(KelmoMdlrDllGetTestingSaveFilePath(&Record), nullptr);
    // Of the 600 characters, the first 511 are kept and the rest are cut off without an error.
    KelmoMdlrDllSetTestingSaveFilePath(&Record, std::string(600, 'p').c_str());
    EXPECT_EQ(std::string(KelmoMdlrDllGetTestingSaveFilePath(&Record)), std::string(511, 'p'));
    KelmoMdlrDllSetTestingSaveFilePath(&Record, "");

    const std::string prefix = (Folder / "scratch.png").string();
    // The same prefix is passed twice on purpose: the two names must differ, with a stem that
    // starts with "scratch" and the extension kept at the end. The file already exists when the
    // name is returned.
    char *first = KelmoMdlrDllGetTempFileName(&Record, prefix.c_str());
    char *second = KelmoMdlrDllGetTempFileName(&Record, prefix.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STRNE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(fs::path(first).extension(), ".png");
    EXPECT_EQ(fs::path(first).filename().string().rfind("scratch", 0), 0u);
    // Both names are strings the caller has to free.
    VornFree(first);
    VornFree(second);

    EXPECT_EQ(KelmoMdlrDllGetKelmoSystemProps(&Record)->PointSize, 0.1);
    // These getters hand out the addresses of the settings inside the database, not copies, so a
    // write through such a pointer changes the live settings.
    EXPECT_EQ(KelmoMdlrDllGetConfigProps(&Record), &Db->ConfigPanelSettings);
    EXPECT_EQ(KelmoMdlrDllGetGridShadowProps(&Record), &Db->GridShadowSettings);
    EXPECT_EQ(KelmoMdlrDllGetMouseSenseProps(&Record), &Db->MouseSense);
}

} // namespace
