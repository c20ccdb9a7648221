// "Paint on srf": a free-hand texture painter. Ctrl + left drag over the
// selected surfaces stamps a brush, shaped by the surface's derivatives,
// into each piece's RGB texture; OK writes the textures and the geometry.
#include "KelmoDllPaintOnSrf.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrKitData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VrnDspBasicDefs.h"
#include "VrnMdlrAuxiliaryFiles.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "cagd_closed_srf.h"
#include "img_rgb.h"
#include "mdl_cnvrt.h"

namespace
{

// The transient attributes the program keeps on displayed objects: never
// written to files nor carried by results.
const char *const kTransientAttrs[] = {
    "_REFPTR_ATTR_NOT_CNVRTED_", "_ImageTexID", "_ImageTextureLoaded", "_ImageScaleX",
    "_ImageScaleY", "_ImageAlpha", "_ImageWidth", "_ImageHeight", "_ImageTexture",
    "_IsolinesLoRes", "_IsolinesHiRes", "_creator_aux_fi_", "_creator_fi_"};

// The attribute that holds a texture's file name: InitTexture starts a piece from it, SaveAll sets
// it to the file written.
constexpr int kTextureAttr = 521;
// The scene's back-face colour of an object it takes in ("r,g,b").
constexpr int kBackColourAttr = 204;
// Used both to list the masks and to find where a mask's own name starts in its path.
constexpr const char *kMaskFolder = "/SandArt/Masks";

// One record type in two roles. An input's record fills just Pieces and leaves Image empty; a
// piece's record holds the pixels, the derivative surfaces and Owner. Code that paints or shows
// must therefore test Image.Pixels before use.
struct PaintTexture {
    PaintImage Image;
    int HasAlpha = 0;
    // Stays 1, as does AvgDv, when the surface has no derivatives, so a division by it changes
    // nothing.
    double AvgDu = 1.0;
    double AvgDv = 1.0;
    // Owned by the record and freed with it; either may be null when the derivation fails.
    CagdSrfStruct *DuSrf = nullptr, *DvSrf = nullptr;
    std::vector<VPObjectStruct *> Pieces; // for an input object
    // PreparePaintObject sets this to the piece itself, so SaveAll writes the painted copies and
    // not the hidden inputs.
    VPObjectStruct *Owner = nullptr;      // for a piece
    PaintTexture() = default;
    // A copy would free the two derivative surfaces a second time; records are held by unique_ptr
    // and moved instead.
    PaintTexture(const PaintTexture &) = delete;
    PaintTexture &operator=(const PaintTexture &) = delete;
    ~PaintTexture()
    {
        CagdSrfFree(DuSrf);
        CagdSrfFree(DvSrf);
    }
};

// The state of one painting session, shared by the panel events and the mouse callback. Selecting
// geometry fills Records, Inputs and PaintObjs; LoadMask fills MaskBrush; a stroke shapes Brush
// from it and stamps into the piece's Image, which ShowTexture passes to the display.
struct PaintOnSrfData : VrnMdlrKitData {
    // The numbers are positions in the panel: 5 and 6 are the texture's sides, 11 and 12 the mask
    // scales. Positions 2, 4, 7 and 8 have no variable here; WidgetAction answers them.
    explicit PaintOnSrfData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        ParamPtr[1] = &Geometry;
        ParamPtr[3] = &TextureName;
        BindInOrder(5, &TextureWidth, &TextureHeight);
        Bind(9, &Alpha);
        ParamPtr[10] = &Mask;
        BindInOrder(11, &XMaskScale, &YMaskScale);
    }
    VrnMdlrObjParamStruct Geometry;
    VrnMdlrFileParamStruct TextureName{kPaintTextureFilter, "PntOnSrfTexture.ppm"};
    int TextureWidth;
    int TextureHeight;
    std::array<unsigned char, 3> BackgroundColor = {255, 255, 255}, MaskColor = {0, 0, 0};
    double Alpha;
    VrnMdlrOptionsParamStruct Mask;
    double XMaskScale;
    double YMaskScale;

    // The index MaskBrush was last asked to load; -1 before the first, so that index 0 counts as a
    // change.
    int LoadedMask = -1;
    double TexScale[2] = {1, 1};
    // In the order of the panel's mask list, so the selected number indexes it directly.
    std::vector<std::string> MaskFiles;
    PaintBrush MaskBrush; // the selected mask at scale 1
    PaintBrush Brush;     // the current stamp
    int OldPickMask = VRN_MDLR_PICK_DEFAULT_KIND;
    // Copies of the piece's pixels taken when a stroke enters it, handed to StampBrush with the
    // live image.
    std::vector<unsigned char> PaintLayer, BaseLayer;
    // Keyed by address, for inputs and pieces alike. The map owns the records, not the objects
    // they describe.
    std::map<const VPObjectStruct *, std::unique_ptr<PaintTexture>> Records;
    // PaintObjs holds the pieces of the present selection, the ones the mouse may paint; Inputs
    // gathers the prepared originals, which are hidden while painting.
    std::vector<VPObjectStruct *> PaintObjs, Inputs;
    const VPObjectStruct *LastGeometry = nullptr;
    bool Painting = false;
    // The last pixel stamped in this stroke; -1 means the next event starts with a single stamp
    // and not a line.
    int LastX = -1;
    int LastY = -1;
    const VPObjectStruct *LastObj = nullptr;
    // Set while the code itself changes the selection or the panel's values, so an event raised by
    // that change does not select or load again.
    bool Busy = false;
    const VPObjectStruct *PrevGeometry = nullptr;
    std::string PrevGeometryName;
};

