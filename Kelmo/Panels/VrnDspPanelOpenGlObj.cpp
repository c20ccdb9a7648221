/*
 * Shows and edits a copy of an object's display properties. The build functions create the
 * controls and register them in maps keyed by control id, which lead to the record member and the
 * property id behind a control. A user's change runs through a handler that writes the member in
 * Record first and then calls Send, which tells the host the property id. Fill goes the other way,
 * from Record to the controls, with Filling set so that its own changes are not sent.
 * SetObjectProps installs a new record and object list and then fills again.
 */
#include "VrnDspPanelOpenGlObj.h"

#include <algorithm>
#include <cstring>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VrnDspWidgets.h"
#include "VrnDspWxRefWidgets.h"
#include "attr.h"
#include "vp.h"

namespace
{

enum : int {
    kShadingBoxId = 17039,
    kFrontId = 17041,
    kBackId = 17040,
    kSolidId = 17037,
    kPolygonsId = 17052,
    kBoxId = 17046,
    kAllIsolinesId = 17065,
    kIsoUId = 17021,
    kIsoVId = 17022,
    kIsoWId = 17023,
    kPolylineFinenessId = 17024,
    kPolygonFinenessId = 17026,
    kPolylineModeId = 17035,
    kPolygonModeId = 17036,
    kCtlMeshColourId = 17012,
    kFlatPolygonsId = 17067,
    kTextureBrowseId = 17068,
    kTextureNameId = 17069,
    kTextureScaleXId = 17070,
    kTextureScaleYId = 17071,
    kForceWhiteId = 17072,
    kTextureApplyId = 17073,
    kColourMethodId = 17098,
    kLineColour1Id = 17095,
    kLineColour2Id = 17096,
    kOkId = 5100,
    kCancelId = 5101,
};

// The property ids the panel sends (the display-property table's numbers).
enum : int {
    kPropFrontBack = 19,
    kPropShading = 29,
    kPropFlatPolygons = 65,
    kPropPolygonOptimal = 63,
    kPropPolylineOptimal = 64,
    kPropPolygonFineness = 54,
    kPropPolylineFineness = 52,
    kPropLineFading = 87,
};

constexpr double kMaxReal = kVrnDspAnimRealMax;
// Steps the shader sections give in single precision.
const double kFineStep = static_cast<double>(0.001f);
const double kCoarseStep = static_cast<double>(0.01f);


// The isoline synchronisation under way: one mark for all panels.
bool SyncingIsolines = false;


wxBoxSizer *NewRow()
{
    return new wxBoxSizer(wxHORIZONTAL);
}


} // namespace

// Record is a copy of Props, and the bound controls keep pointers to its members, so it has to
// exist before the build functions run and must be changed in place afterwards. Kinds decides
// which freeform controls are built or enabled; a null FirstObject, or one without a kernel
// object, is classed with type 0.
VrnDspPanelOpenGlObjClass::VrnDspPanelOpenGlObjClass(wxWindow *Parent,
                                                     const VrnDspOglObjectPropsClass &Props,
                                                     VrnDspDbObjectClass *FirstObject, int IdBase,
                                                     VrnDspPropertyPanelHost &PanelHost,
                                                     int ShadingStyle)
    : VrnDspPropertyPanelClass(
          Parent, IdBase, wxSize(230, 600), kVrnDspPanelTypeObjectDisplay, PanelHost,
          "Open GL Objects' Properties",
          "A panel to control Open GL properties at the objects' level.\nControl-click on the "
          "different properties to open an animatable option."),
      Record(Props),
      Kinds(VrnDspObjectKindFlagsOf(FirstObject != nullptr,
                                    FirstObject != nullptr && FirstObject->KernelObj != nullptr
                                        ? static_cast<int>(FirstObject->KernelObj->ObjType)
                                        : 0))
{
    BuildMain();
    BuildShadingSection(ShadingStyle);
    BuildAttributes();
    auto *buttons = NewRow();
    buttons->Add(new wxButton(this, kOkId, "Ok"), 0, wxALL, 2);
    buttons->Add(new wxButton(this, kCancelId, "Cancel"), 0, wxALL, 2);
    Body->Add(buttons, 0, wxALIGN_CENTER | wxALL, 3);
    ShowAdvancedAttributes(false);
    FinishTitledLayout();
    // The panel takes the keyboard when the mouse comes in.
    Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent &Event) {
        SetFocus();
        Event.Skip();
    });
    // Filling comes last because it looks controls up by id and uses pointers such as ForceWhite
    // directly, so they must have been created by then.
    Fill();
}

// The panel owns the attribute records still in AttributesToRestore when it goes, and frees them
// one by one. A record handed to another owner has to leave the list first, or it would be freed
// twice.
VrnDspPanelOpenGlObjClass::~VrnDspPanelOpenGlObjClass()
{
    for (VornAttribStruct *attribute : AttributesToRestore)
        AttrFreeOneAttributeRec(attribute);
}

