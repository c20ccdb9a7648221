// Foreign formats of SAVE and LOAD: the parameters each kernel reader and
// writer gets from a script.
#include "VornSaveLoadForeign.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <strings.h>

#include "VornFFToPolysParams.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "geom.h"
#include "misc.h"

namespace {

bool IsOneOf(const char *Type, std::initializer_list<const char *> Names)
{
    for (const char *name : Names)
        if (strcasecmp(Type, name) == 0)
            return true;
    return false;
}

bool IsGCode(const char *Type) { return IsOneOf(Type, {"nc", "cnc", "gcode"}); }

// Installs the script's conversion settings for the write.
void UseScriptConversion(int Polygons)
{
    VPFFCState state;
    // A tolerance of 1.0 leaves the uniform fineness unscaled: a RESOLUTION of 20 gives 2 * 20 =
    // 40.
    GetFFToPolysParams(&state, 1.0, Polygons);
    VPFreeForm2PolysSetCState(&state);
}


void SaveVrml(const char *Name, VPObjectStruct *Obj)
{
    UseScriptConversion(1);
    const int handle = VPOpenVrmlFile(Name, FALSE, VornVrmlResolution(GetResolution()));
    if (handle < 0) {
        VornInterpPrintf("Failed to open file \"%s\" for write.", Name);
        return;
    }
    VPPutObjectToHandler(handle, Obj);
    VPCloseStream(handle, TRUE);
}

int IntAttribOr(const VPObjectStruct *Obj, int Id, int Missing)
{
    const int value = AttrIDGetObjectIntAttrib(Obj, Id);
    // The kernel marks a missing attribute by a reserved integer, so an attribute holding that
    // same value also reads as missing.
    return value == VORN_ATTR_MISSING_INT ? Missing : value;
}

// Searches nested lists depth first and stops at the first polygon object that has a polygon. An
// empty polygon object does not count, nor does an object of another type, so LoadStl treats a
// result made only of these as a failed reading.
bool HasPolygons(const VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return false;
    if (Obj->ObjType == VP_OBJ_POLY)
        return Obj->U.Pl != nullptr;
    if (Obj->ObjType != VP_OBJ_LIST_OBJ)
        return false;
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(const_cast<VPObjectStruct *>(Obj), i); ++i)
        if (HasPolygons(member))
            return true;
    return false;
}

// STL files do not say reliably whether they are binary: a reading that gives
// no polygons is tried once more the other way.
VPObjectStruct *LoadStl(const char *Name)
{
    // A copy, so that flipping BinarySTL below leaves the kernel's defaults as they are.
    VPSTLLoadParamsStruct params = VPSTLLoadDfltParams;
    VPObjectStruct *loaded = VPSTLLoadFile(Name, &params);
    if (HasPolygons(loaded))
        return loaded;
    // The first result may be an object without polygons; it is released before loaded is
    // overwritten.
    if (loaded != nullptr)
        VPFreeObject(loaded);
    params.BinarySTL = !params.BinarySTL;
    loaded = VPSTLLoadFile(Name, &params);
    if (loaded != nullptr)
        VornWarningMsgPrintf(
            "Loaded STL is a %s file and loaded as such, regardless of input specification.\n",
            params.BinarySTL ? "binary" : "text");
    // The second reading is returned without another polygon check, so it may be null or hold no
    // polygons.
    return loaded;
}

} // namespace

int VornVrmlResolution(double Resolution)
{
    // The lower bound applies before the rounding to even, so the smallest result is 2: 1.0
    // becomes 3, then 2, while 7.9 becomes 7, then 6.
    const int resolution = static_cast<int>(std::floor(std::max(Resolution, 3.0)));
    return resolution - resolution % 2;
}

bool VornIsForeignSaveType(const char *Type)
{
    return IsOneOf(Type, {"wrl", "igs", "iges", "stl", "obj", "msh", "inp"}) || IsGCode(Type);
}

bool VornIsForeignLoadType(const char *Type)
{
    // "wrl", "msh" and "inp" can be saved but not loaded; LOAD passes such names to the native
    // reader with ".vtd" added.
    return IsOneOf(Type, {"igs", "iges", "stl", "obj"}) || IsGCode(Type);
}

void VornSaveForeign(const char *Type, const char *Name, VPObjectStruct *Obj)
{
    // The writers that take a matrix get the identity, so the geometry goes out without an extra
    // transformation.
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    if (IsOneOf(Type, {"wrl"})) {
        SaveVrml(Name, Obj);
    } else if (IsOneOf(Type, {"igs", "iges"})) {
        UseScriptConversion(1);
        VPIgesSaveFile(Obj, unit, Name, TRUE);
    } else if (IsOneOf(Type, {"stl"})) {
        UseScriptConversion(1);
        VPSTLSaveFile(Obj, unit, Name, nullptr);
    } else if (IsOneOf(Type, {"obj"})) {
        UseScriptConversion(1);
        VPOBJSaveFile(Obj, Name, TRUE, 1, FALSE);
    } else if (IsOneOf(Type, {"msh"})) {
        VPMshSaveFile(Obj, Name, nullptr);
    } else if (IsOneOf(Type, {"inp"})) {
        VPInpSaveFile(Obj, Name, nullptr);
    } else if (IsGCode(Type)) {
        // G-code asks for polylines where the polygon formats pass 1; zero sets
        // DumpObjsAsPolylines.
        UseScriptConversion(0);
        VPNCGCodeSaveFile(Obj, unit, Name, TRUE, IntAttribOr(Obj, 463, 1),
                          IntAttribOr(Obj, 458, 0));
    }
}

VPObjectStruct *VornLoadForeign(const char *Type, const char *Name)
{
    if (IsOneOf(Type, {"igs", "iges"})) {
        VPIgesLoadParamsStruct params = VPIgesLoadDfltParams;
        params.DumpAll = 0;
        params.ParamTrimCrvs = 1;
        params.Messages = 1;
        return VPIgesLoadFile(Name, &params);
    }
    if (IsOneOf(Type, {"stl"}))
        return LoadStl(Name);
    if (IsOneOf(Type, {"obj"})) {
        const VPOBJLoadParamsStruct params = {1, 1, 1, 1};
        return VPOBJLoadFile(Name, &params);
    }
    if (IsGCode(Type)) {
        VPGcodeLoadParamsStruct params = VPGcodeLoadDfltParams;
        return VPNCGCodeLoadFile(Name, &params);
    }
    // Reached only for a type that VornIsForeignLoadType refuses. A format added there needs a
    // branch here too, or its load gives null without a report.
    return nullptr;
}
