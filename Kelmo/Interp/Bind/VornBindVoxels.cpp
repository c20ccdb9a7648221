// Voxel models: geometry voxelised, voxel models turned into boundary
// polygons, printed, and rebuilt from silhouette images.
#include "VornBindVoxels.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "img.h"
#include "img_rgb.h"
#include "triv_extra.h"
#include "user_classify.h"
#include "expr2tree.h"
#include "vmdl_blend.h"
#include "vmdl_slicer.h"
#include "VornInterpState.h"
#include "vmdl_voxels.h"

namespace
{

// The boundary of a solid is polygonised within a quarter of a voxel.
constexpr int kVoxelFineness = 4;

// Passes a kernel failure on as null, so callers can wrap the kernel call directly in their
// return.
VPObjectStruct *VxlOrNull(VMdlVoxelVModelStruct *Vxl)
{
    return Vxl != nullptr ? VPGenVXLVMDLObject(Vxl) : nullptr;
}

// Member Index of List when it is a number.
bool VxlNumberAt(const VPObjectStruct *List, int Index, double &Value)
{
    // The index is compared with the length before the member is fetched. On false Value is left
    // as it was, so callers either set it beforehand or fill it themselves.
    const VPObjectStruct *m = Index < VPListObjectLength(List) ? VPListObjectGet(List, Index)
                                                               : nullptr;
    if (m == nullptr || !VP_IS_NUM_OBJ(m))
        return false;
    Value = m->U.R;
    return true;
}

// Codes 1 to 6 index the table from zero, so 4 gives kTypes[3], the single float. Any other code
// warns and falls back to 8-bit pixels, and the voxelising goes on.
int VxlPixelTypeOf(double Code)
{
    static const int kTypes[6] = {VMDL_VXL_PIXEL_UINT8,   VMDL_VXL_PIXEL_UINT8X4,
                                  VMDL_VXL_PIXEL_UINT8X8, VMDL_VXL_PIXEL_FLOAT,
                                  VMDL_VXL_PIXEL_FLOATX4, VMDL_VXL_PIXEL_FLOATX8};
    const int code = VornBindTrunc(Code);
    if (code >= 1 && code <= 6)
        return kTypes[code - 1];
    VornWarningMsg("Voxelize: Invalid pixel type. Ignored.\n");
    return VMDL_VXL_PIXEL_UINT8;
}

// Image buffers are released with the kernel's own free function, so a default unique_ptr would
// use the wrong one.
struct VxlImageFree {
    void operator()(unsigned char *P) const { VornFree(P); }
};
using VxlImagePtr = std::unique_ptr<unsigned char, VxlImageFree>;

// One silhouette from a list (image file name, direction); false when the
// member is refused or its image does not read, after the message.
bool VxlReadProjection(const VPObjectStruct *Member, VxlImagePtr &Pixels, VMdlVxlProjectionStruct &Rec)
{
    // Cleared first, so that a refused member leaves a record with Size 0 and no pixels.
    Rec = {nullptr, 0, 0.0};
    const int types[2] = {VP_OBJ_STRING, VP_OBJ_NUMERIC};
    // The smart pointer frees the array of pointers only; the objects they point to are not
    // deleted through it.
    std::unique_ptr<VPObjectStruct *[]> params(FetchTypedListParams(Member, types, 2, "VoxelOper"));
    if (!params)
        return false;
    int maxX = 0, maxY = 0, alpha = 0;
    // The row alignment is a global setting of the image reader. It is 1 for this single read and
    // put back before the result is tested, so no early return can leave it changed.
    const int oldAlign = VrnImgReadImageXAlign(1);
    VxlImagePtr raw(VrnImgReadImage(params[0]->U.Str, &maxX, &maxY, &alpha));
    VrnImgReadImageXAlign(oldAlign);
    if (!raw)
        return false;
    // The reader reports the last index and not the count, hence the + 1 below: maxX 255 means 256
    // pixels in a row.
    if (maxX != maxY) {
        VornWarningMsg("VoxelOper: error: expected a square image.\n");
        return false;
    }
    // An image with alpha is reduced to RGB, so that images with and without it leave here in the
    // same layout.
    if (alpha) {
        raw.reset(VrnImgCnvrtRGBA2RGB(raw.get(), maxX + 1, maxY + 1));
        if (!raw)
            return false;
    }
    Pixels = std::move(raw);
    // The record only borrows the pixels. It is valid for as long as the caller keeps Pixels
    // alive.
    Rec = {Pixels.get(), maxX + 1, params[1]->U.R};
    return true;
}

// Either the whole list of silhouettes is read or nothing is built: the first refused member, or
// an image whose size differs from the first one's, ends the call.
VPObjectStruct *VxlReconstruct(const VPObjectStruct *Param)
{
    if (!VP_IS_OLST_OBJ(Param)) {
        VornWarningMsg("VoxelOper: error: expected a list of projection directions.\n");
        return nullptr;
    }
    // Owns the buffers that recs point into, up to the end of the reconstruction. Moving a pointer
    // into this vector, or growing the vector, does not move the pixels, so the addresses in recs
    // stay good.
    std::vector<VxlImagePtr> images;
    std::vector<VMdlVxlProjectionStruct> recs;
    for (VPObjectStruct *member : VornBindListMembers(Param)) {
        VxlImagePtr pixels;
        VMdlVxlProjectionStruct rec;
        if (!VxlReadProjection(member, pixels, rec) || rec.Size == 0)
            return nullptr;
        if (!recs.empty() && rec.Size != recs[0].Size) {
            VornWarningMsg("VoxelOper: error: the different images are of different sizes.\n");
            return nullptr;
        }
        images.push_back(std::move(pixels));
        recs.push_back(rec);
    }
    if (recs.empty())
        return nullptr;
    return VxlOrNull(VMdlVxlHeuristicRadon(recs.data(), static_cast<int>(recs.size())));
}

// ---- Slicing.
// The kernel's infinity: a slicer value not given.
constexpr double kVxlInfinity = 2.3197171528332553e25;
// Lists of implicit tiles carry this integer attribute.
constexpr VornAttrIDType kVxlImplicitTileAttr = 353;

// What an initialiser has filled is freed here in a fixed order. The tile information is reached
// through Info and so goes before Info itself, and the trivariate goes last.
struct VxlSlicer {
    VMdlSlicerInfoStruct *Info = nullptr;
    TrivTVStruct *TV = nullptr;
    ~VxlSlicer()
    {
        VMdlSlicerImplicitTileInfoFree(Info);
        VMdlSlicerFree(Info);
        TrivTVFree(TV);
    }
};

// Seven doubles of the list from member First on, then 1.0.
void VxlSlicerValues(const VPObjectStruct *Params, int First, double Values[8])
{
    // A missing member or one that is no number is not an error; it is marked as not given. Values
    // has to have room for eight entries.
    for (int i = 0; i < 7; ++i)
        if (!VxlNumberAt(Params, First + i, Values[i]))
            Values[i] = kVxlInfinity;
    Values[7] = 1.0;
}

// Takes any list of parameters that is not empty. With eight members the seven values start after
// the first one, so members 1 to 7 are read; with any other length reading starts at member 0.
bool VxlPlanarSlicerInit(const VPObjectStruct *Geom, const VPObjectStruct *Params, VxlSlicer &S)
{
    const int length = VPListObjectLength(Params);
    if (length == 0)
        return false;
    double values[8];
    VxlSlicerValues(Params, length == 8 ? 1 : 0, values);
    double first = 0.0;
    // Member 0 is passed both as an object and as a rounded integer, which is -1 when the member
    // is no number. In a list of seven it is also the first of the values.
    const int integer = VxlNumberAt(Params, 0, first) ? VornBindRound(first) : -1;
    const VMdlParamsStruct params = VMdlDefaultParams();
    S.Info = VMdlSlicerPlanarSlicerInitInfo(Geom, VPListObjectGet(Params, 0), &params, &S.TV,
                                            integer, 0, values);
    return S.Info != nullptr;
}

// Needs a marked, nonempty list of tiles and exactly seven parameters. The slicer is set up on the
// first tile, and a second step then adds the implicit tiles from the whole list.
bool VxlImplicitSlicerInit(const VPObjectStruct *Geom, const VPObjectStruct *Params, VxlSlicer &S)
{
    if (!VP_IS_OLST_OBJ(Geom) ||
        AttrIDGetIntAttrib(Geom->Attr, kVxlImplicitTileAttr) == VORN_ATTR_MISSING_INT ||
        VPListObjectLength(Params) != 7 || VPListObjectLength(Geom) == 0)
        return false;
    double values[8];
    VxlSlicerValues(Params, 0, values);
    const VMdlParamsStruct params = VMdlDefaultParams();
    S.Info = VMdlSlicerPlanarSlicerInitInfo(VPListObjectGet(Geom, 0), nullptr, &params, &S.TV,
                                            -1, 0, values);
    if (S.Info == nullptr)
        return false;
    if (!VMdlSlicerImplicitTileInitInfo(S.Info, Geom)) {
        // Without the tile information Info is of no use. It has to be set to null after being
        // freed, or the destructor of VxlSlicer would free it again; the trivariate is left to
        // that destructor.
        VMdlSlicerFree(S.Info);
        S.Info = nullptr;
        return false;
    }
    return true;
}

// Method 5 alone slices implicit tiles. All other methods share the planar setup and differ only
// later, in how a slice is made.
bool VxlSlicerInit(int Method, const VPObjectStruct *Geom, const VPObjectStruct *Params,
                   VxlSlicer &S)
{
    return Method == 5 ? VxlImplicitSlicerInit(Geom, Params, S)
                       : VxlPlanarSlicerInit(Geom, Params, S);
}

// One slice at Level: written as an image, or the outline returned.
VPObjectStruct *VxlSliceLevel(const VPObjectStruct *Geom, int Method, const char *FileName,
                              double Level, const VPObjectStruct *Params)
{
    VxlSlicer s;
    if (!VxlSlicerInit(Method, Geom, Params, s) || s.TV == nullptr)
        return nullptr;
    // Implicit tiles yield an image file and no object, so the result is null whether or not a
    // slice was found.
    if (Method == 5) {
        VMdlSlicerOutputImageStruct *img = VMdlSlicerImplicitSliceAtZLevel(s.Info, Level);
        if (img != nullptr) {
            VMdlSlicerSaveImage(img, FileName);
            VMdlSlicerOutputImageFree(img);
        }
        return nullptr;
    }
    // A coverage slice that returns an outline ends here. If it returns none, control goes on to
    // the image code below, which reads the slice pixel by pixel, as it does for method 0.
    if (Method != 0) {
        VornObjPtr outline(VMdlSlicerSliceAtZLevelCoverage(nullptr, Method, s.Info, Level));
        if (outline) {
            // The outline is saved before release gives the pointer away; with no file name it is
            // only returned.
            if (*FileName != '\0')
                VPPutObjectToFile3(FileName, outline.get(), 0);
            return outline.release();
        }
    } else {
        VMdlSlicerSliceAtZLevel(nullptr, s.Info, Level, 0);
    }
    int width = 0, height = 0;
    VMdlSlicerGetSliceSize(s.Info, &width, &height);
    double lo[CAGD_MAX_PT_SIZE], hi[CAGD_MAX_PT_SIZE];
    // This only prints a note. The slice is written in the same way afterwards.
    if (Method == 0 && TrivTVBBox(s.TV, lo, hi) < 4)
        VornInformationMsg("VMSlider: No material information found in trivariate(s).\n\tTrying "
                           "RGB/Transparency.");
    // Past this point the sole product is the image file, so without a name there is nothing left
    // to do.
    if (*FileName == '\0')
        return nullptr;
    VrnImgWriterStruct *writer = VrnImgWriteOpenFile(nullptr, FileName, 0, 1, width, height);
    if (writer == nullptr)
        return nullptr;
    // The buffers hold a single row and are used again for the next one. Each row starts from
    // zeros, so a skipped pixel comes out black with alpha 0 and does not keep the colour of the
    // row before.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * 3), alpha(width);
    for (int row = 0; row < height; ++row) {
        std::fill(rgb.begin(), rgb.end(), 0);
        std::fill(alpha.begin(), alpha.end(), 0);
        for (int col = 0; col < width; ++col) {
            unsigned char *px = &rgb[static_cast<size_t>(col) * 3];
            if (Method == 0) {
                double v[4];
                // The value at index 0 is the alpha and the next three are the colours. The cast
                // through int drops fractions, so 127.9 is stored as 127.
                VMdlSlicerAssignValueToDataXY(s.Info, col, row, v);
                alpha[col] = static_cast<unsigned char>(static_cast<int>(v[0]));
                for (int c = 0; c < 3; ++c)
                    px[c] = static_cast<unsigned char>(static_cast<int>(v[c + 1]));
            } else {
                const int g = VMdlSlicerGetCurrSliceXY(s.Info, col, row, nullptr, 0);
                if (g == VMDL_SLICER_EMPTY_PIXEL)
                    continue;
                // The integer is spread over three bytes, the top one shifted by 128. For g =
                // 70000 the bytes are 1 + 128 = 129, then 273 cut to 17, then 112; g = 0 gives
                // 128, 0, 0.
                px[0] = static_cast<unsigned char>(g / 65536 + 128);
                px[1] = static_cast<unsigned char>(g / 256);
                px[2] = static_cast<unsigned char>(g % 256);
                alpha[col] = 255;
            }
        }
        VrnImgWritePutLine(writer, alpha.data(), rgb.data());
    }
    VrnImgWriteCloseFile(writer);
    return nullptr;
}

} // namespace

