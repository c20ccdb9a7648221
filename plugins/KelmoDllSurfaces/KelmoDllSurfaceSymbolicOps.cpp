// The symbolic surface operations: exact derived surfaces from one or two
// surfaces, and the parabolic lines (or the patches they cut).
#include "KelmoDllSurfaces.h"

#include <string>

#include "VrnDspSettingsProps.h"
#include "mdl.h"
#include "user.h"
#include "vg.h"
#include "symb.h"
#include "vp.h"

namespace
{

// Ready is the test Frame makes before any computation, so each data class used with Run must
// offer it. Here it asks for a surface in the one input.
struct VrnMdlrSrfSymbSrfUnaryLclClass : SrfOnlyData {
    using SrfOnlyData::SrfOnlyData;
    bool Ready() const { return Surface() != nullptr; }
};

// Adds the direction in slot 2, after the name and the surface that the base classes deal with.
// Ready is inherited and looks at the surface alone, as the direction has a default.
struct VrnMdlrSrfSymbSrfDirLclClass : VrnMdlrSrfSymbSrfUnaryLclClass {
    explicit VrnMdlrSrfSymbSrfDirLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrSrfSymbSrfUnaryLclClass(FI)
    {
        ParamPtr[2] = &Dir;
    }
    int Dir = CAGD_CONST_U_DIR;
};

// Adds the two check boxes in slots 2 and 3. By default the result is lines in Euclidean space,
// not patches.
struct VrnMdlrSrfSymbParabolicLinesLclClass : VrnMdlrSrfSymbSrfUnaryLclClass {
    explicit VrnMdlrSrfSymbParabolicLinesLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrSrfSymbSrfUnaryLclClass(FI)
    {
        PointParams(2, &Decompose, &Euclidean);
    }
    int Decompose = 0, Euclidean = 1;
};

// Two surface operands in slots 1 and 2; both must be present before anything is computed.
struct VrnMdlrSrfSymbSrfBinaryLclClass : VrnMdlrLclDataClass {
    explicit VrnMdlrSrfSymbSrfBinaryLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        PointParams(1, &Srf1, &Srf2);
    }
    // The cast is unchecked and relies on the rows declaring this slot as a surface. An absent
    // object stays null, which Ready tests for.
    const CagdSrfStruct *First() const { return static_cast<CagdSrfStruct *>(Srf1.GetObj()); }
    const CagdSrfStruct *Second() const { return static_cast<CagdSrfStruct *>(Srf2.GetObj()); }
    bool Ready() const { return First() != nullptr && Second() != nullptr; }
    VrnMdlrObjParamStruct Srf1, Srf2;
};

// Gives the local data only when there is something to compute, so callers have a single null test
// for an event with no work and for a missing input.
template <class Lcl> Lcl *Frame(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<Lcl>(FI, VrnMdlrFrame::Acting);
    return data != nullptr && data->Ready() ? data : nullptr;
}

// Multiplication method 0 for the life of one computation, the previous
// one restored after it, failures included.
class MultMethodZero
{
  public:
    // The kernel call sets the new method and returns the one in force, so a single call both
    // saves and switches.
    MultMethodZero() : Previous(BspMultComputationMethod(0)) {}
    ~MultMethodZero() { BspMultComputationMethod(Previous); }
    // Not copyable, since a copy would restore the previous method a second time, possibly in the
    // middle of another computation.
    MultMethodZero(const MultMethodZero &) = delete;
    MultMethodZero &operator=(const MultMethodZero &) = delete;

  private:
    int Previous;
};

// The common path of the operations that give one surface: fetch the data, compute through Make,
// insert the result or report Failure. Make is not called without its inputs, so the lambdas below
// need no null tests.
template <class Lcl, class Compute>
void Run(VrnMdlrFuncInfoStruct *FI, bool MethodZero, const char *Failure, Compute Make)
{
    Lcl *data = Frame<Lcl>(FI);
    if (data == nullptr)
        return;
    CagdSrfStruct *result = nullptr;
    if (MethodZero) {
        // The guard lives only to the end of this block, so the previous method is back before the
        // result is inserted.
        MultMethodZero method;
        result = Make(*data);
    } else {
        result = Make(*data);
    }
    SymbInsertSrfResult(FI, result, data->GetName(), Failure);
}

using Unary = VrnMdlrSrfSymbSrfUnaryLclClass;
using WithDir = VrnMdlrSrfSymbSrfDirLclClass;
using Binary = VrnMdlrSrfSymbSrfBinaryLclClass;

// The direction is kept as an int because the panel binds it as one; it is turned into the
// kernel's enum only here.
CagdSrfDirType DirOf(const WithDir &D)
{
    return static_cast<CagdSrfDirType>(D.Dir);
}

} // namespace

void SymbInsertSrfResult(VrnMdlrFuncInfoStruct *FI, CagdSrfStruct *Srf, const char *Name,
                         const char *Failure)
{
    InsertSrfResult(FI, Srf, Name, Failure);
}

// Differentiation and integration pass false and so run under whatever multiplication method is in
// force; the operations after them switch to method 0.
void VrnMdlrSrfSymbDerive(VrnMdlrFuncInfoStruct *FI)
{
    Run<WithDir>(FI, false, "Failed to differentiate surface.",
                 [](WithDir &D) { return CagdSrfDerive(D.Surface(), DirOf(D)); });
}

