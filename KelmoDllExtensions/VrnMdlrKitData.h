// The base of a kit function's local data: Bind points a parameter's entry
// at the member that holds its value and gives the member the default of
// the parameter's row, so a default is written once, in the row. Texts bound
// here are made with VornStrdup and, as every text member, freed by the
// class that holds them.
//
// A class may instead list its fields: each member beside its own row, the
// parameters in order (parameter 0, the result name, is VrnMdlrNameField).
// The function row takes its parameters from that list
// (VrnMdlrRow(F, VrnMdlrParamsOf<Data>)) and the handler frame binds the
// members when it makes the data, so a parameter is written once:
//
//   class CircleData : public VrnMdlrKitData {
//     public:
//       using VrnMdlrKitData::VrnMdlrKitData;
//       double Center[3] = {0, 0, 0};
//       double Radius;
//       static constexpr auto Fields = std::tuple{
//           VrnMdlrNameField(),
//           VrnMdlrField(&CircleData::Center, {VRN_MDLR_PT_VEC_EXPR, "Center", "The center"}),
//           VrnMdlrField(&CircleData::Radius, {VRN_MDLR_NUMERIC_EXPR, "Radius", "The
//           radius", 1.0}),
//       };
//   };
#ifndef VRN_MDLR_KIT_DATA_H
#define VRN_MDLR_KIT_DATA_H

#include <array>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "VrnMdlrKitRows.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamValues.h"

// A member of local data class C (or of a base) and its parameter row.
template <class C, class T> struct VrnMdlrFieldRow {
    T C::*Member;
    VrnMdlrParam Row;
};

template <class C, class T>
constexpr VrnMdlrFieldRow<C, T> VrnMdlrField(T C::*Member, VrnMdlrParam Row)
{
    return {Member, Row};
}

// Element Element of a member array (points kept as one array) and its row.
template <class C, class T, std::size_t N> struct VrnMdlrElementFieldRow {
    T (C::*Member)[N];
    std::size_t Element;
    VrnMdlrParam Row;
};

template <class C, class T, std::size_t N>
constexpr VrnMdlrElementFieldRow<C, T, N> VrnMdlrElementField(T (C::*Member)[N],
                                                              std::size_t Element, VrnMdlrParam Row)
{
    return {Member, Element, Row};
}

// Parameter 0: the result name the base holds.
constexpr VrnMdlrFieldRow<VrnMdlrLclDataClass, char *>
VrnMdlrNameField(const char *Help = "Function Name")
{
    return {&VrnMdlrLclDataClass::Name, {VRN_MDLR_STRING_EXPR, "Name", Help}};
}

// The parameter rows of a class's fields, in order, for its function row.
template <class Data>
inline constexpr auto VrnMdlrParamsOf = std::apply(
    [](const auto &...Field) { return std::array<VrnMdlrParam, sizeof...(Field)>{Field.Row...}; },
    Data::Fields);

// Whether Data lists its fields (written without concepts: the API's
// headers compile as C++17 too).
template <class Data, class = void> struct VrnMdlrListsFields : std::false_type {
};
template <class Data>
struct VrnMdlrListsFields<Data, std::void_t<decltype(Data::Fields)>> : std::true_type {
};
template <class Data> inline constexpr bool VrnMdlrHasFields = VrnMdlrListsFields<Data>::value;

class VrnMdlrKitData : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrKitData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Params(VrnMdlrParamRows(FI->FuncTbl)),
          NumParams(FI->FuncTbl->NumParams)
    {
    }

    // Binds every listed field of Self (this object) to its parameter, in
    // order, the row defaults given as Bind gives them.
    template <class Self> void BindFields(Self &S)
    {
        std::apply(
            [&](const auto &...Field) {
                int index = 0;
                (BindField(index++, S, Field), ...);
            },
            Self::Fields);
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
    template <class Self, class C, class T>
    void BindField(int Index, Self &S, const VrnMdlrFieldRow<C, T> &Field)
    {
        BindMember(Index, S.*Field.Member);
    }
    template <class Self, class C, class T, std::size_t N>
    void BindField(int Index, Self &S, const VrnMdlrElementFieldRow<C, T, N> &Field)
    {
        BindMember(Index, (S.*Field.Member)[Field.Element]);
    }
    // Arrays (points, vectors) are bound by their first element, holders
    // the class keeps by pointer (tables) by the holder itself, the rest
    // (numbers, texts, holder records) by the member's address.
    template <class T> void BindMember(int Index, T &member)
    {
        if constexpr (std::is_array_v<T>)
            Bind(Index, &member[0]);
        else if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>)
            Bind(Index, member);
        else
            Bind(Index, &member);
    }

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
