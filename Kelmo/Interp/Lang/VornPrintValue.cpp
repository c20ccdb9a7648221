// Printing of values: a header line naming the object and its type, then the
// kernel's dump of it when DumpLevel asks for one.
#include "VornPrintValue.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

#include "VornFormatCheck.h"
#include "VornInterpErrors.h"
#include "VornListCycle.h"

namespace {

// The default 1 is kDumpSimple alone: a number or string is dumped under its header, while a curve
// shows only the header until 0x2 is set too. Bits combine, so 0x3 dumps both kinds.
int DumpLevel = kDumpLevelDefault;
// Holds the default or a text that passed VornIsValidFloatFormat, since VornSetFloatFormat is the
// one place that assigns it.
std::string FloatFormat = kVornDefaultFloatFormat;

struct TypePrint {
    const char *Title; // the text behind " - " in the header
    int DumpBit;       // 0: never dumped
};

// The rows are picked by the object's type number, so their order must follow the kernel's
// enumeration: a new type needs its row at exactly its own number.
const TypePrint &TypeInfo(int Type)
{
    static const TypePrint kTypes[] = {
        {"Undefined type", 0},
        {"Poly      type", kDumpPolygons},
        {"Numeric   type", kDumpSimple},
        {"Point     type", kDumpSimple},
        {"Vector    type", kDumpSimple},
        {"Plane     type", kDumpSimple},
        {"Matrix    type", kDumpSimple},
        {"Curve     type", kDumpFreeform},
        {"Surface   type", kDumpFreeform},
        {"String    type", kDumpSimple},
        {"Object List type", 0},
        {"CtlPt     type", kDumpSimple},
        {"Trimmed Srf type", kDumpFreeform},
        {"Trivariate type", kDumpFreeform},
        {"Instance  type", kDumpSimple},
        {"Triangular Surface type", kDumpFreeform},
        {"Model type", kDumpFreeform},
        {"Multivariate type", kDumpFreeform},
        {"Volumetric Model type", kDumpFreeform},
        {"Voxel Volumetric Model type", 0},
    };
    static const TypePrint kUnknown = {nullptr, 0};
    // With 20 rows, 0 to 19 are served from the table; -1 or 20 gives kUnknown, whose null Title
    // makes VornObjectHeaderLine write its error text and whose zero DumpBit prevents a dump.
    return Type >= 0 && Type < static_cast<int>(std::size(kTypes)) ? kTypes[Type] : kUnknown;
}

// A negative indent counts as 0; converted to the string's unsigned length it would ask for an
// enormous string.
std::string Blanks(int Indent) { return std::string(Indent > 0 ? Indent : 0, ' '); }

// "%s%-10s (%d) - " followed by the type's title.
std::string HeaderPrefix(const VPObjectStruct *Obj, int Indent)
{
    std::string name = Obj->ObjName != nullptr && Obj->ObjName[0] != '\0' ? Obj->ObjName : "NONE";
    // Short names are padded and long ones kept whole: "C1" gets eight blanks, while a name of 14
    // characters pushes the rest of the line to the right.
    if (name.size() < 10)
        name.append(10 - name.size(), ' ');
    return Blanks(Indent) + name + " (" + std::to_string(Obj->Count) + ") - ";
}

void Dump(const VPObjectStruct *Obj, int Indent) { VPPutObjectToFile2(nullptr, Obj, Indent); }

// The record of the object's last assignment: its text, who reads the object
// and what the assignment read.
void PrintDependencies(const VPObjectStruct *Obj, int Indent)
{
    // An object without a record prints nothing here, not even the closing blank line.
    if (VPODGetDependencies(Obj) == nullptr)
        return;
    std::string blanks = Blanks(Indent);
    const char *expr = VPODGetEvalExpr(Obj);
    VornInterpPrintf("%sDependency structure of \"%s\", EvalExpr equals:", blanks.c_str(),
                     VPGetObjectName(Obj));
    VornInterpPrintf("%s%s", blanks.c_str(), expr != nullptr ? expr : "");
    std::string line = blanks + "Dependencies: ";
    for (int i = 0; i < VPODGetNumDependents(Obj); ++i)
        line += std::string(i > 0 ? ", " : "") + VPODGetDependent(Obj, i);
    VornInterpPutStr(line.c_str());
    int numParams = VPODGetNumParameters(Obj);
    line = blanks + "Parameters (" + std::to_string(numParams) + "): ";
    for (int i = 0; i < numParams; ++i)
        line += std::string(i > 0 ? ", " : "") + VPODGetParameter(Obj, i);
    VornInterpPutStr(line.c_str());
    VornInterpPutStr("");
}

void PrintBody(VPObjectStruct *Obj, int Indent,
               std::unordered_set<const VPObjectStruct *> &OpenLists);

// Works in mutual recursion with PrintBody: each list member comes back here and gets its own
// header, body and dependencies, four blanks further in. OpenLists travels along by reference so
// that every depth sees the lists still being printed.
void PrintObject(VPObjectStruct *Obj, int Indent,
                 std::unordered_set<const VPObjectStruct *> &OpenLists)
{
    if (Obj == nullptr)
        return;
    // Only the header is suppressed by this bit; level 0x101 still dumps a number's value. As
    // members pass through here too, their headers vanish as well.
    if (!(DumpLevel & kDumpNoHeader))
        VornInterpPutStr(VornObjectHeaderLine(Obj, Indent).c_str());
    PrintBody(Obj, Indent, OpenLists);
    if (DumpLevel & kDumpDependencies)
        PrintDependencies(Obj, Indent);
}

void PrintBody(VPObjectStruct *Obj, int Indent,
               std::unordered_set<const VPObjectStruct *> &OpenLists)
{
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        // Takes precedence over kDumpListMembers: at level 0x30 the list is dumped as a whole and
        // its members are not visited one by one.
        if (DumpLevel & kDumpListWhole) {
            // The cycle test has to come before the dump, because the kernel gets the entire list
            // in one call and OpenLists cannot stop it on the way.
            if (VornListHoldsItself(Obj))
                VornInterpPrintf("%sList \"%s\" holds itself and is not dumped.",
                                 Blanks(Indent).c_str(), VPGetObjectName(Obj));
            else
                Dump(Obj, Indent);
        } else if (DumpLevel & kDumpListMembers) {
            // The set holds the lists on the path from the outermost one down to this one. A
            // member found in it would lead back into a list still being printed, and the
            // recursion would not end.
            OpenLists.insert(Obj);
            for (int i = 0;; ++i) {
                // The loop has no count of its own; the first null member ends it, so an empty
                // list prints nothing below its header.
                VPObjectStruct *member = VPListObjectGet(Obj, i);
                if (member == nullptr)
                    break;
                if (OpenLists.count(member) != 0) {
                    VornInterpPrintf("%sList \"%s\" holds itself and is not printed again.",
                                     Blanks(Indent + 4).c_str(), VPGetObjectName(member));
                    // Only the offending member is skipped; those after it are still printed.
                    continue;
                }
                PrintObject(member, Indent + 4, OpenLists);
            }
            // Taking the list out again limits the test to real cycles: a list A that stands twice
            // in L is printed in full both times.
            OpenLists.erase(Obj);
        }
        return;
    }
    int bit = TypeInfo(Obj->ObjType).DumpBit;
    // Types with a zero bit stop at their header at any level; for the others one shared bit is
    // enough.
    if (bit != 0 && (DumpLevel & bit))
        Dump(Obj, Indent);
}

} // namespace