void VrnMdlrSrfSymbIntegrate(VrnMdlrFuncInfoStruct *FI)
{
    Run<WithDir>(FI, false, "Failed to integrate surface.",
                 [](WithDir &D) { return CagdSrfIntegrate(D.Surface(), DirOf(D)); });
}

void VrnMdlrSrfSymbNormalSrf(VrnMdlrFuncInfoStruct *FI)
{
    Run<Unary>(FI, true, "Failed to compute the normal field of the surface.",
               [](Unary &D) { return SymbSrfNormalSrf(D.Surface()); });
}

void VrnMdlrSrfSymbGauss(VrnMdlrFuncInfoStruct *FI)
{
    Run<Unary>(FI, true, "Failed to compute the Gaussian curvature field of the surface.",
               [](Unary &D) { return SymbSrfGaussCurvature(D.Surface(), FALSE); });
}

void VrnMdlrSrfSymbAdd(VrnMdlrFuncInfoStruct *FI)
{
    Run<Binary>(FI, true, "Failed to compute the surface's addition.",
                [](Binary &D) { return SymbSrfAdd(D.First(), D.Second()); });
}

void VrnMdlrSrfSymbSub(VrnMdlrFuncInfoStruct *FI)
{
    Run<Binary>(FI, true, "Failed to compute the surface's difference.",
                [](Binary &D) { return SymbSrfSub(D.First(), D.Second()); });
}

void VrnMdlrSrfSymbMult(VrnMdlrFuncInfoStruct *FI)
{
    Run<Binary>(FI, true, "Failed to compute the surface's product.",
                [](Binary &D) { return SymbSrfMult(D.First(), D.Second()); });
}

void VrnMdlrSrfSymbDotProd(VrnMdlrFuncInfoStruct *FI)
{
    Run<Binary>(FI, true, "Failed to compute the surface's dot product.",
                [](Binary &D) { return SymbSrfDotProd(D.First(), D.Second()); });
}

void VrnMdlrSrfSymbCrossProd(VrnMdlrFuncInfoStruct *FI)
{
    Run<Binary>(FI, true, "Failed to compute the surface's cross product.",
                [](Binary &D) { return SymbSrfCrossProd(D.First(), D.Second()); });
}

void VrnMdlrSrfSymbParabolicLines(VrnMdlrFuncInfoStruct *FI)
{
    using Lcl = VrnMdlrSrfSymbParabolicLinesLclClass;
    Lcl *data = Frame<Lcl>(FI);
    if (data == nullptr)
        return;
    // Held until the function returns, the early return on failure included.
    MultMethodZero method;
    // Fallback tolerances, used only when there is no configuration panel to read them from.
    double subdiv = 0.01, numeric = 1e-8, step = 0.01;
    if (const VrnDspConfigPanelPropsStruct *config = KelmoMdlrDllGetConfigProps(FI)) {
        subdiv = config->SubdivisionTolerance;
        numeric = config->NumericTolerance;
        step = config->StepSize;
    }
    // Takes the same three values as UserSrfParabolicLines below but in another order: step comes
    // last here and first there. All are doubles, so a mix-up would compile without a word.
    MdlBooleanSetTolerances(subdiv, numeric, step);
    // "Euclidean" means nothing for decomposed patches.
    KelmoMdlrDllEnableInputParameter(FI, data->Decompose == 0, 3, -1);
    VPObjectStruct *found = UserSrfParabolicLines(data->Surface(), step, subdiv, numeric,
                                                  data->Euclidean != 0, data->Decompose != 0);
    if (found == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to compute the parabolic lines of the surface.");
        return;
    }
    // A list of trimmed surfaces, or a polyline object (one polyline per member).
    VPObjectStruct *list = nullptr;
    if (found->ObjType == VP_OBJ_LIST_OBJ) {
        list = found;
    } else {
        assert(VP_IS_POLY_OBJ(found) && "VP_IS_POLY_OBJ(PTmp)");
        list = VPGenListObject(nullptr, nullptr, nullptr);
        // The next link is read before it is cut: each polyline must stand alone in its own
        // object, so a chain of three becomes three list members.
        for (VPPolygonStruct *pl = found->U.Pl; pl != nullptr;) {
            VPPolygonStruct *next = pl->Pnext;
            pl->Pnext = nullptr;
            VPObjectStruct *member = VPGenPOLYLINEObject(pl);
            VPListObjectAppend(list, member);
            pl = next;
        }
        // The polylines now belong to the list's members; without this, freeing the old object
        // would free them too.
        found->U.Pl = nullptr;
        VPFreeObject(found);
    }
    const char *name = data->GetName();
    // A std::string must not be built from a null pointer, so a missing name becomes an empty one.
    const std::string base = name != nullptr ? name : "";
    for (int i = 0; VPObjectStruct *member = VPListObjectGet(list, i); i++) {
        VornFree(member->ObjName);
        // Members are numbered from 1: with the name Lines they become Lines_1, Lines_2 and so on.
        // With no name they are left unnamed.
        member->ObjName =
            base.empty() ? nullptr : VornStrdup((base + "_" + std::to_string(i + 1)).c_str());
        // Trimmed surfaces skip this; only polygonal members are marked as polylines.
        if (VP_IS_POLY_OBJ(member))
            VP_SET_POLYLINE_OBJ(member);
    }
    InsertNamedResult(FI, list, name);
}
