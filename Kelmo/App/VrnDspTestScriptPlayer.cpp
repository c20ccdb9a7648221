/*
 * Plays a GUI test script line by line against the frame. Each line is classified and handed to
 * one handler: an action line runs a command or opens the panel of a modeling function, and the
 * value, state and negate lines after it work on that panel. Play stops at the first handler that
 * returns false or when a modeling function faults; unknown lines are only counted, but they make
 * the result false too. Everything runs in the calling thread, so pending and idle events are
 * processed here between or during lines.
 */
#include "VrnDspTestScriptPlayer.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include <wx/app.h>
#include <wx/strconv.h>

#include "KelmoMdlrDllListVals.h"
#include "OglWindow.h"
#include "VrnDB.h"
#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspCommandTable.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFrame.h"
#include "VrnDspLog.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspShellExtensions.h"
#include "VrnDspTestMode.h"
#include "VrnDspTestScriptControls.h"
#include "VrnDspTestScriptLines.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrRegistry.h"

namespace
{

// Action ids below this go to the configuration's RunAction; ids from here on are looked up in the
// modeling function table.
constexpr int kFirstFunctionId = 11000;

// Holds the state that lines share: Action sets the function's id, its table row and its panel,
// and the later handlers refuse to work until it has done so. One player serves one script.
class TestScriptPlayer
{
  public:
    explicit TestScriptPlayer(VrnDspFrameClass &Owner) : Frame(Owner) {}
    // Plays the script; false when it stopped at an error or had a line
    // that did not read.
    bool Play(std::istream &Script);

  private:
    bool HandleLine(const std::string &Line);
    bool Action(const std::string &Line);
    bool ValueLine(const std::string &Line);
    bool StoreValue(int Index, VrnMdlrExprType Word, VrnDspTestValue &Value);
    bool StoreTable(int Index, VrnMdlrExprType Word, VrnDspTestValue &Value);
    bool MouseEvent(const std::string &Line);
    bool ConstructState(const std::string &Line);
    bool Negate(const std::string &Line);
    bool Control(const std::string &Line);
    // Logs what the line reader collected; false so that callers can stop.
    bool Report(const VrnDspTestMessages &Messages)
    {
        for (const VrnDspTestMessage &message : Messages)
            KelmoLogPrintMsg(message.Text.c_str(), message.Level);
        return false;
    }
    // The common failure of lines that need a function, its open panel or its parameter storage
    // when one of these is not there.
    bool CannotInvoke()
    {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Testing: Failed to invoke intermediate updates as prescribed in line %d. "
                      "Check Testing file.\n",
                      LineNumber);
        KelmoLogPrintMsg(text, kKelmoLogError);
        return false;
    }
    // The current panel, when it is still open.
    VrnDspPanelMdlrFuncClass *Panel() const
    {
        std::vector<VrnDspPanelMdlrFuncClass *> open;
        Frame.GetOpenPanels(open);
        // The stored pointer is compared with the open panels before it is used, so a panel that
        // was destroyed meanwhile is not dereferenced. Handlers should go through this method and
        // not through CurrentPanel.
        for (VrnDspPanelMdlrFuncClass *panel : open)
            if (panel == CurrentPanel && !panel->IsClosing())
                return panel;
        return nullptr;
    }

    VrnDspFrameClass &Frame;
    int LineNumber = 0;
    // Lines of unknown kind. They do not stop the script, but Play returns true only if this is
    // still 0 at the end.
    int UnreadLines = 0;
    std::string ActionName;
    // Stays -1 until a modeling function is started; plain commands do not change it.
    int ActionId = -1;
    const VrnMdlrFuncTableStruct *Row = nullptr;
    // Not owned, and it may outlive the panel it points to.
    VrnDspPanelMdlrFuncClass *CurrentPanel = nullptr;
};

bool TestScriptPlayer::Play(std::istream &Script)
{
    VrnDspTestScriptReader reader(Script);
    std::string line;
    while (reader.Next(line)) {
        LineNumber = reader.LineNumber();
        KelmoLogInfoPrintf("Function \"%s\", Parsing Line (%d): %s\n",
                       ActionName.c_str(), LineNumber, line.c_str());
        // The fault count is taken before the line and compared after the pending events, so a
        // fault in a handler that was only queued by the line still counts against it.
        const int faults = VrnMdlrFunctionFaults();
        if (!HandleLine(line))
            return false;
        // Pages closed by Ok or Cancel go before the next line acts.
        if (wxTheApp != nullptr)
            wxTheApp->ProcessPendingEvents();
        // A function that threw has been reported; the run cannot pass.
        if (VrnMdlrFunctionFaults() != faults) {
            KelmoLogErrPrintf("Testing: modeling function \"%s\" failed in line %d.\n",
                              ActionName.c_str(), LineNumber);
            return false;
        }
    }
    return UnreadLines == 0;
}

