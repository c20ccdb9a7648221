// The info text of a scene object: the tree's tool tip and the view's note of
// the object under the mouse.
#include <string>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbObject.h"
#include "VrnDspFormat.h"
#include "cagd.h"
#include "mdl.h"
#include "mvar.h"
#include "trim.h"
#include "triv.h"
#include "trng.h"
#include "vmdl.h"
#include "vp.h"

namespace
{

// Every kernel freeform record starts with its Pnext link.
template <typename Record> int ListLength(const Record *First)
{
    // A null First gives 0, so an empty inner list, such as a model's without trimming curves,
    // needs no check by the caller.
    int count = 0;
    for (const Record *record = First; record != nullptr; record = record->Pnext)
        count++;
    return count;
}

// Reads the member of the union U that belongs to ObjType; any other member would misread the
// record. The freeform cases take their details from the head of the list and return an empty text
// when it is null, before touching its fields. Types without a case also give an empty text, so
// GetInfoText then shows its header lines alone.
std::string Summary(const VPObjectStruct *K)
{
    switch (K->ObjType) {
    case VP_OBJ_POLY:
        return VrnDspFormatText("%d polygon(s)", VPPolyListLen(K->U.Pl));
    case VP_OBJ_NUMERIC:
        return VrnDspFormatText("Number %f", K->U.R);
    case VP_OBJ_POINT:
        return VrnDspFormatText("Point (%f %f %f)", K->U.Pt[0], K->U.Pt[1], K->U.Pt[2]);
    case VP_OBJ_VECTOR:
        return VrnDspFormatText("Vector (%f %f %f)", K->U.Vec[0], K->U.Vec[1], K->U.Vec[2]);
    case VP_OBJ_PLANE:
        return VrnDspFormatText("Plane (%f %f %f %f)", K->U.Plane[0], K->U.Plane[1],
                                K->U.Plane[2], K->U.Plane[3]);
    case VP_OBJ_MATRIX:
        return "Homogeneous Matrix";
    case VP_OBJ_CURVE: {
        const CagdCrvStruct *c = K->U.Crvs;
        if (c == nullptr)
            return std::string();
        return VrnDspFormatText("%d curve(s).  First curve:\nOrder %d, Length %d, %s",
                                ListLength(c), c->Order, c->Length,
                                VrnDspDbPointTypeText(c->PType).c_str());
    }
    case VP_OBJ_SURFACE: {
        const CagdSrfStruct *s = K->U.Srfs;
        if (s == nullptr)
            return std::string();
        return VrnDspFormatText(
            "%d surface(s).  First surface:\nOrders (%d, %d), Lengths (%d, %d), %s",
            ListLength(s), s->UOrder, s->VOrder, s->ULength, s->VLength,
            VrnDspDbPointTypeText(s->PType).c_str());
    }
    case VP_OBJ_LIST_OBJ:
        return VrnDspFormatText("%d element(s) in list", VPListObjectLength(K));
    case VP_OBJ_CTLPT:
        return "Control Point";
    case VP_OBJ_TRIMSRF: {
        const TrimSrfStruct *t = K->U.TrimSrfs;
        // The orders and lengths shown are those of the surface that is being trimmed, so both the
        // record and its Srf must exist.
        if (t == nullptr || t->Srf == nullptr)
            return std::string();
        const CagdSrfStruct *s = t->Srf;
        return VrnDspFormatText("%d trimmed surface(s).  First trimmed surface:\n"
                                "Orders (%d, %d), Lengths (%d, %d), %s",
                                ListLength(t), s->UOrder, s->VOrder, s->ULength, s->VLength,
                                VrnDspDbPointTypeText(s->PType).c_str());
    }
    case VP_OBJ_TRIVAR: {
        const TrivTVStruct *v = K->U.Trivars;
        if (v == nullptr)
            return std::string();
        return VrnDspFormatText("%d trivariate(s).  First Trivariate:\n"
                                "Orders (%d, %d, %d), Lengths (%d, %d, %d), %s",
                                ListLength(v), v->UOrder, v->VOrder, v->WOrder, v->ULength,
                                v->VLength, v->WLength, VrnDspDbPointTypeText(v->PType).c_str());
    }
    case VP_OBJ_TRISRF: {
        const TrngTriangSrfStruct *t = K->U.TriSrfs;
        if (t == nullptr)
            return std::string();
        return VrnDspFormatText(
            "%d triangular surface(s).  First triangular surface:\nOrder %d, Length %d, %s",
            ListLength(t), t->Order, t->Length, VrnDspDbPointTypeText(t->PType).c_str());
    }
    case VP_OBJ_MODEL: {
        const MdlModelStruct *m = K->U.Mdls;
        if (m == nullptr)
            return std::string();
        // The first number counts the models in the list, while the other two walk the lists of
        // the first model only: a second model adds nothing to them.
        return VrnDspFormatText("%d Model(s).  First model:\n%d surface(s), %d trimming curve(s)",
                                ListLength(m), ListLength(m->TrimSrfList),
                                ListLength(m->TrimSegList));
    }
    case VP_OBJ_MULTIVAR: {
        const MvarMVStruct *v = K->U.MultiVars;
        if (v == nullptr)
            return std::string();
        // Unlike the other freeform cases this gives no count. Only the first multivariate is
        // described, even when more are linked behind it.
        return VrnDspFormatText("Dimension %d, %s", v->Dim,
                                VrnDspDbPointTypeText(v->PType).c_str());
    }
    case VP_OBJ_VMODEL: {
        const VMdlVModelStruct *m = K->U.VMdls;
        if (m == nullptr)
            return std::string();
        // Counts the cells that hold a trivariate, not the trivariates linked behind TV. Three
        // cells of which one has a null TV read as 3 vcell(s), 2 trivariate(s).
        int trivariates = 0;
        for (const VMdlVolumeElementStruct *cell = m->VolElements; cell != nullptr;
             cell = cell->Pnext)
            trivariates += cell->TV != nullptr ? 1 : 0;
        return VrnDspFormatText(
            "%d volumetric model(s).  First volumetric model:\n%d vcell(s), %d trivariate(s)",
            ListLength(m), ListLength(m->VolElements), trivariates);
    }
    default:
        return std::string();
    }
}

} // namespace