// Null for an object that was never prepared or whose record was erased; callers test for it.
PaintTexture *Record(PaintOnSrfData *Data, const VPObjectStruct *Obj)
{
    auto it = Data->Records.find(Obj);
    return it != Data->Records.end() ? it->second.get() : nullptr;
}

// For a trimmed surface this is the whole surface under the trims, so derivatives and closedness
// ignore the trimming curves. Null for other kinds.
const CagdSrfStruct *SurfaceOf(const VPObjectStruct *Obj)
{
    if (VP_IS_SRF_OBJ(Obj))
        return Obj->U.Srfs;
    if (VP_IS_TRIMSRF_OBJ(Obj) && Obj->U.TrimSrfs != nullptr)
        return Obj->U.TrimSrfs->Srf;
    return nullptr;
}

// A rational point has its weight first and is divided by it; coordinates the point type lacks
// become 0. A rational plane point stored as 2, 4, 6 gives (2, 3, 0).
void EvalE3(const CagdSrfStruct *Srf, double U, double V, double P[3])
{
    double buf[CAGD_MAX_PT_SIZE];
    CagdSrfEvalToData(Srf, U, V, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int n = CAGD_NUM_OF_PT_COORD(Srf->PType);
    const double w = rational ? buf[0] : 1.0;
    for (int c = 0; c < 3; c++)
        P[c] = c < n ? buf[c + (rational ? 1 : 0)] / w : 0.0;
}

// Goes down into nested lists, so members are cleared as well as the list itself. Works in place:
// call it on a copy, as the display still uses these attributes on the shown objects.
void StripTransient(VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return;
    for (const char *name : kTransientAttrs)
        AttrFreeOneAttribute(&Obj->Attr, name);
    if (VP_IS_OLST_OBJ(Obj))
        for (int i = 0; VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            StripTransient(m);
}

// Does nothing for an input's record, whose image is empty; the pixels shown belong to the pieces.
void ShowTexture(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data, VPObjectStruct *Piece)
{
    PaintTexture *t = Record(Data, Piece);
    if (t != nullptr && !t->Image.Pixels.empty())
        KelmoMdlrDllSetTextureFromImage(FI, Piece, t->Image.Pixels.data(), t->Image.Width,
                                        t->Image.Height, t->HasAlpha != 0, Data->TexScale, -1);
}

// Called twice for a piece: before it is displayed this sets just the attributes, afterwards it
// can also reach the display properties.
void MakeWhite(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    // An object draws both sides in its display colours, which tint the
    // texture: white shows the painted pixels as they are. The attributes
    // give the colours to an object the scene takes later.
    AttrIDSetObjectRGBColor(Obj, 255, 255, 255);
    AttrIDSetObjectStrAttrib(Obj, kBackColourAttr, "255,255,255");
    // The scene's wrapper is held as a reference pointer.
    if (AttrIDGetObjectRefPtrAttrib(Obj, VRN_DSP_ATTR_DB_OBJ_PTR) == nullptr)
        return;
    VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, Obj);
    if (props == nullptr)
        return;
    const VrnDspRGBColorStruct white{};
    KelmoMdlrDllSetOGLProp(FI, props, "FFaceClr", VRN_MDLR_OGL_PROP_COLOR, &white);
    KelmoMdlrDllSetOGLProp(FI, props, "BFaceClr", VRN_MDLR_OGL_PROP_COLOR, &white);
    // The texture shows on faces only: a new surface is drawn by its
    // isolines, which would leave the painting unseen.
    const bool on = true;
    KelmoMdlrDllSetOGLProp(FI, props, "DrwPgns", VRN_MDLR_OGL_PROP_BOOL, &on);
    KelmoMdlrDllSetOGLProp(FI, props, "DrwSolid", VRN_MDLR_OGL_PROP_BOOL, &on);
    KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &on);
}

