// Solving the mechanism in the kernel, stepping through the motions, the
// picture of the current configuration and the result made at OK.
#include <cmath>
#include <cstring>

#include "KelmoDllKinematics.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "geom.h"
#include "geom_deform.h"
#include "prim.h"
#include "vp.h"

namespace
{

// Where a constraint's elements do not fit its kind: stop, or go on with
// the constraint handed over as none.
enum class Fit { Ok, Stop, Skip };

// Turns the two element names of C into pointers to kernel records. A name is sought among the
// points first and among the bars if no point has it, so a point hides a bar of the same name.
// C->KnmtcCon must come in zeroed: Skip and the default case leave its Type at 0, which
// KnmtcsSolve reads as no constraint.
Fit FillConstraint(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, KnmtcConstraintStruct *C)
{
    UserKnmtcsConstraintStruct &r = C->KnmtcCon;
    KnmtcPointStruct *p1 = KnmtcsFindByName(D->Points, C->Elem1Name);
    KnmtcPointStruct *p2 = KnmtcsFindByName(D->Points, C->Elem2Name);
    KnmtcBarStruct *b1 = p1 != nullptr ? nullptr : KnmtcsFindByName(D->Bars, C->Elem1Name);
    KnmtcBarStruct *b2 = p2 != nullptr ? nullptr : KnmtcsFindByName(D->Bars, C->Elem2Name);
    switch (C->Type) {
        case 1: case 13: case 14: case 15: case 16: case 17:
            if (p1 == nullptr || p2 == nullptr) {
                KelmoMdlrDllPrintf(FI, 2, "Constraint \"%s\" expected two points.\n", C->Name);
                return Fit::Stop;
            }
            r.Type = C->Type;
            r.Elem1 = &p1->KnmtcPt;
            r.Elem2 = &p2->KnmtcPt;
            return Fit::Ok;
        // The user may name the point and the bar in either order; the record gets the point as
        // Elem1 and the bar as Elem2 in both cases.
        case 2:
            if (p1 != nullptr && b2 != nullptr) {
                r.Elem1 = &p1->KnmtcPt;
                r.Elem2 = &b2->KnmtcBar;
            } else if (p2 != nullptr && b1 != nullptr) {
                r.Elem1 = &p2->KnmtcPt;
                r.Elem2 = &b1->KnmtcBar;
            } else {
                KelmoMdlrDllPrintf(FI, 2, "Constraint \"%s\" expected a point and a bar.\n", C->Name);
                return Fit::Stop;
            }
            r.Type = 2;
            return Fit::Ok;
        case 3: case 4: {
            const int on = C->Type == 3 ? USER_KNMTCS_PT_ON_CRV : USER_KNMTCS_PT_ON_SRF;
            if (p1 == nullptr || p2 == nullptr) {
                KelmoMdlrDllPrintf(FI, 2, "Constraint \"%s\" expected two points.\n", C->Name);
                return Fit::Stop;
            }
            if (p1->Type != on && p2->Type != on) {
                KelmoMdlrDllPrintf(FI, 2,
                                   C->Type == 3 ? "Point-curve constraint \"%s\" has no point on curve defined.\n"
                                                : "Point-surface constraint \"%s\" has no point on surface defined.\n",
                                   C->Name);
                return Fit::Stop;
            }
            // The point lying on the curve or surface goes to Elem2 and the other to Elem1,
            // whatever their order in the constraint. If both lie on one, the first named is taken
            // as held. With a free point named second and a curve point first, held is p1 and
            // other is p2.
            KnmtcPointStruct *held = p1->Type == on ? p1 : p2, *other = held == p1 ? p2 : p1;
            r.Type = C->Type;
            r.Elem1 = &other->KnmtcPt;
            r.Elem2 = &held->KnmtcPt;
            return Fit::Ok;
        }
        case 5:
            if (b1 == nullptr || b2 == nullptr) {
                KelmoMdlrDllPrintf(FI, 2, "Constraint \"%s\" expected two bars.\n", C->Name);
                return Fit::Stop;
            }
            r.Type = 5;
            r.Elem1 = &b1->KnmtcBar;
            r.Elem2 = &b2->KnmtcBar;
            return Fit::Ok;
        case 6: case 7:
            KelmoMdlrDllPrintf(FI, 2, "Constraint \"%s\" type not supported.\n", C->Name);
            return Fit::Stop;
        case 8: case 9: case 11:
            if (b1 == nullptr || b2 == nullptr) {
                KelmoMdlrDllPrintf(FI, 2,
                                   "Failed to process constraint \"%s\" - element parameter(s) invalid - expected two bars.\n",
                                   C->Name);
                // Type has not been written yet, so the record still says 0 and the solve goes on
                // without this constraint.
                return Fit::Skip;
            }
            // Kinds 8 and 9 reach the kernel as the same type 8 and differ there by the value V,
            // which the caller has already filled in; 11 keeps its own type.
            r.Type = C->Type == 11 ? 11 : 8;
            r.Elem1 = &b1->KnmtcBar;
            r.Elem2 = &b2->KnmtcBar;
            return Fit::Ok;
        case 10:
            KelmoMdlrDllPrintf(FI, 2, "Tangency constraint \"%s\" not supported.\n", C->Name);
            return Fit::Skip;
        // A constraint of kind 0, or of a number not listed above, passes without a message and
        // stays typed 0.
        default: return Fit::Ok;
    }
}

// Fits the kernel's count to the callback type of KnmtcsStepIndices, which takes the solution as a
// plain pointer so that it can run without a real one.
int SetLength(const void *Sol, int Set)
{
    return UserKnmtcsNumOfSolPts(static_cast<const UserKnmtcsSolutionStruct *>(Sol), Set);
}

// A null Pair means that nothing is to be highlighted, so callers need no test of their own.
bool InPair(const int *Pair, int i)
{
    return Pair != nullptr && (Pair[0] == i || Pair[1] == i);
}

// An empty name means nothing is attached and gives null without a lookup.
VPObjectStruct *SceneObject(VrnMdlrFuncInfoStruct *FI, const char *Name)
{
    return Name[0] == '\0' ? nullptr : KelmoMdlrDllGetObjByName(FI, Name, 2, true);
}

} // namespace

