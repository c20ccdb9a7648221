/*
 * Implements the components that hold one text: a file name, a font, a string, a choice from a
 * list or the name of a scene object. A value enters through SetValueFromString, which stores it
 * whole and lets SetDisplayText build the short form that Draw places in the value box. The Edit
 * methods ask the installed services, starting from the current value, and return false with
 * nothing changed on Cancel. The choice and object classes override SetValueFromString to keep an
 * index or check existence, and call the base version directly where that step must not run.
 */
#include "VrnDspANText.h"

#include "VrnDB.h"
#include "VrnDspANServices.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrRegistry.h"
#include "geom.h"
#include "vp.h"

namespace
{

constexpr double kTextWidth = 130.0;
constexpr size_t kShownCharacters = 13;
// The room inside the value box: 120 wide, less the 2 by which Draw insets the filled area on each
// side.
constexpr double kShownWidth = 116.0;
constexpr double kValueSize = 9.0;
constexpr double kValueSpacing = 0.15;
// Every pickable geometry, and the dialog's flag for listing it.
constexpr uint64_t kAnyGeometry = 0x3dac1;
constexpr uint64_t kObjectDialogFlag = 0x200000000ULL;

// Relies on the kinds from file name to object selection and the colour slots from
// AN_COMP_FILE_COLOR running in the same order. A kind inserted into one list needs its slot at
// the same place in the other. Kinds outside that range take the general box colour.
int ColourSlotOf(int Kind)
{
    return Kind >= kVrnDspANKindFileName && Kind <= kVrnDspANKindObjSelection
               ? AN_COMP_FILE_COLOR + (Kind - kVrnDspANKindFileName)
               : AN_COMP_RECT_COLOR;
}

} // namespace

int VrnDspANTextKind(int TextType)
{
    switch (TextType) {
    case kVrnDspANTextFileName:
        return kVrnDspANKindFileName;
    case kVrnDspANTextFontName:
        return kVrnDspANKindFontName;
    case kVrnDspANTextUniString:
        return kVrnDspANKindUniString;
    case kVrnDspANTextSelection:
        return kVrnDspANKindSelection;
    case kVrnDspANTextObjSelection:
        return kVrnDspANKindObjSelection;
    default:
        // Other types within the valid range are shown as plain strings; anything outside it is no
        // kind at all.
        return TextType >= 0 && TextType <= kVrnDspANTextObjSelection ? kVrnDspANKindString
                                                                      : kVrnDspANKindNone;
    }
}

// ---- the text base

VrnDspANComponentTextClass::VrnDspANComponentTextClass(double X, double Y, int TextType,
                                                       int CommandId, const char *TitleText)
    : VrnDspANComponentClass(X, Y, CommandId, VrnDspANTextKind(TextType), kTextWidth, TitleText, 1,
                             2.0, VrnDspANColourOf(ColourSlotOf(VrnDspANTextKind(TextType))),
                             nullptr, -1)
{
    HighlightColour = VrnDspANHighlightOf(BodyColour);
    WireColour = BodyColour;
    const double cx = Left + Width * 0.5;
    // The height is cut to a whole number before it is halved: 25.8 counts as 25, so the centre
    // lies 12.5 below Top.
    const double cy = Top - static_cast<int>(BodyHeight) * 0.5;
    // Left, top, right and bottom of a box 120 by 18 around the centre. Y grows upwards, so the
    // top is the larger value. SetDisplayText and Draw depend on these sizes.
    ValueBox[0] = cx - 60;
    ValueBox[1] = cy + 9;
    ValueBox[2] = cx + 60;
    ValueBox[3] = cy - 9;
    // Inside a constructor an override in a derived class is not reached, so the call names this
    // class. It shows the title until the derived constructor sets the real value.
    VrnDspANComponentTextClass::SetValueFromString(std::string());
}

// The geometry is duplicated and not shared, because each component frees its own in the
// destructor. Every Clone in this file goes through this constructor.
VrnDspANComponentTextClass::VrnDspANComponentTextClass(const VrnDspANComponentTextClass &Other)
    : VrnDspANComponentClass(Other), Valid(Other.Valid), Value(Other.Value),
      ValueGeometry(Other.ValueGeometry != nullptr ? VPCopyObject(nullptr, Other.ValueGeometry, true)
                                                   : nullptr),
      ValueBBox(Other.ValueBBox), Shown(Other.Shown)
{
    // ValueBox is an array and cannot be copied in the initialiser list like the other members.
    for (int i = 0; i < 4; i++)
        ValueBox[i] = Other.ValueBox[i];
}

VrnDspANComponentTextClass::~VrnDspANComponentTextClass()
{
    VPFreeObject(ValueGeometry);
}