// The mean derivative lengths over an 11 x 11 grid, divided by 100 whatever
// the sample count (the brush's unit size follows this scale).
void ComputeDerivAverages(PaintTexture &T, const CagdSrfStruct *Srf)
{
    T.DuSrf = CagdSrfDerive(Srf, CAGD_CONST_U_DIR);
    T.DvSrf = CagdSrfDerive(Srf, CAGD_CONST_V_DIR);
    // The averages keep their 1.0, and ShapeBrush makes the same test and leaves the brush at the
    // user's scale.
    if (T.DuSrf == nullptr || T.DvSrf == nullptr)
        return;
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    double su = 0;
    double sv = 0;
    // Ten steps give eleven samples a side, both edges of the domain included.
    const double du = (u1 - u0) / 10, dv = (v1 - v0) / 10;
    for (int i = 0; i <= 10; i++)
        for (int j = 0; j <= 10; j++) {
            double a[3], b[3];
            EvalE3(T.DuSrf, u0 + i * du, v0 + j * dv, a);
            EvalE3(T.DvSrf, u0 + i * du, v0 + j * dv, b);
            su += std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
            sv += std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
        }
    // The sum has 121 terms: a surface with derivative length 1 throughout gets 1.21, not 1.
    // Dividing by 121 would change the size of the brush on every surface.
    T.AvgDu = su / 100;
    T.AvgDv = sv / 100;
}

// A loaded texture; an unreadable file keeps the one there was.
bool LoadTexture(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data, PaintTexture &T,
                 const std::string &File)
{
    if (PaintLoadTexture(T.Image, &T.HasAlpha, File, Data->BackgroundColor))
        return true;
    KelmoMdlrDllPrintf(FI, 2, "Failed to load image \"%s\"\n", File.c_str());
    return false;
}

// A piece starts from the file its attribute names; without one, or when it cannot be read, it
// starts blank at the panel's size and background colour.
void InitTexture(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data, VPObjectStruct *Piece, PaintTexture &T)
{
    const char *file = AttrIDGetObjectStrAttrib(Piece, kTextureAttr);
    if (file == nullptr || !LoadTexture(FI, Data, T, file)) {
        PaintClearTexture(T.Image, Data->TextureWidth, Data->TextureHeight, Data->BackgroundColor);
        T.HasAlpha = 0;
    }
    MakeWhite(FI, Piece);
}

// The pieces painted for an input: a copy of a surface or trimmed surface,
// or one trimmed surface per face of a model (each with a texture of its
// own); empty, reported, when a model does not convert.
std::vector<VPObjectStruct *> PaintPieces(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data,
                                          const VPObjectStruct *Obj)
{
    const std::string name = Data->GetName() != nullptr ? Data->GetName() : "PntOnSrf";
    std::vector<VPObjectStruct *> pieces;
    if (!VP_IS_MODEL_OBJ(Obj)) {
        VPObjectStruct *copy = VPCopyObject(nullptr, Obj, FALSE);
        // Drops what the input carried, display attributes included; the texture's file name alone
        // is put back below, read from the input as the copy no longer has it.
        AttrFreeAttributes(&copy->Attr);
        VornFree(copy->ObjName);
        copy->ObjName = VornStrdup(name.c_str());
        if (const char *file = AttrIDGetObjectStrAttrib(Obj, kTextureAttr))
            AttrIDSetObjectStrAttrib(copy, kTextureAttr, file);
        pieces.push_back(copy);
        return pieces;
    }
    TrimSrfStruct *faces = MdlCnvrtMdl2TrimmedSrfs(Obj->U.Mdls, FALSE);
    if (faces == nullptr) {
        KelmoMdlrDllPrintf(FI, 2, "Failed to convert the model to trimmed surfaces.\n");
        return pieces;
    }
    // Each face is cut from the chain before it is wrapped, or one object would hold all faces
    // after it; the next pointer has to be saved first. Names count from 1: base_1, base_2.
    while (faces != nullptr) {
        TrimSrfStruct *next = faces->Pnext;
        faces->Pnext = nullptr;
        VPObjectStruct *face = VPGenTRIMSRFObject(faces);
        face->ObjName = VornStrdup((name + "_" + std::to_string(pieces.size() + 1)).c_str());
        pieces.push_back(face);
        faces = next;
    }
    return pieces;
}

// Makes the pieces, records them, hides the input and shows the pieces in its place. When nothing
// converts it returns before any record is made, so the input stays visible and is tried again
// when next selected.
void PreparePaintObject(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data, VPObjectStruct *Obj)
{
    const std::vector<VPObjectStruct *> pieces = PaintPieces(FI, Data, Obj);
    if (pieces.empty())
        return;
    auto input = std::make_unique<PaintTexture>();
    for (VPObjectStruct *copy : pieces) {
        auto piece = std::make_unique<PaintTexture>();
        InitTexture(FI, Data, copy, *piece);
        ComputeDerivAverages(*piece, SurfaceOf(copy));
        piece->Owner = copy;
        input->Pieces.push_back(copy);
        Data->Records[copy] = std::move(piece);
    }
    Data->Records[Obj] = std::move(input);
    Data->Inputs.push_back(Obj);
    KelmoMdlrDllSetObjectVisible(FI, Obj, false);
    // A second loop, after the records are stored, because ShowTexture finds a piece's pixels
    // through Records.
    for (VPObjectStruct *copy : pieces) {
        // The host owns the shown copy from here on; it is what the pointer picks.
        KelmoMdlrDllAddTempDisplayObject(FI, copy, false, 2, 1, false);
        MakeWhite(FI, copy);
        ShowTexture(FI, Data, copy);
    }
}

