/*
 * Lets a test work a plug-in function's parameter panel by plain calls, with the controls' values
 * held in memory. Impl is the panel the function reaches through its record: the function reads
 * values with GetParamControl, and what it asks of the controls goes into maps that the outer
 * class reads back. A value set by the test passes through SetAndRun into its control, then
 * through Changed to RunFunction, which invokes the function and presses the button it may have
 * asked for. Changes and presses work until an Ok or Cancel run succeeds; the values and recorded
 * requests stay readable after that.
 */
#include "KelmoHarnessPanel.h"

#include <array>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "KelmoHarnessDecode.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrResults.h"
#include "misc.h"

namespace
{

using Kind = VrnMdlrParamKind;

// The value a control of a plain kind shows.
struct Control {
    // Class decides which field is in use: Number for numbers, Point for points and vectors,
    // Integer for integers and choices, Text for texts, object names and file names. The other
    // fields keep their zero or empty start, which is what a reader asking for the wrong kind
    // gets.
    Kind Class = Kind::None;
    double Number = 0.0;
    double Point[3] = {0.0, 0.0, 0.0};
    int Integer = 0;
    std::string Text;
};

// The kinds whose holder is a bare char pointer, so reading, showing and setting treat them alike.
bool IsText(Kind Class)
{
    return Class == Kind::String || Class == Kind::Directory || Class == Kind::Font;
}

// Choices, plain or with item icons: both hold the chosen item's index.
bool IsChoice(Kind Class)
{
    return Class == Kind::Select || Class == Kind::Hierarchy;
}

} // namespace

class KelmoHarnessPanel::Impl : public VrnMdlrPanelInterface
{
  public:
    // An empty ResultName is passed on as null, meaning no scene object is being edited.
    Impl(VrnMdlrFuncTableStruct *Row, const std::string &Coding, const std::string &ResultName)
        : Scoped(static_cast<int>(Row->Id), ResultName.empty() ? nullptr : ResultName.c_str()), Table(Row)
    {
        VrnMdlrFuncInfoStruct *record = Scoped.Get();
        // The record and the open-panel list get this object before the local data is made, so
        // code run from there on can already find the panel.
        record->Panel = static_cast<VrnMdlrPanelInterface *>(this);
        VrnMdlrAddOpenPanel(this);
        Listed = true;
        // Update starts off only for a row that has VRN_MDLR_FLAG_UPDATE without
        // VRN_MDLR_FLAG_UPDATE_ON; with neither flag, or with both, it starts on.
        UpdateOn = (Row->Flags & VRN_MDLR_FLAG_UPDATE) == 0 || (Row->Flags & VRN_MDLR_FLAG_UPDATE_ON) != 0;
        ClearTemps = (Row->Flags & VRN_MDLR_FLAG_KEEP_TEMPS) == 0;
        VrnMdlrMakeLocalData(record);
        // The coding is read into the local data just made and before the controls are filled, so
        // they show the coded values, or the defaults when Coding is empty.
        Opened = KelmoHarnessDecode(record, Row, Coding);
        Controls.resize(static_cast<size_t>(Row->NumParams));
        for (int i = 0; i < Row->NumParams; i++) {
            Controls[static_cast<size_t>(i)].Class = VrnMdlrClassifyParam(Row->ParamObjType[i]);
            // A parameter without a holder leaves its control at the zero or empty value.
            if (record->_LclData != nullptr && record->_LclData->ParamPtr[i] != nullptr)
                Show(i, record->_LclData->ParamPtr[i]);
        }
        // The frame's panel runs once when its buttons are in place.
        if (Opened)
            Update(true, VRN_MDLR_EVENT_INTERMEDIATE, 0);
    }

    ~Impl() override
    {
        // A panel closed without Ok or Cancel cancels, as the frame's does.
        if (Open) {
            // Open is cleared before the cancel run, so a change or button press the function asks
            // for during it returns false instead of starting another run.
            Open = false;
            VrnMdlrClearThisModelingFuncTempDisplayObjs(Scoped.Get(), true);
            RunFunction(VRN_MDLR_EVENT_CANCEL);
        }
        Leave();
        Scoped.Get()->Panel = nullptr;
    }
    // The open-panel list and the record are given this object's address, which a copy would not
    // share.
    Impl(const Impl &) = delete;
    Impl &operator=(const Impl &) = delete;

    VrnMdlrFuncInfoStruct *Record() override { return Scoped.Get(); }

