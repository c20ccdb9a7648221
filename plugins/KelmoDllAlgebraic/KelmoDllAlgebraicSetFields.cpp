// "Set Axes": one coordinate ("axis") of every control point of a curve,
// surface, trivariate or multivariate set to a field expression's value at
// that control point's node parameters.
#include "KelmoDllAlgebraic.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "VrnMdlrFrameData.h"
#include "coerce_lists.h"
#include "vp.h"

namespace
{

// Copies a geometry, raises its point type if the chosen axis is missing, and fills that axis from
// a field expression. The callback parses the text into a tree, UpdatedCopy picks the geometry
// kind, and UpdatedListCopy runs a per-kind setter on each member of the copied list. Each setter
// gathers lengths and node parameters into Directions and passes them with an evaluator to Fill,
// which does the work common to the four kinds. Values travel to the expression through the shared
// variable table, so this must run on one thread.
constexpr int kMaxDirs = 20;

// The node parameters of one direction (the control points' own places):
// from the knots of a B-spline, from a uniform open knot vector otherwise.
std::vector<double> Nodes(bool Bspline, const double *KV, int Length, int Order, bool Periodic)
{
    // Stays null if a kernel call fails; the result is then all zeros but still Length long, so
    // Fill can index it.
    double *nodes = nullptr;
    if (Bspline && KV != nullptr) {
        // A periodic direction has Order - 1 further knots: Length 5 and Order 4 give 5 + 4 + 3 =
        // 12. Only the first Length nodes are used, one per stored control point.
        nodes = BspKnotNodes(KV, Length + Order + (Periodic ? Order - 1 : 0), Order);
    } else {
        double *uniform = BspKnotUniformOpen(Length, Order, nullptr);
        if (uniform != nullptr)
            nodes = BspKnotNodes(uniform, Length + Order, Order);
        VornFree(uniform);
    }
    std::vector<double> out(static_cast<size_t>(Length), 0.0);
    if (nodes != nullptr)
        std::copy(nodes, nodes + Length, out.begin());
    VornFree(nodes);
    return out;
}

// The first Count entries are in use, and NodeValues[d] holds Lengths[d] values. The product of
// the lengths must equal the number of control points, as Fill indexes the mesh with one running
// number.
struct Directions {
    int Count = 0;
    int Lengths[kMaxDirs] = {};
    std::vector<double> NodeValues[kMaxDirs];
};

// Visits the mesh first direction fastest: evaluates the geometry at each
// point's nodes (Eval fills the point as stored) and writes the field into
// coordinate Axis.
template <class EvalFn>
void Fill(const Directions &D, int Axis, CagdPointType PType, double *Points[CAGD_MAX_PT_SIZE],
          const VrnMdlrExprNodeStruct *Tree, EvalFn Eval)
{
    // Axis 0 is refused because it would overwrite the weights. An axis the point type lacks
    // leaves the geometry unchanged.
    if (Axis < 1 || Axis > CAGD_NUM_OF_PT_COORD(PType) || Points[Axis] == nullptr)
        return;
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const int coords = CAGD_NUM_OF_PT_COORD(PType);
    int total = 1;
    for (int d = 0; d < D.Count; d++)
        total *= D.Lengths[d];
    int index[kMaxDirs] = {};
    double params[kMaxDirs] = {};
    // Every node is evaluated on the geometry as given before any value is
    // stored: axis 3 rewrites z, which later evaluations would otherwise see.
    std::vector<double> values(static_cast<size_t>(total));
    for (int n = 0; n < total; n++) {
        // Splits the running number into one index per direction: with lengths 4 and 3, point 6
        // has index 6 % 4 = 2 in the first and 6 / 4 = 1 in the second.
        for (int d = 0, rest = n; d < D.Count; d++) {
            index[d] = rest % D.Lengths[d];
            rest /= D.Lengths[d];
            params[d] = D.NodeValues[d][static_cast<size_t>(index[d])];
        }
        double buf[CAGD_MAX_PT_SIZE] = {};
        const bool evaluated = Eval(params, buf);
        double xyz[3] = {0, 0, 0};
        const double w = rational ? buf[0] : 1.0;
        // A rational point is read with its weight first and divided by it, so the expression sees
        // the real position. A zero weight skips the division, and coordinates that do not exist
        // or could not be evaluated stay 0.
        for (int k = 0; k < 3 && k < coords && evaluated; k++)
            xyz[k] = rational ? (w != 0 ? buf[k + 1] / w : buf[k + 1]) : buf[k];
        double *vars = VrnMdlrExprVariables;
        // Directions the geometry lacks read as 0, and a fourth or later parameter has no
        // variable. Letters other than these six keep whatever the table holds.
        vars['U' - 'A'] = D.Count > 0 ? params[0] : 0;
        vars['V' - 'A'] = D.Count > 1 ? params[1] : 0;
        vars['W' - 'A'] = D.Count > 2 ? params[2] : 0;
        vars['X' - 'A'] = xyz[0];
        vars['Y' - 'A'] = xyz[1];
        vars['Z' - 'A'] = xyz[2];
        double h = VrnMdlrExprEval(Tree);
        // Uses the control point's own weight, not the one evaluated at the node: a value of 3 at
        // weight 2 is stored as 6 and divides back to 3.
        if (rational)
            h *= Points[0][n];
        values[static_cast<size_t>(n)] = h;
    }
    for (int n = 0; n < total; n++)
        Points[Axis][n] = values[static_cast<size_t>(n)];
}

// The point type with exactly Axis coordinates, of PType's kind, when PType
// has fewer.
CagdPointType RaisedType(CagdPointType PType, int Axis)
{
    // An axis that already exists keeps the type, so its old values are overwritten. A
    // three-coordinate point with axis 5 becomes a five-coordinate one.
    if (CAGD_NUM_OF_PT_COORD(PType) >= Axis)
        return PType;
    return CAGD_MAKE_PT_TYPE(CAGD_IS_RATIONAL_PT(PType), Axis);
}

// A copy of a list of one kind with room for the axis, every member's
// nodes given the field by SetOn, wrapped as an object by Wrap.
template <class T, class Coerce, class CopyList, class SetOn, class Wrap>
VPObjectStruct *UpdatedListCopy(const T *List, int Axis, Coerce CoerceTo, CopyList Copy, SetOn Set,
                                Wrap Make)
{
    if (List == nullptr)
        return nullptr;
    // The first member's point type decides for the whole list. Both branches produce a new list,
    // so the input object is never written to.
    const CagdPointType to = RaisedType(List->PType, Axis);
    T *copy = to != List->PType ? CoerceTo(List, to) : Copy(List);
    for (T *m = copy; m != nullptr; m = m->Pnext)
        Set(m);
    return copy != nullptr ? Make(copy) : nullptr;
}

// The setters work in place, on the copies only. The returned object is new and goes to the
// caller.
VPObjectStruct *UpdatedCopy(const VrnMdlrSetFieldsLclClass *Data, const VPObjectStruct *Obj)
{
    const int axis = Data->Axis;
    const VrnMdlrExprNodeStruct *tree = Data->FieldTree;
    switch (Obj->ObjType) {
    case VP_OBJ_CURVE:
        return UpdatedListCopy(Obj->U.Crvs, axis, CagdCoerceCrvsTo, CagdCrvCopyList,
                               [&](CagdCrvStruct *C) { VrnMdlrSetFieldsOnCrv(Data, tree, C); },
                               VPGenCRVObject);
    case VP_OBJ_SURFACE:
        return UpdatedListCopy(Obj->U.Srfs, axis, CagdCoerceSrfsTo, CagdSrfCopyList,
                               [&](CagdSrfStruct *S) { VrnMdlrSetFieldsOnSrf(Data, tree, S); },
                               VPGenSRFObject);
    case VP_OBJ_TRIVAR:
        return UpdatedListCopy(Obj->U.Trivars, axis, TrivCoerceTVsTo, TrivTVCopyList,
                               [&](TrivTVStruct *T) { VrnMdlrSetFieldsOnTV(Data, tree, T); },
                               VPGenTRIVARObject);
    case VP_OBJ_MULTIVAR:
        return UpdatedListCopy(Obj->U.MultiVars, axis, MvarCoerceMVsTo, MvarMVCopyList,
                               [&](MvarMVStruct *M) { VrnMdlrSetFieldsOnMV(Data, tree, M); },
                               VPGenMULTIVARObject);
    // The object input also admits kinds such as polygons and models; they end here, and the
    // callback reports an empty result.
    default:
        return nullptr;
    }
}

} // namespace

