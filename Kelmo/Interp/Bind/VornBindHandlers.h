// Every handler of the geometry built-ins, for the function tables.
#ifndef KELMO_INTERP_VORN_BIND_HANDLERS_H
#define KELMO_INTERP_VORN_BIND_HANDLERS_H

#include "VornBindConstructors.h"
#include "VornBindCurvature.h"
#include "VornBindDegree.h"
#include "VornBindDistances.h"
#include "VornBindEval.h"
#include "VornBindFitting.h"
#include "VornBindHausdorff.h"
#include "VornBindIntersect.h"
#include "VornBindKnots.h"
#include "VornBindMultivar.h"
#include "VornBindMvarSolvers.h"
#include "VornBindOffsets.h"
#include "VornBindPointFits.h"
#include "VornBindPolygons.h"
#include "VornBindPrimitives.h"
#include "VornBindQueries.h"
#include "VornBindReparam.h"
#include "VornBindSelfInter.h"
#include "VornBindSweeps.h"
#include "VornBindSymbolic.h"
#include "VornBindTrimTriv.h"
#include "VornBindVolumetric.h"

#endif