// Ends the solution before deleting the removed entities, because its records may still point into
// them. A second call finds a null Solution and emptied lists, so it can be used whenever the
// mechanism changes.
void KnmtcsReleaseSolution(VrnMdlrKinematicsLclClass *D)
{
    if (D->Solution != nullptr)
        UserKnmtcsSolveDone(D->Solution);
    D->Solution = nullptr;
    D->Solved = 0;
    KnmtcsDeleteAll(D->RemovedPoints);
    KnmtcsDeleteAll(D->RemovedBars);
    KnmtcsDeleteAll(D->RemovedConstraints);
}

// Links the kernel records that sit inside the entities into three chains, runs the kernel and
// shows the first configuration. False means the input was refused with a message; true means the
// kernel ran, even if it found nothing, so callers must look at D->Solved for success.
bool KnmtcsSolve(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    // Equal bounds count as empty, just like reversed ones, and X is reported before Y. The Z
    // range is not part of this test and is passed on as given.
    for (int axis = 0; axis < 2; ++axis)
        if (D->MinDomain[axis] >= D->MaxDomain[axis]) {
            KelmoMdlrDllPrintf(FI, 2, "Search domain is empty in (at least) the '%c' axis:[%f, %f].\n",
                               axis == 0 ? 'X' : 'Y', D->MinDomain[axis], D->MaxDomain[axis]);
            return false;
        }
    // The records the old solution refers to are refilled below.
    KnmtcsReleaseSolution(D);

    // Zeroed so that the head of an empty list stays null, in agreement with its count of 0.
    UserKnmtcsStruct sys{};
    sys.XMin = D->MinDomain[0]; sys.XMax = D->MaxDomain[0];
    sys.YMin = D->MinDomain[1]; sys.YMax = D->MaxDomain[1];
    sys.ZMin = D->MinDomain[2]; sys.ZMax = D->MaxDomain[2];
    sys.NumOfPts = static_cast<int>(D->Points.GetNumItems());
    sys.NumOfBars = static_cast<int>(D->Bars.GetNumItems());
    sys.NumOfConstraints = static_cast<int>(D->Constraints.GetNumItems());

    // The chain runs through the KnmtcPt members of the entities themselves, in row order, so the
    // entities have to stay alive as long as the solution does.
    UserKnmtcsPtStruct *prevPt = nullptr;
    for (uint32_t i = 0; i < D->Points.GetNumItems(); ++i) {
        KnmtcPointStruct *p = D->Points[i];
        UserKnmtcsPtStruct &r = p->KnmtcPt;
        // Lets go of the geometry copied at an earlier solve before r.Crv or r.Srf is set again.
        // The solution that used it has been released above.
        p->FreeCrvSrf();
        r.Pnext = nullptr;
        r.Type = p->Type;
        r.Idx = static_cast<int>(i);
        // The current position is the start value for the kernel; KnmtcsEvalSolution later copies
        // the solved one back from Pt to Pos.
        std::memcpy(r.Pt, p->Pos, sizeof(r.Pt));
        if (p->Type == USER_KNMTCS_PT_ON_CRV || p->Type == USER_KNMTCS_PT_ON_SRF) {
            const bool crv = p->Type == USER_KNMTCS_PT_ON_CRV;
            // The object is looked up by name at every solve, so a curve or surface changed since
            // the last one is taken in its present shape.
            VPObjectStruct *obj = KelmoMdlrDllGetObjByName(FI, p->CrvSrfName, 2, false);
            if (obj == nullptr) {
                KelmoMdlrDllPrintf(FI, 2,
                                   crv ? "Failed to find curve \"%s\" that point \"%s\" is on.\n"
                                       : "Failed to find surface \"%s\" that point \"%s\" is on.\n",
                                   p->CrvSrfName, p->Name);
                return false;
            }
            if (crv ? obj->ObjType != VP_OBJ_CURVE : obj->ObjType != VP_OBJ_SURFACE) {
                KelmoMdlrDllPrintf(FI, 2,
                                   crv ? "Point \"%s\" should be on a curve but selected object is not a curve.\n"
                                       : "Point \"%s\" should be on a surface but selected object is not a surface.\n",
                                   p->Name);
                return false;
            }
            // The record gets its own copy, which keeps the solution independent of what later
            // happens to the scene object.
            if (crv)
                r.Crv = CagdCrvCopy(obj->U.Crvs);
            else
                r.Srf = CagdSrfCopy(obj->U.Srfs);
        }
        std::memcpy(r.Center, p->Center, sizeof(r.Center));
        if (prevPt != nullptr)
            prevPt->Pnext = &r;
        else
            sys.Pts = &r;
        prevPt = &r;
    }
    UserKnmtcsBarStruct *prevBar = nullptr;
    for (uint32_t i = 0; i < D->Bars.GetNumItems(); ++i) {
        KnmtcBarStruct *b = D->Bars[i];
        KnmtcPointStruct *p1 = KnmtcsFindByName(D->Points, b->Pt1Name);
        KnmtcPointStruct *p2 = KnmtcsFindByName(D->Points, b->Pt2Name);
        if (p1 == nullptr || p2 == nullptr) {
            // A bar with a dangling end would hand the kernel a null point.
            KelmoMdlrDllPrintf(FI, 2, "Point \"%s\" of bar \"%s\" not found.\n",
                               p1 == nullptr ? b->Pt1Name : b->Pt2Name, b->Name);
            return false;
        }
        // Overwrites the whole record, which also clears the Pnext left from the last solve. The
        // ends are addresses of point records, so the bars share the points' solved positions.
        b->KnmtcBar = {nullptr, &p1->KnmtcPt, &p2->KnmtcPt};
        if (prevBar != nullptr)
            prevBar->Pnext = &b->KnmtcBar;
        else
            sys.Bars = &b->KnmtcBar;
        prevBar = &b->KnmtcBar;
    }
    UserKnmtcsConstraintStruct *prevCon = nullptr;
    for (uint32_t i = 0; i < D->Constraints.GetNumItems(); ++i) {
        KnmtcConstraintStruct *c = D->Constraints[i];
        // Clears the type, elements and link of the last solve; without this a constraint that is
        // now skipped would go on acting with its old type.
        c->KnmtcCon = UserKnmtcsConstraintStruct{};
        c->KnmtcCon.V = c->Value;
        if (FillConstraint(FI, D, c) == Fit::Stop)
            return false;
        // A constraint without a type stays in the chain with null elements, because
        // NumOfConstraints was taken from the full list and has to match the chain's length.
        if (c->KnmtcCon.Type == 0)
            c->KnmtcCon.Elem1 = c->KnmtcCon.Elem2 = nullptr;
        if (prevCon != nullptr)
            prevCon->Pnext = &c->KnmtcCon;
        else
            sys.Constraints = &c->KnmtcCon;
        prevCon = &c->KnmtcCon;
    }

    int dim = 0;
    // The tolerances are handed over in the order 2, 1, 0. The result is the number of solution
    // sets: 0 means none was found, and a negative number means that dim holds the dimension to
    // report.
    const int n = UserKnmtcsSolveMotion(&D->Solution, &sys, D->Tolerances[2], D->Tolerances[1],
                                        D->Tolerances[0], &dim, 1);
    D->NumSolSets = n;
    if (n == 0) {
        KelmoMdlrDllPrintf(FI, 1, "No solution found.\n");
        D->Solved = 0;
    } else if (n < 0) {
        KelmoMdlrDllPrintf(FI, 1, "Solution dimension is %d - mechanism is defined incorrectly.\n", dim);
        D->Solved = 0;
    } else {
        D->SolSet = D->SolSetPt = 0;
        // Sets are numbered from 0, so three sets give the control the range 0 to 2.
        KelmoMdlrDllSetIntInputDomain(FI, 0, n - 1, KNMTCS_SOL_SET, 0);
        KnmtcsEvalSolution(FI, D, 0, 0);
        D->Solved = 1;
    }
    // Runs after Solved has its final value, because the controls for stepping depend on it.
    KnmtcsUpdateParams(FI, D);
    return true;
}

