// "Move axes": a copy of the axes, turned like the view, in a corner of the
// window. The object "AxesIcon" is neither saved nor selectable; each run
// of the function places it again for the view in force.
#include <cmath>
#include <string>

#include "KelmoDllAxesIcon.h"
#include "KelmoDllAxesIconCorner.h"
#include "VrnDspCameraParams.h"
#include "VrnMdlrKit.h"
#include "geom.h"

namespace
{

constexpr const char *kIconName = "AxesIcon";
constexpr const char *kAxesFileName = "/KelmoAxes.vtd";
constexpr int kFindGeometry = 2;

// Set while the first call inserts the object: the insertion may call the
// function again.
int AxesIconBusy = 0;

// The axes variants read from the data file and where the icon goes.
class VrnMdlrAxesIconStruct
{
  public:
    VrnMdlrAxesIconStruct(const double Corner[3], int Type, double Size, VPObjectStruct *Variants,
                          std::string Path)
        : Type(Type), Size(Size), Variants(Variants), Path(std::move(Path))
    {
        SetCorner(Corner);
    }
    ~VrnMdlrAxesIconStruct() { VPFreeObject(Variants); }
    VrnMdlrAxesIconStruct(const VrnMdlrAxesIconStruct &) = delete;
    VrnMdlrAxesIconStruct &operator=(const VrnMdlrAxesIconStruct &) = delete;

    void SetCorner(const double Value[3])
    {
        for (int i = 0; i < 3; i++)
            Corner[i] = Value[i];
    }
    // Variant Type of the list, a full copy when Copy; null when the list
    // has no such item.
    VPObjectStruct *Variant(bool Copy) const
    {
        VPObjectStruct *variant =
            Variants->ObjType == VP_OBJ_LIST_OBJ ? VPListObjectGet(Variants, Type) : nullptr;
        return variant != nullptr && Copy ? VPCopyObject(nullptr, variant, true) : variant;
    }

    double Corner[3];
    int Type;
    double Size;
    VPObjectStruct *Variants;
    std::string Path;
};

class VrnMdlrAxesIconLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrAxesIconLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        BindInOrder(1, &AxesType, &Location, &Size);
    }
    ~VrnMdlrAxesIconLclClass() override { delete AxesRec; }

    VrnMdlrOptionsParamStruct AxesType;
    VrnMdlrOptionsParamStruct Location;
    double Size = 0;
    VornHmgnMatType ViewMat = {};
    VrnMdlrAxesIconStruct *AxesRec = nullptr;
};

// The data file's top object, or null; *Path receives the path tried.
VPObjectStruct *AxesIconLoadFile(VrnMdlrFuncInfoStruct *FI, std::string *Path)
{
    const VrnMdlrSystemPropsStruct *props = KelmoMdlrDllGetKelmoSystemProps(FI);
    if (props == nullptr || props->ObjectsDir == nullptr)
        return nullptr;
    char found[1024];
    const char *dir = searchpath(props->ObjectsDir, found);
    *Path = std::string(dir != nullptr ? dir : props->ObjectsDir) + kAxesFileName;
    const char *names[] = {Path->c_str()};
    return VPGetDataFiles(names, 1, false, false);
}

bool AxesIconInsert(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    KelmoMdlrDllSetObjectName(FI, Obj, kIconName);
    if (!KelmoMdlrDllInsertModelingNewObj(FI, Obj))
        return false;
    const unsigned char on = 1, off = 0;
    const unsigned char colour[3] = {100, 50, 100};
    KelmoMdlrDllSetObjHierarchyProp(FI, Obj, 1, &on, true);
    KelmoMdlrDllSetObjHierarchyProp(FI, Obj, 2, colour, true);
    KelmoMdlrDllSetObjHierarchyProp(FI, Obj, 3, &on, true);
    KelmoMdlrDllSetObjHierarchyProp(FI, Obj, 4, &on, true);
    KelmoMdlrDllSetObjHierarchyProp(FI, Obj, 6, &off, true);
    KelmoMdlrDllSetObjectSaveable(FI, Obj, false, true);
    KelmoMdlrDllSetObjectSelectable(FI, Obj, false, true);
    return true;
}

// A full copy of the record's variant as the scene's "AxesIcon"; a list
// without that variant is reported and gives no object.
void InsertVariant(VrnMdlrFuncInfoStruct *FI, const VrnMdlrAxesIconStruct &Rec)
{
    VPObjectStruct *copy = Rec.Variant(true);
    if (copy == nullptr) {
        KelmoMdlrDllPrintf(FI, 2, "Axes variant %d not found in \"%s\".\n", Rec.Type,
                           Rec.Path.c_str());
        return;
    }
    if (!AxesIconInsert(FI, copy))
        VPFreeObject(copy);
}