    // Writes the control's value into the holder the function passes and returns the parameter's
    // type from the row. A bad index or a null holder gives VRN_MDLR_NO_EXPR; a kind that no
    // branch handles returns its type with the holder untouched.
    VrnMdlrExprType GetParamControl(int Index, void *Value) override
    {
        const Control *control = Find(Index);
        if (control == nullptr || Value == nullptr)
            return VRN_MDLR_NO_EXPR;
        switch (control->Class) {
        case Kind::Number:
            *static_cast<double *>(Value) = control->Number;
            break;
        case Kind::PointVector:
            for (int k = 0; k < 3; k++)
                static_cast<double *>(Value)[k] = control->Point[k];
            break;
        case Kind::Object: {
            auto *object = static_cast<VrnMdlrObjectParam *>(Value);
            // An equal name keeps its string, so pointers to it stay valid; a different one is
            // freed and replaced by a new copy. An empty text becomes a null name, the reverse of
            // what Show does.
            if (object->Name == nullptr || control->Text != object->Name) {
                VornFree(object->Name);
                object->Name = control->Text.empty() ? nullptr : VornStrdup(control->Text.c_str());
            }
            break;
        }
        case Kind::File:
            static_cast<VrnMdlrFileParamStruct *>(Value)->SetFileName(control->Text.c_str());
            break;
        default:
            if (IsText(control->Class)) {
                // Value is the address of the string pointer, so the string is swapped in place.
                // Unlike an object name, an empty text is stored here as an empty string, not as
                // null.
                char *&held = *static_cast<char **>(Value);
                if (held == nullptr || control->Text != held) {
                    VornFree(held);
                    held = VornStrdup(control->Text.c_str());
                }
            } else if (VrnMdlrKindIsInteger(control->Class)) {
                *static_cast<int *>(Value) = control->Integer;
            } else if (IsChoice(control->Class)) {
                static_cast<VrnMdlrOptionsParamStruct *>(Value)->SetIndex(control->Integer);
            }
            break;
        }
        return Table->ParamObjType[Index];
    }

    // Changes what is shown without going through Changed, so a function can adjust its own
    // controls during a run without setting off another.
    void SetParamControl(int Index, const void *Value) override
    {
        if (Find(Index) != nullptr && Value != nullptr)
            Show(Index, Value);
    }

    bool OptionOn(VrnMdlrPanelOption Option) const override
    {
        return Option == VrnMdlrPanelOption::Update && UpdateOn;
    }
    double PointSize() const override { return 1.0; }
    // Returns the former setting, so a caller can switch updates off and later restore what was
    // there.
    bool SetUpdatesEnabled(bool Enabled) override { return std::exchange(UpdateOn, Enabled); }
    void Update(bool ClearTemporaries, int Event, int Value) override
    {
        // Index -1 matches no control, so the run sees -1 as both its major and minor widget
        // index.
        Changed(-1, -1, ClearTemporaries, Event, Value);
    }
    int GetPreviewGeometry(VPObjectStruct *Objects[2]) override
    {
        Objects[0] = Objects[1] = nullptr;
        return 0;
    }
    void RunFunc(int Event) override { RunFunction(Event); }
    void PressEventButton(int Event) override { PressButtonOf(Event); }

    // Ranges are only recorded: the setters do not clamp to them, so a test can pass a value
    // outside. A later range for the same index and sub-index replaces the earlier one.
    bool SetParamRange(double Min, double Max, int Index, int SubIndex) override
    {
        if (Find(Index) == nullptr)
            return false;
        Ranges[{Index, SubIndex}] = {Min, Max};
        return true;
    }
    bool SetIntParamRange(int Min, int Max, int Index) override
    {
        // Integer ranges are filed under sub-index -1, which is the one to ask Range for.
        return SetParamRange(Min, Max, Index, -1);
    }
    void EnableParamControl(int Index, int SubIndex, bool Enable) override
    {
        if (Find(Index) != nullptr)
            Enabling[{Index, SubIndex}] = Enable;
    }
    bool PaintParamButton(int Index, unsigned char R, unsigned char G, unsigned char B) override
    {
        if (!IsButton(Index))
            return false;
        ButtonColours[Index] = {R, G, B};
        return true;
    }
    bool ChangeButtonText(int Index, const char *Text) override
    {
        if (!IsButton(Index))
            return false;
        ButtonTexts[Index] = Text != nullptr ? Text : "";
        return true;
    }
    bool SetListTitles(int Index, int Which, const std::string &Titles) override
    {
        if (Find(Index) == nullptr)
            return false;
        Titles_[{Index, Which}] = Titles;
        return true;
    }
    bool SetListTitle(int Index, int Which, int Position, const std::string &Text) override
    {
        if (Find(Index) == nullptr || Position < 0)
            return false;
        // Any Which other than 1 is filed as a column, matching the key ListTitle builds from its
        // Row argument.
        Title_[{Index, Which == 1 ? 1 : 0, Position}] = Text;
        return true;
    }
    bool SetListRowColour(int Index, int Row, unsigned char R, unsigned char G,
                          unsigned char B) override
    {
        if (Find(Index) == nullptr || Row < 0)
            return false;
        RowColours[{Index, Row}] = {R, G, B};
        return true;
    }
    void RefreshParamFromResult(int Index, const char *Text, int Selection) override
    {
        if (Find(Index) == nullptr)
            return;
        // A null Text keeps the items recorded earlier, while an empty one replaces them.
        if (Text != nullptr)
            Choices[Index] = Text;
        if (VrnMdlrKindIsInteger(Controls[static_cast<size_t>(Index)].Class))
            Controls[static_cast<size_t>(Index)].Integer = Selection;
    }