// Value keeps the full text, whatever the box can show. The full text also goes into InputsHelp,
// since the display may be shortened.
void VrnDspANComponentTextClass::SetValueFromString(const std::string &Text)
{
    Value = Text;
    Description.clear();
    InputsHelp = Text;
    SetDisplayText(Text);
}

// Takes the part after the last slash, at most 13 characters of it, and then drops characters from
// the end until the drawn width fits. "models/wheel_large_v2.vtd" becomes "wheel_large_v" before
// the width is measured. Value is not touched.
void VrnDspANComponentTextClass::SetDisplayText(const std::string &Text)
{
    std::string shown = Text.empty() ? Title : Text;
    // Applies to every kind of text, not only to paths: the string "a/b" is shown as "b". A text
    // that ends in a slash leaves nothing to show, as the title replaces only an empty Text.
    const size_t slash = shown.rfind('/');
    if (slash != std::string::npos)
        shown = shown.substr(slash + 1);
    shown = shown.substr(0, kShownCharacters);
    while (true) {
        // Each pass builds new geometry, so the one from the pass before, or from the previous
        // value, is freed first.
        VPFreeObject(ValueGeometry);
        ValueGeometry = VrnDspANGetServices().MakeTextGeometry(shown.c_str(), kValueSize,
                                                               kValueSpacing);
        // Reset each time, because the box is computed only when there is geometry; otherwise the
        // old extent would remain.
        ValueBBox = GMBBBboxStruct{};
        if (ValueGeometry != nullptr)
            GMBBComputeBboxObject(ValueGeometry, &ValueBBox, false);
        // Failed geometry ends the loop at once, as shortening would not help. The test for an
        // empty text keeps pop_back from being called on an empty string.
        if (ValueGeometry == nullptr || BoxExtent(ValueBBox, 0) <= kShownWidth || shown.empty())
            break;
        shown.pop_back();
    }
    // Kept equal to the text the geometry was built from, since Draw hands both to the painter.
    Shown = shown;
}

// The value box is held in scene coordinates and has to follow the body. The geometry needs no
// move, because Draw places it relative to the box.
void VrnDspANComponentTextClass::Move(double Dx, double Dy)
{
    VrnDspANComponentClass::Move(Dx, Dy);
    ValueBox[0] += Dx;
    ValueBox[2] += Dx;
    ValueBox[1] += Dy;
    ValueBox[3] += Dy;
}

void VrnDspANComponentTextClass::Draw(VrnDspANPainter &Painter)
{
    // The body is drawn first so that the value box lies on top of it.
    VrnDspANComponentClass::Draw(Painter);
    const double x0 = ValueBox[0], y0 = ValueBox[1], x1 = ValueBox[2], y1 = ValueBox[3];
    Painter.Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, VrnDspANColourOf(AN_COMP_RECT_COLOR),
                    VrnDspANPainter::Shape::Loop, 2.0);
    // Selection takes precedence: an invalid value shows its own colour only while the component
    // is not selected.
    const int fill = Selected ? AN_COMP_HIGHLIGHT2_COLOR
                     : Valid  ? AN_COMP_RECT_COLOR
                              : AN_COMP_HIGHLIGHT3_COLOR;
    Painter.Polygon({{x0 + 2, y0 - 2}, {x1 - 2, y0 - 2}, {x1 - 2, y1 + 2}, {x0 + 2, y1 + 2}},
                    VrnDspANColourOf(fill), VrnDspANPainter::Shape::Filled, 1.0);
    if (ValueGeometry != nullptr) {
        const double w = BoxExtent(ValueBBox, 0);
        // Centres the text on the middle of the box, x0 + 60: a text 80 wide starts at x0 + 20.
        // The height is centred in the same way about y1 + 9, using the top of the text's box.
        Painter.Text(ValueGeometry, Shown, x0 + 60 - w / 2, y1 + 9 - ValueBBox.Max[1] / 2 + 0.5,
                     kValueSize, VrnDspANColourOf(AN_COMP_TEXT_COLOR), 0.5, true, kShownWidth);
    }
}

// ---- file name

VrnDspANComponentFileClass::VrnDspANComponentFileClass(double X, double Y, int CommandId,
                                                       const std::string &FileValue,
                                                       const std::string &Options)
    : VrnDspANComponentTextClass(X, Y, kVrnDspANTextFileName, CommandId, "File Name"),
      NameOptions(Options)
{
    SetValueFromString(FileValue);
}

VrnDspANComponentClass *VrnDspANComponentFileClass::Clone() const
{
    return new VrnDspANComponentFileClass(*this);
}

