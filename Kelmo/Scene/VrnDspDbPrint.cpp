// Printing scene objects and kernel objects into the general output (level
// 0), for the interpreter's listing commands.
#include <string>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbObject.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "cagd.h"
#include "vp.h"

// No line end is added, so Line has to bring its own. An indent of zero or less prints no padding.
void VrnDspDbPrintLine(int Indent, const std::string &Line, int Level)
{
    if (Indent > 0)
        KelmoLogPrintMsg(std::string(static_cast<size_t>(Indent), ' ').c_str(), Level);
    KelmoLogPrintMsg(Line.c_str(), Level);
}

void VrnDspDbPrintKernelText(const VPObjectStruct *Object, int Indent)
{
    if (Object == nullptr)
        return;
    // The print function is shared by the whole kernel library, so the previous one is put back
    // after the call; otherwise later kernel output would keep going to the log.
    const VPPrintFuncType previous = VPSetPrintFunc(KelmoLogPrintFunc);
    VPPutObjectToFile2(nullptr, Object, Indent);
    VPSetPrintFunc(previous);
}

namespace
{

void PrintLine(int Indent, const std::string &Line)
{
    VrnDspDbPrintLine(Indent, Line, kKelmoLogInfo);
}

void PrintCodings(const VPObjectStruct *Object, int Indent)
{
    const char *coding = AttrIDGetObjectStrAttrib(Object, VRN_DSP_ATTR_PARAMS);
    // The auxiliary parameters are printed as an addition to the main ones, so without main
    // parameters they are not shown.
    if (coding != nullptr) {
        const char *auxiliary = AttrIDGetObjectStrAttrib(Object, VRN_DSP_ATTR_AUX_PARAMS);
        PrintLine(Indent, auxiliary != nullptr
                              ? VrnDspFormatText("Parameters: \"%s\" (Aux Params: \"%s\")\n",
                                                 coding, auxiliary)
                              : VrnDspFormatText("Parameters: \"%s\"\n", coding));
    }
    if (const char *dependents = AttrIDGetObjectStrAttrib(Object, VRN_DSP_ATTR_DEPENDENTS))
        PrintLine(Indent, VrnDspFormatText("Dependents: \"%s\"\n", dependents));
}

} // namespace

// What counts as an item depends on the type: polygons, freeform records, list elements or
// characters, so the string "abc" gives 3. Types not listed count as 1, and a null object as 0.
int VrnDspDbKernelObjItemCount(const VPObjectStruct *Object)
{
    if (Object == nullptr)
        return 0;
    switch (Object->ObjType) {
    case VP_OBJ_POLY:
        return VPPolyListLen(Object->U.Pl);
    case VP_OBJ_CURVE:
    case VP_OBJ_SURFACE:
    case VP_OBJ_TRIMSRF:
    case VP_OBJ_TRIVAR:
    case VP_OBJ_TRISRF:
    case VP_OBJ_MODEL:
    case VP_OBJ_MULTIVAR:
    case VP_OBJ_VMODEL:
        // Every freeform record starts with its Pnext link.
        return CagdListLength(Object->U.Crvs);
    case VP_OBJ_STRING:
        return Object->U.Str != nullptr ? static_cast<int>(std::string(Object->U.Str).size()) : 0;
    case VP_OBJ_LIST_OBJ:
        return VPListObjectLength(Object);
    default:
        return 1;
    }
}

void VrnDspDbPrintKernelObject(const VPObjectStruct *Object, int Indent, bool Verbose)
{
    if (Object == nullptr)
        return;
    PrintLine(Indent, VrnDspFormatText("Object \"%s\", type \"%s\".\n", VPGetObjectName(Object),
                                       VPObjTypeAsString(Object)));
    PrintCodings(Object, Indent + 4);
    if (Verbose)
        VrnDspDbPrintKernelText(Object, Indent + 4);
}

// A container prints a heading and then its children, each level 4 columns further in: 0, 4, 8.
// Another object prints its own kernel object and does not descend into Children.
void VrnDspDbObjectClass::Print(int Indent, bool Verbose)
{
    const std::string name = GetName();
    const int inner = Indent + 4;
    if (IsContainer) {
        PrintLine(Indent, KernelObj != nullptr
                              ? VrnDspFormatText("GENERAL FOLDER: \"%s\" (%d items)\n", name.c_str(),
                                                 VrnDspDbKernelObjItemCount(KernelObj))
                              : VrnDspFormatText("GENERAL FOLDER: \"%s\"\n", name.c_str()));
        // A folder shows its parameters and dependents, but not its kernel text even when Verbose
        // is set, since the children print their own.
        if (KernelObj != nullptr)
            PrintCodings(KernelObj, inner);
        for (VrnDspDbObjectClass *child : Children)
            child->Print(inner, Verbose);
        return;
    }
    std::string line = KernelObj != nullptr
                           ? VrnDspFormatText("GENERAL OBJECT \"%s\" (%d items)", name.c_str(),
                                              VrnDspDbKernelObjItemCount(KernelObj))
                           : VrnDspFormatText("GENERAL OBJECT \"%s\"", name.c_str());
    VornHmgnMatType world;
    // The matrix is read just when the call returns true; on false the line closes without
    // mentioning one.
    if (!GetWorldMatrix(world)) {
        line += ":\n";
    } else if (Verbose) {
        line += "\tObject Matrix:\n\t\t";
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column)
                line += VrnDspFormatText("  %12.8lf", world[row][column]);
            // Rows 0 to 2 are followed by the indent of the next row, and row 3 ends the line.
            line += row < 3 ? "\n\t\t" : "\n";
        }
    } else {
        line += "\t(Contains non-unit object matrix):\n";
    }
    PrintLine(Indent, line);
    // Without a kernel object this prints nothing, so the heading stands alone.
    VrnDspDbPrintKernelObject(KernelObj, inner, Verbose);
}
