// The registry of plug-in function groups: ids, look-ups, the version
// question, growth and the duplicate report.
#include <cstring>

#include "ModelerTestSupport.h"

namespace
{

// Ids run on across groups: two rows take 11000 and 11001, the next group starts at 11002, and
// 11003 is the next free one. The ids are written into the caller's own rows, and look-ups answer
// with the addresses of those rows, so the tables have to outlive their use through the registry.
// String ids and group names are both compared with case.
TEST_F(RegistryFixture, GivesIdsFromElevenThousandInRegistrationOrder)
{
    VrnMdlrFuncTableStruct *first = Rows.Group({"VRN_MDLR_A", "VRN_MDLR_B"});
    VrnMdlrFuncTableStruct *second = Rows.Group({"VRN_MDLR_C"});
    ASSERT_TRUE(Registry.Register(first, 2, "First", nullptr, VRN_MDLR_INTERFACE_VERSION));
    ASSERT_TRUE(Registry.Register(second, 1, "Second", nullptr, VRN_MDLR_INTERFACE_VERSION));

    EXPECT_EQ(first[0].Id, 11000u);
    EXPECT_EQ(first[1].Id, 11001u);
    EXPECT_EQ(second[0].Id, 11002u);
    EXPECT_EQ(Registry.NextFuncId(), 11003);
    EXPECT_EQ(Registry.GetFuncTableById(11001), &first[1]);
    EXPECT_EQ(Registry.GetFuncTableById(11003), nullptr);
    EXPECT_EQ(Registry.GetFuncTableByStrId("VRN_MDLR_C"), &second[0]);
    EXPECT_EQ(Registry.GetFuncTableByStrId("vrn_mdlr_c"), nullptr);
    ASSERT_NE(Registry.FindModule("Second"), nullptr);
    EXPECT_EQ(Registry.FindModule("Second")->NumFuncs, 1);
    EXPECT_EQ(Registry.FindModule("second"), nullptr);
    EXPECT_EQ(Infos(), (std::vector<std::string>{"\tRegistered \"First\".\n",
                                                 "\tRegistered \"Second\".\n"}));
}

TEST_F(RegistryFixture, AsksBeforeAnotherVersionAndARefusalTakesNoId)
{
    std::vector<std::string> asked;
    // Replaces the default question. The lambda holds asked by reference, so the vector has to
    // live as long as registrations can ask.
    Registry.SetVersionQuestion([&asked](const char *Name) {
        asked.push_back(Name);
        return std::strcmp(Name, "Accepted") == 0;
    });
    VrnMdlrFuncTableStruct *current = Rows.Group({"VRN_MDLR_CURRENT"});
    VrnMdlrFuncTableStruct *refused = Rows.Group({"VRN_MDLR_REFUSED"});
    VrnMdlrFuncTableStruct *accepted = Rows.Group({"VRN_MDLR_ACCEPTED"});

    EXPECT_TRUE(Registry.Register(current, 1, "Current", nullptr, 1082));
    EXPECT_FALSE(Registry.Register(refused, 1, "Refused", nullptr, 1081));
    EXPECT_TRUE(Registry.Register(accepted, 1, "Accepted", nullptr, 1083));

    // 1082 passes without a question, while both an older version (1081) and a newer one (1083)
    // are asked about.
    EXPECT_EQ(asked, (std::vector<std::string>{"Refused", "Accepted"}));
    EXPECT_EQ(refused[0].Id, 0u);
    // Directly after the 11000 of the first group: the refusal in between left no gap.
    EXPECT_EQ(accepted[0].Id, 11001u);
    EXPECT_EQ(Registry.NumModules(), 2);
    EXPECT_EQ(Registry.FindModule("Refused"), nullptr);
}

TEST_F(RegistryFixture, DefaultQuestionTakesTheQueuedAnswer)
{
    VrnMdlrFuncTableStruct *older = Rows.Group({"VRN_MDLR_OLDER"});
    EXPECT_FALSE(Registry.Register(older, 1, "Older", nullptr, 1081)); // no answer: No
    VrnDspTestMode::QueueAnswer("Yes");
    // The same rows can be offered again after a refusal, and they get the first id, as nothing
    // was taken before.
    EXPECT_TRUE(Registry.Register(older, 1, "Older", nullptr, 1081));
    EXPECT_EQ(older[0].Id, 11000u);
}

TEST_F(RegistryFixture, EmptyGroupIsKeptWithoutIds)
{
    // A null table is accepted when the count is 0. With a count of 2 it is refused, and so is a
    // negative count with a real table.
    EXPECT_TRUE(Registry.Register(nullptr, 0, "Empty", nullptr, VRN_MDLR_INTERFACE_VERSION));
    ASSERT_NE(Registry.FindModule("Empty"), nullptr);
    EXPECT_EQ(Registry.FindModule("Empty")->NumFuncs, 0);
    EXPECT_EQ(Registry.NextFuncId(), 11000);
    EXPECT_FALSE(Registry.Register(nullptr, 2, "Rows without a table", nullptr, 1082));
    EXPECT_FALSE(Registry.Register(Rows.Group({"VRN_MDLR_X"}), -1, "Negative", nullptr, 1082));
}

TEST_F(RegistryFixture, HundredthGroupDoublesTheSlotsAndKeepsEarlierGroups)
{
    std::vector<VrnMdlrFuncTableStruct *> tables;
    const char *const icon[] = {"1 1 1 1", ". c #000000", "."};
    for (int group = 0; group < 100; group++) {
        // At this point 99 groups are in and the 100 slots still suffice. Registering the
        // hundredth doubles them to 200, so growth comes when the slots fill up, not one group
        // later.
        if (group == 99) {
            EXPECT_EQ(Registry.Capacity(), 100);
        }
        tables.push_back(Rows.Group({"VRN_MDLR_G" + std::to_string(group)}));
        // The name is a temporary that ends with this statement, so the registry needs its own
        // copy for the comparison below. The icon, in contrast, is kept by address and must stay
        // alive.
        ASSERT_TRUE(Registry.Register(tables.back(), 1, ("Group " + std::to_string(group)).c_str(),
                                      icon, VRN_MDLR_INTERFACE_VERSION));
    }
    EXPECT_EQ(Registry.Capacity(), 200);
    for (int group = 0; group < 100; group++) {
        const VrnMdlrModuleStruct &module = Registry.Module(group);
        EXPECT_EQ(module.GroupName, "Group " + std::to_string(group));
        EXPECT_EQ(module.NumFuncs, 1);
        EXPECT_EQ(module.GroupIcon, icon);
        EXPECT_EQ(Registry.ModuleTable(group), tables[group]);
        // With one row to a group, group n holds id 11000 + n; group 42 is found under 11042.
        EXPECT_EQ(Registry.GetFuncTableById(11000 + group), tables[group]);
    }
}

TEST_F(RegistryFixture, ReportsStringIdsRegisteredTwice)
{
    VrnMdlrFuncTableStruct *surfaces = Rows.Group({"VRN_MDLR_SRF_RULED", "VRN_MDLR_SRF_OTHER"});
    VrnMdlrFuncTableStruct *more = Rows.Group({"VRN_MDLR_SRF_RULED"});
    VrnMdlrFuncTableStruct *twice = Rows.Group({"VRN_MDLR_TWICE", "VRN_MDLR_TWICE"});
    Registry.Register(surfaces, 2, "Surfaces", nullptr, 1082);
    // A string id already used by another group does not stop the registration. It is found later
    // by CheckDuplicateFuncs, and the look-up keeps answering with the row registered first.
    Registry.Register(more, 1, "More", nullptr, 1082);
    // Within one group a repeated string id is a bad row: the group is refused.
    EXPECT_FALSE(Registry.Register(twice, 2, "Twice", nullptr, 1082));
    // The refusal covers the whole group, so not even its first row can be found.
    EXPECT_EQ(Registry.GetFuncTableByStrId("VRN_MDLR_TWICE"), nullptr);

    EXPECT_EQ(Registry.CheckDuplicateFuncs(), 1);
    // The refusal is logged during Register and the duplicate during the later check, hence this
    // order.
    const std::vector<std::string> expected = {
        "Plug-in \"unknown\", group \"Twice\": row 1 (VRN_MDLR_TWICE): the string id of row 0 "
        "again; the group is not registered.\n",
        "Modeler function \"VRN_MDLR_SRF_RULED\" has two different instantiations,\n"
        "\tin modules \"Surfaces\" and \"More\"\n"};
    EXPECT_EQ(Errors(), expected);
    EXPECT_EQ(Registry.GetFuncTableByStrId("VRN_MDLR_SRF_RULED"), &surfaces[0]);
}

TEST_F(RegistryFixture, BaseServicesSeeTheRowsByIdAndStringId)
{
    VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_A", "VRN_MDLR_B"});
    Registry.Register(rows, 2, "Group", nullptr, 1082);
    VrnDspMdlrFunctionRegistry &view = Registry.BindingsView();
    const VrnDspMdlrFunctionInfo *byId = view.FindById(11001);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->StrId, "VRN_MDLR_B");
    EXPECT_EQ(byId->MenuName, "Label of VRN_MDLR_B");
    EXPECT_EQ(view.FindByStrId("VRN_MDLR_A")->Id, 11000);
    // 10999 and 11002 lie just outside the two registered ids, one on either side.
    EXPECT_EQ(view.FindById(10999), nullptr);
    EXPECT_EQ(view.FindById(11002), nullptr);
}

} // namespace
