// The plug-in-wide fineness and rational settings, the three menu widgets
// that read and write them (and the kernel's primitive type), and the
// type/fineness panel that sets all three at once.
#include <cassert>
#include <cstring>

#include "KelmoDllPrims.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllPrimsChecks.h"
#include "prim.h"

namespace
{

// Keeps one fineness and one rational flag for the whole plug-in and passes them on to the kernel
// together with the primitive type. The type is not stored here; it goes straight to the kernel. A
// menu widget either fills the value record for a query and returns, or takes the value from the
// record and applies it. The panel edits the same two variables, so the widgets report what was
// last entered there.
constexpr int kMaxFineness = 2147483647;
constexpr int kMinFineness = 2;

class TypeFinenessData : public VrnMdlrLclDataClass
{
  public:
    explicit TypeFinenessData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI),
          Type("Polygonal;Surface;Model;Trivariate;Singular Trivariate;VModel;Singular VModel", 0)
    {
        // Parameters 1 and 2 point at the shared settings themselves, not at copies, so an edit in
        // the panel is an edit of the plug-in's setting.
        PointParams(0, &Type, &KelmoPrimsFineness(), &KelmoPrimsRational());
    }
    VrnMdlrOptionsParamStruct Type;
};

template <typename T> T ReadValue(const VrnDspActionArgStruct *Arg)
{
    T value{};
    // Copied bytewise because Value is raw storage that need not be aligned for T; T has to be
    // trivially copyable.
    std::memcpy(&value, Arg->Value, sizeof(value));
    return value;
}

template <typename T> void WriteValue(VrnDspActionArgStruct *Arg, T Value)
{
    std::memcpy(Arg->Value, &Value, sizeof(Value));
}

} // namespace

int &KelmoPrimsFineness()
{
    // Set on the first call, so other files can use it whatever the order of static
    // initialization.
    static int fineness = 16;
    return fineness;
}

int &KelmoPrimsRational()
{
    static int rational = 1;
    return rational;
}

void KelmoPrimsMenuType(VrnMdlrFuncInfoStruct *FI)
{
    VrnDspActionArgStruct *arg = FI->MenuValue;
    if (arg == nullptr)
        return;
    if (arg->Query) {
        WriteValue(arg, KelmoPrimsTypeNames());
        return;
    }
    char16_t text[VRN_DSP_ACTION_MAX_TEXT + 1];
    std::memcpy(text, arg->Value, sizeof(text));
    // Text that fills the buffer may lack a terminator, so one is forced before the lookup reads
    // it.
    text[VRN_DSP_ACTION_MAX_TEXT] = u'\0';
    PrimSetGeneratePrimType(KelmoPrimsTypeIndex(text));
}

void KelmoPrimsMenuRational(VrnMdlrFuncInfoStruct *FI)
{
    VrnDspActionArgStruct *arg = FI->MenuValue;
    if (arg == nullptr)
        return;
    if (arg->Query) {
        arg->Value[0] = KelmoPrimsRational() != 0 ? 1 : 0;
        return;
    }
    KelmoPrimsRational() = arg->Value[0] != 0 ? 1 : 0;
    PrimSetSurfacePrimitiveRational(KelmoPrimsRational());
}

void KelmoPrimsMenuFineness(VrnMdlrFuncInfoStruct *FI)
{
    VrnDspActionArgStruct *arg = FI->MenuValue;
    if (arg == nullptr)
        return;
    if (arg->Query) {
        WriteValue<int32_t>(arg, KelmoPrimsFineness());
        return;
    }
    KelmoPrimsFineness() = ReadValue<int32_t>(arg);
    // The setting keeps the number as entered, while the kernel gets an even one: 17 is stored, 16
    // is the resolution.
    PrimSetResolution(KelmoPrimsResolution(KelmoPrimsFineness()));
}

void KelmoPrimsTypeFineness(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<TypeFinenessData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetIntInputDomain(FI, kMinFineness, kMaxFineness, 1, 1);
    const int type = data->Type.GetSelected();
    // Type 0 enables the fineness and disables the rational flag; the other types do the reverse.
    // Both values still go to the kernel below.
    KelmoMdlrDllEnableInputParameter(FI, type == 0, 1, -1);
    KelmoMdlrDllEnableInputParameter(FI, type != 0, 2, -1);
    KelmoMdlrDllStatusPrintf(FI, 0, "PrimType = %d", type);
    PrimSetGeneratePrimType(type);
    PrimSetSurfacePrimitiveRational(KelmoPrimsRational());
    PrimSetResolution(KelmoPrimsResolution(KelmoPrimsFineness()));
}
