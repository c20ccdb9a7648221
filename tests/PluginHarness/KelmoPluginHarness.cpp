#include "KelmoPluginHarness.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "BaseTestSupport.h"
#include "KelmoHarnessDecode.h"
#include "ModelerTestSupport.h"
#include "RecordingFrameServices.h"
#include "VornInterpEntry.h"
#include "VornInterpErrors.h"
#include "VornInterpStop.h"
#include "VornObjDB.h"
#include "VrnInterpHost.h"
#include "VrnDB.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspPluginLoader.h"
#include "VrnDspSceneFileKeys.h"
#include "VrnDspSceneFiles.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspTestMode.h"
#include "VrnMdlrDialogServices.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrFunctionControl.h"
#include "VrnMdlrInputStacks.h"
#include "VrnMdlrMessages.h"
#include "VrnMdlrParamCoding.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrProgramHooks.h"
#include "VrnMdlrRegistry.h"
#include "VrnMdlrInputServices.h"
#include "VrnMdlrInputStacks.h"
#include "VrnMdlrSceneQueries.h"
#include "VrnMdlrViewHost.h"
#include "geom.h"
#include "vp.h"

namespace
{

// Keeps the status-bar texts that functions show.
class StatusRecorder : public VrnDspBindingsFrame
{
  public:
    // The global frame pointer leads to this object from here until the destructor clears it,
    // which is also why copying is deleted: a copy's destructor would clear the registration of
    // the original.
    StatusRecorder() { VrnDspSetBindingsFrame(this); }
    ~StatusRecorder() override { VrnDspSetBindingsFrame(nullptr); }
    StatusRecorder(const StatusRecorder &) = delete;
    StatusRecorder &operator=(const StatusRecorder &) = delete;
    void SetStatusText(const std::string &Text, int) override { Texts.push_back(Text); }
    std::vector<std::string> Texts;
};

// Generic events wait here, pushed from any thread, until the test pumps them.
class QueuedGenericEvents : public VrnMdlrGenericEventHost
{
  public:
    // Takes ownership of Event: it is deleted by the destructor unless TakeAll hands it on first.
    // The lock is needed because plug-ins may post from their own threads.
    void Post(VrnMdlrGenericEventStruct *Event) override
    {
        std::lock_guard<std::mutex> lock(Guard);
        Waiting.push_back(Event);
    }
    // Swaps the whole queue out under the lock and returns it, so the caller dispatches without
    // holding the lock. A handler that posts while it is being served therefore does not deadlock;
    // its event lands in the fresh queue.
    std::deque<VrnMdlrGenericEventStruct *> TakeAll()
    {
        std::lock_guard<std::mutex> lock(Guard);
        return std::exchange(Waiting, {});
    }
    ~QueuedGenericEvents() override
    {
        // Events that were posted but never pumped are still owned here and are freed with the
        // queue.
        for (VrnMdlrGenericEventStruct *event : TakeAll())
            delete event;
    }

  private:
    std::mutex Guard;
    std::deque<VrnMdlrGenericEventStruct *> Waiting;
};

// Questions answered from the test's queue; no answer cancels.
class QueuedDialogs : public VrnMdlrDialogHost
{
  public:
    bool AskReal(const std::string &, const std::string &, double &Value) override
    {
        const std::optional<std::string> answer = Next();
        return answer && Numbers(*answer, &Value, 1);
    }
    bool AskPoint(const std::string &, const std::string &, double Point[3]) override
    {
        // Three numbers are needed. With "1 2" the read fails at the third, and Point[0] and
        // Point[1] have been written by then, so the caller must go by the result and not by the
        // array.
        const std::optional<std::string> answer = Next();
        return answer && Numbers(*answer, Point, 3);
    }
    bool EditText(const std::string &, std::wstring &Text) override
    {
        const std::optional<std::string> answer = Next();
        if (!answer)
            return false;
        Text.assign(answer->begin(), answer->end());
        return true;
    }
    bool AskFolder(const std::string &, std::string &Path) override { return Take(Path); }
    bool AskFile(const std::string &, const std::string &, std::string &Path) override
    {
        return Take(Path);
    }
    // The answer's first character (UTF-8) in the default symbol font.
    bool AskSymbol(int &Code, std::string &Font) override
    {
        const std::optional<std::string> answer = Next();
        if (!answer || answer->empty())
            return false;
        const auto *bytes = reinterpret_cast<const unsigned char *>(answer->c_str());
        // The first byte tells the length of the UTF-8 sequence: below 0x80 one byte, below 0xE0
        // two, below 0xF0 three, else four.
        const int length = bytes[0] < 0x80 ? 1 : bytes[0] < 0xE0 ? 2 : bytes[0] < 0xF0 ? 3 : 4;
        // A sequence cut short is refused here, before the loop below would read past its bytes.
        if (static_cast<int>(answer->size()) < length)
            return false;
        // Masks the length bits off the first byte; each later byte then adds its low six bits.
        // For the bytes C3 A9 the length is 2, C3 & 1F gives 3, and (3 << 6) | 29 gives E9 hex,
        // the code of "é".
        Code = length == 1 ? bytes[0] : bytes[0] & (0x7F >> length);
        for (int i = 1; i < length; i++)
            Code = (Code << 6) | (bytes[i] & 0x3F);
        Font = "Times New Roman";
        return true;
    }
    bool AskColour(unsigned char Rgb[3]) override
    {
        const std::optional<std::string> answer = Next();
        double values[3];
        if (!answer || !Numbers(*answer, values, 3))
            return false;
        // Clamped before the cast, since converting a double outside the range of unsigned char is
        // undefined. "300 -5 127.9" gives 255, 0 and 127, the fraction being cut off.
        for (int k = 0; k < 3; k++)
            Rgb[k] = static_cast<unsigned char>(values[k] < 0 ? 0 : values[k] > 255 ? 255 : values[k]);
        return true;
    }

