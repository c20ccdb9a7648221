// The selection itself: scene leaves inside a screen region, kept by name,
// handed to the host, copied or given an attribute.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "KelmoDllGrSelect.h"
#include "KelmoDllGrSelectRegion.h"
#include "VrnDspBasicDefs.h"
#include "VrnMdlrObjectMatrix.h"
#include "attr.h"

namespace
{

// View times projection, with the object's matrix in front when it has one.
void ScreenMatrix(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, VornHmgnMatType Result)
{
    VornHmgnMatType view, proj, vp;
    MatGenUnitMat(view);
    MatGenUnitMat(proj);
    KelmoMdlrDllGetViewMat(FI, &view[0][0]);
    KelmoMdlrDllGetProjMat(FI, &proj[0][0]);
    // This is the same product that ShowRectangle inverts, so transformed objects and mouse
    // positions share one space and can be compared directly.
    MatMultTwo4by4(vp, view, proj);
    VrnMdlrObjectMatrixThen(FI, Obj, vp, Result);
}

bool KindAllowed(const VrnMdlrGrSelectLclClass *Data, int ObjType)
{
    // A type without an option of its own is refused, as is an index beyond the options present.
    const int option = GrSelectKindOption(ObjType);
    return option >= 0 && option < Data->Kinds.NumMultiOptions && Data->Kinds.Options[option] == 1;
}

void Find(VrnMdlrGrSelectLclClass *Data, const GrSelectRegion &Region)
{
    // Matches are appended without clearing first; whether a selection replaces or extends the old
    // one is up to the caller.
    VrnMdlrFuncInfoStruct *FI = Data->FI;
    VrnDspBsList<VPObjectStruct *> scene;
    KelmoMdlrDllGetSceneGeometryObjects(FI, &scene, true, false, true);
    const bool partial = Data->PartialContainment != 0;
    for (uint32_t i = 0; i < scene.GetNumItems(); i++) {
        VPObjectStruct *obj = scene[i];
        if (obj == nullptr || obj->ObjName == nullptr)
            continue;
        VornHmgnMatType m;
        if (Data->EntityKind.GetSelected() == 0) {
            if (!KindAllowed(Data, obj->ObjType))
                continue;
            // Curves, surfaces and other kinds are tested through their polygonal form, and an
            // object that has none can't be selected. The name and matrix still come from the
            // object itself.
            const VPObjectStruct *form = KelmoMdlrDllGetObjPolyForm(FI, obj);
            if (form == nullptr || form->ObjType != VP_OBJ_POLY)
                continue;
            ScreenMatrix(FI, obj, m);
            if (GrSelectPolygonsInside(form->U.Pl, m, Region, partial))
                Data->Selection.emplace_back(obj->ObjName, -1);
        } else if (obj->ObjType == VP_OBJ_POLY) {
            ScreenMatrix(FI, obj, m);
            // The index counts the polygons outside the region too, because Resolve walks the same
            // list by that many steps. With the first and third of three polygons inside, the
            // entries are 0 and 2.
            int index = 0;
            for (const VPPolygonStruct *pl = obj->U.Pl; pl != nullptr; pl = pl->Pnext, index++)
                if (GrSelectPolygonInside(pl, m, Region, partial))
                    Data->Selection.emplace_back(obj->ObjName, index);
        }
    }
}

// The selection resolved against the scene as it is now; entries whose
// object (or polygon) is gone are dropped.
void Resolve(VrnMdlrGrSelectLclClass *Data, VrnDspBsList<VPObjectStruct *> &Objects,
             VrnDspBsList<VPPolygonStruct *> &Polygons)
{
    VrnDspBsList<VPObjectStruct *> scene;
    // Asks for the scene with the same flags as Find, so names are looked up in the same kind of
    // list they were taken from.
    KelmoMdlrDllGetSceneGeometryObjects(Data->FI, &scene, true, false, true);
    std::vector<std::pair<std::string, int>> kept;
    for (const auto &[name, index] : Data->Selection) {
        VPObjectStruct *obj = nullptr;
        // The search stops at the first object with the name.
        for (uint32_t i = 0; i < scene.GetNumItems() && obj == nullptr; i++)
            if (scene[i] != nullptr && scene[i]->ObjName != nullptr && name == scene[i]->ObjName)
                obj = scene[i];
        if (obj == nullptr)
            continue;
        if (index >= 0) {
            VPPolygonStruct *pl = obj->ObjType == VP_OBJ_POLY ? obj->U.Pl : nullptr;
            // Index 2 means two steps from the head. If the object has stopped being polygonal or
            // its list has become shorter, pl ends null and the entry is dropped.
            for (int k = 0; k < index && pl != nullptr; k++)
                pl = pl->Pnext;
            if (pl == nullptr)
                continue;
            Polygons.Append(pl);
        }
        // A polygon entry adds its object as well, so three polygons of one object put that object
        // in the list three times. The pointers still belong to the scene, which is why
        // GrSelectCopy duplicates what it takes.
        Objects.Append(obj);
        kept.emplace_back(name, index);
    }
    // Replaces the selection with the surviving entries in their old order, so a vanished object
    // isn't looked up again.
    Data->Selection.swap(kept);
}

void HandToHost(VrnMdlrGrSelectLclClass *Data)
{
    VrnDspBsList<VPObjectStruct *> objects;
    VrnDspBsList<VPPolygonStruct *> polygons;
    Resolve(Data, objects, polygons);
    // The drag outline is removed here, once the selection it served has been made.
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(Data->FI, true);
    KelmoMdlrDllRequestIntermediateUpdate(Data->FI, false);
    KelmoMdlrDllSelectObjects(Data->FI, Data->EntityKind.GetSelected(), &objects, &polygons);
}

} // namespace

