/*
 * Edits a private copy of a graphics window's display record and hands changes to the host as they
 * are made. A control's handler writes one member of Props and calls Apply, which passes that same
 * record to SetWindowProps; this redraws the controls from it and then calls Host.RecordChanged.
 * Ready is false while the controls are built and while SetWindowProps runs, so values set by code
 * are not taken for user input and nested calls end at once. The display-list switch lies outside
 * the record, in the state shared through VrnDspGraphicsState.
 */
#include "VrnDspPanelOpenGlWin.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VrnDspDisplayState.h"
#include "VrnDspWidgets.h"
#include "VrnDspWxRefWidgets.h"

namespace
{

// Text labels are created with the id of the control beside them, so an id does not name a single
// window and the code reaches its controls through member pointers. The four corner ids must stay
// consecutive, because offsets are added to kBgId.
enum : int {
    kBgId = 19501, // 19502 to 19504: the other gradient corners
    kGradientId = 19505,
    kAmbientId = 19506,
    kViewId = 19507,
    kFieldOfViewId = 19508,
    kSpaceId = 19509,
    kDepthCueId = 19510,
    kFogColourId = 19511,
    kDensityId = 19512,
    kTwoLightsId = 19513,
    kShadingId = 19514,
    kDisplayListsId = 19515,
    kNearId = 19516,
    kFarId = 19517,
    kAntiAliasId = 19518,
    kOkId = 5100,
    kCancelId = 5101,
};

// Samples per pixel by the entries of the anti-aliasing box.
constexpr int kSamples[6] = {1, 2, 4, 8, 12, 16};
// The position of a name is the value stored in ShadingStyle, so reordering the list changes what
// a stored value means.
const char *const kShadingStyles[4] = {"Default", "Cartoon", "Hatching", "Line Drawing"};

// The near and far planes each projection starts from.
constexpr double kOrthoNear = -10.0;
// A perspective projection needs its near plane in front of the eye, hence a small positive
// distance; an orthographic one also works with a negative value.
constexpr double kPerspNear = 0.1;
constexpr double kProjectionFar = 50.0;

wxArrayString Items(std::initializer_list<const char *> Texts)
{
    wxArrayString items;
    for (const char *text : Texts)
        items.Add(text);
    return items;
}

// Index of a swatch button in the panel's list: the four background
// corners, the ambient colour, the fog colour.
size_t SwatchIndex(int Id)
{
    // Id 19503 gives 19503 - 19501 = 2, the bottom left corner. Ids other than the corners and the
    // ambient colour fall through to 5, the same fallback to fog that ColourMember and ColourLabel
    // use.
    if (Id >= kBgId && Id <= kBgId + 3)
        return static_cast<size_t>(Id - kBgId);
    return Id == kAmbientId ? 4 : 5;
}

} // namespace

// The record is not shown in the radio boxes and swatches until SetWindowProps is called. Ready is
// set last, since that method does nothing before then and reads controls that BuildControls has
// to create first.
VrnDspPanelOpenGlWinClass::VrnDspPanelOpenGlWinClass(wxWindow *Parent,
                                                     VrnDspPropertyPanelHost &PanelHost)
    : VrnDspPropertyPanelClass(Parent, kPanelId, wxSize(255, -1), kVrnDspPanelTypeWindowDisplay,
                               PanelHost, "Open GL Windows' Properties",
                               "A panel to control Open GL properties at the windows' level")
{
    BuildControls();
    FinishTitledLayout();
    Ready = true;
}