  private:
    // The next answer, none when there is none or it cancels.
    static std::optional<std::string> Next()
    {
        // Each question uses up one queued answer, also when that answer cancels, so the test must
        // queue answers in the order the questions come.
        std::optional<std::string> answer = VrnDspTestMode::TakeAnswer();
        if (answer && (*answer == "Cancel" || *answer == "5101"))
            return std::nullopt;
        return answer;
    }
    // Text is left untouched on a cancel, so a caller's preset path survives. An empty answer
    // counts as given and empties Text.
    static bool Take(std::string &Text)
    {
        const std::optional<std::string> answer = Next();
        if (answer)
            Text = *answer;
        return answer.has_value();
    }
    // Reads Count numbers separated by white space. Text after the last one is ignored, so "2.5
    // mm" reads as 2.5 when one number is asked.
    static bool Numbers(const std::string &Text, double *Values, int Count)
    {
        std::istringstream in(Text);
        for (int k = 0; k < Count; k++)
            if (!(in >> Values[k]))
                return false;
        return true;
    }
};

} // namespace

namespace
{

// The program's windows answered while a script runs: the test's input.
class AnsweringHost : public VrnInterpHost
{
  public:
    // Called by the interpreter side while a script runs. An empty Answer is skipped because
    // calling an empty std::function throws.
    void KeepAnswering() override
    {
        if (Answer)
            Answer();
    }
    std::function<void()> Answer;
};

} // namespace

// All that one harness owns. Members are built from top to bottom and destroyed in reverse, so the
// open call and the panel, near the end, go before the stacks, scene and registry they use. Keep
// that order when adding a member. The struct sits on the heap behind a unique_ptr, so the
// addresses given to the global setters stay fixed.
struct KelmoPluginHarness::State {
    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    StatusRecorder Status;
    ScopedRegistry Registry;
    ScopedSceneDb Scene;
    // Owns the characters that Props.TestingPath points to, so it must change only together with
    // that pointer.
    std::string TestingPath;
    VrnMdlrSystemPropsStruct Props{};
    VrnMdlrInputStacksClass Stacks;
    QueuedGenericEvents Events;
    QueuedDialogs Dialogs;
    std::unique_ptr<VrnMdlrScopedFuncInfo> Open;
    std::unique_ptr<KelmoHarnessPanel> Panel;
    AnsweringHost Answering;
    // Set by the first RunScript. It makes the interpreter reset happen once per harness at the
    // start and once more at the end, and not at all in tests that run no script.
    bool ScriptRan = false;

    // The name lookup shared by the methods that take a scene object's name. They all check for
    // null, which stands for an unknown name.
    VrnDspDbObjectClass *Find(const std::string &Name) const
    {
        return Scene.Db->FindObjectByName(Name.c_str(), true, false, false);
    }
};

KelmoPluginHarness::KelmoPluginHarness() : Host(std::make_unique<State>())
{
    Host->Props.PointSize = 1.0;
    VrnMdlrSetSystemProps(&Host->Props);
    VrnDspHandServiceTable();
    VrnMdlrInstallProgramHooks();
    VrnMdlrSetInputStacks(&Host->Stacks);
    VrnMdlrSetGenericEventHost(&Host->Events);
    VrnMdlrSetDialogHost(&Host->Dialogs);
    // Answers and idle or animation functions left by an earlier test would otherwise reach this
    // one, as both are kept outside the harness.
    VrnDspTestMode::ClearAnswers();
    VrnMdlrClearIdleAndAnimationFuncs();
    // Even without the fixed camera a view host is installed, so that transform requests still
    // reach the scene.
    UseFixedView(false);
}

