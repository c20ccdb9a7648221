// A function chosen from an object's popup: its open panel takes the
// object's name in its object parameters and nowhere else.
#include "ModelerTestSupport.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrPanelObjectFill.h"
#include "VrnMdlrParamValues.h"

namespace
{

// Puts itself on the list of open panels for as long as it lives. It only points at its record, so
// the record must be declared first and outlive it.
class NameRecordingPanel : public VrnMdlrPanelInterface
{
  public:
    explicit NameRecordingPanel(VrnMdlrFuncInfoStruct *FI) : FI(FI) { VrnMdlrAddOpenPanel(this); }
    ~NameRecordingPanel() override { VrnMdlrRemoveOpenPanel(this); }
    VrnMdlrFuncInfoStruct *Record() override { return FI; }
    VrnMdlrExprType GetParamControl(int, void *) override { return VRN_MDLR_NO_EXPR; }
    // Reads each value as an object parameter with a name. A value of another kind would be
    // misread here, so the filling code must pick parameters by type before it writes.
    void SetParamControl(int Index, const void *Value) override
    {
        Set.emplace_back(Index, static_cast<const VrnMdlrObjectParam *>(Value)->Name);
    }
    bool OptionOn(VrnMdlrPanelOption) const override { return false; }
    double PointSize() const override { return 1.0; }
    bool SetUpdatesEnabled(bool) override { return true; }
    void Update(bool, int Event, int) override { Updates.push_back(Event); }
    int GetPreviewGeometry(VPObjectStruct *[2]) override { return 0; }
    void RunFunc(int) override {}

    VrnMdlrFuncInfoStruct *FI;
    std::vector<std::pair<int, std::string>> Set;
    std::vector<int> Updates;
};

using PanelObjectFill = RegistryFixture;

TEST_F(PanelObjectFill, OnlyObjectParametersTakeTheName)
{
    VrnMdlrFuncTableStruct *row = Rows.Group({"FILL"});
    // Only indices 1 and 3 qualify. Index 4 also carries the curve bit, but its table bit rules it
    // out; string, number and point are not objects.
    const VrnMdlrExprType words[] = {VRN_MDLR_STRING_EXPR, VRN_MDLR_CURVE_EXPR,
                                     VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_CURVE_EXPR | VRN_MDLR_SURFACE_EXPR,
                                     VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, VRN_MDLR_POINT_EXPR};
    row->NumParams = 6;
    for (int i = 0; i < 6; i++)
        row->ParamObjType[i] = words[i];
    VrnMdlrScopedFuncInfo record(11000, nullptr);
    // The row was never registered here, so the record is given it by hand.
    record.Get()->FuncTbl = row;
    NameRecordingPanel panel(record.Get());

    EXPECT_EQ(VrnMdlrFindOpenPanelOf(11000), &panel);
    EXPECT_EQ(VrnMdlrFindOpenPanelOf(11001), nullptr);
    EXPECT_EQ(VrnMdlrFillPanelObjectParams(panel, "Crv1"), 2);
    using Set = std::pair<int, std::string>;
    EXPECT_EQ(panel.Set, (std::vector<Set>{{1, "Crv1"}, {3, "Crv1"}}));
    // Each filled parameter brings its own intermediate update, so two names give two events.
    EXPECT_EQ(panel.Updates, (std::vector<int>{VRN_MDLR_EVENT_INTERMEDIATE, VRN_MDLR_EVENT_INTERMEDIATE}));

    record.Get()->FuncTbl = nullptr; // a record without its row fills nothing
    EXPECT_EQ(VrnMdlrFillPanelObjectParams(panel, "Crv1"), 0);
}

TEST_F(PanelObjectFill, TheShellsCurrentPanelIsFilledWhenItTellsOne)
{
    VrnMdlrScopedFuncInfo chosen(11000, nullptr), other(11001, nullptr);
    NameRecordingPanel chosenPanel(chosen.Get()), otherPanel(other.Get());
    EXPECT_EQ(VrnMdlrPanelToFill(11000), &chosenPanel) << "without a shell: the function's panel";

    VrnMdlrPanelInterface *current = &otherPanel;
    // The lambda captures the variable by reference, so assigning current below changes the answer
    // without installing a new source.
    VrnMdlrSetCurrentPanelSource([&current] { return current; });
    EXPECT_EQ(VrnMdlrPanelToFill(11000), &otherPanel) << "the page the user sees";
    current = nullptr;
    EXPECT_EQ(VrnMdlrPanelToFill(11000), nullptr) << "no function panel is current: none is filled";
    // The source refers to a local variable and must be removed before the test returns. With it
    // gone, the lookup falls back to the function's own open panel.
    VrnMdlrSetCurrentPanelSource(nullptr);
    EXPECT_EQ(VrnMdlrPanelToFill(11000), &chosenPanel);
}

} // namespace
