/*
 * Checks the dependencies between objects, which are kept as quoted names in attributes. An
 * object's parameter text names what it was made from, and each of those objects lists in turn who
 * depends on it. Made creates an object with a given parameter text, VrnDspDbLinkToParameters
 * enters it in the lists of its parameters, and UpdateDependents follows these lists and has the
 * creators run again through the modeller hooks. The fixture's Modeler records each such run with
 * its level.
 */
#include <gtest/gtest.h>

#include <string>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbTestFixture.h"

namespace
{

class VrnDspDbDependencyTest : public VrnDspDbTest
{
  protected:
    // A geometry object made by a creator from the named parameters.
    VrnDspDbObjectClass *Made(const char *Name, const std::string &Coding)
    {
        VrnDspDbObjectClass *object = AddPoint(Name);
        // An empty coding leaves the attribute out altogether, which makes an object without a
        // creator.
        if (!Coding.empty())
            AttrIDSetObjectStrAttrib(object->KernelObj, VRN_DSP_ATTR_PARAMS, Coding.c_str());
        return object;
    }
    static const char *Dependents(const VrnDspDbObjectClass *Object)
    {
        // Null means that the object has no list; an emptied list gives "" instead.
        return AttrIDGetObjectStrAttrib(Object->KernelObj, VRN_DSP_ATTR_DEPENDENTS);
    }
};

TEST_F(VrnDspDbDependencyTest, ChainReRunsEachDependentOnceAtItsLevel)
{
    // The chain is A, B, C: B is made from A, and C from B through a list parameter. Each coding
    // also names its own object, which must not make it a dependent of itself.
    VrnDspDbObjectClass *a = Made("A_@000101", "");
    VrnDspDbObjectClass *b = Made("B_@000102", "FVRN_MDLR_X;O\"B_@000102\";O\"A_@000101\";");
    VrnDspDbObjectClass *c = Made("C_@000103", "FVRN_MDLR_Y;O\"C_@000103\";LF1,\"B_@000102\";");
    VrnDspDbLinkToParameters(b);
    VrnDspDbLinkToParameters(c);
    EXPECT_STREQ(Dependents(a), "\"B_@000102\"");
    EXPECT_STREQ(Dependents(b), "\"C_@000103\"");

    EXPECT_TRUE(a->UpdateDependents(0));
    using Rerun = std::pair<std::string, int>;
    // The level is the distance from the changed object: B runs at 1 and C, which needs the new B,
    // at 2.
    EXPECT_EQ(Modeler.Reruns, (std::vector<Rerun>{{"B_@000102", 1}, {"C_@000103", 2}}));

    VrnDspDbDependencyStruct fromC{c->KernelObj, nullptr};
    // A is two links away from C, so the limit 0 does not reach it and 1 does. The lower-case name
    // shows that case is ignored.
    EXPECT_FALSE(fromC.DependsOn("A_@000101", 0));
    EXPECT_TRUE(fromC.DependsOn("a_@000101", 1));
    // The parameter comes first and the object that may depend on it second.
    EXPECT_TRUE(VrnDspDbDependsOnByName("A_@000101", "C_@000103", 5));
}

TEST_F(VrnDspDbDependencyTest, MutualDependencyStopsAtTheLimit)
{
    // Each object names the other, so following the lists never comes to an end by itself.
    VrnDspDbObjectClass *a = Made("A_@000201", "FX;O\"A_@000201\";O\"B_@000202\";");
    VrnDspDbObjectClass *b = Made("B_@000202", "FX;O\"B_@000202\";O\"A_@000201\";");
    VrnDspDbLinkToParameters(a);
    VrnDspDbLinkToParameters(b);
    EXPECT_FALSE(a->UpdateDependents(0));
    EXPECT_TRUE(Log.Has("Maximal recursion level (100), in dependency updating, was reached.  "
                        "Possibly a loop in dependency graph.\n",
                        2));
    // The limit is met before any creator has run, so a loop leaves the objects as they were.
    EXPECT_TRUE(Modeler.Reruns.empty());
}

TEST_F(VrnDspDbDependencyTest, ObjectsWithoutLinksUpdateAtOnce)
{
    VrnDspDbObjectClass *lonely = Made("L_@000301", "");
    // Having no dependents is a success with nothing to do, while the container below, which has
    // no kernel object, gives false.
    EXPECT_TRUE(lonely->UpdateDependents(0));
    EXPECT_TRUE(Modeler.Reruns.empty());
    VrnDspDbObjectClass container(nullptr, kVrnDspDbKindGeometry, nullptr, true, true);
    EXPECT_FALSE(container.UpdateDependents(0));
}

TEST_F(VrnDspDbDependencyTest, ACreatorFailureStopsTheUpdate)
{
    struct Failing : VrnDspSceneModelerHooks {
        // The update runs a dependent again through this hook, and here each run fails.
        bool EditObjectByCreator(VrnDspDbObjectClass *, int) override { return false; }
    } failing;
    VrnDspSetModelerHooks(&failing);
    VrnDspDbObjectClass *a = Made("A_@000401", "");
    VrnDspDbObjectClass *b = Made("B_@000402", "FX;O\"B_@000402\";O\"A_@000401\";");
    VrnDspDbLinkToParameters(b);
    EXPECT_FALSE(a->UpdateDependents(0));
}

TEST_F(VrnDspDbDependencyTest, NamesMatchOnlyAsWholeQuotedNames)
{
    EXPECT_TRUE(VrnDspDbTextHasQuotedName("\"x\",\"AB\"", "ab"));
    // The text between the quotes must match in full, so "ab" is no hit for a, and neither is a
    // name without quotes.
    EXPECT_FALSE(VrnDspDbTextHasQuotedName("\"ab\"", "a"));
    EXPECT_FALSE(VrnDspDbTextHasQuotedName("a,b", "a"));

    // Every quoted a is replaced in either case, in a list too, while "ab" is left alone.
    EXPECT_EQ(VrnDspDbReplaceQuotedName("O\"ab\";O\"a\";O\"A\";LF1,\"a\";", "a", "z"),
              "O\"ab\";O\"z\";O\"z\";LF1,\"z\";");
    EXPECT_EQ(VrnDspDbReplaceQuotedName("Oa;O\"ba\"", "a", "z"), "Oa;O\"ba\"");
    EXPECT_EQ(VrnDspDbReplaceQuotedName("O\"a\"", "a", "A"), "O\"a\""); // same ignoring case

    // An object "a" among parameters does not make "ab" depend on it.
    VrnDspDbObjectClass *a = Made("a_@000501", "");
    // This object only has to exist, so that linking finds the parameter named below.
    Made("ab_@000502", "");
    VrnDspDbObjectClass *user = Made("U_@000503", "FX;O\"U_@000503\";O\"ab_@000502\";");
    VrnDspDbLinkToParameters(user);
    EXPECT_EQ(Dependents(a), nullptr);
    VrnDspDbDependencyStruct context{user->KernelObj, nullptr};
    EXPECT_FALSE(context.DependsOn("a_@000501", 3));
}

TEST_F(VrnDspDbDependencyTest, RemovingADependentKeepsTheOthersAndTheirCase)
{
    VrnDspDbObjectClass *p = Made("P_@000601", "");
    // The list mixes both separators. Removing "two" matches "Two" regardless of case, and the
    // names that are left are joined with a comma in their own spelling.
    AttrIDSetObjectStrAttrib(p->KernelObj, VRN_DSP_ATTR_DEPENDENTS, "\"One\",\"Two\";\"Three\"");
    VrnDspDbRemoveDependentName(p->KernelObj, "two");
    EXPECT_STREQ(Dependents(p), "\"One\",\"Three\"");
    VrnDspDbRemoveDependentName(p->KernelObj, "Missing");
    EXPECT_STREQ(Dependents(p), "\"One\",\"Three\"");
    VrnDspDbRemoveDependentName(p->KernelObj, "ONE");
    EXPECT_STREQ(Dependents(p), "\"Three\"");
    VrnDspDbRemoveDependentName(p->KernelObj, "Three");
    // Taking out the last name leaves an empty text, not a missing attribute.
    EXPECT_STREQ(Dependents(p), "");

    VrnDspDbAddDependentName(p->KernelObj, "Four");
    // "FOUR" is already there apart from its case, so it is not added and the first spelling
    // stays.
    VrnDspDbAddDependentName(p->KernelObj, "FOUR");
    VrnDspDbAddDependentName(p->KernelObj, "Five");
    EXPECT_STREQ(Dependents(p), "\"Four\",\"Five\"");
}

TEST_F(VrnDspDbDependencyTest, DependentsAreListedOncePerTextThatNamesThem)
{
    VrnDspDbObjectClass *p = Made("P_@000701", "");
    VrnDspDbObjectClass *both = Made("Both_@000702", "FX;O\"Both_@000702\";O\"P_@000701\";");
    // This object now names P in two texts, its coding and its further parameters, so it is listed
    // twice below.
    AttrIDSetObjectStrAttrib(both->KernelObj, VRN_DSP_ATTR_AUX_PARAMS, "\"P_@000701\"");
    VrnDspDbObjectClass *once = Made("Once_@000703", "FX;O\"Once_@000703\";O\"P_@000701\";");
    // Both separators are read; the scene reader appends with ';'.
    AttrIDSetObjectStrAttrib(p->KernelObj, VRN_DSP_ATTR_DEPENDENTS, "\"Both_@000702\";\"Once_@000703\"");
    VrnDspDbDependencyStruct context{p->KernelObj, nullptr};
    EXPECT_EQ(context.GetDependents(),
              (VrnDspDbKernelObjects{both->KernelObj, both->KernelObj, once->KernelObj}));
    EXPECT_TRUE(VrnDspDbSetDependentsLevel(p, 7));
    EXPECT_EQ(both->DependencyLevel, 7);
    EXPECT_EQ(once->DependencyLevel, 7);

    // Only the name of the unlinked object leaves P's list.
    VrnDspDbUnlinkFromParameters(once);
    EXPECT_STREQ(Dependents(p), "\"Both_@000702\"");
}

TEST_F(VrnDspDbDependencyTest, RenamingUpdatesParametersDependentsAndRepairsUnnumberedNames)
{
    VrnDspDbObjectClass *bx = Made("Bx_@000805", "");
    // The parameter is named "Bx", without the id its object really has; the rename below has to
    // repair that as well.
    VrnDspDbObjectClass *d = Made("D_@000806", "FX;O\"D_@000806\";O\"Bx\";");
    AttrIDSetObjectStrAttrib(bx->KernelObj, VRN_DSP_ATTR_DEPENDENTS, "\"D_@000806\"");
    VrnDspDbObjectClass *user = Made("E_@000807", "FX;O\"E_@000807\";O\"D_@000806\";");
    AttrIDSetObjectStrAttrib(d->KernelObj, VRN_DSP_ATTR_DEPENDENTS, "\"E_@000807\"");

    // With null for the old name, the object's current name is the one replaced. One call changes
    // four places: D's own name in its coding, the unnumbered "Bx" there, the dependents of Bx,
    // and the coding of E, which uses D.
    EXPECT_TRUE(VrnDspDbRenameInDependencies(d, nullptr, "Dnew_@000806"));
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(d->KernelObj, VRN_DSP_ATTR_PARAMS),
                 "FX;O\"Dnew_@000806\";O\"Bx_@000805\";");
    EXPECT_TRUE(Log.Has("Object with no unique ID detected and renamed: \"Bx\" to \"Bx_@000805\".\n", 1));
    EXPECT_STREQ(Dependents(bx), "\"Dnew_@000806\"");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(user->KernelObj, VRN_DSP_ATTR_PARAMS),
                 "FX;O\"E_@000807\";O\"Dnew_@000806\";");
}