KelmoPluginHarness::~KelmoPluginHarness()
{
    // Comes first, while the input stacks and services are still installed, because freeing an
    // open call also takes away the handlers it pushed.
    Close();
    // The interpreter must let go of Host->Answering before State is destroyed.
    WhileAnswering(nullptr);
    if (Host->ScriptRan)
        VornReset();
    VrnMdlrSetViewHost(nullptr);
    VrnMdlrClearIdleAndAnimationFuncs();
    VrnDspTestMode::ClearAnswers();
    VrnMdlrSetDialogHost(nullptr);
    VrnMdlrSetGenericEventHost(nullptr);
    VrnMdlrSetInputStacks(nullptr);
    VrnMdlrRemoveProgramHooks();
    VrnMdlrSetSystemProps(nullptr);
}

bool KelmoPluginHarness::Load(const std::string &Path)
{
    return VrnDspLoadPluginFile(Path);
}

VrnMdlrFuncTableStruct *KelmoPluginHarness::Row(const std::string &StrId) const
{
    return VrnMdlrRegistry().GetFuncTableByStrId(StrId.c_str());
}

std::vector<VrnMdlrFuncTableStruct *> KelmoPluginHarness::Rows() const
{
    const VrnMdlrRegistryClass &registry = VrnMdlrRegistry();
    std::vector<VrnMdlrFuncTableStruct *> rows;
    // Walks module by module and row by row. The pointers lead into the registry's own tables and
    // are not copies, so they must not outlive the registration.
    for (int m = 0; m < registry.NumModules(); m++)
        for (int i = 0; i < registry.Module(m).NumFuncs; i++)
            rows.push_back(&registry.ModuleTable(m)[i]);
    return rows;
}

namespace
{

// One call with Event on Record, as a panel makes it: the objects named by
// its object parameters looked up first (without a panel nothing reads their
// names), its run count raised after.
bool CallOnce(VrnMdlrFuncInfoStruct *Record, int Event)
{
    const VrnMdlrFuncTableStruct *row = Record->FuncTbl;
    Record->Event = Event;
    // ParamPtr holds the object's name as decoded from the coding, and the lookup replaces the
    // step a panel would do. It is repeated for each event, so an object that was changed or
    // replaced between two calls is found anew.
    for (int i = 0; row != nullptr && i < row->NumParams; i++)
        if (VrnMdlrClassifyParam(row->ParamObjType[i]) == VrnMdlrParamKind::Object &&
            Record->_LclData != nullptr && Record->_LclData->ParamPtr[i] != nullptr)
            KelmoMdlrDllGetInputParameter(Record, i, Record->_LclData->ParamPtr[i], 0);
    const bool ok = VrnMdlrInvokeFunc(Record->FuncId, Record, false, false, 0);
    // Raised after the call and also when it failed, so the function sees the count as it stood
    // before this call.
    Record->RunCount++;
    return ok;
}

// Makes the local data, decodes Coding and calls the function with each of
// Events on Record.
bool RunOn(VrnMdlrFuncInfoStruct *Record, VrnMdlrFuncTableStruct *Row, const std::string &Coding,
           const std::vector<int> &Events)
{
    // The order matters: decoding writes into the local data, and CallOnce reads the object names
    // from it, so the data has to exist first. A coding that does not read stops here before any
    // event is sent.
    if (!VrnMdlrMakeLocalData(Record))
        return false;
    VrnMdlrApplyFuncFlags(Record, nullptr, Row->Flags);
    if (!KelmoHarnessDecode(Record, Row, Coding))
        return false;
    bool ok = true;
    // CallOnce stands to the left of && so that it runs even after a failure. With events A and B
    // where A fails and B succeeds, both are called and the result is false. An empty list gives
    // true once the coding has been decoded.
    for (int event : Events)
        ok = CallOnce(Record, event) && ok;
    return ok;
}

} // namespace

bool KelmoPluginHarness::Run(const std::string &StrId, const std::string &Coding,
                             const std::vector<int> &Events)
{
    VrnMdlrFuncTableStruct *row = Row(StrId);
    if (row == nullptr)
        return false;
    // The record lives until the end of this method, so nothing a function keeps in its local data
    // carries over to the next Run.
    VrnMdlrScopedFuncInfo scoped(static_cast<int>(row->Id), nullptr);
    return RunOn(scoped.Get(), row, Coding, Events);
}

