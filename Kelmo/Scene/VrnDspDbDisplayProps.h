// Display properties of scene objects addressed by id (1 to 87; 0 is the
// whole record), their follow-ups, and the encoded props text that travels in
// kernel attribute 484 ("OGL_OBJ_PROPS") with the animated curves in 483.
#ifndef VRN_DSP_DB_DISPLAY_PROPS_H
#define VRN_DSP_DB_DISPLAY_PROPS_H

#include <optional>
#include <string>

#include "VrnDspOglObjectProps.h"

struct VPObjectStruct;
class VrnDspDbObjectClass;

inline constexpr int kVrnDspPropIdWholeRecord = 0;
inline constexpr int kVrnDspPropIdCount = 87;
// An accessor argument that sets nothing.
inline constexpr double kVrnDspNoValue = 2.14730106e30;

// The id of the row with that name (case-sensitive), -1 when none.
int VrnDspDbGetPropIdByName(const char *Name);
// The row name of an id, null for an id not in the table.
const char *VrnDspDbGetPropName(int Id);

// The process-wide scratch record: Record copied in, and its member of the
// id's name returned; null for an id not in the table or without member.
VrnDspAnimatableObjectClass *VrnDspDbFindScratchMember(const VrnDspOglObjectPropsClass &Record,
                                                       int Id);
VrnDspOglObjectPropsClass &VrnDspDbScratchProps();

// The 93 members that the props text holds, in its order.
int VrnDspDbEncodedMemberCount();
const char *VrnDspDbEncodedMemberName(int Index);

// The props text of a record ("%d;" per Boolean and integer, "%.17g;" per
// real, "%d,%d,%d;" per colour) and a new kernel list "AnimProp" with copies
// of the animated members' curves (null when none is animated).
VPObjectStruct *VrnDspDbEncodePropsRecord(const VrnDspOglObjectPropsClass &Record,
                                          std::string *Text);
// Sets the members from the text and attaches the curves of CurveList (named
// after the members). False, leaving the record as it was, when the text does
// not hold a value for each member.
bool VrnDspDbDecodePropsRecord(VrnDspOglObjectPropsClass *Record, const char *Text,
                               const VPObjectStruct *CurveList);
// The encoded props of the object's current display properties.
VPObjectStruct *VrnDspDbEncodeProps(const VrnDspDbObjectClass *Object, std::string *Text);
// A copy without animations: a warning for each animated member.
VrnDspOglObjectPropsClass VrnDspDbCopyPropsWithoutAnimation(const VrnDspOglObjectPropsClass &Record);
// True when the two records hold the same values and the same animated members.
bool VrnDspDbPropsEqual(const VrnDspOglObjectPropsClass &A, const VrnDspOglObjectPropsClass &B);

// The colour the kernel object gives the scene object, alpha 0 and set flag 1.
std::optional<VrnDspColor5Struct> VrnDspDbGetKernelColor(const VrnDspDbObjectClass *Object);
std::optional<VrnDspColor5Struct> VrnDspDbGetKernelBackColor(const VrnDspDbObjectClass *Object);
// A curve, or a list whose every element at any depth is a curve (empty counts).
bool VrnDspDbIsCurvesOnly(const VPObjectStruct *KernelObject);

// Size-adaptive fineness: the factor for an object whose largest extent is
// MaxExtent (1 below 10, else the power of ten not below it, divided by 10
// when three times the extent is still below it), and its application to both
// fineness members of a record.
double VrnDspDbFinenessFactor(double MaxExtent);
void VrnDspDbScaleFineness(VrnDspOglObjectPropsClass *Record, double Factor);

#endif