std::string VrnDspDbPointTypeText(int PointType)
{
    // The codes come in pairs, E before P, one pair for each number of coordinates.
    // CAGD_PT_E1_TYPE + 5 gives 5 / 2 + 1 = 3 and, being odd, "P3"; CAGD_PT_E1_TYPE + 4 gives
    // "E3". The letter test relies on CAGD_PT_E1_TYPE being even.
    const int coordinates = (PointType - CAGD_PT_E1_TYPE) / 2 + 1;
    return VrnDspFormatText("%c%d", PointType % 2 != 0 ? 'P' : 'E', coordinates);
}

std::string VrnDspDbObjectClass::GetInfoText() const
{
    const VPObjectStruct *k = KernelObj;
    // Other kinds, and geometry without a kernel object, have an empty info text, not even a name
    // line.
    if (Kind != kVrnDspDbKindGeometry || k == nullptr)
        return std::string();
    // A null name and an empty one both read as None, so %s is not handed a null pointer.
    const char *name = k->ObjName != nullptr && k->ObjName[0] != '\0' ? k->ObjName : "None";
    std::string text = VrnDspFormatText("Name: \"%s\", Type: \"%s\"\n", name, VPObjTypeAsString(k));
    // The constructor line appears only for a coding that contains a ';'. An absent coding or one
    // without it is passed over silently.
    const char *coding = AttrIDGetObjectStrAttrib(k, VRN_DSP_ATTR_PARAMS);
    if (coding != nullptr && std::string(coding).find(';') != std::string::npos)
        text += VrnDspFormatText("Constructor: \"%s\"\n", VrnDspDbGetCreatorName(k).c_str());
    // The lines so far end in a newline, so the summary starts on a line of its own; with an empty
    // summary the text ends in that newline.
    return text + Summary(k);
}