    // A changed control (Index -1: none) runs the function as the frame's
    // panel's updater does.
    bool Changed(int Index, int Minor, bool ClearTemporaries, int Event, int Value)
    {
        VrnMdlrFuncInfoStruct *record = Scoped.Get();
        // With Update off nothing runs and the result is false, yet a value set through SetAndRun
        // stays in its control for a later run to fetch.
        if (!Open || !UpdateOn)
            return false;
        if (ClearTemporaries && ClearTemps)
            VrnMdlrClearThisModelingFuncTempDisplayObjs(record, true);
        record->IntermediateWidgetMajor = Index;
        const Control *control = Find(Index);
        // Only these three kinds pass on which part changed. SetCoordinate(2, 1, v) on a point
        // runs with major 2 and minor 1; SetNumber(2, v) runs with major 2 and minor -1.
        record->IntermediateWidgetMinor =
            control != nullptr && (control->Class == Kind::PointVector ||
                                   control->Class == Kind::MultiSelect ||
                                   control->Class == Kind::AnimPlayer)
                ? Minor
                : -1;
        // Leaving here keeps the widget indices of this run in the record; they are reset only
        // after a run that returns true.
        if (!RunFunction(Event))
            return false;
        record->IntermediateWidgetMajor = record->IntermediateWidgetMinor = -1;
        record->ChangedValue = 0;
        record->ChangedData = Value;
        return true;
    }

    // Makes one run without looking at Open or Update, which are the callers' to check. PostAction
    // is zeroed before its button is pressed, or the nested run would find it again. A post-action
    // of Ok or Cancel makes the result false even when the press succeeded, so Changed then leaves
    // the record alone; a successful Apply gives true.
    bool RunFunction(int Event)
    {
        VrnMdlrFuncInfoStruct *record = Scoped.Get();
        record->Event = Event;
        VrnMdlrApplyFuncFlags(record, this, Table->Flags);
        bool ok = false;
        const int id = record->FuncId;
        // A false return from the guard ends the run uncounted and with PostAction untouched. A
        // function that merely reports failure through ok is still counted, and its post-action is
        // still carried out.
        if (!VrnMdlrCallGuarded(Table, [&] {
                ok = VrnMdlrInvokeFunc(id, record, false, Event != VRN_MDLR_EVENT_QUIET, 0);
            }))
            return false;
        if (Table->NumParams > 0 && (Event == VRN_MDLR_EVENT_OK || Event == VRN_MDLR_EVENT_APPLY))
            VrnMdlrCheckParamsFetched(record, Table, Table->NumParams);
        record->RunCount++;
        // A button the function asked to press after its run.
        if (const int post = std::exchange(record->PostAction, 0); post != 0)
            return PressButtonOf(post) && post == VRN_MDLR_EVENT_APPLY;
        return ok;
    }

    // Ok and Cancel close the panel only after their run succeeds, so a refused Ok leaves it open
    // with its values. Any other event is a single run, made even when Update is off.
    bool PressButtonOf(int Event)
    {
        if (!Open)
            return false;
        if (Event != VRN_MDLR_EVENT_OK && Event != VRN_MDLR_EVENT_CANCEL)
            return RunFunction(Event);
        if (!RunFunction(Event))
            return false;
        // From here on changes and presses return false, and the destructor skips its own cancel
        // run.
        Open = false;
        VrnMdlrClearThisModelingFuncTempDisplayObjs(Scoped.Get(), true);
        Leave();
        return true;
    }

