// The value holder of one table parameter: Length items of the table's kind
// (doubles for numbers, three doubles for points and vectors, kernel control
// points for control-point and two-dimensional tables, owned strings for any
// other table), the table's type word, and the rows a list grid selected.
// The constructor, destructor, Reset, Insert and Delete live in the plug-in
// API library; the accessors below are compiled into every caller and never
// allocate or resize.
#ifndef KELMO_MDLR_DLL_LIST_VALS_H
#define KELMO_MDLR_DLL_LIST_VALS_H

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "KelmoDllExtensionsApi.h"
#include "VrnMdlrDefs.h"
#include "cagd.h"
#include "misc.h"

class KELMO_DLL_API KelmoMdlrDllListValsClass
{
  public:
    // A holder of that type with Length items (zeroed numbers, points and
    // control points; null strings).
    KelmoMdlrDllListValsClass(VrnMdlrExprType Type, int Length);
    ~KelmoMdlrDllListValsClass();
    KelmoMdlrDllListValsClass(const KelmoMdlrDllListValsClass &) = delete;
    KelmoMdlrDllListValsClass &operator=(const KelmoMdlrDllListValsClass &) = delete;

    // Frees the string items, then holds NewLength zeroed items of NewType;
    // VRN_MDLR_NO_EXPR keeps the current type. A negative length counts as 0.
    void Reset(int NewLength, VrnMdlrExprType NewType);
    // A copy of Text (of a control point) becomes item Index, the following
    // items moving up; Index == Length appends. False, with nothing changed,
    // for an index out of 0..Length or a table of another kind.
    bool Insert(int Index, const char *Text);
    bool Insert(int Index, const CagdCtlPtStruct *Point);
    // Removes item Index (a string item is freed), the following moving down.
    bool Delete(int Index);
    // Replaces string item Index by a copy of Text (null allowed).
    bool SetString(int Index, const char *Text);
    // The size of one item of the current type.
    size_t ItemSize() const;
    bool IsGenericTable() const { return IsGenericType(Type); }
    static bool IsGenericType(VrnMdlrExprType Type)
    {
        return (Type & VRN_MDLR_TABLE_EXPR) != 0 && Type != VRN_MDLR_NUMERIC_TABLE_EXPR &&
               Type != VRN_MDLR_PT_VEC_TABLE_EXPR && Type != VRN_MDLR_CTLPT_TABLE_EXPR &&
               Type != VRN_MDLR_2D_TABLE_EXPR;
    }

    int GetLength() const { return Length; }
    int Len() const { return Length; }

    // Sorts the items in place with the C library's sort; ItemSize must be
    // the size of one item of the table (8 for a numeric table).
    void Sort(size_t Size, int (*Compare)(const void *, const void *))
    {
        assert(Size == ItemSize());
        if (Items != nullptr && Length > 1 && Size == ItemSize())
            std::qsort(Items, static_cast<size_t>(Length), Size, Compare);
    }
    VrnMdlrExprType GetType() const { return Type; }

    double *GetNumbers()
    {
        assert(Type == VRN_MDLR_NUMERIC_TABLE_EXPR);
        return static_cast<double *>(Items);
    }
    double GetNumber(int i) const
    {
        assert(i >= 0 && i < Length && Type == VRN_MDLR_NUMERIC_TABLE_EXPR);
        return static_cast<const double *>(Items)[i];
    }
    void SetNumber(int i, double Value)
    {
        assert(i >= 0 && i < Length && Type == VRN_MDLR_NUMERIC_TABLE_EXPR);
        static_cast<double *>(Items)[i] = Value;
    }

    // The point and string accessors check their preconditions in every
    // build: a bad index or a table of another kind would read or write
    // past the items. A violation is reported at error level with the
    // condition; the accessor gives null or changes nothing.
    double *GetPtVecs()
    {
        if (!Holds(Type == VRN_MDLR_PT_VEC_TABLE_EXPR, "Type == VRN_MDLR_PT_VEC_TABLE_EXPR"))
            return nullptr;
        return static_cast<double *>(Items);
    }
    double *GetPtVec(int i)
    {
        if (!Holds(i >= 0 && i < Length && Type == VRN_MDLR_PT_VEC_TABLE_EXPR,
                   "i >= 0 && i < Length && Type == VRN_MDLR_PT_VEC_TABLE_EXPR"))
            return nullptr;
        return static_cast<double *>(Items) + 3 * i;
    }
    void SetPtVec(int i, const double *Value)
    {
        if (double *item = GetPtVec(i); item != nullptr && Value != nullptr)
            item[0] = Value[0], item[1] = Value[1], item[2] = Value[2];
    }

    CagdCtlPtStruct *GetCtlPts()
    {
        assert(Type == VRN_MDLR_CTLPT_TABLE_EXPR || Type == VRN_MDLR_2D_TABLE_EXPR);
        return static_cast<CagdCtlPtStruct *>(Items);
    }
    CagdCtlPtStruct *GetCtlPt(int i)
    {
        assert(i >= 0 && i < Length &&
               (Type == VRN_MDLR_CTLPT_TABLE_EXPR || Type == VRN_MDLR_2D_TABLE_EXPR));
        return static_cast<CagdCtlPtStruct *>(Items) + i;
    }
    // The holder keeps its own copy of the point's attributes (a pair's
    // Info text travels as one); the caller's stay the caller's.
    void SetCtlPt(int i, const CagdCtlPtStruct *Point);

    // The list itself when it is a generic (string) table, else null.
    const KelmoMdlrDllListValsClass *CheckGenericTable() const
    {
        if (!Holds(IsGenericType(Type),
                   "(Type & VRN_MDLR_TABLE_EXPR) && (Type != VRN_MDLR_NUMERIC_TABLE_EXPR) && "
                   "(Type != VRN_MDLR_PT_VEC_TABLE_EXPR) && (Type != VRN_MDLR_CTLPT_TABLE_EXPR) && "
                   "(Type != VRN_MDLR_2D_TABLE_EXPR)"))
            return nullptr;
        return this;
    }
    char *GetString(int i) const
    {
        if (!Holds(i >= 0 && i < Length, "i >= 0 && i < Length"))
            return nullptr;
        const KelmoMdlrDllListValsClass *table = CheckGenericTable();
        return table != nullptr ? static_cast<char **>(table->Items)[i] : nullptr;
    }

    // The rows a list grid selected (written by the program).
    VrnDspBsList<int> &SelectedRows() { return Selected; }

  private:
    static bool Holds(bool Condition, const char *Text)
    {
        if (!Condition)
            VornMiscFatalError(0, Text);
        return Condition;
    }
    // Frees what items own: texts, control points' attributes.
    void FreeStrings();
    bool InsertItem(int Index, const void *Item);

    int32_t Length = 0;
    void *Items = nullptr;
    VrnMdlrExprType Type = VRN_MDLR_NO_EXPR;
    VrnDspBsList<int> Selected;

    friend struct KelmoMdlrDllListValsLayout;
};

// The layout that separately built plug-ins rely on: 40 bytes.
struct KelmoMdlrDllListValsLayout {
    static_assert(offsetof(KelmoMdlrDllListValsClass, Length) == 0);
    static_assert(offsetof(KelmoMdlrDllListValsClass, Items) == 8);
    static_assert(offsetof(KelmoMdlrDllListValsClass, Type) == 16);
    static_assert(offsetof(KelmoMdlrDllListValsClass, Selected) == 24);
    static_assert(sizeof(KelmoMdlrDllListValsClass) == 40);
};

#endif