VrnMdlrSetFieldsLclClass::VrnMdlrSetFieldsLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI), FieldName(VornStrdup("")), FieldValue(VornStrdup("1"))
{
    // The order must match the parameter table after its name entry. FieldTree is no parameter but
    // is derived from FieldValue on each run.
    PointParams(1, &Obj, &Axis, &FieldName, &FieldValue);
}

VrnMdlrSetFieldsLclClass::~VrnMdlrSetFieldsLclClass()
{
    // The tree is made of C library blocks and needs its own release function, unlike the two
    // strings.
    VrnMdlrExprFree(FieldTree);
    VornFree(FieldName);
    VornFree(FieldValue);
}

void VrnMdlrSetFieldsOnCrv(const VrnMdlrSetFieldsLclClass *Data,
                           const VrnMdlrExprNodeStruct *Tree, CagdCrvStruct *Crv)
{
    Directions d;
    d.Count = 1;
    d.Lengths[0] = Crv->Length;
    d.NodeValues[0] = Nodes(CAGD_IS_BSPLINE_CRV(Crv), Crv->KnotVector, Crv->Length, Crv->Order,
                            Crv->Periodic != FALSE);
    // The evaluator reads the same curve that is being changed, which works because Fill stores
    // nothing until all evaluations are done.
    Fill(d, Data->Axis, Crv->PType, Crv->Points, Tree, [Crv](const double *P, double *Buf) {
        return CagdCrvEvalToData(Crv, P[0], Buf) != FALSE;
    });
}

