// What the panel shows and moves: the mesh and the symmetry plane as
// temporaries the panel keeps, the hands' cursors, the remeshing, and the
// host's interactive transformations of the mesh and the plane.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "KelmoDllSandArt3D.h"
#include "Shared/SandArtHandLists.h"
#include "Shared/SandArtTrace.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBasicDefs.h"
#include "VrnMdlrPolyTriangles.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "vp.h"

namespace
{

VrnMdlrSandArt3DLclClass *DataOf(VrnMdlrFuncInfoStruct *FI)
{
    // The cast yields null when the panel's data is absent or of another class, and both
    // transformation callbacks then return without doing anything.
    return FI != nullptr ? dynamic_cast<VrnMdlrSandArt3DLclClass *>(FI->LclData()) : nullptr;
}

// The host's matrix of Obj, copied (its buffer lasts until its next call).
std::optional<std::array<double, 16>> MatrixOf(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    // Null means the host holds no matrix for the object; it becomes an empty optional, which the
    // callers treat as the unit matrix.
    const double *m = KelmoMdlrDllGetObjectMatrix(FI, Obj);
    if (m == nullptr)
        return std::nullopt;
    std::array<double, 16> copy{};
    std::memcpy(copy.data(), m, sizeof(double) * 16);
    return copy;
}

void PrintMatrix(VrnMdlrFuncInfoStruct *FI, const std::optional<std::array<double, 16>> &M)
{
    if (!M) {
        KelmoMdlrDllPrintf(FI, 1, "\tHas a unit matrix.\n");
        return;
    }
    // The sixteen numbers go to stderr in verbose mode only, while the note about a unit matrix
    // goes through the host.
    if (!SandArtVerbose())
        return;
    for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 4; c++)
            std::fprintf(stderr, "%10f  \n", (*M)[static_cast<size_t>(r * 4 + c)]);
        std::fprintf(stderr, "\n");
    }
}

void ToMat(const std::array<double, 16> &M, VornHmgnMatType Out)
{
    // Out is an array parameter and so arrives as a pointer; sizeof(Out) would give the pointer's
    // size, hence the explicit 16 doubles.
    std::memcpy(Out, M.data(), sizeof(double) * 16);
}

} // namespace

void SandArt3DEndTransform(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    if (SandArtShown(Obj))
        KelmoMdlrDllTempObjTransform(FI, Obj, false, nullptr, false);
}

void SandArt3DHide(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    // An object under the host's transformation is the scene's too until
    // that ends.
    SandArt3DEndTransform(FI, Obj);
    // Asked again here, after the transformation has ended, because the display state may differ
    // from what it was on entry.
    if (SandArtShown(Obj))
        KelmoMdlrDllRemoveTempDisplayObject(FI, Obj, false);
}

void SandArt3DShowTempObjects(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    // Objects already on display are passed over, so this can be called after any change without
    // adding one twice.
    for (VPObjectStruct *obj : {Data->Model, Data->Plane})
        if (obj != nullptr && !SandArtShown(obj))
            KelmoMdlrDllAddTempDisplayObject(FI, obj, false, 3, 3, false);
    // The plane keeps its matrix apart from its geometry, unlike the mesh, so the matrix is handed
    // to the host again on each call.
    if (Data->Plane != nullptr && Data->PlaneMatrix)
        KelmoMdlrDllSetObjectMatrix(FI, Data->Plane, Data->PlaneMatrix->data(), false);
}

// The mouse handler takes this function as a template argument, so its signature must stay as that
// template expects.
void SandArt3DRemoveCursors(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data)
{
    SandArtRemoveHandLists(FI, Data);
}

void SandArt3DShowCursors(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data,
                          const VrnMdlrSpatialMMouseEventStruct &Event, const double (*Points)[3])
{
    if (!SandArtShowHandLists(FI, Data, Event, Points, "Failed to load/show Sand Art 3D cursors.\n"))
        return;
    // The panel's option is the opposite of the surface's flag. The event handler comes through
    // here before it drops, so a changed option already counts for the drop of the same event.
    if (Data->Surface != nullptr)
        Data->Surface->SetUseDropColor(!Data->UseOriginalMaskColor);
    KelmoMdlrDllRedrawScreen(FI);
}

// Replaces the object's triangles, which leaves a surface attached to it with outdated polygon
// pointers. Call SandArt3DAttach afterwards, as the transformation callback does.
void SandArt3DRemesh(VPObjectStruct *Obj, double EdgeLength)
{
    if (Obj == nullptr || !VP_IS_POLY_OBJ(Obj))
        return;
    // Closes the vertex lists into rings before the triangulation walks them.
    GMVrtxListToCircOrLin(Obj->U.Pl, TRUE);
    VrnMdlrTriangulatePolys(Obj, EdgeLength);
    // Each triangle's plane from its corners, so that facing up means up.
    for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        VPUpdatePolyPlane(pl);
    // An angle of 180 degrees blends across any edge, however sharp, which matches the way the
    // surface later renews normals after a drop.
    GMBlendNormalsToVertices(Obj->U.Pl, 180);
}

// Ties the surface to the current mesh and tells the user why when that fails. With SetColors
// false the colours already on the mesh stay.
bool SandArt3DAttach(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArt3DLclClass *Data, bool SetColors)
{
    if (Data->Surface == nullptr || Data->Model == nullptr)
        return false;
    std::string why;
    if (Data->Surface->SetObject(Data->Model, Data->ObjectColor, SetColors, &why))
        return true;
    KelmoMdlrDllPrintf(FI, 2, "%s Sand cannot be poured on it (target edge length %g).\n", why.c_str(),
                       Data->TargetEdgeLength);
    return false;
}

