// "Import Image/Movie": a picture or a movie pasted as a texture onto a
// dragged rectangle, a sketched shape or a copy of a chosen object.
#include "KelmoDllImportImage.h"

#include <initializer_list>

#include "VrnDspBasicDefs.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "vg.h"

namespace
{

constexpr int kMouseCtrlOrShift = 6;
constexpr int kParamOverlay = 2;
constexpr int kParamScale = 3;

// The result of this call: a copy of what the region or the overlay object
// gives, or none.
VPObjectStruct *BuildObject(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportImageMovieLclClass *Data,
                            const char *File)
{
    if (File == nullptr || *File == '\0')
        return nullptr;
    if (Data->HasRectRegion) {
        VPObjectStruct *rect =
            ImportImageRectPolygon(FI, Data, Data->RegionPt1, Data->RegionPt2, File, false);
        if (rect != nullptr)
            ImportImageSetUVs(FI, Data, rect->U.Pl);
        return rect;
    }
    if (Data->HasFreeformRegion && Data->RegionPoly != nullptr) {
        VPObjectStruct *shape = VPGenPOLYObject(VPCopyPolygon(Data->RegionPoly));
        ImportImageSetUVs(FI, Data, shape->U.Pl);
        // The split keeps each vertex's texture coordinates.
        GMConvexPolyObject(shape, TRUE);
        return shape;
    }
    if (auto *overlay = static_cast<VPObjectStruct *>(Data->OverlayObj.GetObj())) {
        // Its own texture coordinates, if any, stay in use.
        VPObjectStruct *copy = VPCopyObject(nullptr, overlay, FALSE);
        AttrFreeAttributes(&copy->Attr);
        return copy;
    }
    return nullptr;
}

// Editing a result: a copy of it re-textured, its display rebuilt.
VPObjectStruct *EditedObject(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportImageMovieLclClass *Data)
{
    VPObjectStruct *existing = KelmoMdlrDllGetObjByName(FI, FI->ResultName, 2, true);
    if (existing == nullptr)
        return nullptr;
    VPObjectStruct *copy = VPCopyObject(nullptr, existing, FALSE);
    VrnDspClearObjWrapperAttr(copy);
    if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, existing)) {
        const bool on = true;
        KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &on);
    }
    // Every polygon over one box: a sketched result is split into pieces.
    if (VP_IS_POLY_OBJ(copy))
        ImportImageSetUVs(FI, Data, copy->U.Pl);
    return copy;
}

void Texture(VPObjectStruct *Obj, const char *File)
{
    VGClearObjTextureMovieAttr(Obj);
    AttrIDSetObjectStrAttrib(Obj, ImportImageIsMovie(File) ? kImportAttrMovie : kImportAttrTexture, File);
    // White, so that the picture is not tinted.
    AttrIDSetObjectStrAttrib(Obj, kImportAttrColour, "255,255,255");
    AttrIDSetObjectStrAttrib(Obj, kImportAttrBackColour, "255,255,255");
    AttrIDFreeObjectAttribute(Obj, kImportAttrInvisible);
}

// The edited result, about to be replaced: the host gives the replacement
// every attribute it lacks from the replaced object, so the old file names,
// the hidden mark and the renderer's texture name go first. The texture is
// marked for the renderer to delete instead, which the replacement carries.
void ForgetOldTexture(VrnMdlrFuncInfoStruct *FI)
{
    VPObjectStruct *existing = KelmoMdlrDllGetObjByName(FI, FI->ResultName, 2, true);
    if (existing == nullptr)
        return;
    for (int id : {kImportAttrTexture, kImportAttrMovie, kImportAttrInvisible})
        AttrIDFreeObjectAttribute(existing, id);
    const int texture = AttrIDGetObjectIntAttrib(existing, kImportAttrTextureName);
    if (texture != VORN_ATTR_MISSING_INT) {
        if (AttrIDGetObjectIntAttrib(existing, kImportAttrTextureToDelete) == VORN_ATTR_MISSING_INT)
            AttrIDSetObjectIntAttrib(existing, kImportAttrTextureToDelete, texture);
        AttrIDFreeObjectAttribute(existing, kImportAttrTextureName);
    }
}

void ClearRegion(VrnMdlrImportImageMovieLclClass *Data, bool FreeShape)
{
    Data->HasRectRegion = 0;
    Data->HasFreeformRegion = 0;
    if (FreeShape) {
        VPFreePolygonList(Data->RegionPoly);
        Data->RegionPoly = nullptr;
    }
}

} // namespace

VrnMdlrImportImageLclClass::VrnMdlrImportImageLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    Bind(2, &OverlayObj);
    PointParams(3, Scale, Translate);
    Bind(5, &PreserveAspectRatio);
}

// The object holder frees its name; the sketched shape is freed by OK and
// Cancel, and here when the panel goes without either.
VrnMdlrImportImageLclClass::~VrnMdlrImportImageLclClass()
{
    VPFreePolygonList(RegionPoly);
}

VrnMdlrImportImageMovieLclClass::VrnMdlrImportImageMovieLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrImportImageLclClass(FI)
{
    Bind(1, &ImageFileName);
    Bind(6, &NewPictureEveryTime);
}

VrnMdlrImportImageMovieLclClass::~VrnMdlrImportImageMovieLclClass()
{
    VPFreePolygonList(Pl);
}

void KelmoMdlrImportImageMovie(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrImportImageMovieLclClass>(FI);
    if (data == nullptr)
        return;
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        ClearRegion(data, true);
        return;
    }
    if (FI->RunCount == 0)
        KelmoMdlrDllPushMouseEventFunc(FI, ImportImageMouseCallBack, VRN_MDLR_MOUSE_EVENT_MASK,
                                       kMouseCtrlOrShift, FI);

    if (FI->IntermediateWidgetMajor == kParamOverlay) {
        data->HasRectRegion = 0;
        data->HasFreeformRegion = 0;
    } else if (FI->IntermediateWidgetMajor == kParamScale && FI->IntermediateWidgetMinor == 2) {
        data->Scale[1] = data->Scale[2];
        data->Scale[0] = data->Scale[2];
        // Shown in the panel, which the next call reads back.
        KelmoMdlrDllSetInputParameter(FI, kParamScale, data->Scale);
    }

    const bool final = FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY;
    const char *file = data->ImageFileName.GetFileName();
    if ((data->HasRectRegion || data->HasFreeformRegion) &&
        (file == nullptr || *file == '\0' || (data->NewPictureEveryTime && !final))) {
        char *chosen = nullptr;
        if (KelmoMdlrDllGetAsyncInputFileName(FI, "Select Image or Movie to upload", kImportImageDialogFilter,
                                              &chosen) &&
            chosen != nullptr)
            data->ImageFileName.SetFileName(chosen);
        VornFree(chosen);
        file = data->ImageFileName.GetFileName();
    }

    VPObjectStruct *object = BuildObject(FI, data, file);
    if (FI->HasResultName()) {
        VPFreeObject(object);
        object = EditedObject(FI, data);
    }
    if (object != nullptr)
        Texture(object, file);

    if (final && object != nullptr && FI->HasResultName())
        ForgetOldTexture(FI);
    // A temporary while the panel runs (the last one replaced), the scene's
    // on OK and Apply.
    VrnMdlrResultOptions options;
    options.ClearTemporaries = !final;
    VrnMdlrInsertResult(FI, object, data->GetName(), options);
    if (final)
        ClearRegion(data, FI->Event == VRN_MDLR_EVENT_OK);
}
