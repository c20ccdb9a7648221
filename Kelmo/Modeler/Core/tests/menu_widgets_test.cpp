// Plug-ins and the menu-tab controls of their icon-less functions: values by
// kind, the texts' length, enabling, and the popup of choices.
#include <cstring>

#include "ModelerTestSupport.h"
#include "VrnMdlrMenuWidgets.h"

namespace
{

// Keeps the last value set per id and serves it back.
class RecordingMenuHost : public VrnMdlrMenuHost
{
  public:
    // Every call is accepted and logged, whatever the id, but only one value is kept: Last belongs
    // to the control set most recently, not to each id.
    bool SetMenuControlValue(int Id, const VrnDspActionArgStruct &Value, int Kind) override
    {
        Sets.push_back({Id, Kind});
        Last = Value;
        return true;
    }
    // Answers only for the id stored in Known, which starts at -1, so a lookup fails until a test
    // names a control. What it hands back is Last, even if that value was set for another id.
    bool GetMenuControlValue(int Id, int Kind, VrnDspActionArgStruct &Value) override
    {
        if (Id != Known)
            return false;
        (void)Kind;
        Value = Last;
        return true;
    }
    void EnableMenuControls(int Id, bool Enable) override { Enables.push_back({Id, Enable}); }
    // The fixed answer 1 lets a test tell a result passed on from the host apart from the -1 given
    // without one.
    int PopupMenu(const std::string &Labels, int, int) override
    {
        PopupLabels = Labels;
        return 1;
    }

    int Known = -1;
    VrnDspActionArgStruct Last{};
    std::vector<std::pair<int, int>> Sets;
    std::vector<std::pair<int, bool>> Enables;
    std::string PopupLabels;
};

class MenuWidgetsTest : public RegistryFixture
{
  protected:
    // ICON is the one row with an icon and no widget flag, which makes it a tool among three
    // widgets. The host is installed only after the rows have registered.
    void SetUp() override
    {
        VrnMdlrFuncTableStruct *rows = Rows.Group({"CHECK", "TEXT", "ICON", "VECTOR"});
        rows[0].Flags = VRN_MDLR_MENU_CHECKBOX;
        rows[1].Flags = VRN_MDLR_MENU_TEXT;
        static const char *const icon[] = {"1 1 1 1", "a c #000000", "a", nullptr};
        rows[2].Icon = icon;
        rows[3].Flags = VRN_MDLR_MENU_VECTOR;
        ASSERT_TRUE(Fresh.Registry.Register(rows, 4, "Widgets", nullptr, VRN_MDLR_INTERFACE_VERSION));
        VrnMdlrSetMenuHost(&Host);
    }
    // The installed pointer refers to a member of this fixture, so it has to be cleared before
    // Host is destroyed.
    void TearDown() override { VrnMdlrSetMenuHost(nullptr); }

    // Reads the value's bytes as UTF-16 up to the first zero unit, so the value must hold a
    // terminated text.
    static std::u16string TextOf(const VrnDspActionArgStruct &Value)
    {
        return std::u16string(reinterpret_cast<const char16_t *>(Value.Value));
    }

    ScopedRegistry Fresh;
    RecordingMenuHost Host;
};

// The fresh registry numbers the rows from 11000 in table order: CHECK is row 0 and gets 11000,
// VECTOR is row 3 and gets 11003.
constexpr int kCheck = 11000;
constexpr int kVector = 11003;

TEST_F(MenuWidgetsTest, ValuesReachTheControlsByKindAndComeBack)
{
    VrnDspActionArgStruct value{};
    // Any nonzero 32-bit number counts as checked: 7 goes in, and the host receives a first byte
    // of 1 followed by 0, not the 7 itself.
    const int32_t seven = 7;
    std::memcpy(value.Value, &seven, sizeof(seven));
    VrnMdlrSetModelingFuncMenuValue(nullptr, "CHECK", &value);
    EXPECT_EQ(Host.Sets.back(), (std::pair<int, int>{kCheck, VRN_MDLR_MENU_CHECKBOX}));
    EXPECT_EQ(Host.Last.Value[0], 1);
    EXPECT_EQ(Host.Last.Value[1], 0);

    // From here the host serves this id; Last still holds the check box value set above.
    Host.Known = kCheck;
    VrnDspActionArgStruct read{};
    ASSERT_TRUE(VrnMdlrGetModelingFuncMenuValue(nullptr, "CHECK", &read));
    int32_t flag = 0;
    std::memcpy(&flag, read.Value, sizeof(flag));
    EXPECT_EQ(flag, 1); // a check box reads back as a 32-bit 1

    // A null text shows "???"; a long one is cut to 255 characters.
    VrnMdlrSetModelingFuncMenuValue(nullptr, "TEXT", nullptr);
    EXPECT_EQ(TextOf(Host.Last), u"???");
    VrnDspActionArgStruct longText{};
    for (int i = 0; i < 400; i++)
        reinterpret_cast<char16_t *>(longText.Value)[i] = u'x';
    VrnMdlrSetModelingFuncMenuValue(nullptr, "TEXT", &longText);
    EXPECT_EQ(TextOf(Host.Last).size(), 255u);

    VrnDspActionArgStruct vector{};
    const double v[3] = {1.5, -2.0, 3.0};
    std::memcpy(vector.Value, v, sizeof(v));
    VrnMdlrSetModelingFuncMenuValue(nullptr, "VECTOR", &vector);
    EXPECT_EQ(std::memcmp(Host.Last.Value, v, sizeof(v)), 0);
}

TEST_F(MenuWidgetsTest, UnknownRowsAndMissingControlsFailAndOnlyWidgetsAreEnabled)
{
    VrnDspActionArgStruct read{};
    EXPECT_FALSE(VrnMdlrGetModelingFuncMenuValue(nullptr, "NO_SUCH", &read));
    // TEXT is a registered row, but Host.Known is still -1, so the host refuses the read.
    EXPECT_FALSE(VrnMdlrGetModelingFuncMenuValue(nullptr, "TEXT", &read)); // no control shown
    VrnMdlrSetModelingFuncMenuValue(nullptr, "NO_SUCH", &read);
    VrnMdlrSetModelingFuncMenuValue(nullptr, nullptr, &read);
    // Neither the unknown name nor the null name got as far as the host.
    EXPECT_TRUE(Host.Sets.empty());

    EXPECT_FALSE(VrnMdlrEnableModelingFuncMenu(nullptr, "NO_SUCH", false));
    EXPECT_TRUE(VrnMdlrEnableModelingFuncMenu(nullptr, "ICON", false)); // a tool: nothing to do
    EXPECT_TRUE(VrnMdlrEnableModelingFuncMenu(nullptr, "VECTOR", false));
    // ICON reported success without a host call, so VECTOR's is the only entry.
    EXPECT_EQ(Host.Enables, (std::vector<std::pair<int, bool>>{{kVector, false}}));
}

TEST_F(MenuWidgetsTest, ThePopupOfChoicesGoesToTheFrame)
{
    EXPECT_EQ(VrnMdlrPopupMenu(nullptr, "Box;-;Sphere", -1, -1), 1);
    EXPECT_EQ(Host.PopupLabels, "Box;-;Sphere");
    VrnMdlrSetMenuHost(nullptr);
    EXPECT_EQ(VrnMdlrPopupMenu(nullptr, "Box", 0, 0), -1); // no frame
}

} // namespace