bool KelmoPluginHarness::Open(const std::string &StrId, const std::string &Coding,
                              const std::vector<int> &Events)
{
    // Closes before the row is looked up, so an unknown id also ends the earlier call and leaves
    // none open.
    Close();
    VrnMdlrFuncTableStruct *row = Row(StrId);
    if (row == nullptr)
        return false;
    Host->Open = std::make_unique<VrnMdlrScopedFuncInfo>(static_cast<int>(row->Id), nullptr);
    // The record is already stored when this runs, so it stays open even if decoding or an event
    // fails; Record still returns it until Close.
    return RunOn(Host->Open->Get(), row, Coding, Events);
}

// "Start \n  Angle" becomes "Start Angle": the space before the break is popped, one space is
// added and the spaces after it are skipped. Two breaks in a row also give one space, since the
// second pops the space the first added. A null label reads as empty text.
std::string KelmoHarnessParamLabel(const char *Label)
{
    std::string plain;
    for (const char *c = Label != nullptr ? Label : ""; *c != '\0'; c++) {
        if (*c == '\n') {
            while (!plain.empty() && plain.back() == ' ')
                plain.pop_back();
            plain += ' ';
            // Looking at c[1] stays inside the string, because *c is a line break here and at
            // least the closing zero follows.
            while (c[1] == ' ')
                c++;
        } else {
            plain += *c;
        }
    }
    return plain;
}

bool KelmoHarnessTakesObject(VrnMdlrExprType Word)
{
    return VrnMdlrClassifyParam(Word) == VrnMdlrParamKind::Object;
}

namespace
{

std::string NumberText(double Value)
{
    char text[64];
    // Seventeen significant digits bring any finite double back unchanged when read again: 0.1 is
    // written as 0.10000000000000001, and 2.0 as plain 2.
    std::snprintf(text, sizeof(text), "%.17g", Value);
    return text;
}

std::string QuotedText(const std::string &Text)
{
    return "\"" + VrnMdlrEscapeText(Text.c_str()) + "\"";
}

// The coding item of Value for a parameter of Kind, or "" when the value
// does not fit the kind.
std::string NamedItem(VrnMdlrParamKind Kind, const KelmoHarnessArg &Arg)
{
    using K = VrnMdlrParamKind;
    // Each get_if gives null unless the variant holds just that type, so exactly one of the five
    // pointers is set, and a case accepts a value by testing the pointers it allows.
    const auto *number = std::get_if<double>(&Arg.Value);
    const auto *integer = std::get_if<int>(&Arg.Value);
    const auto *flag = std::get_if<bool>(&Arg.Value);
    const auto *text = std::get_if<std::string>(&Arg.Value);
    const auto *point = std::get_if<std::array<double, 3>>(&Arg.Value);
    const std::string letter(1, VrnMdlrKindInfo(Kind).Letter);
    switch (Kind) {
    // The one kind that takes two value types: the int 2 and the double 2.0 both give "R2;". It
    // does not work the other way round, as the integer kinds below refuse a double.
    case K::Number:
        if (number != nullptr || integer != nullptr)
            return "R" + NumberText(number != nullptr ? *number : *integer) + ";";
        return "";
    case K::PointVector:
        return point != nullptr ? "V" + NumberText((*point)[0]) + " " + NumberText((*point)[1]) +
                                      " " + NumberText((*point)[2]) + ";"
                                : "";
    // Only a real bool fits; the integers 0 and 1 are refused.
    case K::Boolean: return flag != nullptr ? letter + (*flag ? "1;" : "0;") : "";
    case K::Integer:
    case K::Select:
    case K::Hierarchy:
    case K::SrfDir:
    case K::TrivDir:
    case K::MvarDir:
    case K::EndCond:
    case K::Parameterize:
        return integer != nullptr ? letter + std::to_string(*integer) + ";" : "";
    case K::String: return text != nullptr ? "G" + QuotedText(*text) + ";" : "";
    case K::WideString: return text != nullptr ? "U" + QuotedText(*text) + ";" : "";
    case K::Font: return text != nullptr ? "t" + QuotedText(*text) + ";" : "";
    case K::Directory: return text != nullptr ? "d" + QuotedText(*text) + ";" : "";
    // The path is put behind a comma inside the quotes, unlike the other text kinds: a.vtd is
    // passed on as ",a.vtd".
    case K::File: return text != nullptr ? "f" + QuotedText("," + *text) + ";" : "";
    case K::Object: return text != nullptr ? "O" + QuotedText(*text) + ";" : "";
    // Kinds not listed above cannot be given by name. The empty item makes Coding refuse the call
    // instead of dropping the value silently.
    default: return "";
    }
}

} // namespace

