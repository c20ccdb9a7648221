// A stand-in main frame for headless tests: it records what the base
// services ask of the frame. InstalledRecordingFrame installs one for the
// lifetime of a test.
#ifndef KELMO_BASE_TESTS_RECORDING_FRAME_SERVICES_H
#define KELMO_BASE_TESTS_RECORDING_FRAME_SERVICES_H

#include <string>
#include <vector>

#include "VrnDspFrameServices.h"
#include "VrnDspLog.h"

// Setters append to public lists and getters answer from public fields, so a test prepares the
// fields, runs the code and then compares the lists. Nothing is cleared automatically; records
// pile up until the test empties them.
class RecordingFrameServices : public VrnDspFrameServices
{
  public:
    struct Output {
        std::string Text;
        KelmoLogColour Colour;
        int Level;
    };
    struct Change {
        std::string Name;
        std::vector<double> Values;
        // Lets tests compare whole records; the values must match exactly, with no tolerance.
        bool operator==(const Change &Other) const = default;
    };

    void PrintToOutput(const char *Text, const KelmoLogColour &Colour, int Level) override
    {
        // The text is copied, so the caller's buffer may be reused after the call; it must not be
        // null.
        Outputs.push_back({Text, Colour, Level});
    }
    void CloseFrame() override { CloseRequests++; }
    std::string GetMainLayout() override { return MainLayout; }
    std::string GetCurrentWindowSetupName() override { return CurrentSetup; }
    void SetWindowDisplayColour(const char *Name, int Red, int Green, int Blue) override
    {
        // A colour is stored as three values and a real as one, so the length of Values tells the
        // two calls apart.
        WindowChanges.push_back({Name, {double(Red), double(Green), double(Blue)}});
    }
    void SetWindowDisplayReal(const char *Name, double Value) override
    {
        WindowChanges.push_back({Name, {Value}});
    }
    bool HasActiveSceneObjectDefaults() override { return HasObjectDefaults; }
    void SetObjectDefaultReal(const char *Name, double Value) override
    {
        ObjectChanges.push_back({Name, {Value}});
    }
    void SetObjectDefaultBool(const char *Name, bool Value) override
    {
        // Stored as 1.0 or 0.0, which makes a true flag look the same as a real of 1.0.
        ObjectChanges.push_back({Name, {Value ? 1.0 : 0.0}});
    }
    void SetGeometryPickMask(int Mask) override { PickMasks.push_back(Mask); }

    // Texts written at a level.
    std::vector<std::string> TextsAt(int Level) const
    {
        std::vector<std::string> texts;
        for (const Output &output : Outputs)
            if (output.Level == Level)
                texts.push_back(output.Text);
        return texts;
    }

    std::vector<Output> Outputs;
    int CloseRequests = 0;
    std::string MainLayout;
    std::string CurrentSetup;
    bool HasObjectDefaults = true;
    std::vector<Change> WindowChanges;
    std::vector<Change> ObjectChanges;
    std::vector<int> PickMasks;
};

// Registers the address of its own member, hence no copies. The destructor sets the services to
// null and does not bring back an earlier frame, so the lifetimes of two such objects should not
// overlap.
struct InstalledRecordingFrame {
    InstalledRecordingFrame() { VrnDspSetFrameServices(&Frame); }
    ~InstalledRecordingFrame() { VrnDspSetFrameServices(nullptr); }
    InstalledRecordingFrame(const InstalledRecordingFrame &) = delete;
    InstalledRecordingFrame &operator=(const InstalledRecordingFrame &) = delete;

    RecordingFrameServices Frame;
};

#endif