// A vector of levels slices a whole batch into files, and its three components go to the kernel as
// they are. Otherwise Levels is read as the number of a single level. Only the single level can
// return an object.
VPObjectStruct *VrnVolumePlanarSlicer(VPObjectStruct *Geom, const double *Method,
                                      const char *FileName, VPObjectStruct *Levels,
                                      VPObjectStruct *Params)
{
    const int method = VornBindRound(*Method);
    // A null name becomes an empty one, because the code below looks at the first character
    // without a null test.
    const char *name = FileName != nullptr ? FileName : "";
    if (VP_IS_VEC_OBJ(Levels)) {
        VxlSlicer s;
        if (!VxlSlicerInit(method, Geom, Params, s))
            return nullptr;
        const VMdlParamsStruct params = VMdlDefaultParams();
        VMdlSlicerSliceAtZBatchToFiles2(&params, method, s.Info, Levels->U.Vec[0],
                                        Levels->U.Vec[1], Levels->U.Vec[2], name);
        return nullptr;
    }
    return VxlSliceLevel(Geom, method, name, Levels->U.R, Params);
}

// The layout of Params depends on the object. A curve takes the pixel type, a width and three
// sizes; a solid takes the pixel type, three sizes and, as a fifth member, an optional
// antialiasing factor.
VPObjectStruct *VrnVolumeVoxelizeObject(VPObjectStruct *Obj, VPObjectStruct *Params)
{
    double code = 0.0;
    if (!VxlNumberAt(Params, 0, code)) {
        VornWarningMsg("Voxelize: error: failed to fetch parameters.\n");
        return nullptr;
    }
    const int pixelType = VxlPixelTypeOf(code);
    if (VP_IS_CRV_OBJ(Obj)) {
        double width = 0.0, n[3] = {0.0, 0.0, 0.0};
        if (!VxlNumberAt(Params, 1, width) || !VxlNumberAt(Params, 2, n[0]) ||
            !VxlNumberAt(Params, 3, n[1]) || !VxlNumberAt(Params, 4, n[2])) {
            VornWarningMsg("Voxelize: error: failed to fetch parameters.\n");
            return nullptr;
        }
        // The sizes are turned into integers for a curve, while the solid calls further down
        // receive them as reals.
        return VxlOrNull(VMdlVxlCrv2VoxelVModel(Obj->U.Crvs, width, VornBindTrunc(n[0]),
                                                   VornBindTrunc(n[1]), VornBindTrunc(n[2]),
                                                   pixelType));
    }
    // The curve case has already returned, so only solids may go on from here.
    if (!VP_IS_TRIVAR_OBJ(Obj) && !VP_IS_MODEL_OBJ(Obj) && !VP_IS_VMODEL_OBJ(Obj)) {
        VornWarningMsg("Voxelize: error: invalid input model to process into voxels\n");
        return nullptr;
    }
    double n[3] = {0.0, 0.0, 0.0};
    if (!VxlNumberAt(Params, 1, n[0]) || !VxlNumberAt(Params, 2, n[1]) || !VxlNumberAt(Params, 3, n[2])) {
        VornWarningMsg("Voxelize: error: failed to fetch parameters.\n");
        return nullptr;
    }
    // The factor is looked at only in a list of exactly five members; with any other length it is
    // left out.
    if (VPListObjectLength(Params) != 5)
        return VxlOrNull(
            VMdlVxlMdl2VoxelVModel(Obj, kVoxelFineness, n[0], n[1], n[2], pixelType, 1));
    double factor = 0.0;
    // A factor that is no number becomes 0, so the range test refuses it together with values such
    // as 11.
    const int aa = VxlNumberAt(Params, 4, factor) ? VornBindTrunc(factor) : 0;
    if (aa < 1 || aa > 10) {
        VornWarningMsg("Voxelize: error: expected an Antialiasing factor between 1 - 10.\n");
        return nullptr;
    }
    // Factor 1 means one sample, so it takes the same call as a list without a factor.
    if (aa == 1)
        return VxlOrNull(
            VMdlVxlMdl2VoxelVModel(Obj, kVoxelFineness, n[0], n[1], n[2], pixelType, 1));
    return VxlOrNull(
        VMdlVxlMdl2VoxelVModel2(Obj, kVoxelFineness, n[0], n[1], n[2], pixelType, aa));
}