void VrnMdlrSetFieldsOnSrf(const VrnMdlrSetFieldsLclClass *Data,
                           const VrnMdlrExprNodeStruct *Tree, CagdSrfStruct *Srf)
{
    const bool bsp = CAGD_IS_BSPLINE_SRF(Srf);
    Directions d;
    d.Count = 2;
    // U comes first because Fill runs the first direction fastest: point (u, v) is entry u + v *
    // ULength.
    d.Lengths[0] = Srf->ULength;
    d.Lengths[1] = Srf->VLength;
    d.NodeValues[0] = Nodes(bsp, Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic != FALSE);
    d.NodeValues[1] = Nodes(bsp, Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic != FALSE);
    Fill(d, Data->Axis, Srf->PType, Srf->Points, Tree, [Srf](const double *P, double *Buf) {
        return CagdSrfEvalToData(Srf, P[0], P[1], Buf) != FALSE;
    });
}

void VrnMdlrSetFieldsOnTV(const VrnMdlrSetFieldsLclClass *Data,
                          const VrnMdlrExprNodeStruct *Tree, TrivTVStruct *TV)
{
    // Any other geometry type takes the uniform nodes, whatever its knot pointers hold.
    const bool bsp = TV->GType == TRIV_TVBSPLINE_TYPE;
    Directions d;
    d.Count = 3;
    d.Lengths[0] = TV->ULength;
    d.Lengths[1] = TV->VLength;
    d.Lengths[2] = TV->WLength;
    d.NodeValues[0] = Nodes(bsp, TV->UKnotVector, TV->ULength, TV->UOrder, TV->UPeriodic != FALSE);
    d.NodeValues[1] = Nodes(bsp, TV->VKnotVector, TV->VLength, TV->VOrder, TV->VPeriodic != FALSE);
    d.NodeValues[2] = Nodes(bsp, TV->WKnotVector, TV->WLength, TV->WOrder, TV->WPeriodic != FALSE);
    Fill(d, Data->Axis, TV->PType, TV->Points, Tree, [TV](const double *P, double *Buf) {
        return TrivTVEvalToData(TV, P[0], P[1], P[2], Buf) != FALSE;
    });
}

