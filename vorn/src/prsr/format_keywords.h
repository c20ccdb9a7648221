// The keywords of the data-file grammar and the names of point types, record
// kinds and voxel pixel types as they appear in files.
#ifndef VORN_PRSR_FORMAT_KEYWORDS_H
#define VORN_PRSR_FORMAT_KEYWORDS_H

#include <string_view>

#include "vp.h"

namespace vorn::prsr::kw {

inline constexpr const char *Object = "OBJECT";
inline constexpr const char *Undef = "UNDEF";
inline constexpr const char *Number = "NUMBER";
inline constexpr const char *Point = "POINT";
inline constexpr const char *Vector = "VECTOR";
inline constexpr const char *Plane = "PLANE";
inline constexpr const char *Matrix = "MATRIX";
inline constexpr const char *String = "STRING";
inline constexpr const char *CtlPt = "CTLPT";
inline constexpr const char *Instance = "INSTANCE";
inline constexpr const char *Polygon = "POLYGON";
inline constexpr const char *Polyline = "POLYLINE";
inline constexpr const char *PointList = "POINTLIST";
inline constexpr const char *PolyStrip = "POLYSTRIP";
inline constexpr const char *Normal = "NORMAL";
inline constexpr const char *Internal = "INTERNAL";
inline constexpr const char *Curve = "CURVE";
inline constexpr const char *Surface = "SURFACE";
inline constexpr const char *Trivar = "TRIVAR";
inline constexpr const char *TriSrf = "TRISRF";
inline constexpr const char *MultiVar = "MULTIVAR";
inline constexpr const char *TrimSrf = "TRIMSRF";
inline constexpr const char *TrimCrv = "TRIMCRV";
inline constexpr const char *TrimCrvSeg = "TRIMCRVSEG";
inline constexpr const char *Model = "MODEL";
inline constexpr const char *MdlSeg = "MDLSEG";
inline constexpr const char *MdlSrf = "MDLSRF";
inline constexpr const char *Loop = "LOOP";
inline constexpr const char *SegRef = "SEGREF";
inline constexpr const char *Reversed = "REVERSED";
inline constexpr const char *VModel = "VMODEL";
inline constexpr const char *VolElement = "VOLELEMENT";
inline constexpr const char *VoxelModel = "VXLVMODEL";
inline constexpr const char *Min = "MIN";
inline constexpr const char *Max = "MAX";
inline constexpr const char *Knots = "KV";
inline constexpr const char *Orders = "ORDERS";
inline constexpr const char *Lengths = "LENGTHS";
inline constexpr const char *Periodic = "PERIODIC";
inline constexpr const char *UPeriodic = "UPERIODIC";
inline constexpr const char *VPeriodic = "VPERIODIC";
inline constexpr const char *WPeriodic = "WPERIODIC";
inline constexpr const char *UV = "UV";
inline constexpr const char *Bezier = "BEZIER";
inline constexpr const char *BSpline = "BSPLINE";
inline constexpr const char *Power = "POWER";
inline constexpr const char *Gregory = "GREGORY";

} // namespace vorn::prsr::kw

namespace vorn::prsr {

// Any keyword above, case-insensitively: the writer quotes such attribute names.
bool IsFormatKeyword(std::string_view Word);
// The keywords that can follow a list of attributes (object bodies, list
// elements and the parts of composite records): on input only these end the
// attributes, so a hand-written "[uv ...]" is still an attribute.
bool EndsAttributes(std::string_view Word);

// A name that can be written as a bare word and reads back as the same word.
bool IsPlainWord(std::string_view Name);

// "E1".."E18", "P1".."P18"; null for an invalid type.
const char *PointTypeName(CagdPointType PType);
// CAGD_PT_NONE for an unknown name.
CagdPointType ParsePointType(std::string_view Name);

// The body keyword of a polygon object's kind (the low bits of its tags).
const char *PolyKindKeyword(int Tags);
// The tag bits of a polygon keyword, or -1 when Word is not one.
int PolyKindFromKeyword(std::string_view Word);

// Voxel pixel types: the name, or null for a code without one.
const char *PixelTypeName(int PixelType);
// 0 for an unknown name.
int ParsePixelType(std::string_view Name);

} // namespace vorn::prsr

#endif
