// Booleans of volumetric models: the trivariates stay whole and each element's
// trimmed boundary says what it keeps, cut by the model Booleans.
#include <atomic>

#include "attr.h"
#include "common/exception_guard.h"
#include "mdl_bool.h"
#include "mdl_cnvrt.h"
#include "misc.h"
#include "triv_bndry_list.h"
#include "vmdl_bool.h"

// A named namespace: the folder is compiled in unity batches.
namespace vmdl_bool
{

// Computes union, difference and intersection of volumetric models element by element, and builds
// such models from trivariates. Boolean walks the operands' elements, has ElementBoundary turn
// them into boundary models, cuts these with the model Booleans, and lets Bounded pair what is
// left with a copy of the source trivariate; Append chains the new elements in order. A function
// stored here by VMdlSetBoolOpCBFunc replaces that whole computation once both operands are known
// to be non-null. It is shared by all callers, and atomic so that it can be swapped while another
// thread reads it.
std::atomic<VMdlBoolOpCBFuncType> BoolOpCB{nullptr};

// The element's boundary as a model: its trimmed boundary surfaces, else the
// faces of its trivariate facing out.
MdlModelStruct *ElementBoundary(const VMdlVolumeElementStruct *VE)
{
    if (VE->TV == nullptr)
        return nullptr;
    MdlModelStruct *model = nullptr;
    auto add = [&model](MdlModelStruct *One) {
        if (One == nullptr)
            return;
        // The first surface's model is taken as it is; later ones are merged into a new model,
        // after which both inputs are freed.
        MdlModelStruct *next = model == nullptr ? One : MdlBooleanMerge2(model, One, TRUE);
        if (model != nullptr) {
            MdlModelFree(model);
            MdlModelFree(One);
        }
        model = next;
    };
    if (VE->BndrySrfs != nullptr) {
        for (const TrimSrfStruct *ts = VE->BndrySrfs; ts != nullptr; ts = ts->Pnext) {
            // A shallow copy cut from the list, so that the converter sees this surface alone and
            // the const element's own links stay as they are.
            TrimSrfStruct one = *ts;
            one.Pnext = nullptr;
            add(MdlCnvrtTrimmedSrf2Mdl(&one, TRUE));
        }
        return model;
    }
    // An element without trimmed surfaces is bounded by its whole trivariate; the local copy again
    // hides anything chained after it.
    TrivTVStruct alone = *VE->TV;
    alone.Pnext = nullptr;
    CagdSrfStruct *faces = TrivBndrySrfsFromTVs(&alone, 0.0, 1, 0, 1);
    for (const CagdSrfStruct *s = faces; s != nullptr; s = s->Pnext) {
        CagdSrfStruct one = *s;
        one.Pnext = nullptr;
        add(MdlCnvrtSrf2Mdl(&one, TRUE));
    }
    CagdSrfFreeList(faces);
    return model;
}

// A new element: a copy of Source's trivariate and attributes bounded by Model
// (consumed).
VMdlVolumeElementStruct *Bounded(const VMdlVolumeElementStruct *Source, MdlModelStruct *Model)
{
    // Model is freed here on every path, so callers must not touch it again, even when null comes
    // back.
    TrimSrfStruct *bndry = MdlCnvrtMdl2TrimmedSrfs(Model, TRUE);
    MdlModelFree(Model);
    // Without boundary surfaces no element is made: ElementBoundary would read a null boundary as
    // the whole, uncut trivariate.
    TrivTVStruct *tv = bndry != nullptr ? TrivTVCopy(Source->TV) : nullptr;
    if (tv == nullptr) {
        TrimSrfFreeList(bndry);
        return nullptr;
    }
    tv->Pnext = nullptr;
    VMdlVolumeElementStruct *ve = VMdlVolumeElementNew(tv, bndry);
    // The element owns tv and bndry only once it exists, so a failure frees both here.
    if (ve == nullptr) {
        TrivTVFree(tv);
        TrimSrfFreeList(bndry);
        return nullptr;
    }
    ve->Attr = AttrCopyAttributes(Source->Attr);
    return ve;
}

using MdlOp = MdlModelStruct *(*)(const MdlModelStruct *, const MdlModelStruct *, VornBType, int);

// Element E of the first operand cut by every element of Other in turn.
MdlModelStruct *CutByAll(const VMdlVolumeElementStruct *E, const VMdlVModelStruct *Other, MdlOp Op)
{
    MdlModelStruct *cur = ElementBoundary(E);
    // Each cut works on what the previous one left, as in (E - f1) - f2, and a null result ends
    // the run. If Other has no elements, E's boundary comes back uncut.
    for (const VMdlVolumeElementStruct *f = Other->VolElements; f != nullptr && cur != nullptr;
         f = f->Pnext) {
        MdlModelStruct *other = ElementBoundary(f);
        if (other == nullptr) {
            MdlModelFree(cur);
            return nullptr;
        }
        MdlModelStruct *next = Op(cur, other, TRUE, 0);
        MdlModelFree(cur);
        MdlModelFree(other);
        cur = next;
    }
    return cur;
}

void FreeElements(VMdlVolumeElementStruct *Elements)
{
    while (Elements != nullptr) {
        VMdlVolumeElementStruct *next = Elements->Pnext;
        VMdlVolumeElementFree(Elements);
        Elements = next;
    }
}

void Append(VMdlVolumeElementStruct **&Tail, VMdlVolumeElementStruct *VE)
{
    // A null element is skipped, which leaves Tail on the last good link.
    if (VE == nullptr)
        return;
    *Tail = VE;
    Tail = &VE->Pnext;
}

VMdlVModelStruct *Boolean(const char *Name, const VMdlVModelStruct *V1,
                          const VMdlVModelStruct *V2, VMdlBoolOpType Op,
                          const VMdlParamsStruct *Params)
{
    if (V1 == nullptr || V2 == nullptr) {
        VornWarningMsgPrintf("%s: undefined volumetric model", Name);
        return nullptr;
    }
    // The pointer is loaded once, so a swap between the test and the call cannot clear the
    // function being called.
    if (VMdlBoolOpCBFuncType cb = BoolOpCB.load())
        return cb(V1, V2, Op, Params);
    VMdlVolumeElementStruct *elements = nullptr, **tail = &elements;
    switch (Op) {
    case VMDL_BOOL_OP_UNION:
        // The first operand's elements whole, their trimmed boundaries sewn
        // and turned to face out as every Boolean's result is.
        for (const VMdlVolumeElementStruct *e = V1->VolElements; e != nullptr; e = e->Pnext)
            if (e->BndrySrfs == nullptr)
                Append(tail, VMdlVolumeElementCopy(e));
            else if (MdlModelStruct *m = ElementBoundary(e))
                Append(tail, Bounded(e, m));
        // The second operand gives only what lies outside the first, so the overlap is held once,
        // by V1's elements; swapping the operands changes which trivariate fills it.
        for (const VMdlVolumeElementStruct *e = V2->VolElements; e != nullptr; e = e->Pnext)
            if (MdlModelStruct *m = CutByAll(e, V1, MdlBooleanSubtraction))
                Append(tail, Bounded(e, m));
        break;
    case VMDL_BOOL_OP_SUBTRACT:
        for (const VMdlVolumeElementStruct *e = V1->VolElements; e != nullptr; e = e->Pnext)
            if (MdlModelStruct *m = CutByAll(e, V2, MdlBooleanSubtraction))
                Append(tail, Bounded(e, m));
        break;
    case VMDL_BOOL_OP_INTERSECT:
        // Each pair is cut on its own and the piece keeps e's trivariate and attributes: 2
        // elements against 3 give at most 6.
        for (const VMdlVolumeElementStruct *e = V1->VolElements; e != nullptr; e = e->Pnext)
            for (const VMdlVolumeElementStruct *f = V2->VolElements; f != nullptr;
                 f = f->Pnext) {
                MdlModelStruct *a = ElementBoundary(e), *b = ElementBoundary(f);
                MdlModelStruct *m =
                    a != nullptr && b != nullptr ? MdlBooleanIntersection(a, b, TRUE, 0) : nullptr;
                MdlModelFree(a);
                MdlModelFree(b);
                if (m != nullptr)
                    Append(tail, Bounded(e, m));
            }
        break;
    }
    // A result with no elements is null, not an empty model.
    if (elements == nullptr)
        return nullptr;
    VMdlVModelStruct *result = VMdlVModelNew(elements);
    if (result == nullptr) {
        FreeElements(elements);
        return nullptr;
    }
    result->Attr = AttrCopyAttributes(V1->Attr);
    return result;
}

} // namespace vmdl_bool