void GrSelectByRectangle(VrnMdlrGrSelectLclClass *Data)
{
    // Unlike the sketch, a rectangle starts afresh, so one that encloses nothing leaves the
    // selection empty.
    Data->Selection.clear();
    Find(Data, GrSelectRegion::Rectangle(Data->Corner1, Data->Corner2));
    HandToHost(Data);
}

void GrSelectBySketch(VrnMdlrGrSelectLclClass *Data)
{
    GrSelectRegion region;
    region.IsSketch = true;
    // The region holds a borrowed pointer; Sketch in the mouse code frees the polygon after this
    // function returns.
    region.Sketch = Data->Sketch;
    Find(Data, region);
    HandToHost(Data);
}

void GrSelectCopy(VrnMdlrFuncInfoStruct *FI, VrnMdlrGrSelectLclClass *Data)
{
    VrnDspBsList<VPObjectStruct *> objects;
    VrnDspBsList<VPPolygonStruct *> polygons;
    Resolve(Data, objects, polygons);
    const std::string name = Data->GetName() != nullptr ? Data->GetName() : "";
    // Keeps what stands before the first underscore: "GrSelect_12" gives "GrSelect". Without an
    // underscore, find returns npos and substr keeps the whole name.
    const std::string copyName = name.substr(0, name.find('_'));
    VPObjectStruct *copy = nullptr;
    // The current mode decides, not the one in force when the selection was made. Whole-object
    // entries yield no polygons, so after a switch to polygon mode they lead to the warning below.
    if (Data->EntityKind.GetSelected() == 1 && !polygons.IsEmpty()) {
        VPPolygonStruct *all = nullptr;
        for (uint32_t i = 0; i < polygons.GetNumItems(); i++) {
            VPPolygonStruct *pl = VPCopyPolygon(polygons[i]);
            // Each copy is linked in front of the previous ones, so polygons 0, 1, 2 end up as 2,
            // 1, 0.
            pl->Pnext = all;
            all = pl;
        }
        copy = VPGenPolyObject(copyName.c_str(), all, nullptr);
    } else if (Data->EntityKind.GetSelected() == 0 && !objects.IsEmpty()) {
        copy = VPGenLISTObject(nullptr);
        VPSetObjectName(copy, copyName.c_str());
        for (uint32_t i = 0; i < objects.GetNumItems(); i++) {
            // Members are copies, so renaming them and clearing their wrapper attributes leaves
            // the scene's objects as they were.
            VPObjectStruct *member = VPCopyObject(nullptr, objects[i], TRUE);
            VrnDspClearObjWrapperAttr(member);
            VPSetObjectName(member, GrSelectCopyName(objects[i]->ObjName).c_str());
            VPListObjectAppend(copy, member);
        }
    }
    if (copy == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Warning: nothing has been selected.");
        return;
    }
    KelmoMdlrDllInsertModelingNewObj(FI, copy);
}

void GrSelectSetAttribute(VrnMdlrFuncInfoStruct *FI, VrnMdlrGrSelectLclClass *Data)
{
    KelmoMdlrDllSetSelectionParamData(FI, 9, Data->AttrName.GetSelected(), nullptr, nullptr);
    // The order must match the entries of AttrName in the class, as this table is indexed by the
    // selected entry when the parameter has no text of its own.
    static const char *const kNames[] = {"Other", "Temperature", "Pressure", "Fixed"};
    const int entry = Data->AttrName.GetSelected();
    std::string name = Data->AttrName.Text != nullptr ? Data->AttrName.Text
                       : entry >= 0 && entry < 4     ? kNames[entry]
                                                     : "";
    if (name == "Other")
        name = Data->OtherName != nullptr ? Data->OtherName : "";
    if (name.empty() || Data->AttrValue == nullptr || Data->AttrValue[0] == '\0') {
        KelmoMdlrDllStatusPrintf(FI, 0, "Warning: not enough data to set attrubutes.");
        return;
    }
    int intValue = 0;
    double realValue = 0;
    const int type = Data->AttrType.GetSelected();
    // Both numeric types are parsed before any object is touched, so text that doesn't start with
    // a number changes nothing.
    if (type == 0 && std::sscanf(Data->AttrValue, "%d", &intValue) != 1) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Warning: invalid integer attribute value.");
        return;
    }
    if (type == 1 && std::sscanf(Data->AttrValue, "%lf", &realValue) != 1) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Warning: invalid real attribute value.");
        return;
    }
    VrnDspBsList<VPObjectStruct *> objects;
    VrnDspBsList<VPPolygonStruct *> polygons;
    Resolve(Data, objects, polygons);
    // In polygon mode the attribute goes to the whole object that holds the selected polygon,
    // since objects is the list used from here on.
    if (objects.IsEmpty()) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Warning: nothing has been selected.");
        return;
    }
    // The comparison ignores case, so "Color" counts as well. These names draw a warning, but the
    // attribute is still set.
    const bool graphics = strcasecmp(name.c_str(), "color") == 0 ||
                          strcasecmp(name.c_str(), "rgb") == 0 ||
                          strcasecmp(name.c_str(), "transp") == 0;
    for (uint32_t i = 0; i < objects.GetNumItems(); i++) {
        if (type == 0)
            AttrSetObjectIntAttrib(objects[i], name.c_str(), intValue);
        else if (type == 1)
            AttrSetObjectRealAttrib(objects[i], name.c_str(), realValue);
        else
            AttrSetObjectStrAttrib(objects[i], name.c_str(), Data->AttrValue);
        if (graphics)
            KelmoMdlrDllStatusPrintf(FI, 0,
                                     "Warning: setting graphics attributes using this attribute "
                                     "setting option is not advised. Right-mouse-click on "
                                     "selection and use \"Render Options\" over all selection.");
    }
}
