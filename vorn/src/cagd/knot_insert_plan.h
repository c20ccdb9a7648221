// Inserting many knots into many lines of control points lying side by side
// (the columns of a surface mesh). The knot arithmetic of the insertion (all
// knots in one pass, from the right end) depends on the knots only, so it is
// worked out once into a plan of point operations, each of which then moves a
// whole contiguous row of the mesh instead of striding through the mesh one
// column at a time.
#ifndef VORN_CAGD_KNOT_INSERT_PLAN_H
#define VORN_CAGD_KNOT_INSERT_PLAN_H

#include <cstddef>
#include <vector>

namespace vorn::cagd {

class KnotInsertPlan
{
  public:
    // The plan of inserting the sorted NewKnots (inside the domain, no
    // multiplicity passing Order) into the knots KV of Len points; NewKV
    // (Len + NumNew + Order values) receives the refined knots.
    KnotInsertPlan(const double *KV, int Len, int Order, const double *NewKnots, int NumNew,
                   double *NewKV);

    int OutLength() const { return OutLen; }

    // Runs the plan on Lines lines lying side by side, NumCoords coordinate
    // arrays each: coordinate c of point t of line l is In[c][t * InStep + l]
    // (and the same for Out with OutLength() points), as the columns of a
    // mesh stored row by row. Out must not overlap In.
    void ApplyAcross(const double *const *In, std::ptrdiff_t InStep, double *const *Out,
                     std::ptrdiff_t OutStep, int Lines, int NumCoords) const;

  private:
    enum class OpKind : unsigned char { FromInput, Shift, Blend };
    // FromInput: Out[Dst] = In[Src]. Shift: Out[Dst] = Out[Dst + 1].
    // Blend: Out[Dst] = Alpha * Out[Dst] + (1 - Alpha) * Out[Dst + 1].
    struct Op {
        OpKind Kind;
        int Dst, Src;
        double Alpha;
    };
    std::vector<Op> Ops;
    int OutLen = 0;
};

} // namespace vorn::cagd

#endif