void VrnDspPanelOpenGlWinClass::BuildControls()
{
    const int W = GetLayoutCharWidth();
    const int H = GetLineHeight();
    // Read once here, so the set of controls is fixed for the panel's lifetime. Without shaders
    // Shading stays null, which SetWindowProps checks for.
    const bool shaders = VrnDspGraphicsState().UseOpenGL32 != 0;
    auto label = [this](int Id, const char *Text) {
        return new wxStaticText(this, Id, Text);
    };
    // Member refers into Props, which is why the callback can go on using it after this lambda has
    // returned.
    auto field = [this, H](VrnDspAnimatableRealClass &Member, int Id, double Minimum,
                           double Maximum, double Small, double Large, int Width) {
        auto *control = new VrnDspWxRefRealSpinCtrl(&Member, Member.Value, Minimum, Maximum, Small,
                                                    Large, this, Id, wxSize(Width, H));
        control->ChangeCallback = [this, &Member](double Value, VrnDspWxRealSpinCtrlClass *) {
            // SetWindowProps writes to the fields with Ready false; a change reported from there
            // must not be stored and applied again.
            if (!Ready)
                return;
            Member.Value = Value;
            Apply();
        };
        return control;
    };
    // Creates a colour button and files it under its SwatchIndex. All six have to exist before the
    // first SetWindowProps, which draws every one of them.
    auto swatch = [this, H](VrnDspAnimatableRGBAClass &Member, int Id, int Width) {
        auto *button =
            new VrnDspWxRefBitmapButton(&Member, this, Id, wxSize(Width, H + 7), nullptr);
        Swatches[SwatchIndex(Id)] = button;
        button->Bind(wxEVT_BUTTON, &VrnDspPanelOpenGlWinClass::OnColourButton, this);
        return button;
    };

    // Projection.
    auto *projection = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "");
    View = new wxRadioBox(this, kViewId, "View", wxDefaultPosition, wxDefaultSize,
                          Items({"Orthographic ", "Perspective "}), 2, wxRA_SPECIFY_COLS);
    projection->Add(View, 0, wxEXPAND);
    auto *fovRow = new wxBoxSizer(wxHORIZONTAL);
    fovRow->Add(label(kFieldOfViewId, "Field of View:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    // Slots in Fields follow the order given in the header, not the order of creation. The limits
    // of 1 and 179 keep the angle strictly between 0 and 180 degrees, where a perspective
    // projection is defined.
    Fields[2] = field(Props.PerspAngle, kFieldOfViewId, 1.0, 179.0, 0.1, 0.5, 8 * W);
    fovRow->Add(Fields[2]);
    projection->Add(fovRow, 0, wxTOP, 3);
    Body->Add(projection, 0, wxEXPAND | wxALL, 3);

    Space = new wxRadioBox(this, kSpaceId, "Transformation Space", wxDefaultPosition,
                           wxDefaultSize, Items({"Screen ", "Object "}), 2, wxRA_SPECIFY_COLS);
    Body->Add(Space, 0, wxEXPAND | wxALL, 3);

    // Fog.
    auto *fog = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Depth Cue");
    // The index of an entry is stored unchanged in DepthCue: Off is 0, Exp 1, Exp2 2 and Lnr 3.
    DepthCue = new wxRadioBox(this, kDepthCueId, "Function", wxDefaultPosition, wxDefaultSize,
                              Items({"Off", "Exp", "Exp2", "Lnr"}), 1, wxRA_SPECIFY_ROWS);
    fog->Add(DepthCue, 0, wxEXPAND);
    auto *densityRow = new wxBoxSizer(wxHORIZONTAL);
    densityRow->Add(label(kDensityId, "Density:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    Fields[3] = field(Props.DepthCueDnsty, kDensityId, 0.0, 100.0, 0.005, 0.02, 8 * W);
    densityRow->Add(Fields[3], 0, wxALIGN_CENTER_VERTICAL);
    densityRow->Add(swatch(Props.DepthCueClr, kFogColourId, 12 * W), 0, wxLEFT, 3);
    fog->Add(densityRow, 0, wxTOP, 3);
    Body->Add(fog, 0, wxEXPAND | wxALL, 3);

    // The entries must match kSamples one for one: "Off" is index 0 and means 1 sample, "x12" is
    // index 4 and means 12.
    AntiAlias = new wxRadioBox(this, kAntiAliasId, "Anti Aliasing", wxDefaultPosition,
                               wxDefaultSize, Items({"Off ", "x2 ", "x4 ", "x8 ", "x12 ", "x16 "}),
                               3, wxRA_SPECIFY_COLS);
    Body->Add(AntiAlias, 0, wxEXPAND | wxALL, 3);

    // Background.
    auto *background = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Background Color");
    auto *corners = new wxBoxSizer(wxHORIZONTAL);
    // Corner i gets id kBgId + i, so this order has to agree with the cases in ColourMember and
    // ColourLabel.
    VrnDspAnimatableRGBAClass *cornerMembers[4] = {&Props.BgClr, &Props.TopRightBgClr,
                                                   &Props.BotLeftBgClr, &Props.BotRightBgClr};
    for (int i = 0; i < 4; i++)
        corners->Add(swatch(*cornerMembers[i], kBgId + i, 7 * W), 0, wxRIGHT, 2);
    background->Add(corners);
    Gradient = new wxCheckBox(this, kGradientId, "Gradient");
    Gradient->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
        // The checkbox has already changed when the event arrives, so its value is the new state.
        Props.GradientBgClr.Value = Gradient->GetValue() ? 1 : 0;
        SetGradientMode(Gradient->GetValue());
        Apply();
    });
    background->Add(Gradient, 0, wxTOP, 3);
    Body->Add(background, 0, wxEXPAND | wxALL, 3);

    Body->Add(swatch(Props.AmbntIntnsty, kAmbientId, 30 * W), 0, wxALL, 3);

    auto *lights = new wxBoxSizer(wxHORIZONTAL);
    TwoLights = new wxRadioBox(this, kTwoLightsId, "Two Lights", wxDefaultPosition, wxDefaultSize,
                               Items({"Off ", "On "}), 2, wxRA_SPECIFY_COLS);
    DisplayLists = new wxRadioBox(this, kDisplayListsId, "Display Lists", wxDefaultPosition,
                                  wxDefaultSize, Items({"Off ", "On "}), 2, wxRA_SPECIFY_COLS);
    lights->Add(TwoLights, 1, wxRIGHT, 3);
    lights->Add(DisplayLists, 1);
    Body->Add(lights, 0, wxEXPAND | wxALL, 3);
    // The shader renderer draws without display lists.
    if (shaders) {
        // This clears the shared flag and not just the display. Disabling the box then keeps
        // OnRadio from switching it on again.
        VrnDspGraphicsState().UseDisplayList = 0;
        DisplayLists->SetSelection(0);
        DisplayLists->Disable();
    }

    auto *clipping = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "Clipping Planes");
    clipping->Add(label(kNearId, "Z Near:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    // Bounds of 1e30 either way leave the planes practically unlimited; negative values must be
    // possible because the orthographic near plane starts at -10.
    Fields[0] = field(Props.ClipPlnNear, kNearId, -1e30, 1e30, 0.01, 0.05, 7 * W);
    clipping->Add(Fields[0], 0, wxRIGHT, 4);
    clipping->Add(label(kFarId, "Z Far:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    Fields[1] = field(Props.ClipPlnFar, kFarId, -1e30, 1e30, 0.01, 0.05, 7 * W);
    clipping->Add(Fields[1]);
    Body->Add(clipping, 0, wxEXPAND | wxALL, 3);

    if (shaders) {
        auto *style = new VrnDspColoredStaticBoxSizer(wxHORIZONTAL, this, "");
        style->Add(label(kShadingId, "Shading style:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
        wxArrayString styles;
        for (const char *text : kShadingStyles)
            styles.Add(text);
        Shading = new wxChoice(this, kShadingId, wxDefaultPosition, wxSize(12 * W, -1), styles);
        Shading->Bind(wxEVT_CHOICE, [this](wxCommandEvent &) {
            // The text is looked up in kShadingStyles and its position stored, so "Hatching"
            // becomes 2. SetWindowProps selects by that same number, which relies on the choice
            // listing the names in array order.
            const wxString chosen = Shading->GetStringSelection();
            for (int i = 0; i < 4; i++)
                if (chosen == kShadingStyles[i])
                    Props.ShadingStyle.Value = i;
            Apply();
        });
        style->Add(Shading);
        Body->Add(style, 0, wxEXPAND | wxALL, 3);
    }

    // One handler serves all six boxes and tells them apart by id. Setting a selection from code
    // sends no wxEVT_RADIOBOX, so redrawing the panel does not come back through here.
    for (wxRadioBox *box : {View, Space, DepthCue, AntiAlias, TwoLights, DisplayLists})
        box->Bind(wxEVT_RADIOBOX, &VrnDspPanelOpenGlWinClass::OnRadio, this);

    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kOkId, "Ok"), 0, wxALL, 2);
    buttons->Add(new wxButton(this, kCancelId, "Cancel"), 0, wxALL, 2);
    Body->Add(buttons, 0, wxALIGN_CENTER | wxALL, 3);
}

// Turns the selected index into the value its setting stores, then lets Apply redraw the panel and
// tell the host.
void VrnDspPanelOpenGlWinClass::OnRadio(wxCommandEvent &Event)
{
    const int selection = Event.GetSelection();
    switch (Event.GetId()) {
    case kViewId: {
        const bool perspective = selection == 1;
        Props.Persp.Value = perspective ? 1 : 0;
        // Changing the projection replaces whatever planes were typed in: perspective starts at
        // 0.1 to 50, orthographic at -10 to 50. The new numbers reach the two fields through
        // Apply.
        Props.ClipPlnNear.Value = perspective ? kPerspNear : kOrthoNear;
        Props.ClipPlnFar.Value = kProjectionFar;
        Fields[2]->Enable(perspective);
        break;
    }
    case kSpaceId: Props.ObjSpc.Value = selection == 1 ? 1 : 0; break;
    case kDepthCueId: Props.DepthCue.Value = selection; break;
    case kAntiAliasId:
        // Guards the array access, since wxWidgets reports a missing selection as -1. Index 3
        // stores 8 samples.
        if (selection >= 0 && selection < 6)
            Props.AntiAlias.Value = kSamples[selection];
        break;
    case kTwoLightsId: Props.TwoLights.Value = selection != 0 ? 1 : 0; break;
    // Kept in the shared graphics state, so it does not travel with the record; Apply still
    // follows so that the host hears of the change.
    case kDisplayListsId: VrnDspGraphicsState().UseDisplayList = selection; break;
    // An unknown id is passed on to other handlers, and returning here skips Apply.
    default: Event.Skip(); return;
    }
    Apply();
}

VrnDspAnimatableRGBAClass *VrnDspPanelOpenGlWinClass::ColourMember(int Id)
{
    switch (Id) {
    case kBgId: return &Props.BgClr;
    case kBgId + 1: return &Props.TopRightBgClr;
    case kBgId + 2: return &Props.BotLeftBgClr;
    case kBgId + 3: return &Props.BotRightBgClr;
    case kAmbientId: return &Props.AmbntIntnsty;
    default: return &Props.DepthCueClr;
    }
}

const char *VrnDspPanelOpenGlWinClass::ColourLabel(int Id) const
{
    switch (Id) {
    // The label follows the checkbox itself and not the record, so the checkbox must be up to date
    // before this swatch is drawn.
    case kBgId: return Gradient->GetValue() ? "Top Lft" : "Bg Clr";
    case kBgId + 1: return "Top Rgt";
    case kBgId + 2: return "Bot Lft";
    case kBgId + 3: return "Bot Rgt";
    case kAmbientId: return "Ambient Intensity";
    default: return "Fog Color";
    }
}

void VrnDspPanelOpenGlWinClass::ShowSwatch(int Id)
{
    VrnDspShowPropertySwatch(Swatches[SwatchIndex(Id)], *ColourMember(Id), ColourLabel(Id));
}

// The chooser is given the record's own member. When it returns false, neither the swatch is
// redrawn nor the host told.
void VrnDspPanelOpenGlWinClass::OnColourButton(wxCommandEvent &Event)
{
    const int id = Event.GetId();
    if (!VrnDspChoosePropertyColour(this, *ColourMember(id)))
        return;
    ShowSwatch(id);
    Apply();
}

// Redraws the first swatch for its label and enables the other three by On. The label comes from
// the checkbox, so callers set that to the same state first.
void VrnDspPanelOpenGlWinClass::SetGradientMode(bool On)
{
    ShowSwatch(kBgId);
    for (int i = 1; i < 4; i++)
        Swatches[static_cast<size_t>(i)]->Enable(On);
}

// Passing the panel's own record makes SetWindowProps skip the copy and just refresh the controls
// and notify the host.
void VrnDspPanelOpenGlWinClass::Apply()
{
    SetWindowProps(Props, true);
}

void VrnDspPanelOpenGlWinClass::SetWindowProps(const VrnDspOglWindowPropsClass &NewProps,
                                               bool ApplyToWindow)
{
    if (!Ready)
        return;
    Ready = false;
    // The copy goes into the existing object, so the member addresses that the controls were bound
    // to stay valid.
    if (&NewProps != &Props)
        Props = NewProps;
    if (Shading != nullptr)
        Shading->SetSelection(Props.ShadingStyle.GetValue());
    const bool perspective = Props.Persp.GetValue();
    View->SetSelection(perspective ? 1 : 0);
    Fields[2]->Enable(perspective);
    Space->SetSelection(Props.ObjSpc.GetValue() ? 1 : 0);
    const int depthCue = Props.DepthCue.GetValue();
    // A value without an entry leaves the selection alone, as an index out of range is an error
    // for wxRadioBox.
    if (depthCue >= 0 && depthCue < 4)
        DepthCue->SetSelection(depthCue);
    // A field that already holds the value is not rewritten, which spares the one the user is just
    // editing.
    auto showField = [](VrnDspWxRefRealSpinCtrl *Field, double Value) {
        if (Value != Field->GetRealValue())
            Field->SetValue(Value);
    };
    showField(Fields[2], Props.PerspAngle.GetValue());
    showField(Fields[3], Props.DepthCueDnsty.GetValue());
    // A sample count the box does not list leaves its selection as it is.
    for (int i = 0; i < 6; i++)
        if (kSamples[i] == Props.AntiAlias.GetValue())
            AntiAlias->SetSelection(i);
    TwoLights->SetSelection(Props.TwoLights.GetValue() != 0 ? 1 : 0);
    DisplayLists->SetSelection(VrnDspGraphicsState().UseDisplayList != 0 ? 1 : 0);
    // The first corner is missing here because SetGradientMode draws it below, after the checkbox
    // has its new value and the label can be chosen.
    for (int id : {kBgId + 1, kBgId + 2, kBgId + 3})
        ShowSwatch(id);
    Gradient->SetValue(Props.GradientBgClr.GetValue());
    SetGradientMode(Props.GradientBgClr.GetValue());
    ShowSwatch(kAmbientId);
    ShowSwatch(kFogColourId);
    showField(Fields[0], Props.ClipPlnNear.GetValue());
    showField(Fields[1], Props.ClipPlnFar.GetValue());
    // Ready is still false during this call, so if the host answers with SetWindowProps, that call
    // returns at once instead of recursing.
    if (ApplyToWindow)
        Host.RecordChanged(kVrnDspPanelTypeWindowDisplay);
    Ready = true;
}

// A button event closes without a question; other events ask first, and a refusal leaves the panel
// open because the base class is not called.
void VrnDspPanelOpenGlWinClass::CancelAndClose(wxEvent &Event)
{
    if (Event.GetEventType() != wxEVT_BUTTON && !ConfirmCancel())
        return;
    VrnDspPropertyPanelClass::CancelAndClose(Event);
}
