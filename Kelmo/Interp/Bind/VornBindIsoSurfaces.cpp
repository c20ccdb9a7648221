// Iso-surfaces by marching cubes: the number of members of the volume
// description names the source (an inline volume, an implicit tile, a
// trivariate or a volume file).
#include "VornBindIsoSurfaces.h"

#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "triv_cover_iso.h"
#include "user_march_cube.h"

namespace {

// True as well when no members are left from From on. Callers pass 1 to step over the volume
// source at index 0.
bool AllNumbers(const std::vector<VPObjectStruct *> &Members, size_t From)
{
    for (size_t i = From; i < Members.size(); ++i)
        if (Members[i]->ObjType != VP_OBJ_NUMERIC)
            return false;
    return true;
}

} // namespace

// Each branch that fits returns the kernel's result at once. A break means that the count was
// right but the kinds were not, and leads to the common error at the end.
VPObjectStruct *MarchCubeVolume(VPObjectStruct *VolumeSpec, const double *CubeDim,
                                const double *SkipFactor, const double *IsoVal)
{
    const std::vector<VPObjectStruct *> m = VornBindListMembers(VolumeSpec);
    const int skip = VornBindRound(*SkipFactor);
    // Reads the number without testing the kind, so each use has to follow a test such as
    // AllNumbers.
    auto num = [&m](size_t i) { return m[i]->U.R; };
    bool kindsFit = false;
    switch (m.size()) {
    case 1:
        if (m[0]->ObjType == VP_OBJ_LIST_OBJ)
            return MCExtractIsoSurface3(m[0], CubeDim, skip, *IsoVal);
        break;
    case 2:
        if (m[1]->ObjType == VP_OBJ_NUMERIC)
            return UserMicroRegImplctMarchCube(m[0], num(1), CubeDim, skip, *IsoVal);
        break;
    case 4:
        // The numbers don't reach the kernel in list order: members 1 and 3 go first, rounded,
        // while member 2 follows skip and stays a real. The closing 0 stands where the five-member
        // form passes its last number.
        if (m[0]->ObjType == VP_OBJ_TRIVAR && AllNumbers(m, 1))
            return MCExtractIsoSurface2(m[0]->U.Trivars, VornBindRound(num(1)),
                                        VornBindRound(num(3)), CubeDim, skip, num(2), *IsoVal,
                                        0);
        break;
    case 5:
        // Worked out before the source is looked at, so a wrong source gets its own message while
        // wrong numbers fall through to the common one.
        kindsFit = AllNumbers(m, 1);
        if (m[0]->ObjType == VP_OBJ_STRING) {
            if (kindsFit)
                return MCExtractIsoSurface(m[0]->U.Str, VornBindRound(num(1)), CubeDim,
                                           VornBindRound(num(2)), VornBindRound(num(3)),
                                           VornBindRound(num(4)), skip, *IsoVal);
        } else if (m[0]->ObjType == VP_OBJ_TRIVAR) {
            if (kindsFit)
                return MCExtractIsoSurface2(m[0]->U.Trivars, VornBindRound(num(1)),
                                            VornBindRound(num(3)), CubeDim, skip, num(2),
                                            *IsoVal, VornBindRound(num(4)));
        } else {
            VornNonFatalError("Invalid first object type in 5-tuple.");
            return nullptr;
        }
        break;
    default:
        VornNonFatalError("Expecting either 1, 2, 4 or 5 entities in volume spec.");
        return nullptr;
    }
    VornNonFatalError("Failed to march cube the volume (wrong input!?).");
    return nullptr;
}

// The strokes stay linked in one curve object, not a list of objects. Null when the kernel returns
// none.
VPObjectStruct *IsoCoverTVObj(VPObjectStruct *TV, const double *NumStrokes,
                              const double *StrokePts, const double *Lengths,
                              const double *IsoVal, const double *Tol, const double *Dir)
{
    CagdCrvStruct *strokes = TrivCoverIsoSurfaceUsingStrokes(
        TV->U.Trivars, VornBindRound(*NumStrokes), VornBindRound(*StrokePts), Lengths, *IsoVal,
        *Tol, Dir);
    return strokes != nullptr ? VPGenCRVObject(strokes) : nullptr;
}