// With a null Member this makes a plain box that enters no map: PropertyId is ignored and OnCheck
// returns early for it. The box is returned so that the caller can disable it, as BuildMain does
// for objects that are not trivariate.
wxCheckBox *VrnDspPanelOpenGlObjClass::AddCheck(wxSizer *Row, int Id, const char *Label,
                                                VrnDspAnimatableBoolClass *Member, int PropertyId)
{
    wxCheckBox *box = Member != nullptr
                          ? new VrnDspWxRefCheckBox(Member, this, Id, Label)
                          : new wxCheckBox(this, Id, Label);
    if (Member != nullptr) {
        CheckMembers[Id] = Member;
        PropertyIds[Id] = PropertyId;
    }
    box->Bind(wxEVT_CHECKBOX, &VrnDspPanelOpenGlObjClass::OnCheck, this);
    Row->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    return box;
}

// BoundControl chooses only the kind of button. Either kind is registered in the same maps, so
// OnColour and SwatchOf treat both alike. The maps are keyed by Id, so a second colour with the
// same id would replace the first one's member, text and property.
VrnDspWxBitmapButton *VrnDspPanelOpenGlObjClass::AddColour(wxSizer *Row, int Id, const char *Text,
                                                           VrnDspAnimatableRGBAClass *Member,
                                                           int PropertyId, bool BoundControl)
{
    const wxSize size(10 * GetLayoutCharWidth(), GetLineHeight() + 7);
    VrnDspWxBitmapButton *button =
        BoundControl ? new VrnDspWxRefBitmapButton(Member, this, Id, size, nullptr)
                     : new VrnDspWxBitmapButton(this, Id, wxDefaultPosition, size, 0, nullptr);
    ColourMembers[Id] = Member;
    ColourTexts[Id] = Text;
    PropertyIds[Id] = PropertyId;
    button->Bind(wxEVT_BUTTON, &VrnDspPanelOpenGlObjClass::OnColour, this);
    Row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    return button;
}