extern "C" {

// Makes one element per trivariate of the list, all or nothing: a failure part way frees the
// elements already made. Exceptions are reported and turned into null so that none crosses the C
// interface, as in the functions below.
VMdlVModelStruct *VMdlCnvrtTrivar2VMdl(const VMdlParamsStruct *Params, const TrivTVStruct *TV,
                                       int Reserved)
try {
    (void)Params;
    (void)Reserved;
    if (TV == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    VMdlVolumeElementStruct *elements = nullptr, **tail = &elements;
    for (const TrivTVStruct *tv = TV; tv != nullptr; tv = tv->Pnext) {
        TrivTVStruct *copy = TrivTVCopy(tv);
        if (copy != nullptr)
            copy->Pnext = nullptr;
        // The null boundary marks the element as untrimmed, which ElementBoundary and the union
        // test for.
        VMdlVolumeElementStruct *ve = copy != nullptr ? VMdlVolumeElementNew(copy, nullptr) : nullptr;
        if (ve == nullptr) {
            TrivTVFree(copy);
            vmdl_bool::FreeElements(elements);
            return nullptr;
        }
        vmdl_bool::Append(tail, ve);
    }
    VMdlVModelStruct *vm = VMdlVModelNew(elements);
    if (vm == nullptr)
        vmdl_bool::FreeElements(elements);
    return vm;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VMdlVModelStruct *VMdlVModelUnion(const VMdlVModelStruct *VModel1, const VMdlVModelStruct *VModel2,
                                  const VMdlParamsStruct *Params)
try {
    return vmdl_bool::Boolean(__func__, VModel1, VModel2, VMDL_BOOL_OP_UNION, Params);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VMdlVModelStruct *VMdlVModelSubtract(const VMdlVModelStruct *VModel1,
                                     const VMdlVModelStruct *VModel2,
                                     const VMdlParamsStruct *Params)
try {
    return vmdl_bool::Boolean(__func__, VModel1, VModel2, VMDL_BOOL_OP_SUBTRACT, Params);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VMdlVModelStruct *VMdlVModelIntersect(const VMdlVModelStruct *VModel1,
                                      const VMdlVModelStruct *VModel2,
                                      const VMdlParamsStruct *Params)
try {
    return vmdl_bool::Boolean(__func__, VModel1, VModel2, VMDL_BOOL_OP_INTERSECT, Params);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Returns the function set before, so that a caller can put it back; passing null brings back the
// built-in Booleans.
VMdlBoolOpCBFuncType VMdlSetBoolOpCBFunc(VMdlBoolOpCBFuncType Func)
try {
    return vmdl_bool::BoolOpCB.exchange(Func);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
