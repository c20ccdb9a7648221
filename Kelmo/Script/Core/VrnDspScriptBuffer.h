// The text of a script window as the editing, code-generation and execution
// rules see it: one UTF-8 string with byte positions, an insertion point and
// the saved mark. The script editor window serves it from its styled text
// control; VrnDspScriptStringBuffer serves it from a plain string, so every
// rule runs and is tested without a display.
#ifndef VRN_DSP_SCRIPT_BUFFER_H
#define VRN_DSP_SCRIPT_BUFFER_H

#include <string>

// The interpreter kind of the program's own script language.
inline constexpr int kVrnDspScriptOwnLanguage = 1;
// The kind of an output window (never runs anything).
inline constexpr int kVrnDspScriptOutputKind = -1;

class VrnDspScriptBuffer
{
  public:
    virtual ~VrnDspScriptBuffer() = default;
    virtual std::string Text() const = 0;
    // Replaces the bytes [From, To) by NewText (From == To inserts).
    virtual void Replace(int From, int To, const std::string &NewText) = 0;
    virtual int InsertionPoint() const = 0;
    virtual void SetInsertionPoint(int Position) = 0;
    // Scrolls so that Position is in view (nothing to do without a window).
    virtual void ShowPosition(int Position) { (void)Position; }
    virtual bool IsSaved() const = 0;
    virtual void SetSaved(bool Saved) = 0;
    // The interpreter kind the text is written for.
    virtual int InterpreterKind() const = 0;
};

// A script held in a string.
class VrnDspScriptStringBuffer : public VrnDspScriptBuffer
{
  public:
    explicit VrnDspScriptStringBuffer(std::string Initial = std::string(),
                                      int Kind = kVrnDspScriptOwnLanguage)
        : Content(std::move(Initial)), Kind(Kind)
    {
    }
    std::string Text() const override { return Content; }
    void Replace(int From, int To, const std::string &NewText) override;
    int InsertionPoint() const override { return Caret; }
    void SetInsertionPoint(int Position) override;
    bool IsSaved() const override { return Saved; }
    void SetSaved(bool Value) override { Saved = Value; }
    int InterpreterKind() const override { return Kind; }

  private:
    std::string Content;
    int Kind;
    int Caret = 0;
    bool Saved = true;
};

#endif
