// The base of every modelling function's local data, compiled into each
// plug-in: the result name (parameter 0 when the row has a default name) and,
// for each parameter, where the program writes its value. The program deletes
// local data only through the virtual destructor.
#ifndef VRN_MDLR_LCL_DATA_H
#define VRN_MDLR_LCL_DATA_H

#include <cassert>

#include "VrnMdlrDefs.h"
#include "misc.h"

class VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrLclDataClass(const VrnMdlrFuncInfoStruct *FI)
    {
        assert(FI->FuncTbl != nullptr);
        for (void *&param : ParamPtr)
            param = nullptr;
        if (FI->FuncTbl->DefaultName != nullptr) {
            assert(FI->FuncTbl->ParamObjType[0] == VRN_MDLR_STRING_EXPR);
            HasFuncName = true;
            SetName(FI->FuncTbl->DefaultName);
            ParamPtr[0] = &Name;
        }
    }
    // The name is freed whether or not the row has a default name: a
    // plug-in may bind it to a parameter of its own, and the program writes
    // its text there as an allocated copy all the same.
    virtual ~VrnMdlrLclDataClass()
    {
        VornFree(Name);
        Name = nullptr;
    }
    VrnMdlrLclDataClass(const VrnMdlrLclDataClass &) = delete;
    VrnMdlrLclDataClass &operator=(const VrnMdlrLclDataClass &) = delete;

    // The result name itself (not a copy), null when the row has no default name.
    char *GetName() const
    {
        if (!HasFuncName)
            return nullptr;
        assert(Name != nullptr);
        return Name;
    }
    void SetName(const char *NewName)
    {
        assert(HasFuncName);
        Name = NewName != nullptr ? VornStrdup(NewName) : nullptr;
    }

    // Parameters First, First + 1, ... written by the program into Values, in
    // row order; the members keep their own initial values.
    template <class... T> void PointParams(int First, T *...Values)
    {
        int index = First;
        ((ParamPtr[index++] = Values), ...);
    }

    char *Name = nullptr;
    bool HasFuncName = false;
    void *ParamPtr[VRN_MDLR_MAX_PARAMS];
};

#endif