std::string KelmoPluginHarness::Coding(const std::string &StrId, const KelmoHarnessArgs &Args,
                                       std::string *Why) const
{
    // Every refusal returns an empty string, which cannot be mistaken for a coding, since a
    // finished one starts with "F". The named forms of Run and Open rely on this.
    auto refuse = [Why](const std::string &Reason) {
        if (Why != nullptr)
            *Why = Reason;
        return std::string();
    };
    VrnMdlrFuncTableStruct *row = Row(StrId);
    if (row == nullptr)
        return refuse("no function " + StrId);
    // Maps each parameter to the index of the argument that names it, or -1 for none. With three
    // parameters and one argument naming the second it holds -1, 0, -1.
    std::vector<int> named(static_cast<size_t>(row->NumParams), -1);
    for (size_t a = 0; a < Args.size(); a++) {
        // The search stops at the first parameter with that label, so a label used twice in a row
        // reaches the first one only. When two arguments have the same name, the later one
        // overwrites the earlier.
        int found = -1;
        for (int i = 0; i < row->NumParams && found < 0; i++)
            if (KelmoHarnessParamLabel(row->ParamName[i]) == Args[a].Name)
                found = i;
        if (found < 0)
            return refuse(StrId + " has no parameter \"" + Args[a].Name + "\"");
        named[static_cast<size_t>(found)] = static_cast<int>(a);
    }
    // The defaults of the parameters not named, as the function's local data has them.
    VrnMdlrScopedFuncInfo scoped(static_cast<int>(row->Id), nullptr);
    // This record serves only to read default values and is dropped on return; no event is sent to
    // the function from here.
    if (!VrnMdlrMakeLocalData(scoped.Get()))
        return refuse("the local data of " + StrId + " was not made");
    std::string coding = "F" + StrId + ";";
    // Items follow the order of the row's parameters, whatever the order of Args, and each
    // parameter gets one, named or default.
    for (int i = 0; i < row->NumParams; i++) {
        const int a = named[static_cast<size_t>(i)];
        if (a < 0) {
            coding += VrnMdlrEncodeParamItem(scoped.Get(), i);
            continue;
        }
        const std::string item = NamedItem(VrnMdlrClassifyParam(row->ParamObjType[i]),
                                           Args[static_cast<size_t>(a)]);
        if (item.empty())
            return refuse("the value given for \"" + Args[static_cast<size_t>(a)].Name + "\" of " +
                          StrId + " does not fit its type");
        coding += item;
    }
    return coding;
}

bool KelmoPluginHarness::Run(const std::string &StrId, const KelmoHarnessArgs &Args,
                             const std::vector<int> &Events)
{
    std::string why;
    const std::string coding = Coding(StrId, Args, &why);
    if (coding.empty()) {
        // The reason carries no full stop of its own; the format adds it.
        KelmoLogErrPrintf("Harness: %s.\n", why.c_str());
        return false;
    }
    // Passing a std::string picks the overload that takes a coding, so this does not call itself.
    return Run(StrId, coding, Events);
}

bool KelmoPluginHarness::Open(const std::string &StrId, const KelmoHarnessArgs &Args,
                              const std::vector<int> &Events)
{
    std::string why;
    const std::string coding = Coding(StrId, Args, &why);
    if (coding.empty()) {
        KelmoLogErrPrintf("Harness: %s.\n", why.c_str());
        return false;
    }
    return Open(StrId, coding, Events);
}

KelmoHarnessPanel *KelmoPluginHarness::OpenPanel(const std::string &StrId, const std::string &Coding,
                                                 const std::string &ResultName)
{
    Close();
    VrnMdlrFuncTableStruct *row = Row(StrId);
    if (row == nullptr)
        return nullptr;
    Host->Panel = std::make_unique<KelmoHarnessPanel>(row, Coding, ResultName);
    // A panel that could not be set up is dropped at once, so Panel, Call and Record never meet a
    // half-made one.
    if (!Host->Panel->Ok())
        Host->Panel.reset();
    return Host->Panel.get();
}

KelmoHarnessPanel *KelmoPluginHarness::Panel() const
{
    return Host->Panel.get();
}

bool KelmoPluginHarness::Call(int Event)
{
    // Open and OpenPanel both begin with Close, so at most one of the two is set. A panel handles
    // the event by its own Press instead of CallOnce.
    if (Host->Panel != nullptr)
        return Host->Panel->Press(Event);
    return Host->Open != nullptr && CallOnce(Host->Open->Get(), Event);
}

VrnMdlrFuncInfoStruct *KelmoPluginHarness::Record() const
{
    if (Host->Panel != nullptr)
        return Host->Panel->Record();
    return Host->Open != nullptr ? Host->Open->Get() : nullptr;
}

// May be called at any time and more than once, as resetting an empty pointer does nothing.
void KelmoPluginHarness::Close()
{
    Host->Panel.reset();
    Host->Open.reset();
}