// Walks nested lists and adds the pieces of each surface, trimmed surface or model to PaintObjs.
// An object already recorded is not prepared again, so its painting survives selecting something
// else and coming back.
void CollectPaintable(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data, VPObjectStruct *Obj)
{
    if (VP_IS_SRF_OBJ(Obj) || VP_IS_TRIMSRF_OBJ(Obj) || VP_IS_MODEL_OBJ(Obj)) {
        if (Record(Data, Obj) == nullptr)
            PreparePaintObject(FI, Data, Obj);
        // Looked up again because the preparation may have failed and left no record.
        if (PaintTexture *r = Record(Data, Obj))
            Data->PaintObjs.insert(Data->PaintObjs.end(), r->Pieces.begin(), r->Pieces.end());
    } else if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            CollectPaintable(FI, Data, m);
    }
}

void SelectGeometry(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data, VPObjectStruct *Obj)
{
    Data->Busy = true;
    // Events arrive with the same geometry many times; the pieces are gathered again just when it
    // changes.
    if (Obj != Data->LastGeometry) {
        Data->PaintObjs.clear();
        CollectPaintable(FI, Data, Obj);
        Data->LastGeometry = Obj;
        // The panel's size follows the first piece; others may have textures of another size.
        if (!Data->PaintObjs.empty()) {
            const PaintTexture *t = Record(Data, Data->PaintObjs.front());
            Data->TextureWidth = t->Image.Width;
            Data->TextureHeight = t->Image.Height;
        }
    }
    Data->Busy = false;
}

bool ListMasks(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data)
{
    // The folder is listed once per session; a later call keeps the list and the selection.
    if (!Data->MaskFiles.empty())
        return true;
    const VrnMdlrAuxiliaryFiles listed =
        VrnMdlrListAuxiliaryFiles(FI, kMaskFolder, "*.rle|*.ppm|*.gif|*.jpeg|*.png");
    if (listed.Paths.empty()) {
        KelmoMdlrDllPrintf(FI, 2, "Mask files were not found. Check directory: \"%s\"\n",
                           listed.Folder.c_str());
        return false;
    }
    std::string names;
    int selected = 0;
    for (size_t i = 0; i < listed.Paths.size(); i++) {
        const std::string &path = listed.Paths[i];
        Data->MaskFiles.push_back(path);
        // The name shown is the part after the folder up to the first dot:
        // "/SandArt/Masks/SquareFull25.rle" gives "SquareFull25". The added 1 skips the slash.
        const size_t at = path.find(std::string(kMaskFolder) + "/");
        if (at != std::string::npos) {
            const std::string rest = path.substr(at + std::strlen(kMaskFolder) + 1);
            names += rest.substr(0, rest.find('.')) + ";";
        }
        // Preselects this mask where it exists; otherwise the first file stays selected.
        if (path.find("SquareFull25") != std::string::npos)
            selected = static_cast<int>(i);
    }
    Data->Mask.Selected = selected;
    KelmoMdlrDllSetSelectionParamData(FI, 10, selected, names.c_str(), nullptr);
    return true;
}

// Turns the selected file into MaskBrush, and returns at once when the selection has not changed,
// as it runs on ordinary panel events too.
void LoadMask(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data)
{
    const int index = Data->Mask.GetSelected();
    if (index == Data->LoadedMask || Data->MaskFiles.empty() || index < 0 ||
        index >= static_cast<int>(Data->MaskFiles.size()))
        return;
    // Noted before reading, so an unreadable file is reported once and not on each later event.
    // The previous brush stays in use.
    Data->LoadedMask = index;
    PaintImage img;
    int alpha = 0;
    if (!PaintLoadTexture(img, &alpha, Data->MaskFiles[static_cast<size_t>(index)], {0, 0, 0})) {
        KelmoMdlrDllPrintf(FI, 2, "Failed to load image \"%s\"\n", Data->MaskFiles[static_cast<size_t>(index)].c_str());
        return;
    }
    // The loaded sides are rounded up to multiples of 4: read the mask's own size again.
    int maxX = 0;
    int maxY = 0;
    unsigned char *rgb = VrnImgReadImage2(Data->MaskFiles[static_cast<size_t>(index)].c_str(), &maxX, &maxY, nullptr);
    if (rgb == nullptr)
        return;
    PaintBrush &m = Data->MaskBrush;
    // The reader gives the highest index in each direction, not the count: 24 means 25 pixels.
    m.Width = maxX + 1;
    m.Height = maxY + 1;
    m.Data.resize(static_cast<size_t>(m.Width) * m.Height);
    // Weighted grey from three bytes per pixel; the weights add up to 1, so white gives 1, black 0
    // and pure green 0.59.
    for (size_t p = 0; p < m.Data.size(); p++)
        m.Data[p] = static_cast<float>((0.3 * rgb[3 * p] + 0.59 * rgb[3 * p + 1] + 0.11 * rgb[3 * p + 2]) / 255.0);
    VornFree(rgb);
}