// The label takes the same id as its field and is created before it, so FindWindow with that id
// would find the label. Code that needs the field must go through RealFields. A null Label adds
// the field alone, as for the second and third numbers of a direction.
VrnDspWxRefRealSpinCtrl *VrnDspPanelOpenGlObjClass::AddReal(wxSizer *Row, const char *Label,
                                                            int Id,
                                                            VrnDspAnimatableRealClass *Member,
                                                            int PropertyId, double Minimum,
                                                            double Maximum, double Small,
                                                            double Large)
{
    if (Label != nullptr)
        Row->Add(new wxStaticText(this, Id, Label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    auto *field = new VrnDspWxRefRealSpinCtrl(Member, Member->Value, Minimum, Maximum, Small, Large,
                                              this, Id,
                                              wxSize(7 * GetLayoutCharWidth(), GetLineHeight()));
    // Id is captured by value because the callback gets only the number and the control; OnReal
    // needs the id to find the member and the property.
    field->ChangeCallback = [this, Id](double Value, VrnDspWxRealSpinCtrlClass *) {
        OnReal(Id, Value);
    };
    RealFields[Id] = field;
    RealMembers[Id] = Member;
    PropertyIds[Id] = PropertyId;
    Row->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    return field;
}

// Returns null for an id without a real field. The lookup uses find because operator[] would
// insert an empty entry, and is not allowed on a map in a const method.
VrnDspWxRefRealSpinCtrl *VrnDspPanelOpenGlObjClass::RealField(int Id) const
{
    auto found = RealFields.find(Id);
    return found != RealFields.end() ? found->second : nullptr;
}

void VrnDspPanelOpenGlObjClass::BuildMain()
{
    VrnDspOglObjectPropsClass &r = Record;
    wxArrayString shading;
    for (const char *text : {"Non", "Bg", "Flt", "Grd"})
        shading.Add(text);
    ShadingBox = new VrnDspWxRefRadioBox(this, kShadingBoxId, "Shading Style", wxDefaultPosition,
                                         wxDefaultSize, shading, 1, wxRA_SPECIFY_ROWS,
                                         wxDefaultValidator, "radioBox", &r.Shading);
    // The selection index is stored as the style itself, so the order of the labels above is part
    // of the data: choosing "Flt" stores 2 and sends property 29.
    ShadingBox->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent &Event) {
        Record.Shading.Value = Event.GetSelection();
        Send(kPropShading);
    });
    Body->Add(ShadingBox, 0, wxEXPAND | wxALL, 3);

    auto *polygons = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Polygons Drawing Style");
    wxBoxSizer *row = NewRow();
    AddCheck(row, kPolygonsId, " : ", &r.DrwPgns, 39);
    AddCheck(row, kSolidId, "Solid", &r.DrwSolid, 22);
    AddCheck(row, 17038, "", &r.DrwWrfrm, 20);
    AddColour(row, 17010, "Wire", &r.WireClr, 11);
    AddCheck(row, 17045, "", &r.DrwPts, 21);
    AddColour(row, 17009, "Points", &r.PtsClr, 10);
    polygons->Add(row);
    row = NewRow();
    // The numbers after the member are the property id, the minimum, the maximum and the two
    // steps. This field therefore sends property 18, stays between 0 and 1 and moves by 0.001 or
    // 0.005.
    AddReal(row, "Transp:", 17017, &r.ObjTransp, 18, 0, 1, 0.001, 0.005);
    AddColour(row, 17002, "Frontface", &r.FFaceClr, 2);
    // Front and Back send the same property id, 19, so a single message covers the pair when
    // OnCheck changes both sides at once.
    AddCheck(row, kFrontId, "Front", &r.DrwFFace, kPropFrontBack);
    AddCheck(row, kBackId, "Back", &r.DrwBFace, kPropFrontBack);
    AddColour(row, 17001, "Plln/Backface", &r.BFaceClr, 3);
    polygons->Add(row, 0, wxTOP, 2);
    row = NewRow();
    AddReal(row, "Spclr: Pwr: ", 17081, &r.SpclPwr, 68, 1, 128, 0.05, 0.25);
    AddReal(row, "  Intnsty: ", 17082, &r.SpclInt, 69, 0, 1, 0.001, 0.005);
    polygons->Add(row, 0, wxTOP, 2);
    row = NewRow();
    AddReal(row, "Polyline ZOffset:", 17025, &r.PlnZOff, 53, 1e-10, kMaxReal, 1e-5, 1e-4);
    polygons->Add(row, 0, wxTOP, 2);
    Body->Add(polygons, 0, wxEXPAND | wxALL, 3);

    // Without a freeform object none of these controls exist. Fill therefore tests TwoPolygons and
    // PolylineFineness for null, and OnReal tests the "All" box; new code that uses a control of
    // this section needs the same care.
    if (Kinds.Freeform) {
        auto *freeform =
            new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Freeform Drawing Style");
        row = NewRow();
        AddCheck(row, 17058, "", &r.DrwSIsos, 40);
        AddColour(row, 17011, "(Iso)Crvs", &r.IsoSClr, 12);
        AddCheck(row, 17059, "", &r.DrwCtMsh, 38);
        AddColour(row, kCtlMeshColourId, "Ctl Mesh", &r.CtMshClr, 13);
        AddCheck(row, 17063, "Poles", &r.ClipPoles, 30);
        freeform->Add(row);
        row = NewRow();
        AddReal(row, "(Iso)Crvs:", kIsoUId, &r.NumIsosU, 49, 0, kMaxReal, 1, 1);
        // The three counts are created for every freeform object, and the ones that do not apply
        // are only disabled. RealFields thus has entries for U, V and W together, which the loop
        // in OnReal relies on.
        AddReal(row, nullptr, kIsoVId, &r.NumIsosV, 50, 0, kMaxReal, 1, 1)->Enable(Kinds.Bivariate);
        AddReal(row, nullptr, kIsoWId, &r.NumIsosW, 51, 0, kMaxReal, 1, 1)->Enable(Kinds.Trivariate);
        AddCheck(row, kAllIsolinesId, "All", nullptr, 0);
        AddCheck(row, 17064, "Srfs\nOnly", &r.SrfsOnly, 31)->Enable(Kinds.Trivariate);
        freeform->Add(row, 0, wxTOP, 2);
        row = NewRow();
        AddReal(row, "Polygon Fineness:", kPolygonFinenessId, &r.PlgnFnns, kPropPolygonFineness,
                1e-9, kMaxReal, 1e-5, 1e-4);
        // The button's text is also its state: OnFineness passes the label to
        // VrnDspNextFinenessMode to find the next mode. The wording here and in Fill has to stay
        // in step with what that function expects.
        PolygonFineness = new wxButton(this, kPolygonModeId, "Optimal");
        PolygonFineness->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnFineness(true); });
        row->Add(PolygonFineness);
        freeform->Add(row, 0, wxTOP, 2);
        row = NewRow();
        AddReal(row, "Polyline Fineness:", kPolylineFinenessId, &r.PllnFnns,
                kPropPolylineFineness, 1e-9, kMaxReal, 1e-5, 1e-4);
        PolylineFineness = new wxButton(this, kPolylineModeId, "Optimal");
        PolylineFineness->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnFineness(false); });
        row->Add(PolylineFineness);
        freeform->Add(row, 0, wxTOP, 2);
        row = NewRow();
        row->Add(new wxStaticText(this, wxID_ANY, "Polygons Per Flat:"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
        // Both buttons share one id and one member, so they cannot be told apart by id. The
        // handler ignores the sender and asks the "2" button: if it is on, 1 is stored, otherwise
        // 0. wxRB_GROUP on the first button starts the group that the second one joins.
        TwoPolygons = new VrnDspWxRefRadioButton(&r.TwoPlsFlt, this, kFlatPolygonsId, "2",
                                                 wxRB_GROUP);
        FourPolygons = new VrnDspWxRefRadioButton(&r.TwoPlsFlt, this, kFlatPolygonsId, "4");
        for (wxRadioButton *button : {TwoPolygons, FourPolygons}) {
            button->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent &) {
                Record.TwoPlsFlt.Value = TwoPolygons->GetValue() ? 1 : 0;
                Send(kPropFlatPolygons);
            });
            row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
        }
        AddCheck(row, 17066, "Orient", &r.DrwOrient, 32);
        freeform->Add(row, 0, wxTOP, 2);
        Body->Add(freeform, 0, wxEXPAND | wxALL, 3);
    }

    auto *object = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Object Drawing Style");
    row = NewRow();
    AddCheck(row, 17053, "", &r.DrwBndry, 41);
    AddColour(row, 17006, "Boundary", &r.BndryClr, 7);
    AddCheck(row, 17050, "", &r.DrwShdw, 27);
    AddColour(row, 17013, "Shadow", &r.ShadowClr, 14);
    AddCheck(row, 17051, "Rflct", &r.DrwRflctn, 28);
    object->Add(row);
    row = NewRow();
    AddCheck(row, 17054, "", &r.DrwSilh, 42);
    AddColour(row, 17007, "Silhouette", &r.SilhClr, 8);
    AddCheck(row, 17055, "", &r.DrwDiscnt, 43);
    AddColour(row, 17008, "Discont", &r.DiscntClr, 9);
    AddCheck(row, 17056, "Intrn", &r.DrwIEdge, 36);
    object->Add(row, 0, wxTOP, 2);
    row = NewRow();
    AddCheck(row, 17061, "", &r.DrwCont, 44);
    AddColour(row, 17014, "Contours", &r.ContoursClr, 15);
    AddCheck(row, 17060, "", &r.DrwIsoph, 45);
    AddColour(row, 17015, "Isophotes", &r.IsophotesClr, 16);
    object->Add(row, 0, wxTOP, 2);
    row = NewRow();
    AddCheck(row, 17057, "", &r.DrwKnotLns, 37);
    AddColour(row, 17016, "KnotLns", &r.KnotLinesClr, 17);
    object->Add(row, 0, wxTOP, 2);
    struct DirectionRow {
        const char *Title, *NumLabel;
        int FirstId, FirstProperty;
        VrnDspAnimatableRealClass *X, *Y, *Z, *Num;
    };
    // Each row uses four consecutive control ids and four consecutive property ids, for X, Y, Z
    // and the count. For isophotes, Z is control 17031 + 2 = 17033 with property 59 + 2 = 61, and
    // the count is 17034 with property 62.
    const DirectionRow directions[2] = {
        {"Contours", "Num.:", 17027, 55, &r.CntrsXDir, &r.CntrsYDir, &r.CntrsZDir, &r.CntrsNum},
        {"Isophotes", "Num. ", 17031, 59, &r.IsophXDir, &r.IsophYDir, &r.IsophZDir, &r.IsophNum}};
    for (const DirectionRow &d : directions) {
        row = NewRow();
        row->Add(new wxStaticText(this, wxID_ANY, d.Title), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
        AddReal(row, "Dir.:", d.FirstId, d.X, d.FirstProperty, -1e30, 1e30, 0.01, 0.1);
        AddReal(row, nullptr, d.FirstId + 1, d.Y, d.FirstProperty + 1, -1e30, 1e30, 0.01, 0.1);
        AddReal(row, nullptr, d.FirstId + 2, d.Z, d.FirstProperty + 2, -1e30, 1e30, 0.01, 0.1);
        AddReal(row, d.NumLabel, d.FirstId + 3, d.Num, d.FirstProperty + 3, 0, 1e30, 0, 1);
        object->Add(row, 0, wxTOP, 2);
    }
    Body->Add(object, 0, wxEXPAND | wxALL, 3);

    auto *normals = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Normals");
    row = NewRow();
    AddCheck(row, 17042, "", &r.DrwVNrml, 33);
    AddColour(row, 17004, "Vertex", &r.VNrmlClr, 5);
    AddCheck(row, 17043, "", &r.DrwPNrml, 34);
    AddColour(row, 17005, "Plane", &r.PNrmlsClr, 6);
    AddCheck(row, 17044, "Reverse", &r.RvrsNrml, 35);
    normals->Add(row);
    row = NewRow();
    // The minimum is negative here, unlike for the other sizes, so a normal length below zero can
    // be entered.
    AddReal(row, "Relative Normal Length:", 17019, &r.NrmlLen, 46, -kMaxReal, kMaxReal, 0.01, 0.05);
    normals->Add(row, 0, wxTOP, 2);
    Body->Add(normals, 0, wxEXPAND | wxALL, 3);

    auto *box = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Bounding Box Drawing Style");
    row = NewRow();
    AddCheck(row, kBoxId, "", &r.DrwBBox, 23);
    AddColour(row, 17003, "BBox", &r.BBClr, 4);
    AddCheck(row, 17048, "Shaded", &r.DrwBBSolid, 25);
    AddCheck(row, 17047, "Wire", &r.DrwBBWrfrm, 24);
    AddReal(row, "Transp:", 17049, &r.BBTransp, 26, 0, 1, 0.001, 0.005);
    box->Add(row);
    Body->Add(box, 0, wxEXPAND | wxALL, 3);

    auto *texture = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, "Texture Mapping");
    row = NewRow();
    auto *browse = new wxButton(this, kTextureBrowseId, "Set Name:");
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnTextureBrowse(); });
    row->Add(browse, 0, wxRIGHT, 2);
    // The name, the two scales and "Force White" are not tied to Record and enter none of the
    // maps, so they have no property id to send. The Apply button is what runs OnTextureApply;
    // Fill takes the name and scales from the object's texture attribute.
    TextureName = new wxTextCtrl(this, kTextureNameId, "");
    row->Add(TextureName, 1);
    texture->Add(row, 0, wxEXPAND);
    row = NewRow();
    const wxSize scaleSize(6 * GetLayoutCharWidth(), GetLineHeight());
    row->Add(new wxStaticText(this, kTextureScaleXId, "SclX:"), 0, wxALIGN_CENTER_VERTICAL);
    TextureScaleX = new VrnDspWxRealSpinCtrlClass(1, 0, 0, kMaxReal, 0.01, 0.1, this,
                                                  kTextureScaleXId, 0, scaleSize, 0, false);
    row->Add(TextureScaleX, 0, wxRIGHT, 2);
    row->Add(new wxStaticText(this, kTextureScaleYId, "SclY:"), 0, wxALIGN_CENTER_VERTICAL);
    TextureScaleY = new VrnDspWxRealSpinCtrlClass(1, 0, 0, kMaxReal, 0.01, 0.1, this,
                                                  kTextureScaleYId, 0, scaleSize, 0, false);
    row->Add(TextureScaleY, 0, wxRIGHT, 2);
    ForceWhite = new wxCheckBox(this, kForceWhiteId, "Force\nWhite");
    row->Add(ForceWhite, 0, wxRIGHT, 2);
    auto *apply = new wxButton(this, kTextureApplyId, "Apply");
    apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { OnTextureApply(); });
    row->Add(apply);
    texture->Add(row, 0, wxTOP, 2);
    Body->Add(texture, 0, wxEXPAND | wxALL, 3);

    row = NewRow();
    AddReal(row, "Relative Point Size:", 17018, &r.PtSize, 47, 0, kMaxReal, 0.001, 0.01);
    Body->Add(row, 0, wxALL, 3);
    row = NewRow();
    AddReal(row, "Line Width:", 17020, &r.LineWidth, 48, 0.01, kMaxReal, 0.1, 1);
    Body->Add(row, 0, wxALL, 3);
    row = NewRow();
    row->Add(new wxStaticText(this, wxID_ANY, "Subtractive Blending:"), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    AddCheck(row, 17062, "", &r.SbtrctBlnd, 70);
    Body->Add(row, 0, wxALL, 3);
}