bool KelmoPluginHarness::Key(int KeyCode, int UniChar, int Modifiers)
{
    return Host->Stacks.CallKeyboardHandlers(KeyCode, UniChar, Modifiers);
}

bool KelmoPluginHarness::Idle()
{
    return VrnMdlrRunIdleFunctions();
}

void KelmoPluginHarness::AnimationStep(double Start, double End, double Step, double Current)
{
    // The functions get a pointer to this local record, which is valid only during the call.
    const VrnMdlrAnimTimingStruct timing{Start, End, Step, Current};
    VrnMdlrRunAnimationUpdateFuncs(&timing);
}

void KelmoPluginHarness::Answer(const std::string &Text)
{
    VrnDspTestMode::QueueAnswer(Text);
}

bool KelmoPluginHarness::Mouse(int Type, double WinX, double WinY, int Modifiers)
{
    // Value initialisation zeroes what is not set below, including the z coordinates, which places
    // the pointer on the plane z = 0.
    VrnMdlrMouseEventStruct event{};
    event.WinX = WinX;
    event.WinY = WinY;
    // The fixed camera looks down the z axis at the square -1..1: the view
    // matrix is the unit matrix, and nothing is picked.
    event.Coord[0] = event.ScaledCoord[0] = WinX;
    event.Coord[1] = event.ScaledCoord[1] = WinY;
    // The rest of both matrices is already zero, so setting the diagonal makes them unit matrices,
    // each the inverse of the other.
    for (int i = 0; i < 4; i++)
        event.ViewMat[i][i] = event.InvViewMat[i][i] = 1.0;
    event.InvViewMatValid = 1;
    event.Modifiers = Modifiers;
    event.Type = Type;
    return Mouse(event);
}

bool KelmoPluginHarness::Mouse(VrnMdlrMouseEventStruct &Event)
{
    return Host->Stacks.DispatchMouse(Event, nullptr);
}

void KelmoPluginHarness::SendGeneric(VrnMdlrGenericEventStruct *Event)
{
    Host->Stacks.DispatchGeneric(Event, VrnMdlrGetSpatialCursorHost());
}

int KelmoPluginHarness::Pump()
{
    int handed = 0;
    // Works on the events that were waiting at the start. If two wait and a handler posts a third,
    // this returns 2 and the third stays for the next Pump.
    for (VrnMdlrGenericEventStruct *event : Host->Events.TakeAll()) {
        Host->Stacks.DispatchGeneric(event, VrnMdlrGetSpatialCursorHost());
        handed++;
    }
    return handed;
}

VPObjectStruct *KelmoPluginHarness::CallScript(const std::string &Name,
                                               const std::vector<const VPObjectStruct *> &Values)
{
    return VrnMdlrScriptCallFunction(Name, Values);
}

VPObjectStruct *KelmoPluginHarness::RunScript(const std::string &Text,
                                              const std::string &Variable)
{
    // Happens for the first script of a harness only, so later scripts in the same test still see
    // the variables of earlier ones.
    if (!Host->ScriptRan) {
        VrnDspInstallKernelHandlers();
        VornReset(); // no variable of an earlier test
        Host->ScriptRan = true;
    }
    VornInterpretText(1, Text.c_str());
    const VPObjectStruct *value = VornDBFindObject(Variable.c_str());
    // The found value belongs to the interpreter's database, which a later script or reset may
    // change, so the caller gets a copy of its own.
    return value != nullptr ? VPCopyObject(nullptr, value, true) : nullptr;
}

std::string KelmoPluginHarness::AddObject(VPObjectStruct *Obj)
{
    return Host->Scene.AddGeometry(Obj)->GetName();
}

VPObjectStruct *KelmoPluginHarness::SceneObject(const std::string &Name) const
{
    VrnDspDbObjectClass *object = Host->Find(Name);
    // The kernel object comes without the object's matrix; TransformedObject is the one that
    // applies it.
    return object != nullptr ? object->KernelObj : nullptr;
}

bool KelmoPluginHarness::UpdateDependents(const std::string &Name)
{
    VrnDspDbObjectClass *object = Host->Find(Name);
    return object != nullptr && object->UpdateDependents(0);
}

VPObjectStruct *KelmoPluginHarness::Result(const std::string &GivenName) const
{
    VrnDspDbObjectClass *object = Host->Scene.Db->FindResult(GivenName.c_str(), true, false);
    return object != nullptr ? object->KernelObj : nullptr;
}

VPObjectStruct *KelmoPluginHarness::TransformedObject(const std::string &Name) const
{
    VrnDspDbObjectClass *object = Host->Find(Name);
    // An object may exist in the scene without a kernel object, and the transform needs one.
    if (object == nullptr || object->KernelObj == nullptr)
        return nullptr;
    return GMTransformObject(object->KernelObj, object->Matrix);
}