// Fits the mask to the surface at one point, with U and V as fractions of the domain. It starts
// from MaskBrush each time, so the scaling and shearing of one stamp do not build up in the next.
void ShapeBrush(PaintOnSrfData *Data, const VPObjectStruct *Obj, const PaintTexture &T, double U, double V)
{
    Data->Brush = Data->MaskBrush;
    Data->Brush.ScaleX = Data->XMaskScale;
    Data->Brush.ScaleY = Data->YMaskScale;
    const CagdSrfStruct *srf = SurfaceOf(Obj);
    if (srf == nullptr || T.DuSrf == nullptr || T.DvSrf == nullptr)
        return;
    double u0, u1, v0, v1;
    CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
    // Clamped because a line drawn across a seam can run past the image. On a domain from 2 to 4,
    // a fraction of 0.25 becomes 2.5.
    U = u0 + std::clamp(U, 0.0, 1.0) * (u1 - u0);
    V = v0 + std::clamp(V, 0.0, 1.0) * (v1 - v0);
    double du[3], dv[3];
    EvalE3(T.DuSrf, U, V, du);
    EvalE3(T.DvSrf, U, V, dv);
    // At a degenerate point look a little inside the domain.
    const double su = U < u1 - 1e-4 ? 5e-5 : -5e-5, sv = V < v1 - 1e-4 ? 5e-5 : -5e-5;
    // Squared lengths: 1e-10 stands for a derivative shorter than 1e-5. Both parameters move,
    // since along a collapsed edge, such as a sphere's pole, moving in one alone can stay on the
    // edge. At the upper end of a domain from 0 to 1 the sample is taken at 0.99995.
    if (du[0] * du[0] + du[1] * du[1] + du[2] * du[2] < 1e-10)
        EvalE3(T.DuSrf, U + su, V + sv, du);
    if (dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2] < 1e-10)
        EvalE3(T.DvSrf, U + su, V + sv, dv);
    double rdu[3], rdv[3];
    for (int c = 0; c < 3; c++) {
        // ScaleBrush gets lengths relative to the surface's average, ShearBrush the plain
        // derivatives. With the average's divisor of 100, an evenly stretched surface gives about
        // 0.83 here.
        rdu[c] = du[c] / T.AvgDu;
        rdv[c] = dv[c] / T.AvgDv;
    }
    ScaleBrush(Data->Brush, rdu, rdv, T.Image.Width, T.Image.Height);
    ShearBrush(Data->Brush, du, dv, Data->TextureWidth, Data->TextureHeight);
}

// Puts the present Brush on the image at pixel X, Y. In a direction where the surface is closed
// the stamp may wrap to the opposite side of the texture.
void Stamp(PaintOnSrfData *Data, const VPObjectStruct *Obj, PaintTexture &T, int X, int Y)
{
    const CagdSrfStruct *srf = SurfaceOf(Obj);
    const bool wrapU = srf != nullptr && CagdIsClosedSrf(srf, CAGD_CONST_U_DIR);
    const bool wrapV = srf != nullptr && CagdIsClosedSrf(srf, CAGD_CONST_V_DIR);
    // Layers of another size belong to another image, for instance before a reset to new sides,
    // and are taken afresh. A change of piece at equal size is not seen here; PaintMouseEvent
    // handles it.
    if (Data->PaintLayer.size() != T.Image.Pixels.size()) {
        Data->PaintLayer = T.Image.Pixels;
        Data->BaseLayer = T.Image.Pixels;
    }
    PaintStroke stroke;
    stroke.MaskColor = Data->MaskColor;
    stroke.Alpha = Data->Alpha;
    StampBrush(T.Image, Data->PaintLayer, Data->BaseLayer, Data->Brush, X, Y, wrapU, wrapV, stroke);
}