VPObjectStruct *VrnVolumeVoxelOperation(VPObjectStruct *Voxels, const double *Operation,
                                        VPObjectStruct *Param)
{
    const int op = VornBindRound(*Operation);
    // Only operations 0 and 1 read the voxel model. Operation 3 builds a new one from images and
    // never looks at Voxels, so the test must not apply to it.
    if ((op == 0 || op == 1) && !VP_IS_VXL_VMODEL_OBJ(Voxels)) {
        VornWarningMsg("VoxelOper: error: expected a voxel model.\n");
        return nullptr;
    }
    switch (op) {
    case 0: {
        const int types[2] = {VP_OBJ_STRING, VP_OBJ_NUMERIC};
        std::unique_ptr<VPObjectStruct *[]> params(
            FetchTypedListParams(Param, types, 2, "VoxelOper"));
        if (!params)
            return nullptr;
        // The print is the whole effect of this operation, so no object is returned even when it
        // succeeds.
        VMdlVxlPrintVoxelVModel(Voxels->U.VxlVMdls, params[0]->U.Str, stderr,
                                VornBindRound(params[1]->U.R));
        return nullptr;
    }
    case 1: {
        if (!VP_IS_NUM_OBJ(Param)) {
            VornWarningMsg("VoxelOper: error: expected parameter of marching cubes' level set.\n");
            return nullptr;
        }
        // The voxel model carries its box, so the polygons come out in place.
        return VMdlVxlMrchCubeVxlVMdl(Voxels->U.VxlVMdls, Param->U.R);
    }
    case 2:
        VornInformationMsg("VoxelOper: operation offset not supported.\n\tSee 'OFFSET' for "
                           "simple offsets of voxels data.\n");
        return nullptr;
    case 3:
        return VxlReconstruct(Param);
    default:
        VornWarningMsg("VoxelOper: error: operation type invalid.\n");
        return nullptr;
    }
}