VPObjectStruct *KelmoPluginHarness::ReadFile(const std::string &Path) const
{
    const char *names[1] = {Path.c_str()};
    return VPGetDataFiles(names, 1, FALSE, FALSE);
}

bool KelmoPluginHarness::SaveScenes(const std::string &Path)
{
    return VrnDspDbSaveFile(Host->Scene.Db.get(), Path.c_str(), nullptr, kVrnDspSaveModeScene,
                            nullptr);
}

bool KelmoPluginHarness::SaveObject(const std::string &Name, const std::string &Path)
{
    VrnDspDbObjectClass *object = Host->Find(Name);
    if (object == nullptr)
        return false;
    // The length test keeps the subtraction from wrapping round on short paths and asks for at
    // least one character before the suffix: "a.vtd" counts as text, ".vtd" alone does not. Case
    // matters, so "A.VTD" goes to the export.
    const bool text = Path.size() > 4 && Path.compare(Path.size() - 4, 4, ".vtd") == 0;
    return text ? VrnDspDbSaveFile(Host->Scene.Db.get(), Path.c_str(), object, kVrnDspSaveModeData,
                                   nullptr)
                : VrnDspDbExport(object, Path.c_str(), nullptr);
}

std::vector<const VPObjectStruct *> KelmoPluginHarness::OpenFile(const std::string &Path)
{
    VrnDBClass *db = Host->Scene.Db.get();
    // A scene file's scenes take places among the others: the new ones are
    // those that were not there before.
    std::set<const VrnDspDbObjectSceneClass *> before;
    // Keeps plain addresses for comparison. They stay valid as marks because each scene is held by
    // pointer, so moving places in the list does not move the scene itself.
    for (const auto &scene : db->Scenes)
        before.insert(scene.get());
    std::vector<const VPObjectStruct *> objects;
    const bool loaded = VrnDspDbLoadFile(db, Path.c_str(), kVrnDspDbKindGeometry,
                                         kVrnDspLoadToGivenScene, nullptr, nullptr);
    // The harness's own scene stays the one functions work in.
    db->SetActiveScene(Host->Scene.Scene);
    if (!loaded)
        return objects;
    // With one scene before and a file that brings two, three are walked here and the first is
    // skipped, wherever it now stands. Only direct children of each geometry root are taken, not
    // the members of groups.
    for (const auto &scene : db->Scenes)
        if (before.count(scene.get()) == 0)
            for (VrnDspDbObjectClass *child : scene->GeomRoot->Children)
                objects.push_back(child->KernelObj);
    return objects;
}

std::vector<std::string> KelmoPluginHarness::SceneNames() const
{
    std::vector<std::string> names;
    for (VrnDspDbObjectClass *child : Host->Scene.Scene->GeomRoot->Children)
        names.push_back(child->GetName());
    return names;
}

void KelmoPluginHarness::SetTestingPath(const std::string &Dir)
{
    Host->TestingPath = Dir;
    // Taken again after each assignment, because assigning to the string may move its characters
    // and leave the old pointer dangling.
    Host->Props.TestingPath = Host->TestingPath.c_str();
}

std::vector<std::string> KelmoPluginHarness::Messages(int Level) const
{
    return Host->Log.Frame.TextsAt(Level);
}

std::vector<std::string> KelmoPluginHarness::StatusTexts() const
{
    return Host->Status.Texts;
}

bool KelmoPluginHarness::RunMenuWidget(const std::string &StrId, VrnDspActionArgStruct &Value)
{
    VrnMdlrFuncTableStruct *row = Row(StrId);
    if (row == nullptr)
        return false;
    VrnMdlrScopedFuncInfo scoped(static_cast<int>(row->Id), nullptr);
    // Value stays the caller's and has to live only for this call. Unlike Run, no local data is
    // made and the run count is not raised.
    scoped.Get()->MenuValue = &Value;
    return VrnMdlrInvokeFunc(static_cast<int>(row->Id), scoped.Get(), false, false, 0);
}

void KelmoPluginHarness::WhileAnswering(std::function<void()> Answer)
{
    // Read before the new function is moved in. The interpreter's host is cleared only if this
    // harness had set one, so passing null twice, or closing a harness that never used it, leaves
    // another host in place.
    const bool installed = static_cast<bool>(Host->Answering.Answer);
    Host->Answering.Answer = std::move(Answer);
    if (Host->Answering.Answer)
        VrnInterpSetHost(&Host->Answering);
    else if (installed)
        VrnInterpSetHost(nullptr);
}

bool KelmoPluginHarness::PressAbortKey()
{
    return VornInterpRequestStop();
}

