// The base of a kit function's local data: Bind points a parameter's entry
// at the member that holds its value and gives the member the default of
// the parameter's row, so a default is written once, in the row. Texts bound
// here are made with VornStrdup and, as every text member, freed by the
// class that holds them.
#ifndef VRN_MDLR_KIT_DATA_H
#define VRN_MDLR_KIT_DATA_H

#include <cstring>

#include "VrnMdlrKitRows.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"

class VrnMdlrKitData : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrKitData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Params(VrnMdlrParamRows(FI->FuncTbl)),
          NumParams(FI->FuncTbl->NumParams)
    {
    }

  protected:
    void Bind(int Index, double *Value)
    {
        ParamPtr[Index] = Value;
        if (const VrnMdlrDefault *d = DefaultOf(Index, VrnMdlrDefault::Kind::Number))
            *Value = d->Number;
    }
    void Bind(int Index, int *Value)
    {
        ParamPtr[Index] = Value;
        if (const VrnMdlrDefault *d = DefaultOf(Index, VrnMdlrDefault::Kind::Integer))
            *Value = d->Integer;
        else if (const VrnMdlrDefault *b = DefaultOf(Index, VrnMdlrDefault::Kind::Boolean))
            *Value = b->Integer;
    }
    void Bind(int Index, char **Value)
    {
        ParamPtr[Index] = Value;
        if (const VrnMdlrDefault *d = DefaultOf(Index, VrnMdlrDefault::Kind::Text)) {
            VornFree(*Value);
            *Value = VornStrdup(d->Text);
        }
    }
    void Bind(int Index, wchar_t **Value)
    {
        ParamPtr[Index] = Value;
        if (const VrnMdlrDefault *d = DefaultOf(Index, VrnMdlrDefault::Kind::Text)) {
            const size_t length = std::strlen(d->Text);
            auto *wide = static_cast<wchar_t *>(VornMalloc((length + 1) * sizeof(wchar_t)));
            for (size_t i = 0; i <= length; i++)
                wide[i] = static_cast<unsigned char>(d->Text[i]);
            VornFree(*Value);
            *Value = wide;
        }
    }
    void Bind(int Index, VrnMdlrOptionsParamStruct *Value)
    {
        ParamPtr[Index] = Value;
        if (const VrnMdlrDefault *d = DefaultOf(Index, VrnMdlrDefault::Kind::Choice)) {
            if (d->Text != nullptr) {
                VornFree(Value->Options);
                Value->Options = VornStrdup(d->Text);
            }
            Value->SetIndex(d->Integer);
        }
    }
    // Holders whose row carries no default (objects, tables, points, ...).
    template <class Holder> void Bind(int Index, Holder *Value) { ParamPtr[Index] = Value; }
    // Parameters First, First + 1, ... bound to the holders in row order.
    template <class... Holders> void BindInOrder(int First, Holders *...Values)
    {
        int index = First;
        (Bind(index++, Values), ...);
    }

  private:
    // The row's default of parameter Index when it is of kind Is.
    const VrnMdlrDefault *DefaultOf(int Index, VrnMdlrDefault::Kind Is) const
    {
        if (Params == nullptr || Index < 0 || Index >= NumParams)
            return nullptr;
        const VrnMdlrDefault &d = Params[Index].Default;
        return d.Is == Is ? &d : nullptr;
    }

    const VrnMdlrParam *Params;
    int NumParams;
};

#endif
