// A fixture plug-in written on the kit: "Kit Rows", a function whose
// parameters take their defaults from its rows and print what they hold,
// a function inserting a point under the name it was built with or under
// its Name, "Fields", whose local data lists its members beside their rows
// and inserts its radius or, for a radius not above 0, says why not, a function whose local data
// cannot be made once armed (its constructor then throws) and the two functions that arm and disarm
// it; "Kit Bad Default", a row whose boolean parameter has a number default (refused); "Kit Twice",
// two functions of one string id (refused).
#include <stdexcept>
#include <tuple>

#include "VrnMdlrKit.h"

namespace
{

// The members start at zero only until the host fills them; the defaults a user sees are those in
// kShowParams.
class ShowData : public VrnMdlrKitData
{
  public:
    explicit ShowData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        // The index is the parameter's place in kShowParams, so a row added or moved there needs
        // the same change here. Index 0, the Name, is not bound here; Show gets it through
        // GetName.
        Bind(1, &Radius);
        Bind(2, &Segments);
        Bind(3, &Closed);
        Bind(4, &Kind);
        Bind(5, &Label);
        Bind(6, &Center);
    }
    // Label is owned by this object and released with VornFree, so it must never point at a
    // literal or at memory from new.
    ~ShowData() override { VornFree(Label); }
    double Radius = 0;
    int Segments = 0;
    int Closed = 0;
    VrnMdlrOptionsParamStruct Kind;
    char *Label = nullptr;
    double Center[3] = {0, 0, 0};
};

// Prints the values and inserts the radius as a number object, but only when the frame hands back
// local data; on null there is nothing to do for this call. With the defaults of kShowParams the
// line starts "kit 1.5 8 1 2 hello".
void Show(VrnMdlrFuncInfoStruct *FI)
{
    ShowData *data = VrnMdlrFrameData<ShowData>(FI, VrnMdlrFrame::Results);
    if (data == nullptr)
        return;
    KelmoMdlrDllPrintf(FI, 0, "kit %g %d %d %d %s %g %g %g\n", data->Radius, data->Segments,
                       data->Closed, data->Kind.GetSelected(),
                       data->Label != nullptr ? data->Label : "(none)", data->Center[0],
                       data->Center[1], data->Center[2]);
    VrnMdlrInsertResult(FI, VPGenNUMValObject(data->Radius), data->GetName());
}

// Shared by Arm, Disarm and the constructor of UnmakeableData. It belongs to the plug-in and not
// to a function's record, so it stays set until Disarm runs.
bool Armed = false;

class UnmakeableData : public VrnMdlrKitData
{
  public:
    explicit UnmakeableData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        // Tested only while the object is being made: arming later does not disturb local data
        // that already exists. The throw comes before Bind, so no slot refers to a member of the
        // half-made object.
        if (Armed)
            throw std::runtime_error("no local data");
        Bind(1, &Size);
    }
    double Size = 0;
};

void Unmakeable(VrnMdlrFuncInfoStruct *FI)
{
    // When the constructor throws there is no data to print from, so this line in the output shows
    // that the local data was made.
    if (UnmakeableData *data = VrnMdlrFrameData<UnmakeableData>(FI, VrnMdlrFrame::Results))
        KelmoMdlrDllPrintf(FI, 0, "unmakeable ran with %g\n", data->Size);
}

void Arm(VrnMdlrFuncInfoStruct *)
{
    // The event is not looked at, so any call of the function arms.
    Armed = true;
}

void Disarm(VrnMdlrFuncInfoStruct *)
{
    Armed = false;
}

class NamedData : public VrnMdlrKitData
{
  public:
    explicit NamedData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI) { Bind(1, &Keep); }
    int Keep;
};