// Splits the geometry into up to three groups relative to the model and returns them as a list. It
// is null if the classification fails or leaves all three groups empty.
VPObjectStruct *VrnVMdlClassifyGeometry(VPObjectStruct *Model, VPObjectStruct *Geom,
                                        const char *AttrName)
{
    VornObjPtr copy(VPCopyObject(nullptr, Geom, FALSE));
    if (!copy)
        return nullptr;
    // The copy must not lead on to objects chained after Geom, since it is classified and freed as
    // a single object.
    copy->Pnext = nullptr;
    MdlModelStruct *bndry = nullptr;
    const MdlModelStruct *model = Model->U.Mdls;
    if (VP_IS_VMODEL_OBJ(Model)) {
        // This boundary is made for the call and freed below. For a plain model bndry stays null,
        // so the script's own model is never freed here.
        bndry = VMdlGetOuterBoundarySurfacesVModel(Model->U.VMdls);
        model = bndry;
    }
    // A name the attribute table does not know is set by name here.
    const char *name = AttrName != nullptr ? AttrName : "";
    // There are three cases: no name gives no attribute; a name with an identifier of its own is
    // left to the classifier; and a name known only by string is hidden from the classifier and
    // set in the loop below.
    const VornAttrIDType id = *name != '\0' ? AttrIDGetAttribID(name) : ATTRIB_ID_NONE;
    const bool byName = id == ATTRIB_NAME_BY_STRING && *name != '\0';
    VPObjectStruct *out[3] = {nullptr, nullptr, nullptr};
    const bool done =
        model != nullptr &&
        UserMJClassifyFieldElmnts(model, copy.get(), byName ? ATTRIB_ID_NONE : id, &out[0],
                                  &out[1], &out[2]);
    MdlModelFreeList(bndry);
    if (!done || (out[0] == nullptr && out[1] == nullptr && out[2] == nullptr))
        return nullptr;
    static const int kSide[3] = {1, 0, -1};
    // The position of the group gives the value: members of out[0] get 1, those of out[1] get 0
    // and those of out[2] get -1.
    for (int k = 0; byName && k < 3; ++k)
        if (out[k] != nullptr)
            for (VPObjectStruct *member : VornBindListMembers(out[k]))
                AttrSetObjectIntAttrib(member, name, kSide[k]);
    return VornBindList({out[0], out[1], out[2]});
}