bool TestScriptPlayer::HandleLine(const std::string &Line)
{
    VrnDspTestMessages messages;
    switch (VrnDspClassifyTestLine(Line)) {
    case VrnDspTestLineKind::Control:
        return Control(Line);
    case VrnDspTestLineKind::DialogAnswer: {
        std::optional<std::string> answer = VrnDspParseTestDialogAnswer(Line, LineNumber, messages);
        if (!answer)
            return Report(messages);
        VrnDspTestMode::QueueAnswer(*answer);
        return true;
    }
    case VrnDspTestLineKind::Action:
        return Action(Line);
    case VrnDspTestLineKind::Value:
        return ValueLine(Line);
    case VrnDspTestLineKind::MouseEvent:
        return MouseEvent(Line);
    case VrnDspTestLineKind::IdleEvents: {
        std::optional<int> count = VrnDspParseTestIdleEvents(Line, LineNumber, messages);
        if (!count)
            return Report(messages);
        // The application pointer is tested on each pass because an idle handler may end the
        // application.
        for (int i = 0; i < *count && wxTheApp != nullptr; i++)
            wxTheApp->ProcessIdle();
        return true;
    }
    case VrnDspTestLineKind::IdleTime: {
        std::optional<int> ms = VrnDspParseTestIdleTime(Line, LineNumber, messages);
        if (!ms)
            return Report(messages);
        // Idle passes dispatch what worker threads queued meanwhile; the
        // short sleeps leave them the time to push it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(*ms);
        while (wxTheApp != nullptr && std::chrono::steady_clock::now() < until) {
            wxTheApp->ProcessIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    case VrnDspTestLineKind::ConstructState:
        return ConstructState(Line);
    case VrnDspTestLineKind::Negate:
        return Negate(Line);
    case VrnDspTestLineKind::InteractiveFuncs:
        // Accepted without effect, so such a line neither stops the run nor counts as unread.
        return true;
    case VrnDspTestLineKind::Unknown:
        // The script goes on, but a run with a line it could not read
        // cannot pass.
        KelmoLogErrPrintf("Testing: Failed to parse line: %d.\n", LineNumber);
        UnreadLines++;
        return true;
    }
    return true;
}

bool TestScriptPlayer::Action(const std::string &Line)
{
    VrnDspTestMessages messages;
    std::optional<std::string> name = VrnDspParseTestAction(Line, LineNumber, messages);
    if (!name)
        return Report(messages);
    // Set before the lookup, so the log names this action for the following lines even if it turns
    // out to be a plain command.
    ActionName = *name;
    const int id = VrnDspConfigGetActionId(name->c_str(), "");
    if (id < 0) {
        KelmoLogErrPrintf("Testing: undefined action \"%s\" to test in line %d.\n",
                       Line.c_str(), LineNumber);
        return false;
    }
    // This logs only a warning, yet the false it returns stops the script like an error.
    auto cannotFetch = [&name] {
        KelmoLogWarnPrintf("Testing: Failed to fetch modeling function \"%s\".\n",
                       name->c_str());
        return false;
    };
    if (id < kFirstFunctionId) {
        VrnDspConfigClass *config = VrnDspGetConfig();
        if (config == nullptr || !config->RunAction(id))
            return cannotFetch();
        // The return comes before the function state is set, so value lines after a plain command
        // still go to the panel of the last modeling function, if it is open.
        return true;
    }
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(id);
    if (row == nullptr)
        return cannotFetch();
    // A function without parameters has nothing to fill in, so it is invoked at once, through the
    // guarded call; the others get a panel, which the following value lines fill.
    if (row->NumParams == 0) {
        VrnMdlrScopedFuncInfo record(id, nullptr);
        VrnMdlrCallGuarded(row, [&] { VrnMdlrInvokeFunc(id, record.Get(), false, true, 0); });
    } else if (VrnMdlrCreateFuncPanel(id, nullptr, nullptr, nullptr, false, false)) {
        Frame.ToolBars().AddRecentlyUsedIcon(id);
    }
    Frame.SetLastFunctionId(id);
    ActionId = id;
    Row = row;
    // Taken after the panel was created, so that this is the one the next lines work on.
    CurrentPanel = Frame.GetCurrentPanel();
    return true;
}

// Works in two passes over the same line: first the parameter index, then the value, because the
// type that decides how the value is read comes from the function's table row at that index.
bool TestScriptPlayer::ValueLine(const std::string &Line)
{
    VrnDspTestMessages messages;
    std::optional<int> index = VrnDspParseTestInt(Line, "IWidgetMajor", LineNumber, messages);
    if (!index)
        return Report(messages);
    VrnDspPanelMdlrFuncClass *panel = Panel();
    // The index must lie within the function's own parameters as well as the fixed array: with
    // NumParams 3 only 0 to 2 pass. The Row test has to come before NumParams is read.
    if (ActionId < 0 || Row == nullptr || panel == nullptr || *index == -1 || *index < 0 ||
        *index >= Row->NumParams || *index >= VRN_MDLR_MAX_PARAMS)
        return CannotInvoke();
    const VrnMdlrExprType word = Row->ParamObjType[*index];
    std::optional<VrnDspTestValue> value = VrnDspParseTestValue(Line, word, LineNumber, messages);
    if (!value)
        return Report(messages);
    return StoreValue(*index, word, *value);
}

// A script names an earlier result by the name it gave it; the scene added
// its unique id (and may have changed the case), so the object's full name
// is what the panel reads.
std::string ResultName(const std::optional<std::string> &Given)
{
    if (!Given)
        return std::string();
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectClass *found = db != nullptr ? db->FindResult(Given->c_str(), true, false) : nullptr;
    // A name the database does not know is passed on as it was given.
    return found != nullptr ? found->GetName() : *Given;
}

// Holder is the address of a char pointer that owns its text. The old text is freed before the
// copy replaces it, and a missing Text leaves a null pointer, so the holder never keeps a freed
// one.
void ReplaceText(void *Holder, const std::optional<std::string> &Text)
{
    char *&held = *static_cast<char **>(Holder);
    VornFree(held);
    held = Text ? VornStrdup(Text->c_str()) : nullptr;
}

// Stores the value in the parameter's own storage where the kind has one, hands it to the panel's
// control, and then presses the parameter's button so that the panel reacts as to a person's
// input. Numbers and vectors go to the control alone. The kind of the parameter decides how the
// untyped holder is cast, so each case must match what the panel allocated for that kind.
bool TestScriptPlayer::StoreValue(int Index, VrnMdlrExprType Word, VrnDspTestValue &Value)
{
    using Kind = VrnMdlrParamKind;
    // ValueLine has just checked that the panel is open, so it is used here without a test.
    VrnDspPanelMdlrFuncClass *panel = Panel();
    VrnMdlrFuncInfoStruct *record = panel->Record();
    // Null when the record has no local data or the parameter has no storage; the cases below deal
    // with that themselves.
    void *holder = record->_LclData != nullptr ? record->_LclData->ParamPtr[Index] : nullptr;
    bool fire = true;
    int minor = -1;
    switch (VrnMdlrClassifyParam(Word)) {
    case Kind::Number:
        panel->SetParamControl(Index, &Value.Number);
        break;
    case Kind::PointVector:
        panel->SetParamControl(Index, Value.Vector);
        break;
    case Kind::String:
    case Kind::Directory:
    case Kind::Font: {
        char *local = nullptr;
        // Without storage the text goes through a temporary pointer, which is freed once the
        // control has been set; otherwise the holder keeps the copy.
        void *target = holder != nullptr ? holder : &local;
        ReplaceText(target, Value.Text);
        panel->SetParamControl(Index, target);
        if (target == &local)
            VornFree(local);
        // Only a plain string at index 0 is stored without a press; a font at index 0 or a string
        // at index 1 still presses.
        fire = !(Index == 0 && VrnMdlrClassifyParam(Word) == Kind::String);
        break;
    }
    case Kind::WideString: {
        if (holder == nullptr)
            break;
        wxString text = wxString::FromUTF8(Value.Text->c_str());
        // FromUTF8 gives an empty string for bytes that are not valid UTF-8. If the script did
        // have text, it is read as Latin-1 instead: a lone byte 0xE9 becomes "é".
        if (text.empty() && !Value.Text->empty())
            text = wxString(Value.Text->c_str(), wxConvISO8859_1);
        const std::wstring wide = text.ToStdWstring();
        wchar_t *&held = *static_cast<wchar_t **>(holder);
        VornFree(held);
        // One more element than the text holds the closing null, so "abc" takes 4. The block comes
        // from VornMalloc because the next value frees it with VornFree.
        held = static_cast<wchar_t *>(VornMalloc((wide.size() + 1) * sizeof(wchar_t)));
        std::wmemcpy(held, wide.c_str(), wide.size() + 1);
        panel->SetParamControl(Index, holder);
        break;
    }
    case Kind::Select:
    case Kind::Hierarchy:
        if (holder != nullptr)
            static_cast<VrnMdlrSelectionParam *>(holder)->SetIndex(Value.Integer);
        panel->SetParamControl(Index, holder);
        break;
    case Kind::File:
        if (holder != nullptr) {
            auto *file = static_cast<VrnMdlrFileParam *>(holder);
            file->SetFileName(Value.Text->c_str());
        }
        panel->SetParamControl(Index, holder);
        break;
    case Kind::ColorMap:
        if (holder != nullptr) {
            auto *map = static_cast<VrnMdlrColorMapParam *>(holder);
            // Map and Copy are emptied and refilled together so that both hold the same colours in
            // the same order.
            map->Map.DeleteAll(false);
            map->Copy.DeleteAll(false);
            for (const auto &colour : Value.Colours) {
                VrnMdlrColorEntryStruct entry;
                entry.Red = static_cast<uint8_t>(colour[0]);
                entry.Green = static_cast<uint8_t>(colour[1]);
                entry.Blue = static_cast<uint8_t>(colour[2]);
                map->Map.Append(entry);
                map->Copy.Append(entry);
            }
        }
        panel->SetParamControl(Index, holder);
        break;
    case Kind::Integer:
    case Kind::Boolean:
    case Kind::SrfDir:
    case Kind::TrivDir:
    case Kind::MvarDir:
    case Kind::EndCond:
    case Kind::Parameterize:
        if (holder != nullptr)
            *static_cast<int *>(holder) = Value.Integer;
        // Without storage the control is set straight from the parsed value, which lives until
        // this call returns.
        panel->SetParamControl(Index, holder != nullptr ? holder : &Value.Integer);
        break;
    case Kind::MultiSelect: {
        auto *group = static_cast<VrnMdlrCheckGroupParam *>(holder);
        // The holder has room for Count states and the end mark only.
        if (group == nullptr || group->Options == nullptr ||
            Value.States.size() > static_cast<std::size_t>(group->NumMultiOptions)) {
            KelmoLogErrPrintf("Testing: Multi Selection failed to parse in line %d.\n",
                           LineNumber);
            return false;
        }
        for (std::size_t i = 0; i < Value.States.size(); i++)
            group->Options[i] = Value.States[i];
        // The mark follows the last state given, not the last option: with 3 options and 2 states
        // it lands in slot 2, and with 3 states in slot 3.
        group->Options[Value.States.size()] = VRN_MDLR_CHECK_GROUP_END;
        panel->SetParamControl(Index, holder);
        break;
    }
    case Kind::AnimPlayer:
        if (holder != nullptr)
            *static_cast<double *>(holder) = Value.Number;
        panel->SetParamControl(Index, holder != nullptr ? holder : &Value.Number);
        // The press carries the line's own minor number here; the other kinds handled in this
        // switch press with -1.
        minor = Value.Minor;
        break;
    case Kind::Table:
    case Kind::ObjListGrid:
        // Tables return from here because StoreTable does its own press.
        return StoreTable(Index, Word, Value);
    case Kind::Object:
        if (holder != nullptr) {
            auto *object = static_cast<VrnMdlrObjectParam *>(holder);
            VornFree(object->Name);
            // The old name was freed just before, and the copy now belongs to the parameter.
            object->Name = VornStrdup(ResultName(Value.Text).c_str());
        }
        panel->SetParamControl(Index, holder);
        break;
    case Kind::Separator:
    case Kind::Title:
        // Separators and titles hold no value, so a line for one succeeds without a press.
        return true;
    default:
        break;
    }
    // A line may set a value without acting on it; the press is then left out.
    if (fire && Value.What != VrnDspTestValue::Act::Nothing)
        panel->PressButtonParam(Index, minor);
    return true;
}

// Serves three kinds of line: a key press in the grid, the selection of a row, and a whole new set
// of entries. The first two touch only the grid control and return early; the last one refills the
// parameter's list, shows it and presses the button.
bool TestScriptPlayer::StoreTable(int Index, VrnMdlrExprType Word, VrnDspTestValue &Value)
{
    VrnDspPanelMdlrFuncClass *panel = Panel();
    const VrnMdlrPanelParamStruct *param = panel->ParamRecord(Index);
    auto *grid = param != nullptr && !param->Controls.empty()
                     ? dynamic_cast<VrnDspPanelMdlrListClass *>(param->Controls[0])
                     : nullptr;
    // Key and row lines succeed even when there is no grid, and a row outside the grid selects
    // nothing.
    if (Value.What == VrnDspTestValue::Act::TableKey) {
        if (grid != nullptr)
            grid->HandleKey(static_cast<unsigned char>(Value.Key), false, false);
        return true;
    }
    if (Value.What == VrnDspTestValue::Act::TableRow) {
        if (grid != nullptr && Value.Integer >= 0 && Value.Integer < grid->GetNumberRows())
            grid->SelectRow(Value.Integer);
        return true;
    }
    VrnMdlrFuncInfoStruct *record = panel->Record();
    auto *list = record->_LclData != nullptr
                     ? static_cast<KelmoMdlrDllListValsClass *>(record->_LclData->ParamPtr[Index])
                     : nullptr;
    // Entries need the parameter's list itself, so here a missing one does stop the script.
    if (list == nullptr)
        return CannotInvoke();
    const int length = static_cast<int>(Value.Entries.size());
    list->Reset(length, VRN_MDLR_NO_EXPR);
    // The mask leaves only the kind, so that other bits in the type word do not upset the
    // comparisons below.
    const VrnMdlrExprType kind = Word & VRN_MDLR_KIND_MASK;
    // Bounded by the list's own length as well, in case it did not take the full length asked for
    // in Reset.
    for (int i = 0; i < length && i < list->GetLength(); i++) {
        VrnDspTestTableEntry &entry = Value.Entries[static_cast<std::size_t>(i)];
        if (kind == VRN_MDLR_NUMERIC_TABLE_EXPR) {
            list->SetNumber(i, entry.Coords[0]);
        } else if (kind == VRN_MDLR_PT_VEC_TABLE_EXPR) {
            list->SetPtVec(i, entry.Coords);
        } else if (kind == VRN_MDLR_CTLPT_TABLE_EXPR && entry.PointType != 0) {
            CagdCtlPtStruct point{};
            point.PtType = static_cast<CagdPointType>(entry.PointType);
            // Rational points read their weight first, into slot 0; the
            // coordinates of a Euclidean point start at slot 1.
            const bool rational = (entry.PointType & 1) != 0;
            // Type 1104 is even, so it is Euclidean with dimension 4 / 2 + 1 = 3 and fills slots 1
            // to 3. Type 1105 is rational with the same dimension, since 5 / 2 rounds down to 2,
            // and its 4 values fill slots 0 to 3.
            const int dimension = static_cast<int>(entry.PointType - 1100) / 2 + 1;
            for (int c = 0; c < dimension + (rational ? 1 : 0) && c <= kVrnDspTestMaxPointDim; c++)
                point.Coords[rational ? c : c + 1] = entry.Coords[c];
            list->SetCtlPt(i, &point);
        } else if (list->IsGenericTable()) {
            list->SetString(i, entry.Text.c_str());
        }
    }
    panel->SetParamControl(Index, list);
    record->ChangedValue = 3;
    panel->PressButtonParam(Index, Value.Minor);
    return true;
}

bool TestScriptPlayer::MouseEvent(const std::string &Line)
{
    VrnDspTestMessages messages;
    std::optional<std::array<int, 7>> event = VrnDspParseTestMouse(Line, LineNumber, messages);
    if (!event)
        return Report(messages);
    gr::OglWindow *view = Frame.FindOglWindow(true);
    // Without a view the event has no target, and the line is passed over without an error.
    if (view == nullptr)
        return true;
    const std::array<int, 7> &e = *event;
    // The three middle values count as set only when they are exactly 1.
    VrnDspPickRecordStruct pick =
        view->Pick(e[0], e[1], e[2], e[3] == 1, e[4] == 1, e[5] == 1, e[6], nullptr);
    // Only the effect of the pick is wanted; its record is not handed on, so it has to be freed
    // here.
    pick.Free();
    return true;
}

bool TestScriptPlayer::ConstructState(const std::string &Line)
{
    VrnDspTestMessages messages;
    std::optional<int> button = VrnDspParseTestConstructState(Line, LineNumber, messages);
    if (!button)
        return Report(messages);
    VrnDspPanelMdlrFuncClass *panel = Panel();
    if (ActionId < 0 || Row == nullptr || panel == nullptr)
        return CannotInvoke();
    // The parsed number is passed to the panel as a control id, without a control that sent it.
    panel->OnCommand(*button, nullptr);
    return true;
}

bool TestScriptPlayer::Negate(const std::string &Line)
{
    VrnDspTestMessages messages;
    std::optional<int> state = VrnDspParseTestInt(Line, "Negate", LineNumber, messages);
    if (!state)
        return Report(messages);
    VrnDspPanelMdlrFuncClass *panel = Panel();
    if (ActionId < 0 || Row == nullptr || panel == nullptr)
        return CannotInvoke();
    // Only 1 turns the state on; any other number turns it off.
    panel->SetNegateState(*state == 1);
    // No single parameter is meant, so both indices are -1.
    panel->PressButtonParam(-1, -1);
    return true;
}

bool TestScriptPlayer::Control(const std::string &Line)
{
    VrnDspTestMessages messages;
    std::optional<VrnDspTestControlLine> control = VrnDspParseTestControl(Line, LineNumber, messages);
    if (!control)
        return Report(messages);
    std::string why;
    if (!VrnDspWorkTestControl(*control, why)) {
        KelmoLogErrPrintf("Testing: control \"%s\" %s in line %d.\n", control->Name.c_str(),
                          why.c_str(), LineNumber);
        return false;
    }
    return true;
}

} // namespace

// Plays the given file, or KelmoTesting.tst in the configured testing folder when File is null;
// without a configured folder that is the current directory. True means that the file opened, no
// line failed and none was unknown.
bool VrnDspTestScriptPlay(VrnDspFrameClass &Frame, const char *File)
{
    std::string path;
    if (File != nullptr) {
        path = File;
    } else {
        const char *folder = VrnDspConfigMain().KelmoTestingPath;
        path = std::string(folder != nullptr ? folder : ".") + "/KelmoTesting.tst";
    }
    std::ifstream script(path, std::ios::binary);
    if (!script) {
        // A testing run must not pass because its script is missing.
        KelmoLogErrPrintf("Testing: cannot open the test script \"%s\".\n",
                       path.c_str());
        return false;
    }
    // A reference into the frame's settings, so the assignments below change the live value. It is
    // 0 while the script plays and gets its earlier value back whether the script passed or
    // stopped at a line.
    unsigned char &echo = Frame.Database().ConfigPanelSettings.InterpGenerateScript;
    const unsigned char keptEcho = echo;
    echo = 0;
    TestScriptPlayer player(Frame);
    const bool passed = player.Play(script);
    echo = keptEcho;
    return passed;
}

// Offers the player in two ways: as a hook that takes a file name and returns the result, and as a
// command that plays the default script and drops the result. Both keep a reference to Frame, so
// they must be removed before the frame is destroyed.
void VrnDspInstallTestScriptPlayer(VrnDspFrameClass &Frame)
{
    VrnDspGetShellExtensions().PlayTestScript = [&Frame](const char *File) {
        return VrnDspTestScriptPlay(Frame, File);
    };
    VrnDspSetCommandHandler(kVrnDspPlayTestScriptCommand,
                            [&Frame] { VrnDspTestScriptPlay(Frame, nullptr); });
}

// Clears both hooks, after which nothing set by the installation refers to the frame any more.
void VrnDspRemoveTestScriptPlayer()
{
    VrnDspGetShellExtensions().PlayTestScript = nullptr;
    VrnDspSetCommandHandler(kVrnDspPlayTestScriptCommand, nullptr);
}
