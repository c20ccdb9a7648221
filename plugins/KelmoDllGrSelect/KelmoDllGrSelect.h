// The group "GrSelect": "Graph Select" picks scene geometry inside a screen
// rectangle (Ctrl drag) or sketch (Shift drag), copies it or tags it with an
// attribute; "Slctv highlight" shows a copy of an object whose leaves that
// meet an attribute condition stand out.
#ifndef KELMO_DLL_GR_SELECT_H
#define KELMO_DLL_GR_SELECT_H

#include <string>
#include <vector>

#include "VrnMdlrKit.h"

class VrnMdlrGrSelectLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrGrSelectLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrGrSelectLclClass() override;

    int PartialContainment = 0;
    VrnMdlrOptionsParamStruct EntityKind{"Objects;Polygons", 0};
    int SelectAll = 0;
    VrnMdlrMultiOptionsStruct Kinds;
    VrnMdlrOptionsParamStruct Action{"Copy Selection;Set Attribute", 0};
    VrnMdlrOptionsParamStruct AttrType{"Int Attribute;Real Attribute;String Attribute", 0};
    VrnMdlrOptionsParamStruct AttrName{"Other;Temperature;Pressure;Fixed", 0};
    char *OtherName = nullptr;
    char *AttrValue = nullptr;

    VrnMdlrFuncInfoStruct *FI = nullptr;
    double Corner1[3] = {0, 0, 0}, Corner2[3] = {0, 0, 0};
    bool Dragging = false, Sketching = false;
    VPPolygonStruct *Sketch = nullptr;
    // The last selection by name (and polygon index in polygon mode, else
    // -1): resolved again when used, so an object deleted since is dropped.
    std::vector<std::pair<std::string, int>> Selection;
};

class VrnMdlrSelectiveHighlightLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrSelectiveHighlightLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrSelectiveHighlightLclClass() override;

    VrnMdlrObjParamStruct Object;
    VrnMdlrOptionsParamStruct Condition{"Int Attribute;Real Attribute;String Attribute", 0};
    char *AttributeName = nullptr;
    char *AttrValue = nullptr;
    VrnMdlrOptionsParamStruct Scheme{"Transparent;Highlight 1;Highlight 2;Highlight 3;Extract", 0};
    double HighlightValue = 0.9;
};

void GraphSelect(VrnMdlrFuncInfoStruct *FI);
void SelectiveHighlight(VrnMdlrFuncInfoStruct *FI);
int GraphSelectMouse(VrnMdlrMouseEventStruct *Event);

// Selects what lies inside the rectangle of the two corners (replacing the
// selection) or inside the sketch (adding to it), and hands it to the host.
void GrSelectByRectangle(VrnMdlrGrSelectLclClass *Data);
void GrSelectBySketch(VrnMdlrGrSelectLclClass *Data);
void GrSelectCopy(VrnMdlrFuncInfoStruct *FI, VrnMdlrGrSelectLclClass *Data);
void GrSelectSetAttribute(VrnMdlrFuncInfoStruct *FI, VrnMdlrGrSelectLclClass *Data);

#endif
