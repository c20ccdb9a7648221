// Validation shared by the constructors of every freeform record. Each family
// reports through its own library handler, passed in as Report.
#ifndef VORN_COMMON_RECORD_CHECKS_H
#define VORN_COMMON_RECORD_CHECKS_H

#include <initializer_list>

#include "cagd.h"

namespace vorn
{

using LibErrorFunc = void (*)(int ErrCode);

// CAGD_ERR_UNSUPPORT_PT for a type outside E1..P18.
bool CheckPointType(LibErrorFunc Report, CagdPointType PType);

// One parametric direction: Length >= 1 (else CAGD_ERR_OUT_OF_RANGE), and
// 1 <= Order <= Length, the upper bound waived when periodic (else
// CAGD_ERR_WRONG_ORDER).
bool CheckDirection(LibErrorFunc Report, int Length, int Order, bool Periodic);

// Product of the lengths into Total; CAGD_ERR_OUT_OF_RANGE when it does not fit
// the int indices the records use.
bool MeshSize(LibErrorFunc Report, const int *Lengths, int Count, int &Total);
bool MeshSize(LibErrorFunc Report, std::initializer_list<int> Lengths, int &Total);

} // namespace vorn

#endif
