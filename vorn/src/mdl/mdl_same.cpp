// Sameness of models up to a tolerance. The two models are walked in step:
// surfaces by position, loops and segment references in order. Segments are
// shared between loops, so they are matched one to one as they are met; a
// segment reached again must meet the same partner, which makes the sharing
// itself part of what is compared.
#include "mdl.h"
#include "common/exception_guard.h"

#include <unordered_map>
#include <vector>

namespace
{

bool SameOptionalCrvs(const CagdCrvStruct *A, const CagdCrvStruct *B, double Eps)
{
    if (A == nullptr || B == nullptr)
        return A == B;
    return CagdCrvsSame(A, B, Eps);
}

template <typename Record> int ChainLength(const Record *Head)
{
    int length = 0;
    for (; Head != nullptr; Head = Head->Pnext)
        ++length;
    return length;
}

class ModelMatcher
{
  public:
    ModelMatcher(const MdlModelStruct *A, const MdlModelStruct *B, double Eps)
        : A_(A), B_(B), Eps_(Eps)
    {
        IndexSurfaces(A->TrimSrfList, SrfIndexA_);
        IndexSurfaces(B->TrimSrfList, SrfIndexB_);
    }

    bool Same()
    {
        if (ChainLength(A_->TrimSrfList) != ChainLength(B_->TrimSrfList) ||
            ChainLength(A_->TrimSegList) != ChainLength(B_->TrimSegList))
            return false;
        const MdlTrimSrfStruct *a = A_->TrimSrfList;
        const MdlTrimSrfStruct *b = B_->TrimSrfList;
        for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext)
            if (!CagdSrfsSame(a->Srf, b->Srf, Eps_) || !SameLoops(a->LoopList, b->LoopList))
                return false;
        return SameUnusedSegs();
    }

  private:
    using SrfIndex = std::unordered_map<const MdlTrimSrfStruct *, int>;
    using SegMatch = std::unordered_map<const MdlTrimSegStruct *, const MdlTrimSegStruct *>;

    static void IndexSurfaces(const MdlTrimSrfStruct *Srfs, SrfIndex &Index)
    {
        int i = 0;
        for (; Srfs != nullptr; Srfs = Srfs->Pnext)
            Index.emplace(Srfs, i++);
    }

    // Position in the model's surface list; -1 for null or a surface of
    // another model.
    static int IndexOf(const SrfIndex &Index, const MdlTrimSrfStruct *Srf)
    {
        auto it = Index.find(Srf);
        return it == Index.end() ? -1 : it->second;
    }

    bool SameSegContents(const MdlTrimSegStruct *a, const MdlTrimSegStruct *b) const
    {
        return IndexOf(SrfIndexA_, a->SrfFirst) == IndexOf(SrfIndexB_, b->SrfFirst) &&
               IndexOf(SrfIndexA_, a->SrfSecond) == IndexOf(SrfIndexB_, b->SrfSecond) &&
               SameOptionalCrvs(a->UVCrvFirst, b->UVCrvFirst, Eps_) &&
               SameOptionalCrvs(a->UVCrvSecond, b->UVCrvSecond, Eps_) &&
               SameOptionalCrvs(a->EucCrv, b->EucCrv, Eps_);
    }

    // Each segment is compared once, when first met; later it only has to
    // meet the same partner again.
    bool MatchSegs(const MdlTrimSegStruct *a, const MdlTrimSegStruct *b)
    {
        if (a == nullptr || b == nullptr)
            return a == b;
        auto known = AToB_.find(a);
        if (known != AToB_.end())
            return known->second == b;
        if (BToA_.count(b) != 0 || !SameSegContents(a, b))
            return false;
        AToB_.emplace(a, b);
        BToA_.emplace(b, a);
        return true;
    }

    bool SameLoops(const MdlLoopStruct *A, const MdlLoopStruct *B)
    {
        for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext) {
            const MdlTrimSegRefStruct *a = A->SegRefList;
            const MdlTrimSegRefStruct *b = B->SegRefList;
            for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext)
                if ((a->Reversed != 0) != (b->Reversed != 0) || !MatchSegs(a->TrimSeg, b->TrimSeg))
                    return false;
            if (a != b)
                return false;
        }
        return A == B;
    }

    // Segments that no loop reaches, compared in list order. The segment
    // counts are equal and matching is one to one, so both lists have the
    // same number of them.
    bool SameUnusedSegs() const
    {
        std::vector<const MdlTrimSegStruct *> unusedB;
        for (const MdlTrimSegStruct *b = B_->TrimSegList; b != nullptr; b = b->Pnext)
            if (BToA_.count(b) == 0)
                unusedB.push_back(b);
        size_t next = 0;
        for (const MdlTrimSegStruct *a = A_->TrimSegList; a != nullptr; a = a->Pnext) {
            if (AToB_.count(a) != 0)
                continue;
            if (next >= unusedB.size() || !SameSegContents(a, unusedB[next++]))
                return false;
        }
        return next == unusedB.size();
    }

    const MdlModelStruct *A_;
    const MdlModelStruct *B_;
    double Eps_;
    SrfIndex SrfIndexA_, SrfIndexB_;
    SegMatch AToB_, BToA_;
};

} // namespace

extern "C" {

VornBType MdlModelsSame(const MdlModelStruct *Model1, const MdlModelStruct *Model2, double Eps)
try {
    if (Model1 == nullptr || Model2 == nullptr)
        return Model1 == Model2;
    return ModelMatcher(Model1, Model2, Eps).Same() ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