// Styles 1 to 3 add one section; another value adds nothing and creates no ColourMethod box, which
// is why Fill tests that pointer. The style is read only here, so the section does not follow a
// later change of the record.
void VrnDspPanelOpenGlObjClass::BuildShadingSection(int ShadingStyle)
{
    if (ShadingStyle < 1 || ShadingStyle > 3)
        return;
    VrnDspOglObjectPropsClass &r = Record;
    static const char *const kTitles[4] = {"", "Cartoon Shader", "Hatching Shader",
                                           "Line drawing Shader"};
    auto *section = new VrnDspColoredStaticBoxSizer(wxVERTICAL, this, kTitles[ShadingStyle]);
    // The grid fills cell by cell from left to right, so each row must add exactly as many items
    // as there are columns, with spacers for the blanks. A hatching row has three, such as label,
    // field, spacer; the other styles have four. One item missing would shift everything after it.
    auto *grid = new wxFlexGridSizer(ShadingStyle == 2 ? 3 : 4, 2, 2);
    auto label = [this, grid](int Id, const char *Text) {
        grid->Add(new wxStaticText(this, Id, Text), 0, wxALIGN_CENTER_VERTICAL);
    };
    auto field = [this, grid](int Id, VrnDspAnimatableRealClass *Member, int Property,
                              double Minimum, double Small, double Large) {
        AddReal(grid, nullptr, Id, Member, Property, Minimum, kMaxReal, Small, Large);
    };
    auto spacer = [grid] { grid->AddSpacer(4); };
    if (ShadingStyle == 1) {
        label(17083, "Outline Size: ");
        field(17083, &r.CrtnOtLnSz, 71, 0, 0.001, 0.01);
        spacer();
        AddColour(grid, 17084, "Outline", &r.CrtnOtLnClr, 72, false);
        label(17085, "Quant Level: ");
        field(17085, &r.CrtnQntLvl, 74, 1, 1, 1);
        spacer();
        spacer();
    } else if (ShadingStyle == 2) {
        label(17086, "Scale: ");
        // The scale may not reach zero: its minimum is the fine step itself, while rotation and
        // translation start at 0.
        field(17086, &r.HtchngScl, 75, kFineStep, kFineStep, kCoarseStep);
        spacer();
        label(17087, "Rotation: ");
        field(17087, &r.HtchngRt, 76, 0, kFineStep, kCoarseStep);
        spacer();
        label(17088, "Translation: ");
        field(17088, &r.HtchngTrnsX, 77, 0, kFineStep, kCoarseStep);
        field(17089, &r.HtchngTrnsY, 78, 0, kFineStep, kCoarseStep);
    } else {
        struct Row {
            int Id;
            const char *Label;
            VrnDspAnimatableRealClass *Member;
            int Property;
            double Minimum;
            int ColourId; // 0: none
        };
        // Properties 84 and 85, missing from this column, belong to the two colour buttons. These
        // sit in the last cell of the "Colour Near" and "Width Near" rows; the other rows get a
        // spacer there.
        const Row rows[6] = {{17090, "Line Width: ", &r.LnDrwngLnWdth, 79, kFineStep, 0},
                             {17091, "Colour Near: ", &r.LnDrwngClrNr, 80, 0, kLineColour1Id},
                             {17092, "Colour Far: ", &r.LnDrwngClrFr, 81, 0, 0},
                             {17093, "Width Near: ", &r.LnDrwngWdthNr, 82, 0, kLineColour2Id},
                             {17094, "Width Far: ", &r.LnDrwngWdthFr, 83, 0, 0},
                             {17097, "Inter. Rad.: ", &r.LnDrwngIntRd, 86, kFineStep, 0}};
        for (const Row &row : rows) {
            label(row.Id, row.Label);
            field(row.Id, row.Member, row.Property, row.Minimum, kFineStep, kCoarseStep);
            spacer();
            if (row.ColourId == kLineColour1Id)
                AddColour(grid, kLineColour1Id, "Col1", &r.LnDrwngClr1, 84, false);
            else if (row.ColourId == kLineColour2Id)
                AddColour(grid, kLineColour2Id, "Col2", &r.LnDrwngClr2, 85, false);
            else
                spacer();
        }
        wxArrayString methods;
        methods.Add("Interp.");
        methods.Add("Discrete");
        ColourMethod = new VrnDspWxRefRadioBox(this, kColourMethodId, "Colour Method",
                                               wxDefaultPosition, wxDefaultSize, methods, 1,
                                               wxRA_SPECIFY_ROWS, wxDefaultValidator, "radioBox",
                                               &r.LnDrwngUseFd);
        // The index and the stored flag run opposite ways: "Interp." is index 0 and stores 1,
        // "Discrete" is index 1 and stores 0. Fill applies the reverse mapping, so the two must be
        // changed together.
        ColourMethod->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent &Event) {
            Record.LnDrwngUseFd.Value = Event.GetSelection() == 0 ? 1 : 0;
            Send(kPropLineFading);
        });
        grid->Add(ColourMethod);
        for (int i = 0; i < 3; i++)
            spacer();
    }
    section->Add(grid);
    Body->Add(section, 0, wxEXPAND | wxALL, 3);
}