namespace
{

// The blending information of VMBLENDPT lives on the model object with a
// model of its own, so that it outlives whichever copy it was made on.
constexpr VornAttrIDType kVxlBlendInfoAttr = 161;

// Owns both parts. Info is prepared from this very Model, which therefore has to live as long as
// Info does.
struct VxlBlendState {
    VMdlVModelStruct *Model;
    VMdlBlendInfoStruct *Info;
};

// Takes a void pointer because it is also handed to the attribute code as the way to free the
// state. Info goes before the model it was prepared from.
void VxlFreeBlendState(void *State)
{
    auto *s = static_cast<VxlBlendState *>(State);
    VMdlBlendCoordPrepFree(s->Info);
    VMdlVModelFree(s->Model);
    delete s;
}

// The property function of the model's kind: by the point type of its first
// trivariate.
CagdPointType VxlFirstPointType(const VMdlVModelStruct *VM)
{
    // A model without elements, or whose first element has no trivariate, is treated as having
    // plain E3 points.
    const VMdlVolumeElementStruct *e = VM != nullptr ? VM->VolElements : nullptr;
    return e != nullptr && e->TV != nullptr ? e->TV->PType : CAGD_PT_E3_TYPE;
}

VMdlBlendPropFuncType VxlPropertyFunction(const VMdlVModelStruct *VM)
{
    // Beyond x, y and z a point with six coordinates has three left and one with four has a single
    // one, which decides between the 3D and the 1D function. Each other type, E3 included, takes
    // the RGB one.
    switch (VxlFirstPointType(VM)) {
    case CAGD_PT_E6_TYPE:
    case CAGD_PT_P6_TYPE:
        return VMdlBlendDflt3DPropertyFunction;
    case CAGD_PT_E4_TYPE:
    case CAGD_PT_P4_TYPE:
        return VMdlBlendDflt1DPropertyFunction;
    default:
        return VMdlBlendDfltRGBPropertyFunction;
    }
}

// The same three-way choice as in VxlPropertyFunction; a point type added to one has to be added
// to the other.
VMdlEncVectorFieldFuncType VxlDefaultField(const VMdlVModelStruct *VM)
{
    switch (VxlFirstPointType(VM)) {
    case CAGD_PT_E6_TYPE:
    case CAGD_PT_P6_TYPE:
        return VMdlEncDflt3DVectorField;
    case CAGD_PT_E4_TYPE:
    case CAGD_PT_P4_TYPE:
        return VMdlEncDflt1DVectorField;
    default:
        return VMdlEncDfltRGBVectorField;
    }
}

struct VxlModelFree {
    void operator()(VMdlVModelStruct *M) const { VMdlVModelFreeList(M); }
};
// Used for preparations that last a single call. A unique_ptr of this kind is declared after the
// model it was made from, so it is destroyed first.
struct VxlPrepFree {
    void operator()(VMdlBlendInfoStruct *I) const { VMdlBlendCoordPrepFree(I); }
};
struct VxlSliceImageFree {
    void operator()(VMdlSlicerOutputImageStruct *I) const { VMdlSlicerOutputImageFree(I); }
};

// ---- The field expressions of one VMENCFIELD call.
constexpr int kVxlMaxFields = 18;
// Counting a as 0, x is 23, y is 24 and z is 25, so the coordinates are set with consecutive
// indices.
constexpr int kVxlVarX = 23; // x, y, z among the parser's variables a to z

struct VxlFieldExprs {
    VornE2TContextStruct *Parser = nullptr;
    VornE2TExprNodeStruct *Trees[kVxlMaxFields] = {};
    int Count = 0;
};
// The callback makes no use of its Info argument and finds the expressions here instead. Only one
// encoding can therefore be under way at a time.
VxlFieldExprs VxlFields;

void VxlClearFields()
{
    // Goes over all the slots and not just the first Count, because a tree that failed to parse is
    // stored without being counted. The trees go before the parser, and the nulls make the state
    // ready for the next call.
    for (VornE2TExprNodeStruct *&t : VxlFields.Trees) {
        VornE2TFreeTree(t);
        t = nullptr;
    }
    VornE2TExpr2TreeFree(VxlFields.Parser);
    VxlFields.Parser = nullptr;
    VxlFields.Count = 0;
}

// Works in two ways. With a null point it only reports how many fields there are; with both points
// it evaluates each expression at In and stores the values in Out.
int VrnVMdlEncodeFieldCallback(void * /*Info*/, const CagdCtlPtStruct *In, CagdCtlPtStruct *Out)
{
    if (In == nullptr || Out == nullptr)
        return VxlFields.Count;
    std::fill(std::begin(Out->Coords), std::end(Out->Coords), 0.0);
    double *slots[CAGD_MAX_PT_SIZE];
    // The conversion below takes an array of pointers, one for each coordinate, so the single
    // point is presented that way.
    for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c)
        slots[c] = const_cast<double *>(In->Coords) + c;
    double xyz[3];
    // Reduces the point to x, y and z whatever its type, so the expressions see the same three
    // variables for each model.
    CagdCoerceToE3(xyz, slots, 0, In->PtType);
    for (int c = 0; c < 3; ++c)
        VornE2TSetParamValue(VxlFields.Parser, xyz[c], kVxlVarX + c);
    // The values start at slot 1, and slot 0 keeps the zero from the fill above.
    for (int i = 0; i < VxlFields.Count; ++i)
        Out->Coords[i + 1] = VornE2TEvalTree(VxlFields.Trees[i]);
    // Euclidean and projective types alternate in the enumeration, so one more coordinate is a
    // step of two. One field gives E1 - 2 + 2 = E1, and three give E1 + 4 = E3.
    Out->PtType = static_cast<CagdPointType>(CAGD_PT_E1_TYPE - 2 + 2 * VxlFields.Count);
    return VxlFields.Count;
}