    // The index check for the whole panel: null for -1 or anything past the last parameter.
    const Control *Find(int Index) const
    {
        return Index >= 0 && Index < static_cast<int>(Controls.size())
                   ? &Controls[static_cast<size_t>(Index)]
                   : nullptr;
    }
    Control *Find(int Index)
    {
        return const_cast<Control *>(static_cast<const Impl *>(this)->Find(Index));
    }
    bool IsButton(int Index) const
    {
        const Control *control = Find(Index);
        return control != nullptr && control->Class == Kind::Button;
    }

    // Shows the value of a holder of the parameter's kind.
    void Show(int Index, const void *Value)
    {
        // The index must already be valid, since the result of Find is dereferenced unchecked: the
        // constructor calls this after sizing Controls, and SetParamControl checks first.
        Control &control = *Find(Index);
        switch (control.Class) {
        case Kind::Number:
            control.Number = *static_cast<const double *>(Value);
            break;
        case Kind::PointVector:
            for (int k = 0; k < 3; k++)
                control.Point[k] = static_cast<const double *>(Value)[k];
            break;
        case Kind::Object: {
            const char *name = static_cast<const VrnMdlrObjectParam *>(Value)->Name;
            control.Text = name != nullptr ? name : "";
            break;
        }
        case Kind::File: {
            const char *name = static_cast<const VrnMdlrFileParamStruct *>(Value)->GetFileName();
            control.Text = name != nullptr ? name : "";
            break;
        }
        default:
            if (IsText(control.Class)) {
                const char *text = *static_cast<char *const *>(Value);
                control.Text = text != nullptr ? text : "";
            } else if (VrnMdlrKindIsInteger(control.Class)) {
                control.Integer = *static_cast<const int *>(Value);
            } else if (IsChoice(control.Class)) {
                control.Integer = static_cast<const VrnMdlrOptionsParamStruct *>(Value)->Selected;
            }
            break;
        }
    }