// An id that was never registered makes operator[] insert a null member, and the test below then
// leaves the button alone. Ids added by AddColour have both a member and a text.
void VrnDspPanelOpenGlObjClass::SwatchOf(int Id, const char *Text)
{
    const VrnDspAnimatableRGBAClass *member = ColourMembers[Id];
    if (member != nullptr)
        VrnDspShowPropertySwatch(dynamic_cast<VrnDspWxBitmapButton *>(FindWindow(Id)), *member,
                                 Text);
}

// GetChildren returns direct children only. This is enough because the controls are created with
// the panel as parent and the sizers merely place them; a control put inside a nested window would
// be missed.
void VrnDspPanelOpenGlObjClass::EnableById(std::initializer_list<int> Ids, bool On)
{
    // A real field's label shares its id: both follow.
    for (wxWindow *child : GetChildren())
        if (std::find(Ids.begin(), Ids.end(), child->GetId()) != Ids.end())
            child->Enable(On);
}

// Copies Record into the controls. Filling stays set throughout, so Send drops messages and OnReal
// stores nothing; it must be cleared on every way out, since a return added in the middle would
// leave the panel silent.
void VrnDspPanelOpenGlObjClass::Fill()
{
    Filling = true;
    const int shading = Record.Shading.GetValue();
    // A style outside 0 to 3 has no button, so the selection is left as it was instead of passing
    // wxWidgets a bad index.
    if (shading >= 0 && shading < 4)
        ShadingBox->SetSelection(shading);
    for (const auto &[id, member] : CheckMembers)
        if (auto *box = dynamic_cast<wxCheckBox *>(FindWindow(id)))
            box->SetValue(member->GetValue());
    const bool polygons = Record.DrwPgns.GetValue();
    EnableById({kSolidId, 17038, 17045}, polygons);
    EnableById({17047, 17048, 17049}, Record.DrwBBox.GetValue());
    if (TwoPolygons != nullptr) {
        TwoPolygons->SetValue(Record.TwoPlsFlt.GetValue());
        FourPolygons->SetValue(!Record.TwoPlsFlt.GetValue());
    }
    // "Force White" has no member in Record to read, so each fill sets it back to checked.
    ForceWhite->SetValue(true);
    // The two line-drawing colours are drawn with texts of their own here, in place of the "Col1"
    // and "Col2" that ColourTexts holds.
    for (const auto &[id, text] : ColourTexts)
        SwatchOf(id, id == kLineColour1Id ? "FrontClr" : id == kLineColour2Id ? "BackClr" : text);
    for (const auto &[id, field] : RealFields)
        field->SetValue(RealMembers[id]->GetValue());
    if (PolylineFineness != nullptr) {
        PolylineFineness->SetLabel(Record.PlnOAprx.GetValue() ? "Optimal" : "Uniform");
        PolygonFineness->SetLabel(Record.PgnOAprx.GetValue() ? "Optimal" : "Uniform");
    }
    if (ColourMethod != nullptr)
        ColourMethod->SetSelection(Record.LnDrwngUseFd.GetValue() ? 0 : 1);
    // Only the first edited object supplies the attribute names and the texture; the others in the
    // list are not read. With an empty list, a null entry or no kernel object this part is
    // skipped, as in the fill made by the constructor before SetObjectProps has given any objects.
    if (!Edited.empty() && Edited.front() != nullptr && Edited.front()->KernelObj != nullptr) {
        for (const VornAttribStruct *attribute = Edited.front()->KernelObj->Attr;
             attribute != nullptr; attribute = attribute->Pnext) {
            const char *name = AttrGetAttribName(attribute);
            if (VrnDspAttributeNameListed(name))
                AttributeNames->Append(wxString::FromUTF8(name));
        }
        // The texture controls are written only if the attribute exists, is a non-null string and
        // parses. ChangeValue is used for the name because, unlike SetValue, it raises no text
        // event.
        if (const VornAttribStruct *texture = Edited.front()->FindAttribute(kTextureAttributeName))
            if (texture->Type == VORN_ATTR_STR && texture->U.Str != nullptr)
                if (const auto parsed = VrnDspParseTextureAttribute(texture->U.Str)) {
                    TextureName->ChangeValue(wxString::FromUTF8(parsed->Name));
                    TextureScaleX->SetValue(parsed->ScaleX);
                    TextureScaleY->SetValue(parsed->ScaleY);
                }
    }
    Filling = false;
}