// A point built under the name "Built", inserted keeping that name or
// named after the Name parameter.
void Named(VrnMdlrFuncInfoStruct *FI)
{
    // A null here means that this call is not to produce a result, so the point is built only
    // after the test.
    NamedData *data = VrnMdlrFrameData<NamedData>(FI, VrnMdlrFrame::Results);
    if (data == nullptr)
        return;
    const double at[3] = {1, 2, 3};
    VPObjectStruct *point = VPGenPtObject("Built", at, nullptr);
    // Keep decides which name survives: nonzero inserts the point as "Built", zero renames it to
    // what GetName returns.
    if (data->Keep != 0)
        VrnMdlrInsertResultAsNamed(FI, point);
    else
        VrnMdlrInsertResult(FI, point, data->GetName());
}

// Does the job of ShowData without Bind calls: each entry of Fields pairs a member with its row,
// so the two cannot drift apart. The inherited constructors suffice because there is nothing left
// to bind.
class FieldsData : public VrnMdlrKitData
{
  public:
    using VrnMdlrKitData::VrnMdlrKitData;
    // As in ShowData, the text is owned here and must come from the allocator that VornFree
    // matches.
    ~FieldsData() override { VornFree(Label); }
    double Radius = 0;
    int Closed = 0;
    VrnMdlrOptionsParamStruct Kind;
    char *Label = nullptr;
    double Center[3] = {0, 0, 0};

    using F = FieldsData;
    // The order of the entries is the order of the parameters, with the Name first. The function's
    // row takes its parameters from this tuple through VrnMdlrParamsOf, so a new member needs an
    // entry here and no separate table.
    static constexpr auto Fields = std::tuple{
        VrnMdlrNameField("The result's name."),
        VrnMdlrField(&F::Radius, {VRN_MDLR_NUMERIC_EXPR, "Radius", "A number.", 2.5}),
        VrnMdlrField(&F::Closed, {VRN_MDLR_BOOLEAN_EXPR, "Closed", "A check box.", true}),
        VrnMdlrField(&F::Kind,
                     {VRN_MDLR_SELECT_EXPR, "Kind", "A choice.", VrnMdlrChoices{"A;B;C", 1}}),
        VrnMdlrField(&F::Label, {VRN_MDLR_STRING_EXPR, "Label", "A text.", "fields"}),
        VrnMdlrField(&F::Center, {VRN_MDLR_PT_VEC_EXPR, "Center", "A point (no default)."}),
    };
};

void ShowFields(VrnMdlrFuncInfoStruct *FI)
{
    FieldsData *data = VrnMdlrFrameData<FieldsData>(FI, VrnMdlrFrame::Results);
    if (data == nullptr)
        return;
    KelmoMdlrDllPrintf(FI, 0, "fields %g %d %d %s %g %g %g\n", data->Radius, data->Closed,
                       data->Kind.GetSelected(), data->Label != nullptr ? data->Label : "(none)",
                       data->Center[0], data->Center[1], data->Center[2]);
    // Radius 2.5 yields a number object to insert; 0 or -1 yields null, and the message is
    // reported in place of a result. The test sits before VPGenNUMValObject, so no object is made
    // that would then have to be freed.
    VrnMdlrInsertOrReport(FI, data->Radius > 0 ? VPGenNUMValObject(data->Radius) : nullptr,
                          data->GetName(), "No result for a radius not above 0.");
}

// Fills the function column of the rows in the two refused groups, where only the registration
// matters.
void Nothing(VrnMdlrFuncInfoStruct *) {}

// Seven parameters, at indices 0 to 6; ShowData binds 1 to 6 by these positions.
constexpr VrnMdlrParam kShowParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "The result's name."},
    {VRN_MDLR_NUMERIC_EXPR, "Sphere\nradius", "A number.", 1.5},
    {VRN_MDLR_INTEGER_EXPR, "Segments", "An integer.", 8},
    {VRN_MDLR_BOOLEAN_EXPR, "Closed", "A check box.", true},
    {VRN_MDLR_SELECT_EXPR, "Kind", "A choice.", VrnMdlrChoices{"Open;Closed;Periodic", 2}},
    {VRN_MDLR_STRING_EXPR, "Label", "A text.", "hello"},
    {VRN_MDLR_PT_VEC_EXPR, "Center", "A point (no default)."},
};