// Reads NameOptions as flag letters up to the first colon and extra filters after it. "RI:|Text
// (*.txt)|*.txt" asks for a file to read and appends the filter to the one for text files. No
// separator is added in between, so the options must bring their own bar. Without a colon the
// whole text is flags.
VrnDspANComponentFileClass::DialogRequest VrnDspANComponentFileClass::Request() const
{
    const size_t colon = NameOptions.find(':');
    const std::string flags = NameOptions.substr(0, colon);
    const std::string filters = colon == std::string::npos ? std::string()
                                                           : NameOptions.substr(colon + 1);
    const auto has = [&flags](char Letter) { return flags.find(Letter) != std::string::npos; };
    DialogRequest request;
    request.Wildcard = std::string(has('I') ? "Vorn text files (*.vtd)|*.vtd" : "") +
                       (has('G') ? "All files (*.*)|*.*" : "") + filters;
    request.Message = std::string("Please choose a file name to ") + (has('R') ? "read" : "") +
                      (has('W') ? "write" : "");
    request.Save = has('W');
    request.MustExist = !request.Save && NameOptions.find('E') != std::string::npos;
    return request;
}

bool VrnDspANComponentFileClass::Edit()
{
    // Only a notice: the dialog still opens and the chosen name is kept.
    if (Targets.Entries.empty())
        VrnDspANGetServices().StatusPrint(
            "Output parameter has no connection. Please connect it to an input target component "
            "to update required file types.");
    const DialogRequest request = Request();
    std::string path = Value;
    if (!VrnDspANGetServices().AskFile(request.Message, request.Wildcard, request.Save,
                                       request.MustExist, path))
        return false;
    SetValueFromString(path);
    return true;
}

// ---- font name and strings

VrnDspANComponentFontClass::VrnDspANComponentFontClass(double X, double Y, int CommandId,
                                                       const std::string &Face)
    : VrnDspANComponentTextClass(X, Y, kVrnDspANTextFontName, CommandId, "Font Name")
{
    SetValueFromString(Face);
}

VrnDspANComponentClass *VrnDspANComponentFontClass::Clone() const
{
    return new VrnDspANComponentFontClass(*this);
}

bool VrnDspANComponentFontClass::Edit()
{
    std::string face = Value;
    if (!VrnDspANGetServices().AskFont(face))
        return false;
    SetValueFromString(face);
    return true;
}

// Wide changes the text type and the title; the text itself is held in the same way for both.
VrnDspANComponentStringClass::VrnDspANComponentStringClass(double X, double Y, int CommandId,
                                                           bool Wide, const std::string &Text)
    : VrnDspANComponentTextClass(X, Y, Wide ? kVrnDspANTextUniString : kVrnDspANTextString,
                                 CommandId, Wide ? "UniString" : "String")
{
    SetValueFromString(Text);
}

VrnDspANComponentClass *VrnDspANComponentStringClass::Clone() const
{
    return new VrnDspANComponentStringClass(*this);
}

bool VrnDspANComponentStringClass::Edit()
{
    std::string text = Value;
    if (!VrnDspANGetServices().AskString("Enter String", "", text))
        return false;
    SetValueFromString(text);
    return true;
}

// ---- selection

VrnDspANComponentSelectionClass::VrnDspANComponentSelectionClass(double X, double Y, int CommandId,
                                                                 const char *ChoiceText,
                                                                 int Selected)
    : VrnDspANComponentTextClass(X, Y, kVrnDspANTextSelection, CommandId, "Selection")
{
    // The choices must be set first, because SetSelected looks the index up in them.
    SetChoices(ChoiceText);
    SetSelected(Selected);
}

VrnDspANComponentClass *VrnDspANComponentSelectionClass::Clone() const
{
    return new VrnDspANComponentSelectionClass(*this);
}

// Splits at semicolons and keeps empty parts: "a;;b" gives three choices, the middle one empty.
// Null or empty text gives a single empty choice. The current value and index are not adjusted to
// the new list.
void VrnDspANComponentSelectionClass::SetChoices(const char *Text)
{
    Choices.clear();
    const std::string text = Text != nullptr ? Text : "";
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        Choices.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

// Calls the base setter, because the override would search for the text again and settle on the
// last match: with a, b, a the index 0 would turn into 2. An index outside the list clears the
// value, so the title is shown.
void VrnDspANComponentSelectionClass::SetSelected(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Choices.size()))
        VrnDspANComponentTextClass::SetValueFromString(std::string());
    else
        VrnDspANComponentTextClass::SetValueFromString(Choices[static_cast<size_t>(Index)]);
    SelectedIndex = Index;
}