void VrnDspPanelOpenGlObjClass::SetObjectProps(bool Flag, const VrnDspOglObjectPropsClass &Props,
                                               const VrnDspDbObjectList &Objects)
{
    (void)Flag;
    // The list must be replaced before Fill runs, because Fill reads the attributes of its first
    // object.
    Edited = Objects;
    // A caller may pass the panel's own record back, for instance to refresh the controls; the
    // address test then skips a self-assignment.
    if (&Props != &Record)
        Record = Props;
    Fill();
}

// Edited holds pointers that Fill follows, so an object has to be taken out before it is
// destroyed. Every occurrence goes and the order of the rest is kept; if the first one is removed,
// the next becomes the source of attributes for Fill. An object not in the list changes nothing.
void VrnDspPanelOpenGlObjClass::ForgetListed(const VrnDspDbObjectClass *Object)
{
    Edited.erase(std::remove(Edited.begin(), Edited.end(), Object), Edited.end());
}

// The message carries only the panel and a property id, not the value, so a handler must have
// stored the new value in Record before it calls this.
void VrnDspPanelOpenGlObjClass::Send(int PropertyId)
{
    if (!Filling)
        Host.ObjectPropertyEdited(this, PropertyId);
}

// One handler for all boxes made by AddCheck. It stores the state, adjusts the controls that
// depend on it and sends the box's property last, when Record is complete.
void VrnDspPanelOpenGlObjClass::OnCheck(wxCommandEvent &Event)
{
    const int id = Event.GetId();
    auto *box = dynamic_cast<wxCheckBox *>(Event.GetEventObject());
    const bool on = box != nullptr ? box->GetValue() : Event.IsChecked();
    auto member = CheckMembers.find(id);
    if (member == CheckMembers.end())
        return; // "All" and "Force White" only hold a state
    member->second->Value = on ? 1 : 0;
    switch (id) {
    case kSolidId:
        // Solid drawing needs polygons, so turning it on turns them on too. wxCheckBox::SetValue
        // raises no event, so the polygon member has to be set here as well as the box.
        if (on) {
            if (auto *polygons = dynamic_cast<wxCheckBox *>(FindWindow(kPolygonsId)))
                polygons->SetValue(true);
            Record.DrwPgns.Value = 1;
        }
        break;
    case kFrontId:
    case kBackId: {
        // At least one side stays drawn.
        const int other = id == kFrontId ? kBackId : kFrontId;
        if (auto *otherBox = dynamic_cast<wxCheckBox *>(FindWindow(other)))
            otherBox->SetValue(true);
        (id == kFrontId ? Record.DrwBFace : Record.DrwFFace).Value = 1;
        break;
    }
    case kBoxId: EnableById({17048, 17047, 17049}, on); break;
    case kPolygonsId:
        EnableById({kSolidId, 17038, 17045, 17042, 17043, 17044, 17009, 17010, 17004, 17005}, on);
        break;
    default: break;
    }
    Send(PropertyIds[id]);
}

