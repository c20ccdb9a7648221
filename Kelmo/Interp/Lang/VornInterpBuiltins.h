// The handlers that the interpreter core supplies for rows of the function
// tables, under the names the rows give. Each is declared and defined beside
// the code that owns its behaviour; this header gathers them for the tables.
#ifndef KELMO_INTERP_VORN_INTERP_BUILTINS_H
#define KELMO_INTERP_VORN_INTERP_BUILTINS_H

#include "VornBindHandlers.h"  // the geometry built-ins
#include "VornBuiltinsAttrs.h"  // COLOR ... RMATTR, GETATTR, MERGEATTR, FINDATTR, PNORMAL, PATTRIB
#include "VornBuiltinsGui.h"    // VARLIST, FREE, GETLINE, LOGFILE, CHDIR, SYSTEM, TIME ...
#include "VornBuiltinsLists.h"  // NIL, NTH, NREF, GETNAME, SETNAME, SNOC, SPLITLST, INSTANCE
#include "VornBuiltinsMatrix.h" // MATPOSDIR, MATDECOMP(2), MATRECOMP, HOMOMAT, PROJMAT, RFLCTMAT
#include "VornBuiltinsPolyProps.h" // PCRVTR, PIMPRTNC, PPROPFTCH, FITPMODEL
#include "VornBuiltinsPolyTools.h" // MERGEPLLN, MERGELIST, TRIANGL, POLYHOLES, SETCOVER ...
#include "VornBuiltinsPrintFiles.h" // FPRINTF, FPRINTFILE
#include "VornBuiltinsPrims.h"  // BOX, GBOX, CONE ... EXTRUDE, ZTEXTRUDE
#include "VornBuiltinsQuery.h"  // IQUERY, HELP, THISOBJ
#include "VornBuiltinsSizes.h"  // CPOLY, AREA, VOLUME, SIZEOF, MESHSIZE, BBOX, COORD
#include "VornInptEval.h"      // IF, FOR, WHILE, FNFREE, LIST, CTLPT, COERCE
#include "VornInptQueue.h"     // INCLUDE
#include "VornInterpEntry.h"   // EXIT, RESET, EXEC
#include "VornInterpErrors.h"  // ERROR (VornNonFatalErrorText)
#include "VornInterpState.h"   // VORNSTATE, VERIFYSTATE
#include "VornMVExplicit.h"    // MVEXPLICIT
#include "VornObjectPrintf.h"  // PRINTF
#include "VornSaveLoad.h"      // SAVE, LOAD
#include "vp.h"                // POINT, VECTOR, PLANE: the kernel's constructors

// LN: the natural logarithm.
double natural_log(double X);

#endif