// Parses the strings of Exprs; false (after the message) when one is no
// string or does not parse.
bool VxlParseFields(const VPObjectStruct *Exprs)
{
    VxlFields.Parser = VornE2TExpr2TreeInit();
    const std::vector<VPObjectStruct *> members = VornBindListMembers(Exprs);
    for (size_t i = 0; i < members.size(); ++i) {
        if (!VP_IS_STR_OBJ(members[i])) {
            std::fprintf(stderr, "Expected a string object in fields expressions list\n");
            return false;
        }
        // Stored before the error test, so that VxlClearFields can free whatever a failed parse
        // left behind.
        VxlFields.Trees[i] = VornE2TExpr2Tree(VxlFields.Parser, members[i]->U.Str);
        if (const int error = VornE2TParseError(VxlFields.Parser); error != 0) {
            std::fprintf(stderr, "Failed to parse field[%d], Error %d\n", static_cast<int>(i),
                         error);
            return false;
        }
        // Raised only after a successful parse, so Count covers just the trees that can be
        // evaluated.
        VxlFields.Count = static_cast<int>(i) + 1;
    }
    return true;
}

} // namespace

// Reports the outcome as a number: 1.0 when the image was written, and 0.0 when the preparation,
// the slice or the saving failed or no file name was given. Null is returned only for a bad Size.
VPObjectStruct *VrnVMdlPlanarBlendPlaneSlice(VPObjectStruct *VModel, const char *FileName,
                                             const double *Z, VPObjectStruct *Size)
{
    std::vector<double> wh;
    if (!VornBindNumericParams(Size, "VMBlendPln", 2, wh))
        return nullptr;
    const int size[2] = {VornBindTrunc(wh[0]), VornBindTrunc(wh[1])};
    // The preparation is made on a copy, so the script's model is left alone. Since prep is
    // declared after copy, it is destroyed before the model it refers to.
    std::unique_ptr<VMdlVModelStruct, VxlModelFree> copy(VMdlVModelCopy(VModel->U.VMdls));
    std::unique_ptr<VMdlBlendInfoStruct, VxlPrepFree> prep(
        copy ? VMdlBlendCoordPrep(nullptr, copy.get()) : nullptr);
    if (!prep)
        return VPGenNUMValObject(0.0);
    // Pixels the model covers are drawn at this alpha.
    constexpr int kBlendAlpha = 160;
    std::unique_ptr<VMdlSlicerOutputImageStruct, VxlSliceImageFree> img(VMdlBlendPropertiesSlice(
        prep.get(), *Z, size, VMdlBlendComputeDistCoordinates, VxlPropertyFunction(copy.get()),
        VMdlBlendPropertiesPerPoint, kBlendAlpha));
    const bool written =
        img && FileName != nullptr && VMdlSlicerSaveImage(img.get(), FileName);
    return VPGenNUMValObject(written ? 1.0 : 0.0);
}