// If the user leaves the colour choice without choosing, the function returns early: the swatch
// stays and the host hears nothing.
void VrnDspPanelOpenGlObjClass::OnColour(wxCommandEvent &Event)
{
    const int id = Event.GetId();
    VrnDspAnimatableRGBAClass *member = ColourMembers[id];
    if (member == nullptr || !VrnDspChoosePropertyColour(this, *member))
        return;
    // The new text is stored in the map, so from the first colour change on the button reads
    // "Control Mesh", in later fills too.
    if (id == kCtlMeshColourId)
        ColourTexts[id] = "Control Mesh";
    SwatchOf(id, ColourTexts[id]);
    Send(PropertyIds[id]);
}

// Runs for changes made by the user and for those made by code through SetValue. During a fill it
// must do nothing, or the numbers just shown would be written back over the members they came
// from.
void VrnDspPanelOpenGlObjClass::OnReal(int Id, double Value)
{
    if (Filling)
        return;
    RealMembers[Id]->Value = Value;
    const bool isoline = Id == kIsoUId || Id == kIsoVId || Id == kIsoWId;
    auto *all = dynamic_cast<wxCheckBox *>(FindWindow(kAllIsolinesId));
    // With "All" checked, entering 12 for U also puts 12 into the V and W fields, disabled ones
    // included. While the mark is set, an OnReal call raised by those SetValue calls stores and
    // sends its own count but starts no further round; without it the fields would keep setting
    // each other.
    if (isoline && all != nullptr && all->GetValue() && !SyncingIsolines) {
        SyncingIsolines = true;
        for (int other : {kIsoUId, kIsoVId, kIsoWId})
            if (other != Id)
                RealFields[other]->SetValue(Value);
        SyncingIsolines = false;
    }
    Send(PropertyIds[Id]);
}