    void Leave()
    {
        // Ok or Cancel and later the destructor both come through here; Listed makes the removal
        // happen once.
        if (Listed)
            VrnMdlrRemoveOpenPanel(this);
        Listed = false;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    VrnMdlrScopedFuncInfo Scoped;
    VrnMdlrFuncTableStruct *Table;
    std::vector<Control> Controls;
    // Opened keeps the outcome of reading the coding and never changes afterwards; Open tells
    // whether the panel can still be used.
    bool Opened = false;
    bool Open = true;
    bool Listed = false;
    bool UpdateOn = true;
    bool ClearTemps = true;
    std::map<std::pair<int, int>, std::pair<double, double>> Ranges;
    std::map<std::pair<int, int>, bool> Enabling;
    std::map<int, std::array<unsigned char, 3>> ButtonColours;
    std::map<int, std::string> ButtonTexts;
    // Holds each title text whole, as given; it is not split into Title_, so the two are read back
    // separately.
    std::map<std::pair<int, int>, std::string> Titles_;
    std::map<std::tuple<int, int, int>, std::string> Title_; // (index, row 1 or column 0, position)
    std::map<std::pair<int, int>, std::array<unsigned char, 3>> RowColours;
    std::map<int, std::string> Choices;
};

KelmoHarnessPanel::KelmoHarnessPanel(VrnMdlrFuncTableStruct *Row, const std::string &Coding,
                                     const std::string &ResultName)
    : P(std::make_unique<Impl>(Row, Coding, ResultName))
{
}

KelmoHarnessPanel::~KelmoHarnessPanel() = default;

bool KelmoHarnessPanel::Ok() const { return P->Opened; }

namespace
{

// The common path of the setters: the control is changed only when the panel is open and the kind
// fits, and the run follows so that the function fetches the new value.
template <typename Fn> bool SetAndRun(KelmoHarnessPanel::Impl &P, int Index, Kind Want, int Minor, Fn Set)
{
    auto *control = P.Find(Index);
    if (control == nullptr || !P.Open)
        return false;
    // Integer as the wanted kind also admits choices, and String also admits object and file
    // names; any other wanted kind must match exactly.
    const bool matches = Want == Kind::Integer ? VrnMdlrKindIsInteger(control->Class) ||
                                                     IsChoice(control->Class)
                         : Want == Kind::String ? IsText(control->Class) || control->Class == Kind::Object ||
                                                      control->Class == Kind::File
                                                : control->Class == Want;
    if (!matches)
        return false;
    Set(*control);
    // False for ClearTemporaries keeps the temporary display objects of earlier runs in place,
    // unlike the opening run.
    return P.Changed(Index, Minor, false, VRN_MDLR_EVENT_INTERMEDIATE, 0);
}

} // namespace

bool KelmoHarnessPanel::SetNumber(int Index, double Value)
{
    return SetAndRun(*P, Index, Kind::Number, -1, [&](Control &C) { C.Number = Value; });
}

bool KelmoHarnessPanel::SetCoordinate(int Index, int Coordinate, double Value)
{
    // Checked before the lambda is made, because it indexes Point with this value.
    if (Coordinate < 0 || Coordinate > 2)
        return false;
    return SetAndRun(*P, Index, Kind::PointVector, Coordinate,
                     [&](Control &C) { C.Point[Coordinate] = Value; });
}

bool KelmoHarnessPanel::SetInteger(int Index, int Value)
{
    return SetAndRun(*P, Index, Kind::Integer, -1, [&](Control &C) { C.Integer = Value; });
}

bool KelmoHarnessPanel::SetText(int Index, const std::string &Text)
{
    return SetAndRun(*P, Index, Kind::String, -1, [&](Control &C) { C.Text = Text; });
}

bool KelmoHarnessPanel::PressButton(int Index)
{
    // A button has no value to store; the run with its index as the major widget is the whole
    // effect.
    return SetAndRun(*P, Index, Kind::Button, -1, [](Control &) {});
}

bool KelmoHarnessPanel::Press(int Event) { return P->PressButtonOf(Event); }

bool KelmoHarnessPanel::IsOpen() const { return P->Open; }

VrnMdlrFuncInfoStruct *KelmoHarnessPanel::Record() const { return P->Scoped.Get(); }

double KelmoHarnessPanel::Number(int Index) const
{
    // A result of 0.0 can also mean a bad index or a control of another kind.
    const Control *control = P->Find(Index);
    return control != nullptr ? control->Number : 0.0;
}

double KelmoHarnessPanel::Coordinate(int Index, int Coordinate) const
{
    const Control *control = P->Find(Index);
    return control != nullptr && Coordinate >= 0 && Coordinate < 3 ? control->Point[Coordinate]
                                                                     : 0.0;
}

int KelmoHarnessPanel::Integer(int Index) const
{
    const Control *control = P->Find(Index);
    return control != nullptr ? control->Integer : 0;
}

std::string KelmoHarnessPanel::Text(int Index) const
{
    const Control *control = P->Find(Index);
    return control != nullptr ? control->Text : std::string();
}

bool KelmoHarnessPanel::Range(int Index, int SubIndex, double &Min, double &Max) const
{
    // The pair must match exactly. When nothing was recorded, Min and Max are left as the caller
    // had them.
    const auto found = P->Ranges.find({Index, SubIndex});
    if (found == P->Ranges.end())
        return false;
    Min = found->second.first;
    Max = found->second.second;
    return true;
}

bool KelmoHarnessPanel::Enabled(int Index, int SubIndex) const
{
    // A control counts as enabled until told otherwise, and each sub-index stands alone: disabling
    // (3, -1) leaves Enabled(3, 0) true.
    const auto found = P->Enabling.find({Index, SubIndex});
    return found == P->Enabling.end() || found->second;
}

std::string KelmoHarnessPanel::ButtonText(int Index) const
{
    const auto found = P->ButtonTexts.find(Index);
    return found != P->ButtonTexts.end() ? found->second : std::string();
}

bool KelmoHarnessPanel::ButtonColour(int Index, unsigned char Rgb[3]) const
{
    const auto found = P->ButtonColours.find(Index);
    if (found == P->ButtonColours.end())
        return false;
    for (int k = 0; k < 3; k++)
        Rgb[k] = found->second[static_cast<size_t>(k)];
    return true;
}

std::string KelmoHarnessPanel::ListTitle(int Index, bool Row, int Position) const
{
    // Finds only titles given one at a time through SetListTitle, not those inside a text passed
    // to SetListTitles.
    const auto found = P->Title_.find({Index, Row ? 1 : 0, Position});
    return found != P->Title_.end() ? found->second : std::string();
}

std::string KelmoHarnessPanel::ListTitles(int Index, int Which) const
{
    const auto found = P->Titles_.find({Index, Which});
    return found != P->Titles_.end() ? found->second : std::string();
}

bool KelmoHarnessPanel::ListRowColour(int Index, int Row, unsigned char Rgb[3]) const
{
    const auto found = P->RowColours.find({Index, Row});
    if (found == P->RowColours.end())
        return false;
    for (int k = 0; k < 3; k++)
        Rgb[k] = found->second[static_cast<size_t>(k)];
    return true;
}

std::string KelmoHarnessPanel::ChoiceItems(int Index) const
{
    // Empty until the function supplies items through RefreshParamFromResult; the items a choice
    // starts with are not recorded here.
    const auto found = P->Choices.find(Index);
    return found != P->Choices.end() ? found->second : std::string();
}
