// Accessors of single display properties: the current value is returned, and
// the set forms store a value only when it lies in the member's range.
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbObject.h"

namespace
{

bool GetSetBool(VrnDspAnimatableBoolClass &Member, int Value)
{
    if (Value == 0 || Value == 1)
        Member.Value = static_cast<unsigned char>(Value);
    return Member.GetValue();
}

// Stores Value when it lies in [Min, Max] and is not the no-value.
double GetSetReal(VrnDspAnimatableRealClass &Member, double Value, double Min, double Max,
                  bool MinExcluded)
{
    bool inRange = (MinExcluded ? Value > Min : Value >= Min) && Value <= Max;
    if (inRange && Value != kVrnDspNoValue)
        Member.Value = Value;
    return Member.GetValue();
}

constexpr double kUnbounded = 1e308;

} // namespace

bool VrnDspDbObjectClass::GetRbAlws() const { return OglProps.RbAlws.GetValue(); }
bool VrnDspDbObjectClass::GetPlnOAprx() const { return OglProps.PlnOAprx.GetValue(); }
bool VrnDspDbObjectClass::GetPgnOAprx() const { return OglProps.PgnOAprx.GetValue(); }
bool VrnDspDbObjectClass::GetDrwSIsos() const { return OglProps.DrwSIsos.GetValue(); }
int VrnDspDbObjectClass::GetShading() const { return OglProps.Shading.GetValue(); }

bool VrnDspDbObjectClass::GetSetRbPln(int Value) { return GetSetBool(OglProps.RbPln, Value); }
bool VrnDspDbObjectClass::GetSetRbPgns(int Value) { return GetSetBool(OglProps.RbPgns, Value); }
bool VrnDspDbObjectClass::GetSetLstNeedsUpd(int Value)
{
    return GetSetBool(OglProps.LstNeedsUpd, Value);
}

bool VrnDspDbObjectClass::GetSetDrwCtMsh(int Value)
{
    if (Value == 1)
        OglProps.DrwCtMsh.Value = 1;
    return OglProps.DrwCtMsh.GetValue();
}

double VrnDspDbObjectClass::GetSetPlgnFnns(double Value)
{
    return GetSetReal(OglProps.PlgnFnns, Value, 0.0, kUnbounded, true);
}
double VrnDspDbObjectClass::GetSetPllnFnns(double Value)
{
    return GetSetReal(OglProps.PllnFnns, Value, 0.0, kUnbounded, true);
}
double VrnDspDbObjectClass::GetSetNumIsosU(double Value)
{
    return GetSetReal(OglProps.NumIsosU, Value, 0.0, kUnbounded, true);
}
double VrnDspDbObjectClass::GetSetNumIsosV(double Value)
{
    return GetSetReal(OglProps.NumIsosV, Value, 0.0, kUnbounded, true);
}
double VrnDspDbObjectClass::GetSetNumIsosW(double Value)
{
    return GetSetReal(OglProps.NumIsosW, Value, 0.0, kUnbounded, true);
}
double VrnDspDbObjectClass::GetSetLineWidth(double Value)
{
    return GetSetReal(OglProps.LineWidth, Value, 0.0, kUnbounded, true);
}
double VrnDspDbObjectClass::GetSetNormalLength(double Value)
{
    return GetSetReal(OglProps.NrmlLen, Value, 0.0, kUnbounded, true);
}
double VrnDspDbObjectClass::GetSetPointSize(double Value)
{
    return GetSetReal(OglProps.PtSize, Value, 0.0, kUnbounded, true);
}
double VrnDspDbObjectClass::GetSetSpecularIntensity(double Value)
{
    return GetSetReal(OglProps.SpclInt, Value, 0.0, 1.0, false);
}
double VrnDspDbObjectClass::GetSetBBoxTransparency(double Value)
{
    return GetSetReal(OglProps.BBTransp, Value, 0.0, 1.0, false);
}
double VrnDspDbObjectClass::GetSetSpecularPower(double Value)
{
    return GetSetReal(OglProps.SpclPwr, Value, 0.0, 128.0, false);
}