// Moves the mechanism to point Pt of set Set, both counted from 0. The kernel writes into the
// linked point records and the positions are copied from there. If it cannot evaluate, the points
// keep their positions, the picture is still redrawn and the result is still true.
bool KnmtcsEvalSolution(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, int Set, int Pt)
{
    if (UserKnmtcsEvalAtParams(D->Solution, Set, Pt))
        for (uint32_t i = 0; i < D->Points.GetNumItems(); ++i)
            std::memcpy(D->Points[i]->Pos, D->Points[i]->KnmtcPt.Pt, sizeof(double) * 3);
    KnmtcsDisplay(FI, D, nullptr, nullptr, false);
    return true;
}

// Brings a Pt that has left its set back into range. Mode 1 wraps within the set, mode 2 runs on
// into the neighbouring set and around the ends, and other modes stop at the first or last point.
// Set has to be valid on entry. With sets of 5, 7 and 4 points in mode 2, set 1 point 7 becomes
// set 2 point 0.
void KnmtcsStepIndices(int Mode, int NumSets, int (*NumPts)(const void *, int), const void *Sol,
                       int &Set, int &Pt)
{
    const int m = NumPts(Sol, Set);
    if (Pt < 0) {
        if (Mode == 1)
            Pt = m - 1;
        else if (Mode == 2) {
            Set = Set <= 0 ? NumSets - 1 : Set - 1;
            // The length is asked again because Set has just changed; m belongs to the set being
            // left. With lengths 5, 7 and 4, going back from set 0 gives set 2 and point 3.
            Pt = NumPts(Sol, Set) - 1;
        } else
            Pt = 0;
    } else if (Pt >= m) {
        if (Mode == 1)
            Pt = 0;
        else if (Mode == 2) {
            Set = Set >= NumSets - 1 ? 0 : Set + 1;
            Pt = 0;
        } else
            Pt = m - 1;
    }
}