// Accepts only a text found in the list, and the last match sets the index. Any other text clears
// the value and leaves the index at -1.
void VrnDspANComponentSelectionClass::SetValueFromString(const std::string &Text)
{
    SelectedIndex = -1;
    std::string shown;
    for (size_t i = 0; i < Choices.size(); i++)
        if (Choices[i] == Text) {
            shown = Text;
            SelectedIndex = static_cast<int>(i);
        }
    VrnDspANComponentTextClass::SetValueFromString(shown);
}

// The reverse of SetChoices: joining with semicolons gives back the same text, empty parts
// included.
std::string VrnDspANComponentSelectionClass::GetChoicesText() const
{
    std::string text;
    for (size_t i = 0; i < Choices.size(); i++)
        text += (i == 0 ? "" : ";") + Choices[i];
    return text;
}

bool VrnDspANComponentSelectionClass::Edit()
{
    std::string text = Value;
    int index = SelectedIndex;
    if (!VrnDspANGetServices().AskChoice("Selection", "Selection:", Choices, text, index))
        return false;
    // Text and index are taken as the service returned them, without another search, so a choice
    // that occurs twice keeps the index that was picked.
    VrnDspANComponentTextClass::SetValueFromString(text);
    SelectedIndex = index;
    return true;
}

// ---- object selection

VrnDspANComponentObjSelectionClass::VrnDspANComponentObjSelectionClass(double X, double Y,
                                                                       int CommandId,
                                                                       int TargetFunc,
                                                                       int TargetParam,
                                                                       const std::string &Name)
    : VrnDspANComponentTextClass(X, Y, kVrnDspANTextObjSelection, CommandId, "Object Select"),
      TargetFuncId(TargetFunc), TargetParamIndex(TargetParam)
{
    // The object part is already under construction here, so this class's own override runs and
    // the name is checked at once.
    SetValueFromString(Name);
}

VrnDspANComponentClass *VrnDspANComponentObjSelectionClass::Clone() const
{
    return new VrnDspANComponentObjSelectionClass(*this);
}

void VrnDspANComponentObjSelectionClass::SetValueFromString(const std::string &Text)
{
    VrnDspANComponentTextClass::SetValueFromString(Text);
    // An empty name means that nothing is chosen yet, which is not reported as a missing object.
    if (!Text.empty())
        CheckObjectExists();
}

// Looks only in the active scene. A missing database, scene or object all count as not found:
// Valid becomes 0, which Draw shows by another fill colour, and the status line names the object.
void VrnDspANComponentObjSelectionClass::CheckObjectExists()
{
    if (Value.empty())
        return;
    VrnDBClass *db = VrnDspGetDB();
    const bool found = db != nullptr && db->GetActiveScene() != nullptr &&
                       db->GetActiveScene()->FindObject(Value.c_str(), false) != nullptr;
    Valid = found ? 1 : 0;
    if (!found)
        VrnDspANGetServices().StatusPrint(VrnDspFormatText(
            "Object Select component: object \"%s\" does not exist.", Value.c_str()));
}

// Unlike the existence check, this goes through all scenes and stops at the first one that holds
// the name.
void VrnDspANComponentObjSelectionClass::HideObject() const
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || Value.empty())
        return;
    for (const auto &scene : db->Scenes)
        if (VrnDspDbObjectClass *object = scene->FindObject(Value.c_str(), false)) {
            object->SetVisible(0, true);
            return;
        }
}

void VrnDspANComponentObjSelectionClass::AddTarget(VrnDspANComponentClass *Target, int Index)
{
    VrnDspANComponentClass::AddTarget(Target, Index);
    // The object now feeds a function: the function's result stands for it.
    HideObject();
}

bool VrnDspANComponentObjSelectionClass::Edit()
{
    uint64_t filter = kAnyGeometry;
    // With a known target parameter the dialog is limited to the object types which that parameter
    // takes. Without one, or if the function has no table row, the filter for any geometry stays.
    // The index is checked before it is used on the row's array.
    if (TargetFuncId >= 0 && TargetParamIndex >= 0 && TargetParamIndex < VRN_MDLR_MAX_PARAMS)
        if (const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(TargetFuncId))
            filter = row->ParamObjType[TargetParamIndex];
    std::string name = Value;
    unsigned index = 0;
    if (!VrnDspANGetServices().AskObject("Object Selection", "Object:", filter | kObjectDialogFlag,
                                         name, index))
        return false;
    VrnDspANComponentTextClass::SetValueFromString(name);
    DialogIndex = index;
    // An object that already feeds a function is hidden here just as in AddTarget. This must
    // follow the setter, since HideObject looks the object up by Value.
    if (!Targets.Entries.empty())
        HideObject();
    return true;
}