// Type 1 starts a stroke and takes the cursor, type 2 ends it, and other events paint while
// Painting is set. The session's data is reached through the pointer given when the callback was
// pushed.
int PaintMouseEvent(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    auto *data = fi != nullptr ? dynamic_cast<PaintOnSrfData *>(fi->LclData()) : nullptr;
    if (data == nullptr)
        return 1;
    // A stroke ends with the button whether or not Ctrl is still held: the
    // view must not keep the mouse once the button is up.
    const bool ctrl = (Event->Modifiers & VRN_MDLR_MOD_CTRL) != 0;
    if (!ctrl && !(data->Painting && Event->Type == 2))
        return 1;
    if (Event->Type == 1) {
        KelmoMdlrDllCaptureCursorFocus(fi, Event, true);
        data->Painting = true;
    } else if (Event->Type == 2) {
        KelmoMdlrDllCaptureCursorFocus(fi, Event, false);
        data->Painting = false;
        data->LastX = data->LastY = -1;
        // Makes the next stroke take new layers, even on the same piece.
        data->LastObj = nullptr;
    }
    if (!data->Painting || Event->PObj == nullptr)
        return 1;
    VPObjectStruct *obj = Event->PObj;
    // The pointer may be over an object of another selection or one that is not ours; just the
    // present pieces take paint.
    if (std::find(data->PaintObjs.begin(), data->PaintObjs.end(), obj) == data->PaintObjs.end())
        return 1;
    PaintTexture *t = Record(data, obj);
    if (t == nullptr || t->Image.Pixels.empty())
        return 1;
    // Entering another piece begins anew: no line is drawn from a pixel of the old texture, and
    // the layers are those of the new one.
    if (obj != data->LastObj) {
        data->LastX = data->LastY = -1;
        data->PaintLayer = t->Image.Pixels;
        data->BaseLayer = t->Image.Pixels;
    }
    data->LastObj = obj;
    const double u = Event->UV[0], v = Event->UV[1];
    const int x = static_cast<int>(t->Image.Width * u), y = static_cast<int>(t->Image.Height * v);
    if (data->LastY == -1) {
        ShapeBrush(data, obj, *t, u, v);
        Stamp(data, obj, *t, x, y);
    } else {
        // Across a seam the stroke goes the short way round.
        const int x2 = NearestAcrossSeam(data->LastX, x, t->Image.Width);
        const int y2 = NearestAcrossSeam(data->LastY, y, t->Image.Height);
        // The brush is shaped again at each pixel of the line, as the derivatives change along it.
        for (const auto &p : RasterLine(data->LastX, data->LastY, x2, y2)) {
            ShapeBrush(data, obj, *t, static_cast<double>(p[0]) / t->Image.Width,
                       static_cast<double>(p[1]) / t->Image.Height);
            Stamp(data, obj, *t, p[0], p[1]);
        }
    }
    // Keeps the pixel inside the image, not the one carried past the seam, so the next event
    // measures its short way from there.
    data->LastX = x;
    data->LastY = y;
    ShowTexture(fi, data, obj);
    KelmoMdlrDllRequestIntermediateUpdate(fi, false);
    return 1;
}

// Files written are reported with their full paths.
std::string FullPath(const std::string &File)
{
    // With an error code the call reports failure instead of throwing; the name is then given as
    // it was.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(File, error);
    return error ? File : full.string();
}

// Writes the textures first and then the geometry, because each piece takes its file name as an
// attribute that the geometry file is to carry.
void SaveAll(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data)
{
    const std::string name = Data->TextureName.GetFileName() != nullptr ? Data->TextureName.GetFileName() : "";
    int n = 1;
    for (VPObjectStruct *piece : Data->PaintObjs) {
        PaintTexture *t = Record(Data, piece);
        // The number advances for a failed piece too, so the names follow the order of the pieces.
        const std::string file = PaintTextureFileName(name, n++);
        const std::string written = t != nullptr ? PaintSaveTexture(t->Image, t->HasAlpha, file) : "";
        // An empty name means nothing was written; the piece keeps its earlier attribute and the
        // rest are still saved.
        if (written.empty()) {
            KelmoMdlrDllPrintf(FI, 2, "Error saving texture to \"%s\"\n", file.c_str());
            continue;
        }
        AttrIDSetObjectStrAttrib(piece, kTextureAttr, written.c_str());
        KelmoMdlrDllPrintf(FI, 0, "Texture saved to \"%s\"\n", FullPath(written).c_str());
    }
    if (Data->PaintObjs.empty())
        return;
    std::vector<VPObjectStruct *> owners;
    for (VPObjectStruct *piece : Data->PaintObjs)
        if (PaintTexture *t = Record(Data, piece))
            if (std::find(owners.begin(), owners.end(), t->Owner) == owners.end())
                owners.push_back(t->Owner);
    VPObjectStruct *geometry = nullptr;
    // One piece is written as itself, several as a list. Copies are used because the transient
    // attributes are stripped next, and the shown pieces still need theirs.
    if (owners.size() == 1) {
        geometry = VPCopyObject(nullptr, owners.front(), TRUE);
    } else {
        geometry = VPGenLISTObject(nullptr);
        for (VPObjectStruct *o : owners)
            VPListObjectAppend(geometry, VPCopyObject(nullptr, o, TRUE));
    }
    StripTransient(geometry);
    const std::string file = PaintGeometryFileName(name);
    if (VPPutObjectToFile3(file.c_str(), geometry, 0))
        KelmoMdlrDllPrintf(FI, 0, "Geometry saved to \"%s\"\n", FullPath(file).c_str());
    else
        KelmoMdlrDllPrintf(FI, 2, "Error saving geometry to \"%s\"\n", file.c_str());
    VPFreeObject(geometry);
}