// Expects the requested indices in D->SolSet and D->SolSetPt, corrects them in place and shows
// that configuration, so the controls can take the corrected values from D afterwards.
void KnmtcsStepSolution(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    KnmtcsStepIndices(D->CyclicDisplay.Selected, D->NumSolSets, SetLength, D->Solution, D->SolSet,
                      D->SolSetPt);
    KnmtcsEvalSolution(FI, D, D->SolSet, D->SolSetPt);
}

// Draws the current positions either as temporary display objects, returning null, or as a named
// list object for the caller when Result is true. HP and HB are optional pairs of point and bar
// rows to highlight. Attached scene objects are moved in both cases.
VPObjectStruct *KnmtcsDisplay(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, const int *HP,
                              const int *HB, bool Result)
{
    // The resolution is a global setting of the primitives, so it is put back before returning; an
    // early return added in between would have to restore it too.
    const int oldRes = PrimSetResolution(8);
    const VrnMdlrSystemPropsStruct *props = KelmoMdlrDllGetKelmoSystemProps(FI);
    const double s = props != nullptr ? props->PointSize : 0.1;
    const VornVecType origin = {0, 0, 0};
    // One sphere at the origin serves as the pattern for all points. With the fallback size 0.1
    // its radius is 0.01 and that of a bar is 0.003.
    VPObjectStruct *sphere = PrimGenSPHEREObject(origin, 0.1 * s);
    VPObjectStruct *result = nullptr, *pts = nullptr, *bars = nullptr;
    if (Result) {
        pts = VPGenListObject("KnmtcsPts", nullptr, nullptr);
        bars = VPGenListObject("KnmtcsBars", nullptr, nullptr);
        result = VPGenLISTObject(nullptr);
        VPListObjectAppend(result, pts);
        VPListObjectAppend(result, bars);
    } else {
        // The shown spheres, bars and traces are copies made here for display only.
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    }

    if (D->ShowTraces && D->Solution != nullptr) {
        CagdCrvStruct *traces = UserKnmtcsEvalCrvTraces(D->Solution);
        if (!Result) {
            if (traces != nullptr)
                KelmoMdlrDllAddTempDisplayObject(FI, VPLnkListToListObject(traces, VP_OBJ_CURVE), false, 3, 3, false);
        } else {
            VPObjectStruct *all = VPGenListObject("KnmtcsCrvTraces", nullptr, nullptr);
            // Cuts the chain into runs of neighbouring curves with the same set number. Curves
            // marked 0, 0, 1 give KnmtcsCrvTrace1 with KnmtcsCrv1Trace1 and KnmtcsCrv2Trace1, then
            // KnmtcsCrvTrace2 with KnmtcsCrv1Trace2. The k in the names counts runs from 1 and is
            // not the set number.
            for (int k = 1; traces != nullptr; ++k) {
                const int set = AttrIDGetIntAttrib(traces->Attr, USER_KNMTCS_ATTR_SET);
                CagdCrvStruct *last = traces;
                while (last->Pnext != nullptr && AttrIDGetIntAttrib(last->Pnext->Attr, USER_KNMTCS_ATTR_SET) == set)
                    last = last->Pnext;
                // The rest is remembered before the run is cut off, since the list conversion
                // below takes the whole chain it is given.
                CagdCrvStruct *rest = last->Pnext;
                last->Pnext = nullptr;
                VPObjectStruct *group = VPLnkListToListObject(traces, VP_OBJ_CURVE);
                VPSetObjectName(group, ("KnmtcsCrvTrace" + std::to_string(k)).c_str());
                for (int i = 0; i < VPListObjectLength(group); ++i)
                    VPSetObjectName(VPListObjectGet(group, i),
                                    ("KnmtcsCrv" + std::to_string(i + 1) + "Trace" + std::to_string(k)).c_str());
                VPListObjectAppend(all, group);
                traces = rest;
            }
            VPListObjectAppend(result, all);
        }
    }

    for (uint32_t i = 0; i < D->Points.GetNumItems(); ++i) {
        const KnmtcPointStruct *p = D->Points[i];
        VornHmgnMatType m;
        MatGenMatTrans(p->Pos[0], p->Pos[1], p->Pos[2], m);
        VPObjectStruct *copy = GMTransformObject(sphere, m);
        // The attached object gets the same translation as the sphere, so its own origin lands on
        // the point.
        if (VPObjectStruct *att = SceneObject(FI, p->AttachName))
            KelmoMdlrDllSetObjectMatrix(FI, att, &m[0][0], false);
        if (Result) {
            VPSetObjectName(copy, p->Name);
            VPListObjectAppend(pts, copy);
        } else if (InPair(HP, static_cast<int>(i))) {
            KelmoMdlrDllAddTempDisplayObject(FI, copy, false, 4, 3, false);
        } else {
            KelmoMdlrDllAddTempDisplayObject(FI, copy, false, 2, 2, false);
        }
    }
    VPFreeObject(sphere);

    for (uint32_t j = 0; j < D->Bars.GetNumItems(); ++j) {
        const KnmtcBarStruct *b = D->Bars[j];
        // A bar whose ends are not both chosen yet is normal while editing and is passed over
        // silently; a name that matches no point gets a warning below. KnmtcsSolve refuses both.
        if (b->Pt1Name[0] == '\0' || b->Pt2Name[0] == '\0')
            continue;
        const KnmtcPointStruct *p1 = KnmtcsFindByName(D->Points, b->Pt1Name);
        const KnmtcPointStruct *p2 = KnmtcsFindByName(D->Points, b->Pt2Name);
        if (p1 == nullptr || p2 == nullptr) {
            KelmoMdlrDllPrintf(FI, 1, "Point \"%s\" of bar \"%s\" not found.\n",
                               p1 == nullptr ? b->Pt1Name : b->Pt2Name, b->Name);
            continue;
        }
        VornVecType base = {p1->Pos[0], p1->Pos[1], p1->Pos[2]};
        VornVecType axis = {p2->Pos[0] - p1->Pos[0], p2->Pos[1] - p1->Pos[1], p2->Pos[2] - p1->Pos[2]};
        VPObjectStruct *cyl = PrimGenCYLINObject(base, axis, 0.03 * s, 0);
        // An attached object is taken to lie along the X axis from its origin. For a bar from
        // (1,0,0) to (1,2,0), X is turned to Y and the origin is moved to (1,0,0).
        if (VPObjectStruct *att = SceneObject(FI, b->AttachName)) {
            const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
            VornVecType d = {axis[0], axis[1], axis[2]};
            if (len < 1e-30)
                VornWarningMsg("Attempt to normalize a zero length vector\n");
            else
                for (double &c : d)
                    c /= len;
            const VornVecType xAxis = {1, 0, 0};
            VornHmgnMatType rot, trans, m;
            GMGenMatrixRotV2V(xAxis, d, rot);
            MatGenMatTrans(base[0], base[1], base[2], trans);
            // The rotation comes first in the product, so the object turns about its own origin
            // and is then moved; the other order would swing the translation around as well.
            MatMultTwo4by4(m, rot, trans);
            KelmoMdlrDllSetObjectMatrix(FI, att, &m[0][0], false);
        }
        // Tested after the attachment has been placed, so an attached object follows its bar even
        // if no cylinder could be made.
        if (cyl == nullptr)
            continue;
        if (Result) {
            VPSetObjectName(cyl, b->Name);
            VPListObjectAppend(bars, cyl);
        } else {
            KelmoMdlrDllAddTempDisplayObject(FI, cyl, false, InPair(HB, static_cast<int>(j)) ? 4 : 2,
                                             InPair(HB, static_cast<int>(j)) ? 3 : 2, false);
        }
    }
    PrimSetResolution(oldRes);
    return result;
}

// Makes the result from the current configuration and stores the three entity tables on it as
// text, from which a later edit rebuilds the lists. The strings belong to this function and are
// freed once the attributes are set.
void KnmtcsCommit(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    VPObjectStruct *result = KnmtcsDisplay(FI, D, nullptr, nullptr, true);
    KelmoMdlrDllSetObjectName(FI, result, D->GetName());
    char *pts = KnmtcsPointsToStr(D->Points);
    char *bars = KnmtcsBarsToStr(D->Bars);
    char *cons = KnmtcsConstraintsToStr(D->Constraints);
    AttrIDSetObjectStrAttrib(result, VRN_MDLR_ATTR_KNMTCS_PTS, pts);
    AttrIDSetObjectStrAttrib(result, VRN_MDLR_ATTR_KNMTCS_BARS, bars);
    AttrIDSetObjectStrAttrib(result, VRN_MDLR_ATTR_KNMTCS_CNSTRNTS, cons);
    VornFree(pts);
    VornFree(bars);
    VornFree(cons);
    VrnMdlrInsertResultAsNamed(FI, result, {.PropagateNames = false});
}
