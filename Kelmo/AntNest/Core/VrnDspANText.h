// The text-valued sources: a file name, a font name, a string, a wide
// string, one choice out of a list and the name of a scene object. Each is a
// box with one output and a value box showing the value's last path part,
// fitted to the box; Edit asks the user for a new value through the
// services' dialogs.
#ifndef VRN_DSP_AN_TEXT_H
#define VRN_DSP_AN_TEXT_H

#include <string>
#include <vector>

#include "VrnDspANComponent.h"

// The text types of AddTextComponent and their commands.
enum VrnDspANTextType : int {
    kVrnDspANTextFileName = 2,
    kVrnDspANTextFontName = 3,
    kVrnDspANTextString = 4,
    kVrnDspANTextUniString = 5,
    kVrnDspANTextSelection = 6,
    kVrnDspANTextObjSelection = 7,
};
inline constexpr int kVrnDspANFileNameCommand = 292;
inline constexpr int kVrnDspANObjSelectionCommand = 297;

// The kind of a text type (0 for a type above 7).
int VrnDspANTextKind(int TextType);

class VrnDspANComponentTextClass : public VrnDspANComponentClass
{
  public:
    VrnDspANComponentTextClass(double X, double Y, int TextType, int CommandId, const char *Title);
    VrnDspANComponentTextClass(const VrnDspANComponentTextClass &Other);
    ~VrnDspANComponentTextClass() override;
    void Move(double Dx, double Dy) override;
    void Draw(VrnDspANPainter &Painter) override;
    // Asks for a new value; true when the user gave one.
    virtual bool Edit() = 0;
    virtual void SetValueFromString(const std::string &Text);
    // The value box text: the value's part after its last "/", at most 13
    // characters and no wider than the box.
    void SetDisplayText(const std::string &Text);
    // The part of the value the box shows (tests).
    const std::string &ShownText() const { return Shown; }

    uint8_t Valid = 1;
    std::string Value;
    VPObjectStruct *ValueGeometry = nullptr; // owned
    GMBBBboxStruct ValueBBox{};
    double ValueBox[4] = {0, 0, 0, 0}; // x0, y0 (upper), x1, y1 (lower)

  protected:
    // The value set at construction, after the subclass is complete.
    void InitValue(const std::string &Text) { SetValueFromString(Text); }

  private:
    std::string Shown;
};

class VrnDspANComponentFileClass : public VrnDspANComponentTextClass
{
  public:
    VrnDspANComponentFileClass(double X, double Y, int CommandId, const std::string &Value,
                               const std::string &NameOptions);
    VrnDspANComponentClass *Clone() const override;
    bool AllowsManyTargets() const override { return false; }
    bool Edit() override;
    // The dialog the options ask for: its message, wildcard and whether it
    // saves, or opens an existing file.
    struct DialogRequest {
        std::string Message, Wildcard;
        bool Save = false, MustExist = false;
    };
    DialogRequest Request() const;
    std::string NameOptions;
};

class VrnDspANComponentFontClass : public VrnDspANComponentTextClass
{
  public:
    VrnDspANComponentFontClass(double X, double Y, int CommandId, const std::string &Value);
    VrnDspANComponentClass *Clone() const override;
    bool Edit() override;
};

class VrnDspANComponentStringClass : public VrnDspANComponentTextClass
{
  public:
    VrnDspANComponentStringClass(double X, double Y, int CommandId, bool Wide,
                                 const std::string &Value);
    VrnDspANComponentClass *Clone() const override;
    bool Edit() override;
};

class VrnDspANComponentSelectionClass : public VrnDspANComponentTextClass
{
  public:
    VrnDspANComponentSelectionClass(double X, double Y, int CommandId, const char *Choices,
                                    int Selected);
    VrnDspANComponentClass *Clone() const override;
    bool Edit() override;
    // Fields of the text split at every ";" (null counts as empty).
    void SetChoices(const char *Text);
    void SetSelected(int Index);
    // Selects the choice equal to Text (the last equal one), or nothing.
    void SetValueFromString(const std::string &Text) override;
    std::string GetChoicesText() const;
    std::vector<std::string> Choices;
    int SelectedIndex = -1;
};

class VrnDspANComponentObjSelectionClass : public VrnDspANComponentTextClass
{
  public:
    VrnDspANComponentObjSelectionClass(double X, double Y, int CommandId, int TargetFunc,
                                       int TargetParam, const std::string &Value);
    VrnDspANComponentClass *Clone() const override;
    bool AllowsManyTargets() const override { return false; }
    void AddTarget(VrnDspANComponentClass *Target, int Index) override;
    bool Edit() override;
    void SetValueFromString(const std::string &Text) override;
    // Marks the component red with a message when its object is not in the
    // active scene.
    void CheckObjectExists();
    // Hides the first object of that name over all scenes.
    void HideObject() const;
    int TargetFuncId = -1, TargetParamIndex = -1;
    unsigned DialogIndex = 0;
};

#endif
