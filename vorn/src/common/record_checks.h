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

// Far more control points than any freeform a person edits (1.5 GB as E3
// points): a larger mesh is a mistyped length, refused before it is allocated.
inline constexpr long long kMaxMeshPoints = 1LL << 26;

// Product of the lengths into Total; CAGD_ERR_OUT_OF_RANGE (with a warning
// stating the lengths and their product) when it exceeds kMaxMeshPoints.
bool MeshSize(LibErrorFunc Report, const int *Lengths, int Count, int &Total);
bool MeshSize(LibErrorFunc Report, std::initializer_list<int> Lengths, int &Total);

} // namespace vorn

#endif
