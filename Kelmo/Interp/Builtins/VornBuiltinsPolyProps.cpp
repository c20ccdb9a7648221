// Mesh-property built-ins of the script language.
#include "VornBuiltinsPolyProps.h"

#include <cmath>

#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "geom.h"

namespace
{

// Serves twice: a Range smaller than this counts as zero, and it is the lower end of the
// importance range fetched otherwise.
constexpr double kImportanceFloor = 1e-5;
// Must be at least the largest count FitParamCount gives, since that many entries of the parameter
// array are read.
constexpr int kMaxFitParams = 7;

// Number of parameters the fit yields for each shape; 0 marks a shape that is not known.
int FitParamCount(int Shape)
{
    switch (Shape) {
    case 0:
    case 1: return 4;
    case 2:
    case 4: return 7;
    case 3: return 3;
    default: return 0;
    }
}

const VPObjectStruct *Member(const VPObjectStruct *List, int I)
{
    // A list of fewer than two members gives null for both positions, so the type tests below fail
    // and the usual message on the expected parameters appears.
    return VPListObjectLength(List) >= 2 ? VPListObjectGet(List, I) : nullptr;
}

bool IsKind(const VPObjectStruct *Obj, VPObjStructType Type)
{
    return Obj != nullptr && Obj->ObjType == Type;
}

} // namespace

VPObjectStruct *PolyCurvatureApprox(VPObjectStruct *Poly, const double *Rings,
                                    const double *Degree)
{
    // The fit degree is a setting of the geometry library that outlasts this call, so the old
    // value is kept and put back below. A return added in between would leave the new degree in
    // force for later calls.
    const int previous = GMPlCrvtrSetFitDegree(VornRoundToInt(*Degree));
    VPObjectStruct *copy = VPCopyObject(nullptr, Poly, TRUE);
    GMPlCrvtrSetCurvatureAttr(copy->U.Pl, VornRoundToInt(*Rings), TRUE);
    GMPlCrvtrSetFitDegree(previous);
    return copy;
}

VPObjectStruct *PolyImportanceApprox(VPObjectStruct *Poly, const double *Range)
{
    VPObjectStruct *copy = VPCopyObject(nullptr, Poly, TRUE);
    // The importance values are stored as attributes on a copy, leaving the argument as it was.
    // They must be set before the range is fetched from the same copy.
    GMPlSilImportanceAttr(copy->U.Pl);
    // A Range near zero asks for the whole mesh with its attributes. Otherwise the result is the
    // edges between 1e-5 and |Range|, so 0.5 and -0.5 give the same, and the copy is freed once
    // they are taken from it.
    if (std::fabs(*Range) < kImportanceFloor)
        return copy;
    VPObjectStruct *edges =
        VPGenPOLYLINEObject(GMPlSilImportanceRange(copy->U.Pl, kImportanceFloor, std::fabs(*Range)));
    VPFreeObject(copy);
    return edges;
}

VPObjectStruct *PolyPropFetch(VPObjectStruct *Poly, const double *Property, VPObjectStruct *Params)
{
    const VPObjectStruct *first = Member(Params, 0), *second = Member(Params, 1);
    VPPolygonStruct *fetched = nullptr;
    switch (const int property = VornRoundToInt(*Property)) {
    case 1:
        if (IsKind(first, VP_OBJ_VECTOR) && IsKind(second, VP_OBJ_NUMERIC))
            fetched = GMPolyPropFetchIsophotes(Poly->U.Pl, first->U.Vec, second->U.R);
        else
            VornNonFatalError("Property params of \"list(ViewDir, InclinationAngle)\" expected.");
        break;
    case 2:
    case 3:
        // Properties 2 and 3 share their parameters and differ only in the flag passed on, which
        // is true for 3.
        if (IsKind(first, VP_OBJ_NUMERIC) && IsKind(second, VP_OBJ_NUMERIC))
            fetched = GMPolyPropFetchCurvature(Poly->U.Pl, property == 3,
                                               VornRoundToInt(first->U.R), second->U.R);
        else
            VornNonFatalError("Property params of \"list(NumRingCrvtrAprx, CrvtrVal)\" expected.");
        break;
    default:
        // Any number other than 1, 2 or 3 selects a fetch by attribute, with the name and the
        // value taken from Params.
        if (IsKind(first, VP_OBJ_STRING) && IsKind(second, VP_OBJ_NUMERIC)) {
            const VornAttrIDType id = AttrIDGetAttribID(first->U.Str);
            // This id means that the name is not registered, so no fetch is tried with it.
            if (id == ATTRIB_NAME_BY_STRING)
                VornNonFatalError("Property named \"%s\" not known.", first->U.Str);
            else
                fetched = GMPolyPropFetchAttribute(Poly->U.Pl, id, second->U.R);
        } else {
            VornNonFatalError("Property params of \"list(AttrName, AttrValue)\" expected.");
        }
        break;
    }
    // After an error fetched is still null, so the script gets a polyline object without
    // polylines, not a missing result.
    return VPGenPOLYLINEObject(fetched);
}

VPObjectStruct *FitPrim2PolyModel(VPObjectStruct *Poly, const double *Shape, const double *Tol,
                                  const double *Rounds)
{
    const int shape = VornRoundToInt(*Shape);
    double params[kMaxFitParams] = {};
    // The fit runs before the shape is checked. Its value always comes first in the list, followed
    // by the parameters: shape 3 gives four members, an unknown shape the message and a list of
    // one.
    const double fit =
        GMFitObjectWithOutliers(Poly->U.Pl, shape, params, *Tol, VornRoundToInt(*Rounds));
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VPListObjectAppend(list, VPGenNUMValObject(fit));
    const int count = FitParamCount(shape);
    if (count == 0)
        VornNonFatalError("Invalid shape to fit to requested.");
    for (int i = 0; i < count; ++i)
        VPListObjectAppend(list, VPGenNUMValObject(params[i]));
    return list;
}
