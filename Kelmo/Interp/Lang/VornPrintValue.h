// Printing of values to the interpreter output: the header line naming the
// object and its type, the kernel dump chosen by DumpLevel, and the float
// format state that every printed or saved real follows.
#ifndef KELMO_INTERP_VORN_PRINT_VALUE_H
#define KELMO_INTERP_VORN_PRINT_VALUE_H

#include <string>

#include "vp.h"

// DumpLevel bits.
constexpr int kDumpSimple = 0x1;     // numbers, points, vectors, planes, matrices, strings, ...
constexpr int kDumpFreeform = 0x2;   // curves, surfaces, trimmed surfaces, ...
constexpr int kDumpPolygons = 0x4;   // polygon objects
constexpr int kDumpListMembers = 0x10;
constexpr int kDumpListWhole = 0x20;
constexpr int kDumpDependencies = 0x40;
constexpr int kDumpNoHeader = 0x100;
constexpr int kDumpLevelDefault = 1;

// The DumpLevel state (VORNSTATE "DumpLevel" reads and writes it here).
int VornGetDumpLevel();
void VornSetDumpLevel(int Level);

// The float format state ("FloatFrmt"). Set validates (VornIsValidFloatFormat)
// and returns false, keeping the previous format, when the text is refused.
constexpr const char *kVornDefaultFloatFormat = "%-16.14lg";
const std::string &VornGetFloatFormat();
bool VornSetFloatFormat(const std::string &Format);
// Hands the current format to the kernel (each run does so at its start).
void VornApplyFloatFormat();
// A number written with the current float format.
std::string VornFormatWithFloatFormat(double Value);

// The header line (without line break) of Obj at an indentation of blanks.
std::string VornObjectHeaderLine(const VPObjectStruct *Obj, int Indent);

// Installs the interpreter's print function, prints Obj at indentation 0 and
// removes the print function again.
void InptEvalPrintResult(VPObjectStruct *Obj);
// The print itself.
void InptEvalPrintObject(VPObjectStruct *Obj, int Indent);

#endif