bool KelmoPluginHarness::Interpret(const std::string &Name, const std::string &Text)
{
    const std::vector<VrnDspInterpreterStruct> &all = VrnMdlrInterpreters();
    // Searches from the end so that the latest registration of a name wins. The null test on the
    // name must come first, as comparing a std::string with a null pointer is undefined.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->Name != nullptr && Name == it->Name && it->Callback != nullptr) {
            // A script's span, as the program runs a plug-in's interpreter.
            VornScriptSpan span;
            // The flag travels as the callback's user data, turned into a pointer by value, so it
            // must not be dereferenced. The result true means that an interpreter was found, not
            // that the text ran without errors.
            it->Callback(Text.c_str(), reinterpret_cast<void *>(static_cast<uintptr_t>(it->Flag)));
            return true;
        }
    return false;
}

namespace
{

// Objects a function puts under interactive transformation join the
// scene's transform set, as on the frame, so that clearing the temporary
// objects keeps them there too.
class HeadlessViewHost : public VrnMdlrViewHost
{
  public:
    void SetTransformObject(VrnDspDbObjectClass *Object, bool On) override
    {
        // A refused selection ends the call, so the transform set is then left alone. A null
        // Object skips this step, and with On false it still clears the set below.
        if (Object != nullptr && !Object->SelectForTransform(On, 1))
            return;
        // Taking one object off ends the whole transformation.
        if (VrnDBClass *db = VrnDspGetDB(); db != nullptr && !On)
            db->ClearTransformSet();
    }
};

// Shared by every harness of the process. It has no data of its own and works on whatever scene
// database is current.
HeadlessViewHost TheHeadlessView;

// The camera of Mouse: looking down the z axis, the unit view matrix. A
// function may set another view matrix; Mouse keeps its camera.
class FixedViewHost : public HeadlessViewHost
{
  public:
    bool HasViewWindow() override { return true; }
    bool GetViewMatrix(double Matrix[16]) override
    {
        for (int i = 0; i < 16; i++)
            Matrix[i] = View[i];
        return true;
    }
    bool SetViewMatrix(const double Matrix[16]) override
    {
        for (int i = 0; i < 16; i++)
            View[i] = Matrix[i];
        ++Sets;
        return true;
    }
    void Reset()
    {
        // In a 4 by 4 matrix stored as 16 numbers the diagonal sits at 0, 5, 10 and 15, the
        // multiples of 5.
        for (int i = 0; i < 16; i++)
            View[i] = i % 5 == 0 ? 1.0 : 0.0;
        Sets = 0;
    }
    double View[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int Sets = 0;
};

FixedViewHost TheFixedView;

} // namespace

void KelmoPluginHarness::UseFixedView(bool On)
{
    // Reset in both cases, as the object outlives the harness and would otherwise show a matrix
    // and a count from an earlier test.
    TheFixedView.Reset();
    VrnMdlrSetViewHost(On ? static_cast<VrnMdlrViewHost *>(&TheFixedView) : &TheHeadlessView);
}

int KelmoPluginHarness::FixedViewMatrix(double Matrix[16]) const
{
    // Reads the fixed view directly, installed or not. While the view without a window is in use
    // it gives the unit matrix and 0.
    TheFixedView.GetViewMatrix(Matrix);
    return TheFixedView.Sets;
}

bool KelmoPluginHarness::IsVisible(const std::string &Name) const
{
    VrnDspDbObjectClass *object = Host->Find(Name);
    return object != nullptr && object->IsVisible();
}

std::vector<VPObjectStruct *> KelmoPluginHarness::TempDisplayObjects() const
{
    std::vector<VPObjectStruct *> objects;
    for (const auto &object : Host->Scene.Db->TempDisplayObjects)
        objects.push_back(object->KernelObj);
    return objects;
}

bool KelmoPluginHarness::TempDisplayColour(const VPObjectStruct *Obj, int Rgb[3]) const
{
    // Null is sorted out before the lookup; a kernel object with no scene object behind it ends in
    // the same false.
    const VrnDspDbObjectClass *object = Obj != nullptr ? VrnDspDbObjectOf(Obj) : nullptr;
    if (object == nullptr)
        return false;
    // Decides by the kernel type which of the two colours counts: a curve or polyline has no faces
    // to colour, so its line colour is read.
    const bool lines = VP_IS_CRV_OBJ(Obj) || VP_IS_POLYLINE_OBJ(Obj);
    const VrnDspRGBColorStruct colour =
        (lines ? object->OglProps->IsoSClr : object->OglProps->FFaceClr).GetValue();
    Rgb[0] = colour.Red, Rgb[1] = colour.Green, Rgb[2] = colour.Blue;
    return true;
}
