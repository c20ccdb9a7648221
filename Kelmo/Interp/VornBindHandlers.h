// Every handler of the geometry built-ins, for the function tables.
#ifndef KELMO_INTERP_VORN_BIND_HANDLERS_H
#define KELMO_INTERP_VORN_BIND_HANDLERS_H

#include "VornBindConstructors.h"
#include "VornBindEval.h"
#include "VornBindPolygons.h"
#include "VornBindPrimitives.h"
#include "VornBindQueries.h"
#include "VornBindReparam.h"

#endif
