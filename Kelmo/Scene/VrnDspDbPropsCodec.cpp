// The property-id table, the scratch record and the props text that carries a
// display-property record in kernel attribute 484. The text is the named text
// of animatable properties that view windows use too; the positional text of
// earlier builds (values only, in the encoded members' order) is still read.
#include <algorithm>
#include <array>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VrnDspAnimatableText.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "vp.h"

namespace
{

// Row i is property id i + 1.
constexpr const char *kPropNames[kVrnDspPropIdCount] = {
    "Visible",      "FFaceClr",     "BFaceClr",      "BBClr",        "VNrmlClr",
    "PNrmlsClr",    "BndryClr",     "SilhClr",       "DiscntClr",    "PtsClr",
    "WireClr",      "IsoSClr",      "CtMshClr",      "ShadowClr",    "ContoursClr",
    "IsophotesClr", "KnotLinesClr", "ObjTransp",     "DrwFrntBack",  "DrwWrfrm",
    "DrwPts",       "DrwSolid",     "DrwBBox",       "DrwBBWrfrm",   "DrwBBSolid",
    "BBTransp",     "DrwShdw",      "DrwRflctn",     "Shading",      "ClipPoles",
    "SrfsOnly",     "DrwOrient",    "DrwVNrml",      "DrwPNrml",     "RvrsNrml",
    "DrwIEdge",     "DrwKnotLns",   "DrwCtMsh",      "DrwPgns",      "DrwSIsos",
    "DrwBndry",     "DrwSilh",      "DrwDiscnt",     "DrwCont",      "DrwIsoph",
    "NrmlLen",      "PtSize",       "LineWidth",     "NumIsosU",     "NumIsosV",
    "NumIsosW",     "PllnFnns",     "PlnZOff",       "PlgnFnns",     "CntrsXDir",
    "CntrsYDir",    "CntrsZDir",    "CntrsNum",      "IsophXDir",    "IsophYDir",
    "IsophZDir",    "IsophNum",     "PgnOAprx",      "PlnOAprx",     "TwoPlsFlt",
    "RebultPlls",   "RebultPlgns",  "SpclPwr",       "SpclInt",      "SbtrctBlnd",
    "CrtnOtLnSz",   "CrtnOtLnClr",  "CrtnSpclrSz",   "CrtnQntLvl",   "HtchngScl",
    "HtchngRt",     "HtchngTrnsX",  "HtchngTrnsY",   "LnDrwngLnWdth", "LnDrwngClrNr",
    "LnDrwngClrFr", "LnDrwngWdthNr", "LnDrwngWdthFr", "LnDrwngClr1", "LnDrwngClr2",
    "LnDrwngIntRd", "LnDrwngUseFd"};

// The members the props text holds, in its order (LstNeedsUpd and RbAlws are not in it).
constexpr const char *kEncodedMembers[] = {
    "Shading",     "Visible",     "BFaceClr",      "FFaceClr",     "IsoSClr",       "PtsClr",
    "WireClr",     "CtMshClr",    "SilhClr",       "DiscntClr",    "BndryClr",      "BBClr",
    "VNrmlClr",    "PNrmlsClr",   "ShadowClr",     "ContoursClr",  "IsophotesClr",  "KnotLinesClr",
    "ObjTransp",   "BBTransp",    "PtSize",        "NrmlLen",      "LineWidth",     "NumIsosU",
    "NumIsosV",    "NumIsosW",    "PllnFnns",      "PlnZOff",      "PlgnFnns",      "CntrsXDir",
    "CntrsYDir",   "CntrsZDir",   "CntrsNum",      "IsophXDir",    "IsophYDir",     "IsophZDir",
    "IsophNum",    "UseObjClr",   "DrwBFace",      "DrwFFace",     "DrwWrfrm",      "DrwPts",
    "DrwSolid",    "DrwBBox",     "DrwBBWrfrm",    "DrwBBSolid",   "DrwShdw",       "DrwRflctn",
    "ClipPoles",   "SrfsOnly",    "DrwOrient",     "DrwVNrml",     "DrwPNrml",      "RvrsNrml",
    "DrwIEdge",    "DrwKnotLns",  "DrwSSktch",     "DrwCtMsh",     "DrwPgns",       "DrwSIsos",
    "DrwBndry",    "DrwSilh",     "DrwDiscnt",     "DrwCont",      "DrwIsoph",      "TwoPlsFlt",
    "PgnOAprx",    "PlnOAprx",    "IgnrTrns",      "IgnrSlct",     "IgnrHglt",      "RbPgns",
    "RbPln",       "SpclPwr",     "SpclInt",       "SbtrctBlnd",   "CrtnOtLnClr",   "CrtnOtLnSz",
    "CrtnSpclrSz", "CrtnQntLvl",  "HtchngScl",     "HtchngRt",     "HtchngTrnsX",   "HtchngTrnsY",
    "LnDrwngLnWdth", "LnDrwngClrNr", "LnDrwngClrFr", "LnDrwngWdthNr", "LnDrwngWdthFr",
    "LnDrwngClr1", "LnDrwngClr2", "LnDrwngIntRd",  "LnDrwngUseFd"};
constexpr int kEncodedCount = static_cast<int>(sizeof kEncodedMembers / sizeof kEncodedMembers[0]);
// Positional texts have one value per name in this order, so inserting or removing a name shifts
// the meaning of every later value in an old text. The assertion stops a changed count, but a
// changed order compiles, so keep the order by hand.
static_assert(kEncodedCount == 93);

using EncodedMembers = std::array<VrnDspAnimatableObjectClass *, kEncodedCount>;

// The record's members that the props text holds, in its order. Their
// places among a record's members are found by name once (a load takes the
// members of every object it reads).
EncodedMembers MembersOf(VrnDspOglObjectPropsClass &Record)
{
    // Built on the first call from a temporary record. Indexes are kept rather than pointers,
    // because the pointers would die with that record while a place holds for every record whose
    // Members() come in the same order.
    static const std::array<int, kEncodedCount> places = [] {
        std::array<int, kEncodedCount> found{};
        VrnDspOglObjectPropsClass record(VP_OBJ_POLY, nullptr);
        const auto all = record.Members();
        for (int i = 0; i < kEncodedCount; ++i) {
            const VrnDspAnimatableObjectClass *member = record.FindMember(kEncodedMembers[i]);
            const auto at = std::find(all.begin(), all.end(), member);
            // A name that no member bears gets -1, which becomes a null entry in the array
            // returned below.
            found[static_cast<size_t>(i)] = at != all.end() ? static_cast<int>(at - all.begin()) : -1;
        }
        return found;
    }();
    const auto all = Record.Members();
    EncodedMembers members{};
    for (int i = 0; i < kEncodedCount; ++i) {
        const int place = places[static_cast<size_t>(i)];
        members[static_cast<size_t>(i)] = place >= 0 ? all[static_cast<size_t>(place)] : nullptr;
    }
    return members;
}

// The positional text of earlier builds: a value for every encoded member,
// in order. False, with a message, when one is missing or does not read.
bool DecodePositional(VrnDspOglObjectPropsClass &Record, const char *Text,
                      const VPObjectStruct *CurveList)
{
    std::string missing;
    // Two outcomes are kept apart: a missing value rejects the whole text, while a value that is
    // present but not understood only causes a warning and decoding still succeeds.
    const std::vector<std::string> rejected =
        VrnDspDecodePositionalAnimatableProps(MembersOf(Record), Text, CurveList, &missing);
    if (!missing.empty()) {
        KelmoLogErrPrintf("Display properties text is incomplete at \"%s\"; ignored.\n",
                          missing.c_str());
        return false;
    }
    for (const std::string &entry : rejected)
        KelmoLogWarnPrintf("Display property \"%s\" is not understood; ignored.\n",
                           entry.c_str());
    return true;
}

} // namespace