// Moves P by twice its signed distance along the normal, which must have unit length. With the
// plane (1, 0, 0, -1) and P = (3, 0, 0), s is 2 * (3 - 1) = 4 and the image is (-1, 0, 0).
void SandArt3DReflectPoint(const double Plane[4], const double P[3], double Out[3])
{
    const double s = 2 * (Plane[0] * P[0] + Plane[1] * P[1] + Plane[2] * P[2] + Plane[3]);
    for (int k = 0; k < 3; k++)
        Out[k] = P[k] - s * Plane[k];
}

void SandArt3DUpdateMirrorPlane(VrnMdlrSandArt3DLclClass *Data)
{
    // Cleared first, so each early return below leaves no mirror plane and drops are then made
    // without an image.
    Data->MirrorPlane.reset();
    if (Data->Plane == nullptr || !VP_IS_SRF_OBJ(Data->Plane))
        return;
    VornHmgnMatType m;
    if (Data->PlaneMatrix)
        ToMat(*Data->PlaneMatrix, m);
    else
        MatGenUnitMat(m);
    // Works on a transformed copy, which is freed as soon as its normal is known; the displayed
    // plane is not altered.
    VPObjectStruct *t = GMTransformObject(Data->Plane, m);
    if (t == nullptr)
        return;
    double u0 = 0, u1 = 1, v0 = 0, v1 = 1, n[3] = {0, 0, 1};
    // The normal is taken at the middle of the parameter domain, whatever range the surface uses.
    CagdSrfDomain(t->U.Srfs, &u0, &u1, &v0, &v1);
    const bool normal = CagdSrfNormalToData(t->U.Srfs, (u0 + u1) / 2, (v0 + v1) / 2, TRUE, n);
    VPFreeObject(t);
    if (!normal)
        return;
    // The plane's middle, where it was made, under the same matrix.
    const double centre[3] = {Data->PlaneCentre[0], Data->PlaneCentre[1], Data->PlaneCentre[2]};
    double p[3];
    MatMultPtby4by4(p, centre, m);
    // The fourth number makes the equation zero at the middle point: a middle of (2, 0, 0) with
    // normal (1, 0, 0) gives (1, 0, 0, -2). Undo records hold their own copy, so earlier drops
    // keep the plane they were made with.
    Data->MirrorPlane = std::array<double, 4>{n[0], n[1], n[2], -(p[0] * n[0] + p[1] * n[1] + p[2] * n[2])};
}

// Stage 0 only remembers the host's matrix as it changes; stage 1 ends the transformation and
// applies the last one remembered. Other stages are ignored.
void SandArt3DObjectTransformCB(VrnMdlrFuncInfoStruct *FI, int Stage)
{
    VrnMdlrSandArt3DLclClass *data = DataOf(FI);
    if (data == nullptr || data->Model == nullptr || data->InTransformUpdate)
        return;
    if (Stage == 0) {
        KelmoMdlrDllPrintf(FI, 1, "WasTransformCBFunc activated due to change.\n");
        data->ObjectMatrix = MatrixOf(FI, data->Model);
        PrintMatrix(FI, data->ObjectMatrix);
        return;
    }
    if (Stage != 1)
        return;
    KelmoMdlrDllPrintf(FI, 1, "WasTransformCBFunc activation complete.\n");
    // Host calls made below may come back into this callback; the flag makes such a call return at
    // the first test.
    data->InTransformUpdate = true;
    // The mesh takes the matrix into its vertices and is shown afresh, with
    // no matrix of its own.
    SandArt3DHide(FI, data->Model);
    VrnDspClearObjWrapperAttr(data->Model);
    if (data->ObjectMatrix) {
        VornHmgnMatType m;
        ToMat(*data->ObjectMatrix, m);
        GMTransformObjectInPlace(data->Model, m);
        // Dropped once it is in the vertices, or the next completed transformation could apply it
        // a second time.
        data->ObjectMatrix.reset();
    }
    // Done after the matrix is applied, so that the target edge length refers to the mesh at its
    // new size.
    SandArt3DRemesh(data->Model, data->TargetEdgeLength);
    SandArt3DAttach(FI, data, false);
    SandArt3DShowTempObjects(FI, data);
    data->InTransformUpdate = false;
    KelmoMdlrDllRedrawScreen(FI);
}

// Unlike the mesh, the plane is not changed itself: its matrix is kept and given back to the host,
// and the mirror equation is worked out anew from both when the transformation ends.
void SandArt3DPlaneTransformCB(VrnMdlrFuncInfoStruct *FI, int Stage)
{
    VrnMdlrSandArt3DLclClass *data = DataOf(FI);
    if (data == nullptr || data->Plane == nullptr)
        return;
    if (Stage == 0) {
        KelmoMdlrDllPrintf(FI, 1, "WasTransformCBFunc activated due to change.\n");
        data->PlaneMatrix = MatrixOf(FI, data->Plane);
        PrintMatrix(FI, data->PlaneMatrix);
        return;
    }
    if (Stage != 1)
        return;
    KelmoMdlrDllPrintf(FI, 1, "WasTransformCBFunc activation complete.\n");
    SandArt3DShowTempObjects(FI, data);
    SandArt3DUpdateMirrorPlane(data);
    KelmoMdlrDllRedrawScreen(FI);
}