// Ends the session on OK. Saving comes first, as the results take their texture names from the
// attributes SaveAll sets on the pieces.
void Complete(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data)
{
    SaveAll(FI, Data);
    KelmoMdlrDllPickKelmoObjTypeMask(FI, Data->OldPickMask);
    // Results are made before any is inserted: inserting clears the shown
    // pieces, which the host owns.
    std::vector<VPObjectStruct *> results;
    for (VPObjectStruct *input : Data->Inputs) {
        PaintTexture *r = Record(Data, input);
        if (r == nullptr || r->Pieces.empty())
            continue;
        if (VP_IS_MODEL_OBJ(input)) {
            // A model's painted faces, each with its texture.
            for (VPObjectStruct *piece : r->Pieces) {
                VPObjectStruct *face = VPCopyObject(nullptr, piece, TRUE);
                StripTransient(face);
                MakeWhite(FI, face);
                results.push_back(face);
            }
            continue;
        }
        // For a surface the result is a copy of the input, with the file name taken from its
        // single piece; the painted copy stays with the host.
        VPObjectStruct *copy = VPCopyObject(nullptr, input, FALSE);
        AttrFreeAttributes(&copy->Attr);
        VornFree(copy->ObjName);
        copy->ObjName = VornStrdup(Data->GetName() != nullptr ? Data->GetName() : "PntOnSrf");
        if (const char *file = AttrIDGetObjectStrAttrib(r->Pieces.front(), kTextureAttr))
            AttrIDSetObjectStrAttrib(copy, kTextureAttr, file);
        StripTransient(copy);
        MakeWhite(FI, copy);
        results.push_back(copy);
    }
    // These pointers must go before the insertion, which clears the pieces they point at.
    Data->PaintObjs.clear();
    // The texture files may have been rewritten under their old names, so images read earlier are
    // dropped before the result is shown.
    VrnImgReadClrCache();
    VPObjectStruct *result = nullptr;
    // A single result is inserted bare, several in one named list, and with none nothing is
    // inserted.
    if (results.size() == 1) {
        result = results.front();
    } else if (!results.empty()) {
        result = VPGenLISTObject(nullptr);
        for (VPObjectStruct *r : results)
            VPListObjectAppend(result, r);
        result->ObjName = VornStrdup(Data->GetName() != nullptr ? Data->GetName() : "PntOnSrf");
    }
    if (result != nullptr)
        VrnMdlrInsertResultAsNamed(FI, result);
}

// Answers the panel control that raised the event, named by its position in the panel; other
// positions do nothing.
void WidgetAction(VrnMdlrFuncInfoStruct *FI, PaintOnSrfData *Data)
{
    switch (FI->IntermediateWidgetMajor) {
    case 2: {
        if (Data->Busy || Data->LastGeometry == nullptr)
            break;
        char *file = nullptr;
        if (!KelmoMdlrDllGetAsyncInputFileName(FI, "Load Texture from...", kPaintLoadFilter, &file) || file == nullptr)
            break;
        // The one file is loaded into each piece of the selection, replacing what was painted
        // there.
        for (VPObjectStruct *piece : Data->PaintObjs)
            if (PaintTexture *t = Record(Data, piece); t != nullptr && LoadTexture(FI, Data, *t, file)) {
                ShowTexture(FI, Data, piece);
                Data->TextureWidth = t->Image.Width;
                Data->TextureHeight = t->Image.Height;
            }
        VornFree(file);
        // Writing the sizes back to the panel may raise events for 5 and 6; Busy keeps these from
        // selecting again.
        Data->Busy = true;
        KelmoMdlrDllSetInputParameter(FI, 5, &Data->TextureWidth);
        KelmoMdlrDllSetInputParameter(FI, 6, &Data->TextureHeight);
        Data->Busy = false;
        break;
    }
    case 4: {
        if (Data->Busy || Data->LastGeometry == nullptr)
            break;
        // Rounds up to a multiple of 4: 510 becomes 512, 513 becomes 516 and 512 stays. This
        // happens before the question, so the rounded sizes remain even when the reset is
        // declined.
        Data->TextureWidth = (Data->TextureWidth + 3) / 4 * 4;
        Data->TextureHeight = (Data->TextureHeight + 3) / 4 * 4;
        if (!KelmoMdlrDllGetAsyncInputConfirm(FI, "Texture reset", "Are you sure you want to reset the texture?"))
            break;
        for (VPObjectStruct *piece : Data->PaintObjs)
            if (PaintTexture *t = Record(Data, piece)) {
                PaintClearTexture(t->Image, Data->TextureWidth, Data->TextureHeight, Data->BackgroundColor);
                ShowTexture(FI, Data, piece);
            }
        break;
    }
    case 5:
    // A new size is just stored; the images keep theirs until a reset, which is why the user is
    // told.
    case 6:
        if (Data->Geometry.GetObj() != nullptr)
            KelmoMdlrDllPrintf(FI, 1, "Reset textures for size change to take effect.\n");
        break;
    case 7: {
        unsigned char c[3];
        if (KelmoMdlrDllGetAsyncInputColor(FI, &c[0], &c[1], &c[2], 7)) {
            Data->BackgroundColor = {c[0], c[1], c[2]};
            KelmoMdlrDllPrintf(FI, 1, "Reset textures for background color to take effect.\n");
        }
        break;
    }
    // Needs no reset: Stamp reads the mask colour for each stamp, so the next one uses it.
    case 8: {
        unsigned char c[3];
        if (KelmoMdlrDllGetAsyncInputColor(FI, &c[0], &c[1], &c[2], 8))
            Data->MaskColor = {c[0], c[1], c[2]};
        break;
    }
    default:
        break;
    }
}

} // namespace