constexpr VrnMdlrParam kUnmakeableParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "The result's name."},
    {VRN_MDLR_NUMERIC_EXPR, "Size", "A number.", 1.0},
};

// Index 1 is the check box that Named reads as Keep.
constexpr VrnMdlrParam kNamedParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "The result's name."},
    {VRN_MDLR_BOOLEAN_EXPR, "Keep its name", "Keep the name the point was built with.", true},
};

// The type says check box but the default is a number, where kNamedParams has true. The mismatch
// still compiles as a constant, so it is left to the registration to refuse it.
constexpr VrnMdlrParam kBadParams[] = {
    {VRN_MDLR_BOOLEAN_EXPR, "Flag", "A check box given a number.", 2.5},
};

constexpr VrnMdlrRowStyle kActionRows{};
// For functions whose result is a number object; kActionRows, all defaults, serves rows that
// insert nothing.
constexpr VrnMdlrRowStyle kNumberRows{0, VRN_MDLR_NUMERIC_EXPR};

// clang-format off
const VrnMdlrKitRow kKitRows[] = {
    VrnMdlrRow(kNumberRows, "VRN_MDLR_KIT_SHOW", "Show",
               "Show the values",
               nullptr, Show, "Shown", kShowParams,
               "Prints its parameters and inserts its radius."),
    VrnMdlrRow(kNumberRows, "VRN_MDLR_KIT_UNMAKEABLE", "Unmakeable",
               "Local data that cannot be made",
               nullptr, Unmakeable, "Unmade", kUnmakeableParams,
               "Once armed, its local data's constructor throws."),
    VrnMdlrRow({0, VRN_MDLR_POINT_EXPR}, "VRN_MDLR_KIT_NAMED", "Named",
               "A point named when built",
               nullptr, Named, "Given", kNamedParams,
               "Inserts a point built as \"Built\", keeping or replacing that name."),
    VrnMdlrRow(kNumberRows, "VRN_MDLR_KIT_FIELDS", "Fields",
               "Fields beside their rows",
               nullptr, ShowFields, "Fielded", VrnMdlrParamsOf<FieldsData>,
               "Prints its fields and inserts its radius."),
    VrnMdlrRow(kActionRows, "VRN_MDLR_KIT_ARM", "Arm",
               "Arm",
               nullptr, Arm, nullptr, VrnMdlrNoParams,
               ""),
    VrnMdlrRow(kActionRows, "VRN_MDLR_KIT_DISARM", "Disarm",
               "Disarm",
               nullptr, Disarm, nullptr, VrnMdlrNoParams,
               ""),
};

const VrnMdlrKitRow kBadDefault[] = {
    VrnMdlrRow(kActionRows, "VRN_MDLR_KIT_BAD_DEFAULT", "Bad",
               "",
               nullptr, Nothing, nullptr, kBadParams,
               ""),
};

// Only the last two rows share a string id. The first has its own, yet it is refused with them, as
// the group stands or falls as a whole.
const VrnMdlrKitRow kTwice[] = {
    VrnMdlrRow(kActionRows, "VRN_MDLR_KIT_TWICE_OTHER", "Other",
               "",
               nullptr, Nothing, nullptr, VrnMdlrNoParams,
               ""),
    VrnMdlrRow(kActionRows, "VRN_MDLR_KIT_TWICE", "Once",
               "",
               nullptr, Nothing, nullptr, VrnMdlrNoParams,
               ""),
    VrnMdlrRow(kActionRows, "VRN_MDLR_KIT_TWICE", "Twice",
               "",
               nullptr, Nothing, nullptr, VrnMdlrNoParams,
               ""),
};
// clang-format on

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    VrnMdlrRegisterGroup(kKitRows, "Kit Rows");
    VrnMdlrRegisterGroup(kBadDefault, "Kit Bad Default");
    VrnMdlrRegisterGroup(kTwice, "Kit Twice");
    // True is returned whatever became of the groups, so the refusal of two of them does not make
    // the plug-in itself fail to register.
    return true;
}
