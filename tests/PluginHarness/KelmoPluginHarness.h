// A headless host for testing a plug-in on the real program's host code:
// test mode on, the log recorded, a fresh function registry and scene, the
// service table handed to the plug-in API library. A plug-in is loaded by
// path (any suffix) and its functions are run by string id with the
// parameters of a coding string, or called as a script function; a call kept
// open (Open ... Close) receives mouse events of a fixed-camera view host and
// generic events, sent at once or pushed from any thread and pumped. The
// header shows no toolkit type, so a plug-in's tests may include it.
#ifndef KELMO_PLUGIN_HARNESS_H
#define KELMO_PLUGIN_HARNESS_H

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "KelmoDllExtensions.h"
#include "KelmoHarnessPanel.h"

// A parameter value given by the parameter's name: a number (also an
// integer where a number is asked), an integer (integers, choices,
// directions), a boolean (check boxes), a text (texts, file and folder
// names, fonts, object names) or a point.
struct KelmoHarnessArg {
    std::string Name; // the parameter's label; a line break in it reads as a space
    std::variant<double, int, bool, std::string, std::array<double, 3>> Value;

    KelmoHarnessArg(std::string Label, double V) : Name(std::move(Label)), Value(V) {}
    KelmoHarnessArg(std::string Label, int V) : Name(std::move(Label)), Value(V) {}
    KelmoHarnessArg(std::string Label, bool V) : Name(std::move(Label)), Value(V) {}
    KelmoHarnessArg(std::string Label, const char *V) : Name(std::move(Label)), Value(std::string(V)) {}
    KelmoHarnessArg(std::string Label, std::string V) : Name(std::move(Label)), Value(std::move(V)) {}
    KelmoHarnessArg(std::string Label, std::array<double, 3> V) : Name(std::move(Label)), Value(V) {}
};
using KelmoHarnessArgs = std::vector<KelmoHarnessArg>;

// A parameter's label as KelmoHarnessArg names it (each line break, with the
// spaces around it, read as one space).
std::string KelmoHarnessParamLabel(const char *Label);
// Whether a parameter of that type word takes a scene object (by name).
bool KelmoHarnessTakesObject(VrnMdlrExprType Word);

class KelmoPluginHarness
{
  public:
    KelmoPluginHarness();
    ~KelmoPluginHarness();
    KelmoPluginHarness(const KelmoPluginHarness &) = delete;
    KelmoPluginHarness &operator=(const KelmoPluginHarness &) = delete;

    // Loads the plug-in and registers its groups (through the program's own
    // loader); false, with the loader's message, when it does not register.
    bool Load(const std::string &Path);
    // The registered row of a string id, or null.
    VrnMdlrFuncTableStruct *Row(const std::string &StrId) const;
    // Every registered row, in registration order.
    std::vector<VrnMdlrFuncTableStruct *> Rows() const;

    // Runs the function once as a call without a panel: its local data made
    // (event 1), the parameter items of Coding ("R2;I1;..." or a whole
    // "F<StrId>;..." coding; empty keeps the defaults) decoded into it, then
    // each of Events in turn. False when the row is unknown, the coding does
    // not read or a call reported failure.
    bool Run(const std::string &StrId, const std::string &Coding,
             const std::vector<int> &Events = {VRN_MDLR_EVENT_OK});

    // The same with the parameters given by name
    // (Run("VRN_MDLR_SPHERE", {{"Radius", 2.0}, {"Name", "S"}})); the others
    // keep their defaults. False also when a name is not one of the row's
    // parameters or a value does not fit its parameter's type (the reason
    // is logged at level 2).
    bool Run(const std::string &StrId, const KelmoHarnessArgs &Args,
             const std::vector<int> &Events = {VRN_MDLR_EVENT_OK});
    // The coding string of a call with those named values, or "" with Why
    // set (as Run refuses them).
    std::string Coding(const std::string &StrId, const KelmoHarnessArgs &Args,
                       std::string *Why = nullptr) const;

    // A call kept open across events, as a panel keeps it (one at a time):
    // made and decoded as Run does, then each of Events. Its record and local
    // data live until Close or the next Open, and the input handlers it
    // pushes stay on the input stacks while it is open. False as Run.
    bool Open(const std::string &StrId, const std::string &Coding,
              const std::vector<int> &Events = {});
    bool Open(const std::string &StrId, const KelmoHarnessArgs &Args,
              const std::vector<int> &Events = {});
    // The same with a headless panel (KelmoHarnessPanel.h) running the
    // function as the frame's panel does; it is the open call until Close or
    // the next Open. Null for an unknown row or a coding that does not read.
    // ResultName, when given, is the scene object the panel edits.
    KelmoHarnessPanel *OpenPanel(const std::string &StrId, const std::string &Coding = "",
                                 const std::string &ResultName = "");
    // The open panel, or null.
    KelmoHarnessPanel *Panel() const;
    // One more call of the open function with Event (object parameters
    // looked up first, as a panel's read does); its run count is raised after.
    bool Call(int Event);
    // The open call's (or panel's) record, or null.
    VrnMdlrFuncInfoStruct *Record() const;
    // Frees the open call's record, as a closing panel does: the handlers it
    // pushed go with it, those it marked to stay remain.
    void Close();

    // A mouse event through the real handler stacks, from a view host with a
    // fixed camera: a top view of the square -1..1 of the z = 0 plane, so the
    // pointer at (WinX, WinY) (each -1 to 1) stands over the point
    // (WinX, WinY, 0). Type is one bit (1 left down ...), Modifiers the class
    // (Alt 1, Ctrl 2, Shift 4). True when a handler consumed it.
    bool Mouse(int Type, double WinX, double WinY, int Modifiers = 0);
    // The same with an event the test filled in itself.
    bool Mouse(VrnMdlrMouseEventStruct &Event);

