// Accessors of single display properties: the current value is returned, and
// the set forms store a value only when it lies in the member's range.
//
// Each accessor is one row of the tables below (its name, the member it
// reaches and, for reals, the values it accepts); one definition per kind
// turns the rows into the member functions declared in VrnDspDbObject.h.
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbObject.h"

namespace
{

bool GetSetFlag(bool &Flag, int Value)
{
    if (Value == 0 || Value == 1)
        Flag = Value == 1;
    return Flag;
}

// The values a real member accepts: above Min (or from Min on) up to Max.
struct RealRange {
    double Min, Max;
    bool MinExcluded;
};

constexpr double kUnbounded = 1e308;
constexpr RealRange kPositive{0.0, kUnbounded, true};
constexpr RealRange kUnitInterval{0.0, 1.0, false};
constexpr RealRange kSpecularExponent{0.0, 128.0, false};

// Stores Value when it lies in the range and is not the no-value; the shared
// record is copied only when the stored value changes.
double GetSetReal(VrnDspSharedOglPropsClass &Props, VrnDspAnimatableRealClass
                  VrnDspOglObjectPropsClass::*Member, double Value, const RealRange &Range)
{
    bool inRange = (Range.MinExcluded ? Value > Range.Min : Value >= Range.Min) &&
                   Value <= Range.Max;
    if (inRange && Value != kVrnDspNoValue && (Props.Get().*Member).Value != Value)
        (Props.Edit().*Member).Value = Value;
    return (Props.Get().*Member).GetValue();
}

} // namespace

// (type, accessor, member)
#define VRN_DSP_PROP_GETTERS(ROW)                                                                  \
    ROW(bool, GetRbAlws, RbAlws)                                                                   \
    ROW(bool, GetPlnOAprx, PlnOAprx)                                                               \
    ROW(bool, GetPgnOAprx, PgnOAprx)                                                               \
    ROW(bool, GetDrwSIsos, DrwSIsos)                                                               \
    ROW(int, GetShading, Shading)

// (accessor, rebuild flag): 0 or 1 is stored, anything else only queries.
#define VRN_DSP_PROP_BOOL_SETTERS(ROW)                                                             \
    ROW(GetSetRbPln, RbPln)                                                                        \
    ROW(GetSetRbPgns, RbPgns)                                                                      \
    ROW(GetSetLstNeedsUpd, LstNeedsUpd)

// (accessor, member, accepted range)
#define VRN_DSP_PROP_REAL_SETTERS(ROW)                                                             \
    ROW(GetSetPlgnFnns, PlgnFnns, kPositive)                                                       \
    ROW(GetSetPllnFnns, PllnFnns, kPositive)                                                       \
    ROW(GetSetNumIsosU, NumIsosU, kPositive)                                                       \
    ROW(GetSetNumIsosV, NumIsosV, kPositive)                                                       \
    ROW(GetSetNumIsosW, NumIsosW, kPositive)                                                       \
    ROW(GetSetLineWidth, LineWidth, kPositive)                                                     \
    ROW(GetSetNormalLength, NrmlLen, kPositive)                                                    \
    ROW(GetSetPointSize, PtSize, kPositive)                                                        \
    ROW(GetSetSpecularIntensity, SpclInt, kUnitInterval)                                           \
    ROW(GetSetBBoxTransparency, BBTransp, kUnitInterval)                                           \
    ROW(GetSetSpecularPower, SpclPwr, kSpecularExponent)

#define VRN_DSP_DEFINE_GETTER(Type, Accessor, Member)                                              \
    Type VrnDspDbObjectClass::Accessor() const { return OglProps->Member.GetValue(); }
#define VRN_DSP_DEFINE_BOOL_SETTER(Accessor, Member)                                               \
    bool VrnDspDbObjectClass::Accessor(int Value) { return GetSetFlag(DrawState.Member, Value); }
#define VRN_DSP_DEFINE_REAL_SETTER(Accessor, Member, Range)                                        \
    double VrnDspDbObjectClass::Accessor(double Value)                                             \
    {                                                                                              \
        return GetSetReal(OglProps, &VrnDspOglObjectPropsClass::Member, Value, Range);             \
    }

VRN_DSP_PROP_GETTERS(VRN_DSP_DEFINE_GETTER)
VRN_DSP_PROP_BOOL_SETTERS(VRN_DSP_DEFINE_BOOL_SETTER)
VRN_DSP_PROP_REAL_SETTERS(VRN_DSP_DEFINE_REAL_SETTER)

#undef VRN_DSP_DEFINE_GETTER
#undef VRN_DSP_DEFINE_BOOL_SETTER
#undef VRN_DSP_DEFINE_REAL_SETTER
#undef VRN_DSP_PROP_GETTERS
#undef VRN_DSP_PROP_BOOL_SETTERS
#undef VRN_DSP_PROP_REAL_SETTERS

// The control mesh is switched on here, never off.
bool VrnDspDbObjectClass::GetSetDrwCtMsh(int Value)
{
    if (Value == 1 && OglProps->DrwCtMsh.Value != 1)
        OglProps.Edit().DrwCtMsh.Value = 1;
    return OglProps->DrwCtMsh.GetValue();
}