TEST_F(VrnDspDbDependencyTest, CreatorHeaderAndGroup)
{
    // The coding opens with F and the creator's id, up to the semicolon; G holds the group in
    // quotes.
    VrnDspDbObjectClass *box = Made("Box_@000901", "FVRN_MDLR_BOX;G\"Prims\";O\"Box_@000901\";");
    EXPECT_TRUE(box->HasCreator());
    EXPECT_EQ(VrnDspDbGetCreatorStrId(box->KernelObj), "VRN_MDLR_BOX");
    EXPECT_EQ(VrnDspDbGetCreatorGroup(box->KernelObj), "Prims");
    // An id that belongs to no known creator gives "UNKNOWN", whereas an object without a coding
    // gives an empty name.
    EXPECT_EQ(VrnDspDbGetCreatorName(box->KernelObj), "UNKNOWN");
    VrnDspDbObjectClass *plain = Made("Plain_@000902", "");
    EXPECT_FALSE(plain->HasCreator());
    EXPECT_EQ(VrnDspDbGetCreatorStrId(plain->KernelObj), "");
    EXPECT_EQ(VrnDspDbGetCreatorName(plain->KernelObj), "");
    // The first name is the object whose list grows, the second the dependent entered there. If
    // the first is not found, as below, the result is false.
    EXPECT_TRUE(Db->AddDependent("Plain_@000902", "Box_@000901"));
    EXPECT_STREQ(Dependents(plain), "\"Box_@000901\"");
    EXPECT_FALSE(Db->AddDependent("Nothing", "Box_@000901"));
}

} // namespace

namespace
{

// A sketched curve names its surface as a further parameter (380), not in
// its creator's coding, and the surface lists it (381): a change of the
// surface re-runs the curve's creator.
TEST_F(VrnDspDbDependencyTest, ACurveOnASurfaceFollowsTheSurface)
{
    VrnDspDbObjectClass *surface = Made("S_@000501", "");
    VrnDspDbObjectClass *curve = Made("K_@000502", "FVRN_MDLR_CRV_SKTCH;G\"K_@000502\";I4;");
    // Both directions are written by hand here, as the coding itself does not mention the surface.
    AttrIDSetObjectStrAttrib(curve->KernelObj, VRN_DSP_ATTR_AUX_PARAMS, "\"S_@000501\"");
    AttrIDSetObjectStrAttrib(surface->KernelObj, VRN_DSP_ATTR_DEPENDENTS, "\"K_@000502\"");
    EXPECT_TRUE(surface->UpdateDependents(0));
    using Rerun = std::pair<std::string, int>;
    EXPECT_EQ(Modeler.Reruns, (std::vector<Rerun>{{"K_@000502", 1}}));
}

} // namespace
