// Keyword tables of the data-file grammar.
#include "prsr/format_keywords.h"

#include <array>
#include <cstdio>

#include "prsr/text_grammar.h"

namespace vorn::prsr {

namespace {

// Holds the word tables of the data-file grammar and the lookups over them. Point types, polygon
// kinds and pixel types each convert both ways, from code to name and from name to code, with one
// table serving both directions so that the two agree. Lookups by word compare through
// SameKeyword. The result for an unknown word differs by function, so callers must test for the
// right one.
constexpr const char *kAllKeywords[] = {
    kw::Object,    kw::Undef,      kw::Number,     kw::Point,     kw::Vector,   kw::Plane,
    kw::Matrix,    kw::String,     kw::CtlPt,      kw::Instance,  kw::Polygon,  kw::Polyline,
    kw::PointList, kw::PolyStrip,  kw::Normal,     kw::Internal,  kw::Curve,    kw::Surface,
    kw::Trivar,    kw::TriSrf,     kw::MultiVar,   kw::TrimSrf,   kw::TrimCrv,  kw::TrimCrvSeg,
    kw::Model,     kw::MdlSeg,     kw::MdlSrf,     kw::Loop,      kw::SegRef,   kw::Reversed,
    kw::VModel,    kw::VolElement, kw::VoxelModel, kw::Min,       kw::Max,      kw::Knots,
    kw::Orders,    kw::Lengths,    kw::Periodic,   kw::UPeriodic, kw::VPeriodic, kw::WPeriodic,
    kw::UV,        kw::Bezier,     kw::BSpline,    kw::Power,     kw::Gregory,
};

// A subset of the table above: words such as Normal, Knots, Loop and TrimCrv are keywords but do
// not end attributes. A new keyword needs a decision for each table.
constexpr const char *kAttributeEnders[] = {
    kw::Object,   kw::Undef,     kw::Number,    kw::Point,     kw::Vector,     kw::Plane,
    kw::Matrix,   kw::String,    kw::CtlPt,     kw::Instance,  kw::Polygon,    kw::Polyline,
    kw::PointList, kw::PolyStrip, kw::Curve,    kw::Surface,   kw::Trivar,     kw::TriSrf,
    kw::MultiVar, kw::TrimSrf,   kw::TrimCrvSeg, kw::Model,    kw::MdlSeg,     kw::MdlSrf,
    kw::SegRef,   kw::VModel,    kw::VolElement, kw::VoxelModel,
};

// Both end codes are included, hence the added one.
constexpr int kPointTypeCount = CAGD_PT_MAX_TYPE - CAGD_PT_BASE + 1;

// "E1", "P1", "E2", ... in code order.
const std::array<std::array<char, 4>, kPointTypeCount> &PointTypeNames()
{
    // Built once, on the first call, and kept for the life of the program, so pointers into it
    // stay valid.
    static const auto names = [] {
        std::array<std::array<char, 4>, kPointTypeCount> table{};
        // Even positions give E and odd ones P, with the number rising every second step: 0 is
        // "E1", 1 is "P1" and 5 is "P3". Four characters hold a number of up to two digits plus
        // the terminator.
        for (unsigned i = 0; i < table.size(); ++i)
            std::snprintf(table[i].data(), table[i].size(), "%c%u", (i & 1) ? 'P' : 'E', i / 2 + 1);
        return table;
    }();
    return names;
}

struct PixelName {
    int Type;
    const char *Name;
};

constexpr PixelName kPixelNames[] = {
    {VMDL_VXL_PIXEL_UINT8, "UINT8"},     {VMDL_VXL_PIXEL_UINT8X4, "UINT8X4"},
    {VMDL_VXL_PIXEL_UINT8X8, "UINT8X8"}, {VMDL_VXL_PIXEL_FLOAT, "FLOAT"},
    {VMDL_VXL_PIXEL_FLOATX4, "FLOATX4"}, {VMDL_VXL_PIXEL_FLOATX8, "FLOATX8"},
};

// The order is the encoding: a keyword's position is the kind number used by both conversions
// below, so entries must not be rearranged.
constexpr const char *kPolyKeywords[] = {kw::Polygon, kw::Polyline, kw::PointList, kw::PolyStrip};

} // namespace

bool IsFormatKeyword(std::string_view Word)
{
    for (const char *keyword : kAllKeywords)
        if (SameKeyword(Word, keyword))
            return true;
    return false;
}

bool EndsAttributes(std::string_view Word)
{
    for (const char *keyword : kAttributeEnders)
        if (SameKeyword(Word, keyword))
            return true;
    return false;
}

bool IsPlainWord(std::string_view Name)
{
    // The empty test comes first because the next one reads Name[0].
    if (Name.empty() || StartsNumber(Name[0]) || IsNumberWord(Name))
        return false;
    for (char c : Name) {
        // Where char is signed, bytes from 0x80 up would be negative and be refused as control
        // characters without this cast.
        unsigned char u = static_cast<unsigned char>(c);
        if (EndsToken(c) || c == '\\' || u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

const char *PointTypeName(CagdPointType PType)
{
    // Guards the array index below; a code outside the valid range gives null.
    if (!CAGD_IS_VALID_PT_TYPE(PType))
        return nullptr;
    return PointTypeNames()[PType - CAGD_PT_BASE].data();
}

CagdPointType ParsePointType(std::string_view Name)
{
    const auto &names = PointTypeNames();
    for (int i = 0; i < kPointTypeCount; ++i)
        if (SameKeyword(Name, names[i].data()))
            return static_cast<CagdPointType>(CAGD_PT_BASE + i);
    return CAGD_PT_NONE;
}

const char *PolyKindKeyword(int Tags)
{
    // The mask drops the other tag bits and leaves the table index, so it must not let through a
    // value above 3.
    return kPolyKeywords[Tags & VP_POLY_TAG_MASK];
}

// Gives 0 to 3, for example 1 for Polyline. Failure has to be -1, since 0 is a real kind.
int PolyKindFromKeyword(std::string_view Word)
{
    for (int i = 0; i < 4; ++i)
        if (SameKeyword(Word, kPolyKeywords[i]))
            return i;
    return -1;
}

// Null means the type has no name; WriteVoxels then writes the number instead.
const char *PixelTypeName(int PixelType)
{
    for (const PixelName &p : kPixelNames)
        if (p.Type == PixelType)
            return p.Name;
    return nullptr;
}

// An unknown name gives 0, not -1 as for polygon kinds.
int ParsePixelType(std::string_view Name)
{
    for (const PixelName &p : kPixelNames)
        if (SameKeyword(Name, p.Name))
            return p.Type;
    return 0;
}

} // namespace vorn::prsr
