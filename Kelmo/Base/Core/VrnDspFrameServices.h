// What the base services need of the main frame, as an interface the frame
// implements and installs once it is constructed. Until then the pointer is
// null and every caller takes its "no frame yet" path (start-up, while the
// configuration files and the command line are read).
#ifndef VRN_DSP_FRAME_SERVICES_H
#define VRN_DSP_FRAME_SERVICES_H

#include <string>

struct KelmoLogColour;

class VrnDspFrameServices
{
  public:
    virtual ~VrnDspFrameServices() = default;

    // Writes a log text into the output window of its level (0-2 General, 3-5
    // Interpreter, 6 Status); levels above 6 do nothing.
    virtual void PrintToOutput(const char *Text, const KelmoLogColour &Colour, int Level) = 0;

    // Asks the frame to close without forcing it: how a rejected command line
    // ends the program once the frame exists.
    virtual void CloseFrame() = 0;

    // The main docking manager's current layout (perspective) text.
    virtual std::string GetMainLayout() = 0;
    // The window-setup name shown in the menu-tab control with id 132.
    virtual std::string GetCurrentWindowSetupName() = 0;

    // The frame's window display-property record, addressed by member name
    // ("BgClr", "ClipPlnNear" ...): the frame copies the record, changes the
    // member and copies it back.
    virtual void SetWindowDisplayColour(const char *Name, int Red, int Green, int Blue) = 0;
    virtual void SetWindowDisplayReal(const char *Name, double Value) = 0;

    // The active scene's object display defaults, by member name ("NumIsosU",
    // "PgnOAprx" ...). False when there is no active scene with such defaults.
    virtual bool HasActiveSceneObjectDefaults() = 0;
    virtual void SetObjectDefaultReal(const char *Name, double Value) = 0;
    virtual void SetObjectDefaultBool(const char *Name, bool Value) = 0;

    // The geometry-kind selection mask (offset 80) of the scene database's
    // configuration-panel settings, which decides what can be picked.
    virtual void SetGeometryPickMask(int Mask) = 0;

    // The frame's animation time, which the animated display properties
    // read; setting it also marks an animation time as in force.
    virtual void SetAnimationTime(double Time) { (void)Time; }
};

// The installed frame services, or null before the frame exists and after it is gone.
VrnDspFrameServices *VrnDspGetFrameServices();
// The frame installs itself (it keeps ownership) and removes itself with null.
void VrnDspSetFrameServices(VrnDspFrameServices *Services);

#endif