// One blending session spread over several calls: operation 0 prepares and attaches the state to
// VModel, 1 evaluates a point as often as wanted, and 9 ends the session. Operations 1 and 9
// report an error if 0 has not left a state on that same object.
VPObjectStruct *VrnVMdlBlendXYZPt(VPObjectStruct *VModel, const double *Operation,
                                  const double *Pt)
{
    VMdlParamsStruct params = VMdlDefaultParams();
    // Tolerances kept in the interpreter's state replace the defaults when they form a vector.
    // Only operation 0 uses them, so a later change has no effect on information already prepared.
    if (VornObjPtr tol{VornSetVornStateAux("BoolFreeform", nullptr)}; tol && VP_IS_VEC_OBJ(tol.get())) {
        params.BoolSubdivTol = tol->U.Vec[0];
        params.BoolNumerTol = tol->U.Vec[1];
        params.BoolTraceTol = tol->U.Vec[2];
    }
    switch (VornBindRound(*Operation)) {
    case 0: {
        // The state gets its own copy of the model, because it must last until a later call.
        auto *state = new VxlBlendState{VMdlVModelCopy(VModel->U.VMdls), nullptr};
        state->Info = state->Model != nullptr ? VMdlBlendCoordPrep(&params, state->Model) : nullptr;
        if (state->Info == nullptr) {
            VxlFreeBlendState(state);
            return nullptr;
        }
        // The freeing function goes along with the state, so that the attribute code can release
        // it. A failed preparation was freed above and never gets attached.
        AttrIDSetObjectKeptState(VModel, kVxlBlendInfoAttr, state, VxlFreeBlendState);
        return nullptr;
    }
    case 1: {
        auto *state =
            static_cast<VxlBlendState *>(AttrIDGetObjectKeptState(VModel, kVxlBlendInfoAttr));
        if (state == nullptr) {
            VornNonFatalError("VMBlendPt: Failed to fetch initialized blending info.\n");
            return nullptr;
        }
        VMdlBlendBoolTrivariates(state->Info, Pt, 1);
        const VMdlBlendPropFuncType prop = VxlPropertyFunction(state->Model);
        // Called with null points, the property function only tells its point type, as the field
        // callback does with its count. The type is needed to wrap the coordinates at the end.
        const int ptType = prop(state->Info, nullptr, nullptr);
        // The properties are Euclidean: the control point's coordinates from x on.
        double coords[CAGD_MAX_PT_SIZE] = {};
        VMdlBlendPropertiesPerPoint(state->Info, Pt, coords,
                                    VMdlBlendComputeDistCoordinates, prop);
        return VPGenCTLPTObject(static_cast<CagdPointType>(ptType), coords);
    }
    case 9: {
        // Takes the state back from the attribute. It is then freed here and the attribute
        // removed, so a further operation 1 finds nothing until 0 has run again.
        void *state = AttrIDEndObjectKeptState(VModel, kVxlBlendInfoAttr);
        if (state == nullptr) {
            VornNonFatalError("VMBlendPt: Failed to fetch initialized blending info.\n");
            return nullptr;
        }
        VxlFreeBlendState(state);
        AttrIDFreeOneAttribute(&VModel->Attr, kVxlBlendInfoAttr);
        return nullptr;
    }
    default:
        VornNonFatalError("VMBlendPt: Undefined operation ignored.\n");
        return nullptr;
    }
}