// Switches polygons or polylines to the next fineness mode. The mode brings a label, a flag, a
// fineness value and two steps, and all of them are put in place before the host is told.
void VrnDspPanelOpenGlObjClass::OnFineness(bool Polygons)
{
    wxButton *button = Polygons ? PolygonFineness : PolylineFineness;
    const VrnDspFinenessMode mode =
        VrnDspNextFinenessMode(button->GetLabel().ToStdString(), Polygons);
    button->SetLabel(mode.Label);
    (Polygons ? Record.PgnOAprx : Record.PlnOAprx).Value = mode.Optimal ? 1 : 0;
    const int fieldId = Polygons ? kPolygonFinenessId : kPolylineFinenessId;
    // The member is written directly because Filling is set around SetValue below, which makes
    // OnReal ignore that change. Without the mark the fineness could be sent early, ahead of the
    // mode it belongs to.
    RealMembers[fieldId]->Value = mode.Fineness;
    VrnDspWxRefRealSpinCtrl *field = RealFields[fieldId];
    field->HorizontalStep = mode.SmallStep;
    field->VerticalStep = mode.LargeStep;
    Filling = true;
    field->SetValue(mode.Fineness);
    Filling = false;
    // Filling must be cleared by now, or Send would drop both messages. The mode goes first and
    // the value second: 63 then 54 for polygons, 64 then 52 for polylines.
    Send(Polygons ? kPropPolygonOptimal : kPropPolylineOptimal);
    Send(Polygons ? kPropPolygonFineness : kPropPolylineFineness);
}