// The match is exact and case-sensitive, and ids count from 1: "Visible" gives 1, "FFaceClr" gives
// 2. Some encoded members, such as "UseObjClr", have no row in the id table and give -1.
int VrnDspDbGetPropIdByName(const char *Name)
{
    if (Name == nullptr)
        return -1;
    for (int i = 0; i < kVrnDspPropIdCount; ++i)
        if (std::strcmp(kPropNames[i], Name) == 0)
            return i + 1;
    return -1;
}

const char *VrnDspDbGetPropName(int Id)
{
    // Id 4 reads row 3, "BBClr". The -1 of a failed VrnDspDbGetPropIdByName falls outside the
    // range and gives null, so callers must test the name.
    return Id >= 1 && Id <= kVrnDspPropIdCount ? kPropNames[Id - 1] : nullptr;
}

// One record serves all callers and is created on first use. Its contents last only until the next
// VrnDspDbFindScratchMember or VrnDspDbEncodeProps overwrites them, so do not keep references
// across those calls.
VrnDspOglObjectPropsClass &VrnDspDbScratchProps()
{
    static VrnDspOglObjectPropsClass scratch(VP_OBJ_POLY, nullptr);
    return scratch;
}

// The member returned belongs to the scratch copy: writing through it leaves Record unchanged,
// unless Record is the scratch itself.
VrnDspAnimatableObjectClass *VrnDspDbFindScratchMember(const VrnDspOglObjectPropsClass &Record,
                                                       int Id)
{
    const char *name = VrnDspDbGetPropName(Id);
    if (name == nullptr)
        return nullptr;
    VrnDspOglObjectPropsClass &scratch = VrnDspDbScratchProps();
    // A caller may pass the scratch record itself; its present contents are then used as they are,
    // without a self-assignment.
    if (&scratch != &Record)
        scratch = Record;
    return scratch.FindMember(name);
}

