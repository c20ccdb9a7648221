// "Pack 3Circ TRI" and "Pack 6Circ TRI": tight packings of circles in a
// triangle, each solution a list of circles with their centre and radius as
// attributes.
#include <cmath>

#include "KelmoDllApplications.h"
#include "KelmoDllApplicationsCommon.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "mvar.h"

// Packs three or six circles in a triangle given by its corners. Both handlers refuse coinciding
// corners, call their kernel solver, turn its solutions into coloured lists through
// SolutionCircles and then free the solver's list. The three-circle handler can leave out
// solutions not marked as interior and shows the outline only as a temporary object, while the
// six-circle one takes every solution and puts the outline into the result.
VrnMdlrPk3CircTriLclClass::VrnMdlrPk3CircTriLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    BindInOrder(1, Pts[0], Pts[1], Pts[2], &OnlyInterior, &SubdivTol, &NumericTol);
}

VrnMdlrPk6CircTriLclClass::VrnMdlrPk6CircTriLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    BindInOrder(1, Pts[0], Pts[1], Pts[2], &SubdivTol, &NumericTol);
}

namespace
{

// The tolerance is absolute and applies to each coordinate on its own, so it does not scale with
// the triangle.
bool Near(const double *A, const double *B)
{
    return std::fabs(A[0] - B[0]) < 1e-5 && std::fabs(A[1] - B[1]) < 1e-5 && std::fabs(A[2] - B[2]) < 1e-5;
}

// Two corners in one place: no triangle to pack.
bool Degenerate(const double (&Pts)[3][3])
{
    return Near(Pts[0], Pts[1]) || Near(Pts[0], Pts[2]) || Near(Pts[1], Pts[2]);
}

// The triangle's outline P1, P2, P3, P1.
VPObjectStruct *Outline(const double (&Pts)[3][3])
{
    VPVertexStruct *first = nullptr;
    // Each vertex is put at the head of the list, so the loop runs backwards: corners 0, 2, 1, 0
    // are added in turn and the list reads 0, 1, 2, 0.
    for (int i = 3; i >= 0; i--) {
        first = VPAllocVertex2(first);
        for (int c = 0; c < 3; c++)
            first->Coord[c] = Pts[i % 3][c];
    }
    return VPGenPOLYLINEObject(VPAllocPolygon(0, first, nullptr));
}

// The circles of one solution (x, y, r triples) as a list, coloured.
VPObjectStruct *SolutionCircles(const MvarPtStruct *Sol, int Red, int Green, int Blue)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    // With Dim 9, i takes 0, 3 and 6. Testing i + 2 keeps an incomplete last triple from being
    // read.
    for (int i = 0; i + 2 < Sol->Dim; i += 3) {
        const double x = Sol->Pt[i], y = Sol->Pt[i + 1], r = Sol->Pt[i + 2];
        const double centre[3] = {x, y, 0.0};
        VPObjectStruct *circle = VPGenCRVObject(BspCrvCreateCircle(centre, r));
        AttrIDSetObjectRealAttrib(circle, kAppsAttrCentreX, x);
        AttrIDSetObjectRealAttrib(circle, kAppsAttrCentreY, y);
        AttrIDSetObjectRealAttrib(circle, kAppsAttrRadius, r);
        AttrIDSetObjectRGBColor(circle, Red, Green, Blue);
        VPListObjectAppend(list, circle);
    }
    return list;
}

bool Inside(const MvarPtStruct *Sol)
{
    // The attribute is looked up first so that a missing one counts as not inside, whatever the
    // integer getter returns for it.
    return AttrIDFindAttribute(Sol->Attr, kAppsAttrInside) != nullptr &&
           AttrIDGetIntAttrib(Sol->Attr, kAppsAttrInside) != 0;
}

} // namespace

void VrnMdlrPack3CircInTri(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrPk3CircTriLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    // SubdivTol is parameter 5 here, after the name, three corners and the toggle; the six-circle
    // panel has no toggle, so there it is 4.
    if (FI->RunCount == 0)
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kAppsInfinity, 5, 0);
    if (Degenerate(data->Pts)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Invalid degenerate triangle ignored");
        return;
    }
    // The corners go in as nine consecutive doubles, x, y, z of each in turn.
    MvarPtStruct *sols = Mvar3CircsInTriangles(&data->Pts[0][0], data->SubdivTol, data->NumericTol);
    if (sols == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to compute solution (degenerate triangle!?)");
        return;
    }
    VPObjectStruct *result = VPGenListObject(data->GetName(), nullptr, nullptr);
    for (const MvarPtStruct *s = sols; s != nullptr; s = s->Pnext) {
        const bool inside = Inside(s);
        if (!inside && data->OnlyInterior)
            continue;
        VPListObjectAppend(result, inside ? SolutionCircles(s, 0, 255, 100) : SolutionCircles(s, 255, 0, 200));
    }
    MvarPtFreeList(sols);
    // The interior filter may have dropped every solution. The empty list is then freed, not
    // inserted, and this function's temporary display is cleared.
    if (VPListObjectLength(result) == 0) {
        VPFreeObject(result);
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    }
    else
        VrnMdlrInsertResult(FI, result, data->GetName());
    // This has to follow the clearing above, which would otherwise take the new outline away too.
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE)
        KelmoMdlrDllAddTempDisplayObject(FI, Outline(data->Pts), false, 3, 3, true);
}

void VrnMdlrPack6CircInTri(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrPk6CircTriLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kAppsInfinity, 4, 0);
    if (Degenerate(data->Pts)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Invalid degenerate triangle ignored");
        return;
    }
    MvarPtStruct *sols = Mvar6CircsInTriangles(&data->Pts[0][0], data->SubdivTol, data->NumericTol);
    if (sols == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to compute solution (degenerate triangle!?)");
        return;
    }
    VPObjectStruct *result = VPGenListObject(data->GetName(), nullptr, nullptr);
    for (const MvarPtStruct *s = sols; s != nullptr; s = s->Pnext)
        VPListObjectAppend(result, SolutionCircles(s, 0, 255, 100));
    MvarPtFreeList(sols);
    if (VPListObjectLength(result) == 0) {
        VPFreeObject(result);
        return;
    }
    // The outline joins only after the length test, since with it the list could never be found
    // empty.
    VPObjectStruct *outline = Outline(data->Pts);
    AttrIDSetObjectStrAttrib(outline, kAppsAttrMemberName, "Tri");
    VPListObjectAppend(result, outline);
    VrnMdlrInsertResult(FI, result, data->GetName());
}
