// Which parameters of a surface its trimming loops keep, for the cells of a
// sample grid (judged by their centres).
#ifndef VORN_PRSR_FORMATS_FEM_TRIM_DOMAIN_H
#define VORN_PRSR_FORMATS_FEM_TRIM_DOMAIN_H

#include <memory>

#include "mdl.h"

namespace vorn::prsr::formats::fem
{

class TrimDomain
{
  public:
    TrimDomain();
    ~TrimDomain();
    TrimDomain(const TrimDomain &) = delete;
    TrimDomain &operator=(const TrimDomain &) = delete;

    // The loops of a trimmed surface or of a model's surface, sampled in the
    // surface's parameter space (false, reported, when a loop cannot be).
    bool BuildFor(const TrimSrfStruct *TrimSrf);
    bool BuildFor(const MdlTrimSrfStruct *ModelSrf);

    // Whole domain when there are no loops.
    bool Keeps(double U, double V) const;

  private:
    struct Loops;
    std::unique_ptr<Loops> loops_;
};

} // namespace vorn::prsr::formats::fem

#endif