    // A key pressed over the view: offered to the keyboard handlers the open
    // call pushed, top down; true when one consumed it.
    bool Key(int KeyCode, int UniChar = 0, int Modifiers = 0);
    // One idle turn: every registered idle function runs; false when none is.
    bool Idle();
    // One step of animation playback: every animation-step function gets
    // the timing record (Current within Start .. End).
    void AnimationStep(double Start, double End, double Step, double Current);
    // The answer to the next question a function asks (consumed in order):
    // "OK" or "Yes" confirms, "Cancel" cancels, else the value typed: a
    // number, "x y z" for a point, "r g b" for a colour, a text or a path.
    // Without an answer a question is cancelled.
    void Answer(const std::string &Text);

    // Hands the event (taken over) at once to the processor and the pushed
    // generic handlers, as a view window does.
    void SendGeneric(VrnMdlrGenericEventStruct *Event);
    // Generic events pushed from any thread wait until the test pumps them;
    // Pump hands each to the handler stacks (on the calling thread) and says
    // how many it handed on.
    int Pump();

    // A menu widget's call (a row without icon or parameters) with its value
    // record; false for an unknown row.
    bool RunMenuWidget(const std::string &StrId, VrnDspActionArgStruct &Value);

    // Text handed, whole, to the interpreter a plug-in registered under Name
    // (the latest of that name), as the input window hands it a command; what
    // the interpreter prints is in Messages(3) to Messages(5). False when no
    // interpreter has that name.
    bool Interpret(const std::string &Name, const std::string &Text);
    // While a text runs (Interpret), each time the program lets its windows
    // answer Answer runs, as the user's input would come in then (null: no
    // input). PressAbortKey asks the running script to stop, as Shift+F12
    // does; false when none runs.
    void WhileAnswering(std::function<void()> Answer);
    bool PressAbortKey();

    // A script call of Name ("KELMO_BOX" for Kelmo_Box) with Values: the object the function
    // made (now the caller's), or null.
    VPObjectStruct *CallScript(const std::string &Name,
                               const std::vector<const VPObjectStruct *> &Values);

    // Script text run by the interpreter, as the script window hands it over
    // (its plug-in calls reach this harness's functions); a copy of the
    // value of Variable afterwards (the caller's), or null when it has none.
    VPObjectStruct *RunScript(const std::string &Text, const std::string &Variable);
    // Obj (taken over) as a geometry object of the active scene, named by
    // the scene; the name it got.
    std::string AddObject(VPObjectStruct *Obj);
    // The scene's geometry object of that name (its kernel object as the
    // scene holds it), or null.
    VPObjectStruct *SceneObject(const std::string &Name) const;
    // The scene's object of that name changed in place: its dependents re-run
    // as after an edit of it on the frame. False when there is no such object
    // or the update failed.
    bool UpdateDependents(const std::string &Name);
    // A function's result by the name it was given ("Crate" finds
    // "CRATE_@000013", the newest of that name), as a script's Save finds
    // it; its kernel object, or null.
    VPObjectStruct *Result(const std::string &GivenName) const;
    // The scene's geometry object with its object matrix applied (a new
    // object the caller frees), or null.
    VPObjectStruct *TransformedObject(const std::string &Name) const;
    // A saved file (".vtd" ...) read back by the kernel's reader: its
    // objects (the caller frees them), or null when it does not read.
    VPObjectStruct *ReadFile(const std::string &Path) const;
    // Through the program's own saves: every scene as a scene file, or the
    // scene's object of that name alone as a data file (".vtd" by the
    // data-file save, another of the kernel's data formats, ".vbd", by the
    // export). False when the save failed.
    bool SaveScenes(const std::string &Path);
    bool SaveObject(const std::string &Name, const std::string &Path);
    // The file opened through the program's loader, plain data into a new
    // scene (a scene file brings its own): the top geometry objects of the
    // scenes it added (the scenes' own), empty when nothing was loaded. The
    // harness's scene stays the active one.
    std::vector<const VPObjectStruct *> OpenFile(const std::string &Path);
    // The names of the active scene's top geometry objects, in order.
    std::vector<std::string> SceneNames() const;

    // The testing folder of the system properties plug-ins read.
    void SetTestingPath(const std::string &Dir);

    // The messages logged at a level (0 information, 1 warning, 2 error).
    std::vector<std::string> Messages(int Level) const;
    // The status-bar texts shown, in order ("[label]: text" for a function's).
    std::vector<std::string> StatusTexts() const;

    // With On, the active-view services answer for the fixed camera of
    // Mouse (the unit view matrix); without, there is no view window. Either
    // way objects put under interactive transformation join the scene's
    // transform set, as on the frame (clearing temporaries keeps them).
    void UseFixedView(bool On);
    // The fixed view's matrix as functions last set it (unit after
    // UseFixedView), and how many times they set it since.
    int FixedViewMatrix(double Matrix[16]) const;

    // Whether the scene's object of that name is shown (false when none).
    bool IsVisible(const std::string &Name) const;
    // The kernel objects on the temporary display, in order (the host's).
    std::vector<VPObjectStruct *> TempDisplayObjects() const;
    // The colour the host draws a shown temporary object, or a member of
    // one, in: its lines' colour for curves and polylines, its faces'
    // otherwise. False when Obj is not on the display.
    bool TempDisplayColour(const VPObjectStruct *Obj, int Rgb[3]) const;

  private:
    struct State;
    std::unique_ptr<State> Host;
};

#endif
