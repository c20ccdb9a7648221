// The precise-transformation panel (window id 20000). In transformation mode
// ("Trfm") it rotates, translates or scales every object under interactive
// transformation by typed amounts, resets their matrices or restores the one
// the edited object had when the panel opened. In animation mode ("AnTr") it
// edits the key frames of one object's transform animation in a key-frame
// list, with a ghost of the object per key frame in the views; Ok with two or
// more key frames makes the animation. At most one exists; the frame opens
// and closes it. GUI thread only.
#ifndef VRN_DSP_PANEL_PRECISE_TRANSFORM_H
#define VRN_DSP_PANEL_PRECISE_TRANSFORM_H

#include <memory>

#include "VrnDspDbObject.h"
#include "VrnDspPanel.h"
#include "VrnDspPanelMdlrUpdater.h"

class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class VrnDspKeyFrameAnimClass;
class VrnDspPanelMdlrListClass;
class VrnDspWxRealSpinCtrlClass;
struct VPObjectStruct;
struct VrnDspAnimKeyFrameStruct;

// Control ids of the panel.
enum : int {
    kVrnDspTransformPanelId = 20000,
    kVrnDspTransformRotX = 20001, // 20001-20003 rotation, 20004-20006 translation, 20007-20009 scale
    kVrnDspTransformMoveX = 20004,
    kVrnDspTransformScaleX = 20007,
    kVrnDspTransformUniform = 20010,
    kVrnDspTransformRotateRadio = 20011,
    kVrnDspTransformTranslateRadio = 20012,
    kVrnDspTransformScaleRadio = 20013,
    kVrnDspTransformApply = 20014,
    kVrnDspTransformResetMatrix = 20015,
    kVrnDspTransformOk = 20016,
    kVrnDspTransformRestoreMatrix = 20017,
    kVrnDspTransformFrameTime = 20019,
    kVrnDspTransformPiecewise = 20024,
    kVrnDspTransformQuaternion = 20025,
};

// Told after every refresh from the objects (Closing false) and when the
// panel closes in transformation mode (Closing true).
using VrnDspTransformNotifyFunc = void (*)(void *UserData, bool Closing);

// What the panel needs of the frame.
class VrnDspTransformPanelHost
{
  public:
    virtual ~VrnDspTransformPanelHost() = default;
    // Deletes the panel's page; on success the frame forgets the panel and
    // its animation mode. False (reported "Cannot close panel.\n") when no
    // notebook holds it.
    virtual bool CloseTransformPage(wxWindow *Panel) = 0;
    // The animation manager shows Object's animations.
    virtual void OpenAnimManager(VrnDspDbObjectClass *Object) = 0;
};

class VrnDspPanelPreciseTransformClass : public VrnDspPanelClass, public VrnDspPanelMdlrUpdaterClass
{
  public:
    // The edited object is the first one under interactive transformation
    // (the opener puts it there). In animation mode the animation is read from
    // AnimatedObject's stored key frames, else a new one is made.
    VrnDspPanelPreciseTransformClass(wxWindow *Parent, bool AnimationMode,
                                     VrnDspDbObjectClass *AnimatedObject,
                                     VrnDspTransformNotifyFunc Notify, void *NotifyData,
                                     VrnDspTransformPanelHost &Host);
    ~VrnDspPanelPreciseTransformClass() override;

    // Ok and Cancel of other panels do nothing here.
    void AcceptAndClose(wxEvent &) override {}
    void CancelAndClose(wxEvent &) override {}
    // The Ok button.
    virtual void CloseTransformPanel();

    // A key frame at Index (at or past the end: one step beyond the last;
    // between two: their mean; in front: the neutral one at time 0); Object
    // gives the first key frame's place.
    void AddKeyFrame(VrnDspDbObjectClass *Object, int Index);
    // Gives the edited object back its matrix, empties the display list,
    // shows the object and closes the panel.
    void RestoreAndClose();
    // With two or more key frames: the options into the animation, the curves
    // rebuilt and the key frames stored on the edited object.
    void ApplyAnimOptions();
    // After a drag step or a matrix reset: ghosts among Objects (null: the
    // objects under transformation) give their key frames back.
    void UpdateFromObjects(const VrnDspDbObjectList *Objects);

    // ---- the list grid's owner interface
    bool SetUpdatesEnabled(bool) override { return true; }
    void SetChangedWidget(int Row, int Kind, int Modifiers) override;
    void Update(wxWindow *Changed, bool ClearTemporaries, int Event, int Value) override;
    bool IsWXYZOptionOn() override { return true; }
    VrnDspDbObjectClass *KeyFrameObject(int Row) const override;

    // ---- what the buttons and fields do (also called by tests)
    void OnApply();
    void OnResetMatrix();
    void OnRestoreCurrentMatrix();
    // Id: one of the three radio buttons.
    void SelectTransformType(int Id);
    // A scale field changed (Id 20007 to 20009): uniform scaling copies it.
    void OnScaleValue(int Id);
    // The frame-time field took Time.
    void OnFrameTime(double Time);
    void OnAnimOption(int Id);

    // The opener's data goes away: its notification is not called any more.
    void ForgetNotification(const void *Data);

    bool AnimationMode() const { return Animating; }
    VrnDspDbObjectClass *EditedObject() const { return Edited; }
    VrnDspKeyFrameAnimClass *Animation() const { return KeyFrames.get(); }
    VrnDspPanelMdlrListClass *KeyFrameList() const { return List; }
    VrnDspWxRealSpinCtrlClass *Field(int Id) const;

  private:
    void BuildTransformControls(wxSizer *Column);
    void BuildAnimationControls(wxSizer *Column);
    void ReloadList();
    void ShowKeyTime(int Row);
    void KeyFrameFromRow();
    void HighlightKey(int Row);
    void CloseAnimation();
    bool IsLight() const;
    void OnSize(wxSizeEvent &Event);

    VrnDspTransformPanelHost &Host;
    bool Animating;
    bool Constructing = true;
    bool WritingKeyTime = false;
    VrnDspDbObjectClass *Edited = nullptr;
    std::unique_ptr<VrnDspKeyFrameAnimClass> KeyFrames;
    VornHmgnMatType SavedMatrix;
    // The kind Apply applies (0 rotate, 1 translate, 2 scale); the radio
    // buttons show it.
    int ChosenType = 0;
    int SelectedKey = -1;
    int ChangedRow = -1;
    int ChangeKind = 0;
    int ChangeModifiers = 0;
    VrnDspTransformNotifyFunc Notify;
    void *NotifyData;
    // The edited object's stored key frames and curves when the panel opened
    // (copies, or null): abandoning the animation puts them back.
    VPObjectStruct *SavedKeys = nullptr;
    VPObjectStruct *SavedCurves = nullptr;

    VrnDspWxRealSpinCtrlClass *Fields[9] = {};
    wxRadioButton *Radios[3] = {};
    wxCheckBox *Uniform = nullptr;
    wxCheckBox *Piecewise = nullptr;
    wxCheckBox *QuaternionRot = nullptr;
    VrnDspWxRealSpinCtrlClass *FrameTime = nullptr;
    VrnDspPanelMdlrListClass *List = nullptr;
};

#endif
