// The object display-properties panel: how scene objects are shaded and
// drawn (polygons, wire-frame, points, isolines, control meshes, boundaries,
// silhouettes, contours, isophotes, knot lines, normals, bounding box),
// their colours, transparency and specular settings, texture, the shading
// section of the active window's style, and any named kernel attribute. One
// panel edits a set of objects, or the defaults new objects get (no
// objects). Every change is written into the panel's working copy of the
// record and sent at once, by property id, to the objects. GUI thread only.
#ifndef VRN_DSP_PANEL_OPEN_GL_OBJ_H
#define VRN_DSP_PANEL_OPEN_GL_OBJ_H

#include <map>
#include <string>
#include <vector>

#include "VrnDspDbObject.h"
#include "VrnDspObjectPanelRules.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspPropertyPanel.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxRadioBox;
class wxRadioButton;
class wxSizer;
class wxStaticBoxSizer;
class wxTextCtrl;
class VrnDspAnimatableRGBAClass;
class VrnDspWxBitmapButton;
class VrnDspWxRefRealSpinCtrl;
struct VornAttribStruct;

class VrnDspPanelOpenGlObjClass : public VrnDspPropertyPanelClass
{
  public:
    static constexpr const char *kTextureAttributeName = "ptexture";
    // Record: the record the panel opens for (copied into the working
    // record, to which every bound control is bound). FirstObject decides
    // which freeform controls exist; ShadingStyle (of the active graphics
    // window) which shading section is built.
    VrnDspPanelOpenGlObjClass(wxWindow *Parent, const VrnDspOglObjectPropsClass &Record,
                              VrnDspDbObjectClass *FirstObject, int IdBase,
                              VrnDspPropertyPanelHost &Host, int ShadingStyle = 0);
    ~VrnDspPanelOpenGlObjClass() override;

    // Fills the panel from Record and takes the objects it edits from now on.
    void SetObjectProps(bool Flag, const VrnDspOglObjectPropsClass &Record,
                        const VrnDspDbObjectList &Objects);
    const VrnDspDbObjectList &Objects() const { return Edited; }
    // Object leaves the list of edited objects.
    void ForgetListed(const VrnDspDbObjectClass *Object);
    VrnDspOglObjectPropsClass &Props() { return Record; }
    const VrnDspObjectKindFlags &KindFlags() const { return Kinds; }

    // Shows or hides the attribute list, type, value and buttons.
    void ShowAdvancedAttributes(bool Show);
    // Cancel: the objects get back the attributes recorded for it, then the
    // frame restores their display properties.
    void CancelAndClose(wxEvent &Event) override;

    VrnDspWxRefRealSpinCtrl *RealField(int Id) const;
    VrnDspWxRefRealSpinCtrl *TransparencyField() const { return RealField(17017); }
    VrnDspWxRefRealSpinCtrl *PointSizeField() const { return RealField(17018); }

  private:
    void BuildMain();
    void BuildShadingSection(int ShadingStyle);
    void BuildAttributes();
    wxCheckBox *AddCheck(wxSizer *Row, int Id, const char *Label, VrnDspAnimatableBoolClass *Member,
                         int PropertyId);
    VrnDspWxBitmapButton *AddColour(wxSizer *Row, int Id, const char *Text,
                                    VrnDspAnimatableRGBAClass *Member, int PropertyId,
                                    bool Bound = true);
    VrnDspWxRefRealSpinCtrl *AddReal(wxSizer *Row, const char *Label, int Id,
                                     VrnDspAnimatableRealClass *Member, int PropertyId,
                                     double Minimum, double Maximum, double Small, double Large);
    void Fill();
    void Send(int PropertyId);
    void EnableById(std::initializer_list<int> Ids, bool On);

    void OnCheck(wxCommandEvent &Event);
    void OnColour(wxCommandEvent &Event);
    void OnReal(int Id, double Value);
    void OnFineness(bool Polygons);
    // Texture and advanced attributes (VrnDspPanelOpenGlObjAttributes.cpp).
    void OnTextureApply();
    void OnTextureBrowse();
    void OnAttributeChosen();
    void OnAttributeNew();
    void OnAttributeAction();
    void OnAttributeApply();
    // Remembers the state of attribute Name of Object for Cancel (the first
    // record of a name wins).
    void RecordAttribute(VrnDspDbObjectClass *Object, const char *Name);
    void SwatchOf(int Id, const char *Text);

    VrnDspOglObjectPropsClass Record;
    VrnDspDbObjectList Edited;
    VrnDspObjectKindFlags Kinds;
    bool Filling = true;

    // Control ids to their bound member and property id.
    std::map<int, VrnDspAnimatableBoolClass *> CheckMembers;
    std::map<int, VrnDspAnimatableRGBAClass *> ColourMembers;
    std::map<int, const char *> ColourTexts;
    std::map<int, VrnDspWxRefRealSpinCtrl *> RealFields;
    std::map<int, VrnDspAnimatableRealClass *> RealMembers;
    std::map<int, int> PropertyIds;

    wxRadioBox *ShadingBox = nullptr;
    wxRadioButton *TwoPolygons = nullptr;
    wxRadioButton *FourPolygons = nullptr;
    wxButton *PolygonFineness = nullptr;
    wxButton *PolylineFineness = nullptr;
    wxTextCtrl *TextureName = nullptr;
    VrnDspWxRealSpinCtrlClass *TextureScaleX = nullptr;
    VrnDspWxRealSpinCtrlClass *TextureScaleY = nullptr;
    wxCheckBox *ForceWhite = nullptr;
    wxRadioBox *ColourMethod = nullptr;
    // The advanced attributes: the box's rows that hide with it.
    wxSizer *AttributeRows = nullptr;
    wxCheckBox *AdvancedBox = nullptr;
    wxChoice *AttributeNames = nullptr;
    wxChoice *AttributeType = nullptr;
    wxTextCtrl *AttributeValue = nullptr;
    wxButton *AttributeAction = nullptr;
    wxButton *AttributeApply = nullptr;

    std::vector<std::string> NamesToRemove;
    std::vector<VornAttribStruct *> AttributesToRestore; // owned copies
};

#endif