int VrnDspDbEncodedMemberCount() { return kEncodedCount; }

// Only the first character after leading blanks decides: "Shading" is named, " 3" and "-1" are
// positional, and an empty text is unknown because its terminator is neither letter, digit nor
// sign.
int VrnDspDbPropsTextForm(const char *Text)
{
    if (Text == nullptr)
        return kVrnDspPropsUnknown;
    while (*Text == ' ' || *Text == '\t' || *Text == '\r' || *Text == '\n')
        ++Text;
    // The cast is needed because isalpha and isdigit have undefined behaviour for negative values,
    // which a plain char can hold for bytes above 127.
    const unsigned char first = static_cast<unsigned char>(*Text);
    // Named entries start with a property name; every positional text starts
    // with the shading mode, a number.
    if (std::isalpha(first))
        return kVrnDspPropsNamed;
    if (std::isdigit(first) || first == '-' || first == '+')
        return kVrnDspPropsPositional;
    return kVrnDspPropsUnknown;
}

// Index counts from 0 in the order of the text, unlike the property ids: index 0 is "Shading",
// whereas id 1 is "Visible".
const char *VrnDspDbEncodedMemberName(int Index)
{
    return Index >= 0 && Index < kEncodedCount ? kEncodedMembers[Index] : nullptr;
}

VPObjectStruct *VrnDspDbEncodePropsRecord(const VrnDspOglObjectPropsClass &Record,
                                          std::string *Text)
{
    // The encoder only reads the members.
    return VrnDspEncodeAnimatableProps(MembersOf(const_cast<VrnDspOglObjectPropsClass &>(Record)),
                                       Text);
}

bool VrnDspDbDecodePropsRecord(VrnDspOglObjectPropsClass *Record, const char *Text,
                               const VPObjectStruct *CurveList)
{
    if (Record == nullptr || Text == nullptr)
        return false;
    // Decoding works on a copy that is stored only at the end, so a rejected text leaves Record as
    // it was. The copy starts from the present values, which is why properties that a named text
    // does not mention keep theirs.
    VrnDspOglObjectPropsClass decoded = *Record;
    switch (VrnDspDbPropsTextForm(Text)) {
    case kVrnDspPropsNamed: {
        // An entry that is not taken keeps the property's value, and is said.
        const std::vector<std::string> rejected =
            VrnDspDecodeAnimatableProps(MembersOf(decoded), Text, CurveList);
        for (const std::string &entry : rejected)
            KelmoLogWarnPrintf("Display property \"%s\" is not understood; ignored.\n",
                               entry.c_str());
        break;
    }
    case kVrnDspPropsPositional:
        if (!DecodePositional(decoded, Text, CurveList))
            return false;
        break;
    default:
        // At most 40 characters of the text are quoted, which keeps a long unreadable text from
        // flooding the log.
        KelmoLogErrPrintf("Display properties text \"%.40s\" is not understood; ignored.\n", Text);
        return false;
    }
    *Record = decoded;
    return true;
}