void VrnMdlrSetFieldsOnMV(const VrnMdlrSetFieldsLclClass *Data,
                          const VrnMdlrExprNodeStruct *Tree, MvarMVStruct *MV)
{
    // More directions than the fixed arrays of Directions can hold leave the multivariate as it
    // was copied.
    if (MV->Dim < 1 || MV->Dim > kMaxDirs)
        return;
    const bool bsp = MV->GType == MVAR_BSPLINE_TYPE;
    Directions d;
    d.Count = MV->Dim;
    for (int k = 0; k < MV->Dim; k++) {
        d.Lengths[k] = MV->Lengths[k];
        // The array of knot vectors may itself be null, so it is tested before it is indexed.
        d.NodeValues[k] = Nodes(bsp, MV->KnotVectors != nullptr ? MV->KnotVectors[k] : nullptr,
                                MV->Lengths[k], MV->Orders[k], MV->Periodic[k] != FALSE);
    }
    Fill(d, Data->Axis, MV->PType, MV->Points, Tree, [MV](const double *P, double *Buf) {
        return MvarMVEvalToData(MV, P, Buf) != FALSE;
    });
}

// Runs in a fixed order: release the old tree, parse the value, check the name, fetch the object,
// then build and insert the copy. Each failed step returns early, so nothing is inserted unless
// all of them succeed.
void VrnMdlrSetAxesFieldsFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrSetFieldsLclClass>(FI);
    if (data == nullptr)
        return;
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        VrnMdlrExprFree(data->FieldTree);
        data->FieldTree = nullptr;
        return;
    }
    if (FI->RunCount == 0)
        KelmoMdlrDllSetIntInputDomain(FI, 3, 18, 2, 0);
    // The data can still hold the tree of an earlier run; it is freed before the pointer is
    // replaced, and cleared so that a failed parse leaves nothing stale.
    VrnMdlrExprFree(data->FieldTree);
    data->FieldTree = nullptr;
    if (data->FieldValue != nullptr) {
        // The parser upper-cases its own copy too; this one also supplies the text shown in the
        // error message.
        std::string upper = data->FieldValue;
        for (char &c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        data->FieldTree = VrnMdlrExprParseText(upper.c_str());
        if (data->FieldTree == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Failed to parse a meaningful field out of \"%s\".",
                                     upper.c_str());
            return;
        }
    }
    if (data->FieldName == nullptr || data->FieldName[0] == '\0') {
        KelmoMdlrDllStatusPrintf(FI, 0, "A field name must be specified.");
        return;
    }
    const auto *obj = static_cast<const VPObjectStruct *>(data->Obj.GetObj());
    // A missing object ends the run without a message.
    if (data->FieldTree == nullptr || obj == nullptr)
        return;
    VPObjectStruct *result = UpdatedCopy(data, obj);
    if (result == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Result is empty - failed to update axis/field.");
        return;
    }
    VrnMdlrInsertResult(FI, result, data->GetName());
    // The tree is no longer needed once the result is inserted, and the cleared pointer keeps the
    // destructor from freeing it again.
    if (FI->Event == VRN_MDLR_EVENT_OK) {
        VrnMdlrExprFree(data->FieldTree);
        data->FieldTree = nullptr;
    }
}