// Entry point for the panel's events. The first intermediate event sets up the session, OK and
// Cancel end it, and the others follow the geometry, then the control used, then the mask.
void SrfTexturePaint(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<PaintOnSrfData>(FI, VrnMdlrFrame::Read);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0 && FI->Event == VRN_MDLR_EVENT_INTERMEDIATE) {
        // FI is passed along as the callback's data; PaintMouseEvent gets the session back from
        // it.
        KelmoMdlrDllPushMouseEventFunc(FI, PaintMouseEvent, 4291, VRN_MDLR_MOD_CTRL, FI);
        if (!ListMasks(FI, data)) {
            KelmoMdlrDllPrintf(FI, 2, "Failed to initialized cursors.\n");
            return;
        }
        // Limits picking to temporary objects, such as the shown pieces. The former mask is kept,
        // and both OK and Cancel put it back.
        data->OldPickMask = KelmoMdlrDllPickKelmoObjTypeMask(FI, VRN_MDLR_KIND_TEMPORARY);
        KelmoMdlrDllSetIntInputDomain(FI, 4, 4096, 5, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 4, 4096, 6, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0, 255, 9, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0.01, 100, 11, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0.01, 100, 12, 0);
        KelmoMdlrDllSetParamButtonColor(FI, 7, data->BackgroundColor[0], data->BackgroundColor[1], data->BackgroundColor[2]);
        KelmoMdlrDllSetParamButtonColor(FI, 8, data->MaskColor[0], data->MaskColor[1], data->MaskColor[2]);
        // An object that already has the result's name is selected at once, before the user picks
        // any.
        if (FI->HasResultName() && data->GetName() != nullptr)
            if (VPObjectStruct *obj = KelmoMdlrDllGetObjByName(FI, data->GetName(), 2, false))
                SelectGeometry(FI, data, obj);
        KelmoMdlrDllEnableInputParameter(FI, false, 3, -1);
    }
    if (FI->Event == VRN_MDLR_EVENT_OK) {
        Complete(FI, data);
        FI->Event = VRN_MDLR_EVENT_OK;
        return;
    }
    // Leaves textures and results unwritten; the inputs hidden by PreparePaintObject have to be
    // shown again here.
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        KelmoMdlrDllPickKelmoObjTypeMask(FI, data->OldPickMask);
        for (VPObjectStruct *input : data->Inputs)
            KelmoMdlrDllSetObjectVisible(FI, input, true);
        return;
    }
    auto *geometry = static_cast<VPObjectStruct *>(data->Geometry.GetObj());
    if (geometry == nullptr) {
        // Clearing LastGeometry makes the same object count as new when it is chosen again; its
        // record, and so its painting, is still there.
        data->PrevGeometry = data->LastGeometry = nullptr;
        data->PrevGeometryName.clear();
    } else {
        const char *name = geometry->ObjName != nullptr ? geometry->ObjName : "";
        // A new object under the old name is prepared afresh.
        if (data->PrevGeometry != nullptr && data->PrevGeometry != geometry && data->PrevGeometryName == name)
            data->Records.erase(data->PrevGeometry);
        data->PrevGeometry = geometry;
        data->PrevGeometryName = name;
        // Returns before the object is prepared, so it is neither hidden nor copied, and the
        // control's action is skipped as well.
        if (KelmoMdlrDllGetObjectMatrix(FI, geometry) != nullptr) {
            KelmoMdlrDllPrintf(FI, 1, "Paint on surface not supported for objects with transformation - \"Apply Transform\" to the object first.\n");
            return;
        }
        if (!data->Busy)
            SelectGeometry(FI, data, geometry);
    }
    // After the selection, so that loading or resetting acts on the pieces of the geometry now
    // chosen.
    WidgetAction(FI, data);
    LoadMask(FI, data);
}
