// A test double of the interpreter's host: records every output with its
// level, status texts, message boxes, insertions into the scene and dialogs,
// and answers dialogs from a queue.
#ifndef KELMO_INTERP_TESTS_RECORDING_INTERP_HOST_H
#define KELMO_INTERP_TESTS_RECORDING_INTERP_HOST_H

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "VrnInterpHost.h"
#include "vp.h"

class RecordingInterpHost : public VrnInterpHost
{
  public:
    struct OutputLine {
        int Level;
        std::string Text;
    };

    RecordingInterpHost() { VrnInterpSetHost(this); }
    ~RecordingInterpHost() override
    {
        VrnInterpSetHost(nullptr);
        for (VPObjectStruct *obj : Inserted)
            VPFreeObject(obj);
    }

    void Output(int Level, const std::string &Text) override { Lines.push_back({Level, Text}); }
    bool HasFrame() const override { return FrameExists; }
    void StatusMessage(const std::string &Text) override
    {
        Status.push_back(Text);
        // The kernel's own notes reach only the status bar; a transcript of
        // what the user sees includes them.
        if (TranscribeKernelNotes && IsKernelNote(Text))
            Lines.push_back({kKernelNoteLevel, Text + "\n"});
    }
    void ShowMessageBox(const std::string &Title, const std::string &Text) override
    {
        MessageBoxes.emplace_back(Title, Text);
    }
    int StartupStage() const override { return Stage; }
    bool InsertObjsToDB() const override { return InsertOn; }
    void ReplaceInScript(const std::string &OldName, const std::string &NewName) override
    {
        Renames.emplace_back(OldName, NewName);
    }
    void InsertResultObject(VPObjectStruct *Obj) override { Inserted.push_back(Obj); }
    bool AskLine(const std::string &Title, std::string &Answer) override
    {
        Dialogs.push_back(Title);
        if (Answers.empty())
            return false;
        Answer = Answers.front();
        Answers.pop_front();
        return true;
    }

    bool DeleteSceneObject(const std::string &Name) override
    {
        Deleted.push_back(Name);
        return true;
    }
    void UpdateObjParams(VPObjectStruct *Obj, const VPObjectStruct *List,
                         const std::string &FuncId) override
    {
        ParamUpdates.push_back({VPGetObjectName(Obj), VPListObjectLength(List), FuncId});
    }

    // Everything written at one level, concatenated.
    std::string TextAt(int Level) const
    {
        std::string all;
        for (const OutputLine &line : Lines)
            if (line.Level == Level)
                all += line.Text;
        return all;
    }
    // Everything written at any level, concatenated.
    std::string AllText() const
    {
        std::string all;
        for (const OutputLine &line : Lines)
            all += line.Text;
        return all;
    }
    void Clear() { Lines.clear(), Status.clear(), MessageBoxes.clear(); }

    static bool IsKernelNote(const std::string &Text)
    {
        for (const char *prefix : {"Vorn Info: ", "Vorn Warning: ", "Vorn Fatal Error: "})
            if (Text.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    // Level of the transcribed kernel notes (no output window uses it).
    static constexpr int kKernelNoteLevel = -1;
    bool TranscribeKernelNotes = false;
    bool FrameExists = true;
    int Stage = 2;
    bool InsertOn = false;
    std::vector<OutputLine> Lines;
    std::vector<std::string> Status;
    std::vector<std::pair<std::string, std::string>> MessageBoxes;
    std::vector<std::pair<std::string, std::string>> Renames;
    std::vector<VPObjectStruct *> Inserted;
    std::vector<std::string> Dialogs;
    std::deque<std::string> Answers;
    std::vector<std::string> Deleted;
    struct ParamUpdate {
        std::string Name;
        int Count;
        std::string FuncId;
    };
    std::vector<ParamUpdate> ParamUpdates;
};

#endif