// Encodes by way of the scratch record, so a member obtained earlier from
// VrnDspDbFindScratchMember holds this object's values afterwards. Object must not be null.
VPObjectStruct *VrnDspDbEncodeProps(const VrnDspDbObjectClass *Object, std::string *Text)
{
    VrnDspOglObjectPropsClass &scratch = VrnDspDbScratchProps();
    scratch = Object->OglProps;
    return VrnDspDbEncodePropsRecord(scratch, Text);
}

// Works on a copy, so Record keeps its animations; each curve dropped from the copy is reported by
// the property's name.
VrnDspOglObjectPropsClass VrnDspDbCopyPropsWithoutAnimation(const VrnDspOglObjectPropsClass &Record)
{
    VrnDspOglObjectPropsClass copy = Record;
    for (VrnDspAnimatableObjectClass *property : copy.Members()) {
        if (property->IsAnimated()) {
            KelmoLogWarnPrintf("Animation defined for %s will be ignored.\n", property->Name());
            property->SetAnimation(nullptr);
        }
    }
    return copy;
}

// Members are compared pairwise by place, which relies on both records listing the same members in
// the same order. The first difference ends the comparison.
bool VrnDspDbPropsEqual(const VrnDspOglObjectPropsClass &A, const VrnDspOglObjectPropsClass &B)
{
    auto membersA = A.Members();
    auto membersB = B.Members();
    for (size_t i = 0; i < membersA.size(); ++i) {
        const VrnDspAnimatableObjectClass &a = *membersA[i];
        const VrnDspAnimatableObjectClass &b = *membersB[i];
        if (a.IsAnimated() != b.IsAnimated())
            return false;
        if (VrnDspAnimatableValueText(a) != VrnDspAnimatableValueText(b))
            return false;
        // For colours, Alpha and IsSet are compared on top of the value text. The Kind test comes
        // first because it is what makes the static_casts valid.
        if (a.Kind() == kVrnDspAnimRGBA) {
            const auto &ca = static_cast<const VrnDspAnimatableRGBAClass &>(a);
            const auto &cb = static_cast<const VrnDspAnimatableRGBAClass &>(b);
            if (ca.Alpha != cb.Alpha || ca.IsSet != cb.IsSet)
                return false;
        }
    }
    return true;
}

// Picks a power of ten near the extent, changing over at about a third of the next power. For 20
// the loop stops at 100, and as 60 is below 100 the factor drops to 10; for 50, 150 is not below
// 100, so it stays 100.
double VrnDspDbFinenessFactor(double MaxExtent)
{
    // The negated comparison also catches NaN, for which every ordered comparison is false.
    // Without the finite test an infinite extent would yield an infinite factor.
    if (!(MaxExtent >= 10.0) || !std::isfinite(MaxExtent))
        return 1.0;
    double factor = 1.0;
    while (factor < MaxExtent)
        factor *= 10.0;
    if (3.0 * MaxExtent < factor)
        factor /= 10.0;
    return factor;
}

// Each fineness is scaled only when its own flag is set: with a factor of 100, 0.01 becomes 1. The
// values are multiplied in place, so a second call scales them again.
void VrnDspDbScaleFineness(VrnDspOglObjectPropsClass *Record, double Factor)
{
    if (Record->PgnOAprx.Value)
        Record->PlgnFnns.Value *= Factor;
    if (Record->PlnOAprx.Value)
        Record->PllnFnns.Value *= Factor;
}
