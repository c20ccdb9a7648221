// The interpreter's one way out to the frame, the host and the scene. The
// default host does nothing (the interpreter then runs headless and silent);
// the application installs its own, tests install a recording one.
#ifndef KELMO_INTERP_VRN_INTERP_HOST_H
#define KELMO_INTERP_VRN_INTERP_HOST_H

#include <string>

struct VPObjectStruct;

// A script interpreter that a plug-in registered with the main frame (kinds
// from 10 upwards): its prompt and its callback with the user value.
struct VrnInterpRegistryEntry {
    int Kind = 0;
    std::string Prompt;
    void (*Callback)(const char *Text, void *UserData) = nullptr;
    void *UserData = nullptr;
};

class VrnInterpHost
{
  public:
    virtual ~VrnInterpHost() = default;

    // Output at a log level (0-2 general output, 3-5 interpreter output, 6
    // status output): what KelmoLogPrintMsg does in the program.
    virtual void Output(int Level, const std::string &Text) { (void)Level, (void)Text; }
    // True while a main frame exists; without one, messages go to the
    // message box of ShowMessageBox.
    virtual bool HasFrame() const { return false; }
    // A text in field 0 of the status bar.
    virtual void StatusMessage(const std::string &Text) { (void)Text; }
    // The system-modal message box used when there is no frame. Never blocks
    // in test mode.
    virtual void ShowMessageBox(const std::string &Title, const std::string &Text)
    {
        (void)Title, (void)Text;
    }
    // Console echo: every interpreter output is also written to stderr.
    virtual bool ConsoleEcho() const { return false; }
    // Called every few tens of milliseconds while a script runs: the program
    // answers its windows (paints, the stop key) before the script goes on.
    virtual void KeepAnswering() {}

    // ---- The on-assignment hook's needs.
    // The frame's start-up stage (objects enter the scene only from 2 on).
    virtual int StartupStage() const { return 0; }
    // The option "Insert Objects to DB on Assignment".
    virtual bool InsertObjsToDB() const { return false; }
    // The scene database's name-id test: negative when the name carries no
    // id suffix.
    virtual int NameId(const std::string &Name) const;
    // A new unique name made from Name (the scene database's id suffix).
    virtual std::string MakeUniqueName(const std::string &Name);
    // Replaces the word OldName by NewName in the active scene's script window.
    virtual void ReplaceInScript(const std::string &OldName, const std::string &NewName)
    {
        (void)OldName, (void)NewName;
    }
    // The host's insertion of result objects (script-assignment marker): adds
    // Obj to the active scene or replaces the scene object of that name. Takes
    // ownership of Obj.
    virtual void InsertResultObject(VPObjectStruct *Obj);

    // ---- Interpreters registered by plug-ins; null when Kind has none.
    virtual const VrnInterpRegistryEntry *FindInterpreter(int Kind) const
    {
        (void)Kind;
        return nullptr;
    }

    // ---- Dialogs. A one-line text prompt: true with the entered text, false
    // when cancelled. The default has no dialogs and cancels.
    virtual bool AskLine(const std::string &Title, std::string &Answer)
    {
        (void)Title, (void)Answer;
        return false;
    }

    // ---- The GUI-side built-ins' needs.
    // Deletes the active scene's object of this name, found by the full name
    // and else by the name without its id suffix; false when there is none.
    virtual bool DeleteSceneObject(const std::string &Name)
    {
        (void)Name;
        return false;
    }
    // The full description of an object for VARLIST: the scene database's dump
    // with the parameter coding and dependencies; the default is the kernel's
    // text form.
    virtual std::string DescribeObject(const VPObjectStruct *Obj);
    // Stores the members of List as the modelling-function parameters of Obj
    // for the function of id FuncId.
    virtual void UpdateObjParams(VPObjectStruct *Obj, const VPObjectStruct *List,
                                 const std::string &FuncId)
    {
        (void)Obj, (void)List, (void)FuncId;
    }

  private:
    int UniqueNameCounter = 0;
};

// The host in force (never null: a default host when none is installed).
VrnInterpHost &VrnInterpGetHost();
// Installs a host that the caller keeps alive; null restores the default.
void VrnInterpSetHost(VrnInterpHost *Host);

#endif