void DeleteIcon(VrnMdlrFuncInfoStruct *FI)
{
    if (VPObjectStruct *icon = KelmoMdlrDllGetObjByName(FI, kIconName, kFindGeometry, true))
        KelmoMdlrDllDeleteModelingFuncObj(FI, icon);
}

void AxesIconReposition(VrnMdlrFuncInfoStruct *FI, double A, double B,
                        const VrnMdlrAxesIconLclClass &Data, const VrnMdlrAxesIconStruct &Rec)
{
    VPObjectStruct *icon = KelmoMdlrDllGetObjByName(FI, kIconName, kFindGeometry, true);
    if (icon == nullptr)
        return;
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    KelmoMdlrDllGetCrntViewCameraProps(FI, &camera);
    GMBBBboxStruct box;
    if (GMBBComputeBboxObject(icon, &box, false) == nullptr)
        return;
    AxesIconView view;
    view.A = A;
    view.B = B;
    std::copy(&Data.ViewMat[0][0], &Data.ViewMat[0][0] + 16, &view.ViewMat[0][0]);
    view.Perspective = camera.Perspective == 1;
    view.Distance = camera.GetDistance();
    if (view.Perspective && !KelmoMdlrDllGetProjMat(FI, &view.ProjMat[0][0]))
        return;
    const double scale = AxesIconScale(Rec.Size, box.Max[0] - box.Min[0], box.Max[1] - box.Min[1]);
    VornHmgnMatType matrix;
    if (!AxesIconMatrix(view, scale, Rec.Size, Rec.Corner, matrix))
        return;
    // The host reruns the function quietly whenever it repaints, and a new
    // matrix repaints: an unchanged one is not set again, or the two would
    // call each other for ever.
    if (const double *current = KelmoMdlrDllGetObjectMatrix(FI, icon)) {
        bool same = true;
        for (int i = 0; i < 16 && same; i++)
            same =
                std::fabs(current[i] - (&matrix[0][0])[i]) <= 1e-12 * (1 + std::fabs(current[i]));
        if (same)
            return;
    }
    KelmoMdlrDllSetObjectMatrix(FI, icon, &matrix[0][0], false);
}

// The window's shares and the view matrix as this call sees them.
void ReadView(VrnMdlrFuncInfoStruct *FI, VrnMdlrAxesIconLclClass &Data, double *A, double *B)
{
    int width = 0, height = 0;
    KelmoMdlrDllGetWindowOGLProps(FI, &width, &height);
    AxesIconWindowShares(width, height, A, B);
    if (!KelmoMdlrDllGetViewMat(FI, &Data.ViewMat[0][0]))
        MatGenUnitMat(Data.ViewMat);
}

} // namespace

void VRN_MDLR_AXES_ICON(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrAxesIconLclClass>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr || AxesIconBusy)
        return;
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        DeleteIcon(FI);
        return;
    }
    double corner[3], a = 1, b = 1;
    AxesIconCornerVec(data->Location.GetSelected(), corner);
    if (FI->RunCount == 0) {
        std::string path;
        VPObjectStruct *variants = AxesIconLoadFile(FI, &path);
        if (variants == nullptr) {
            KelmoMdlrDllPrintf(FI, 2, "Unable to find axes file.\n");
            AxesIconBusy = 0;
            return;
        }
        delete data->AxesRec;
        data->AxesRec = new VrnMdlrAxesIconStruct(corner, data->AxesType.GetSelected(), data->Size,
                                                  variants, path);
        AxesIconBusy = 1;
        InsertVariant(FI, *data->AxesRec);
        KelmoMdlrDllSetRealInputDomain(FI, 0, 1, 3, 0);
        ReadView(FI, *data, &a, &b);
    } else {
        if (data->AxesRec == nullptr)
            return;
        ReadView(FI, *data, &a, &b);
        if (FI->Event == VRN_MDLR_EVENT_QUIET) {
            AxesIconReposition(FI, a, b, *data, *data->AxesRec);
            AxesIconBusy = 0;
            return;
        }
    }
    VrnMdlrAxesIconStruct &rec = *data->AxesRec;
    if (data->AxesType.GetSelected() != rec.Type) {
        DeleteIcon(FI);
        rec.Type = data->AxesType.GetSelected();
        InsertVariant(FI, rec);
    }
    rec.SetCorner(corner);
    rec.Size = data->Size;
    AxesIconReposition(FI, a, b, *data, rec);
    AxesIconBusy = 0;
}