int VornGetDumpLevel() { return DumpLevel; }
void VornSetDumpLevel(int Level) { DumpLevel = Level; }

const std::string &VornGetFloatFormat() { return FloatFormat; }

bool VornSetFloatFormat(const std::string &Format)
{
    // The check comes before any change, so a refused text leaves both this state and the kernel's
    // format as they were.
    if (!VornIsValidFloatFormat(Format))
        return false;
    FloatFormat = Format;
    // Passes the new format on at once, so that kernel dumps and VornFormatWithFloatFormat write
    // reals alike.
    VornApplyFloatFormat();
    return true;
}

void VornApplyFloatFormat() { VPSetFloatFormat(FloatFormat.c_str()); }

std::string VornFormatWithFloatFormat(double Value)
{
    return VornFormatReal(FloatFormat, Value);
}

std::string VornObjectHeaderLine(const VPObjectStruct *Obj, int Indent)
{
    // A damaged object may hold a number outside the enumeration: read it as
    // the plain int it is stored as.
    int type = 0;
    std::memcpy(&type, &Obj->ObjType, sizeof type);
    const TypePrint &info = TypeInfo(type);
    // A type number of 25, for example, gives a line ending in "Obj type error, type = 25" instead
    // of a title.
    if (info.Title == nullptr)
        return HeaderPrefix(Obj, Indent) + "Obj type error, type = " + std::to_string(type);
    return HeaderPrefix(Obj, Indent) + info.Title;
}

void InptEvalPrintObject(VPObjectStruct *Obj, int Indent)
{
    // Each top-level print starts with an empty set, so nothing carries over from an earlier one.
    std::unordered_set<const VPObjectStruct *> openLists;
    PrintObject(Obj, Indent, openLists);
}

void InptEvalPrintResult(VPObjectStruct *Obj)
{
    // The earlier print function is kept and put back at the end, so a caller that had installed
    // its own finds it in place again.
    VPPrintFuncType previous = VPSetPrintFunc(VornInterpPrintFunc);
    InptEvalPrintObject(Obj, 0);
    VPSetPrintFunc(previous);
}