// Encodes a field into the model's volume. S rounding to 0 asks for the trivariate that holds it,
// and any other value for the model copy.
VPObjectStruct *VrnVMdlEncodeVolField(VPObjectStruct *VModel, VPObjectStruct *Exprs,
                                      const double *R, const double *S)
{
    // The trees go into a fixed array of that many slots, so the length is checked before anything
    // is parsed.
    if (VPListObjectLength(Exprs) > kVxlMaxFields) {
        VornWarningMsg("VMEncField: at most 18 field expressions.\n");
        return nullptr;
    }
    std::unique_ptr<VMdlVModelStruct, VxlModelFree> copy(VMdlVModelCopy(VModel->U.VMdls));
    if (!copy)
        return nullptr;
    // This choice by point type stays in force when the list is empty or when one of its strings
    // does not parse; a bad expression prints its message and does not stop the encoding.
    VMdlEncVectorFieldFuncType field = VxlDefaultField(copy.get());
    // The expressions live for this call only, whichever way it ends.
    struct Clear {
        // The expressions are global, so they have to be cleared on each return before another
        // call parses its own. The object is declared ahead of the parsing to cover a failure
        // there as well.
        ~Clear() { VxlClearFields(); }
    } clear;
    if (VPListObjectLength(Exprs) > 0 && VxlParseFields(Exprs))
        field = VrnVMdlEncodeFieldCallback;
    const bool asTV = VornBindRound(*S) == 0;
    std::unique_ptr<VMdlBlendInfoStruct, VxlPrepFree> prep(VMdlBlendCoordPrep(nullptr, copy.get()));
    if (!prep)
        return nullptr;
    TrivTVStruct *tv = VMdlEncRetrieveProperties(prep.get(), VornBindRound(*R), asTV ? 1 : 0, 0,
                                                 field, 0);
    // The preparation refers to the model copy, so it is released while the copy is still owned
    // here, before release can hand it to the result.
    prep.reset();
    if (tv == nullptr)
        return nullptr;
    // In this case the copy is not handed over and is freed by its pointer on return.
    if (asTV)
        return VPGenTRIVARObject(tv);
    return VPGenVMODELObject(copy.release());
}
