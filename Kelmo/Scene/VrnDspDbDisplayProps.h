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

// The props text of a record: the named text of animatable properties over
// the encoded members ("Shading 1;Visible 1;BFaceClr 255,0,0;..."), and a
// new kernel list "AnimProp" with copies of the animated members' curves
// (null when none is animated).
VPObjectStruct *VrnDspDbEncodePropsRecord(const VrnDspOglObjectPropsClass &Record,
                                          std::string *Text);
// Sets the members from a props text, named or positional (earlier builds
// wrote the values alone, one per encoded member in order), and attaches the
// curves of CurveList (named after the members). Named entries that are not
// understood are reported and leave their members as they were. False,
// leaving the record as it was, with an error message, when a positional
// text lacks a value or the text is neither form.
bool VrnDspDbDecodePropsRecord(VrnDspOglObjectPropsClass *Record, const char *Text,
                               const VPObjectStruct *CurveList);
// Which form a props text has.
inline constexpr int kVrnDspPropsUnknown = 0;
inline constexpr int kVrnDspPropsNamed = 1;
inline constexpr int kVrnDspPropsPositional = 2;
int VrnDspDbPropsTextForm(const char *Text);
// The encoded props of the object's current display properties.
VPObjectStruct *VrnDspDbEncodeProps(const VrnDspDbObjectClass *Object, std::string *Text);
// A copy without animations: a warning for each animated member.
VrnDspOglObjectPropsClass VrnDspDbCopyPropsWithoutAnimation(const VrnDspOglObjectPropsClass &Record);
// True when the two records hold the same values and the same animated members.
bool VrnDspDbPropsEqual(const VrnDspOglObjectPropsClass &A, const VrnDspOglObjectPropsClass &B);

// The colour the kernel object gives the scene object, alpha 0 and set flag 1.
std::optional<VrnDspRGBColorStruct> VrnDspDbGetKernelColor(const VrnDspDbObjectClass *Object);
std::optional<VrnDspRGBColorStruct> VrnDspDbGetKernelBackColor(const VrnDspDbObjectClass *Object);
// A curve, or a list whose every element at any depth is a curve (empty counts).
bool VrnDspDbIsCurvesOnly(const VPObjectStruct *KernelObject);

// Size-adaptive fineness: the factor for an object whose largest extent is
// MaxExtent (1 below 10, else the power of ten not below it, divided by 10
// when three times the extent is still below it), and its application to both
// fineness members of a record.
double VrnDspDbFinenessFactor(double MaxExtent);
void VrnDspDbScaleFineness(VrnDspOglObjectPropsClass *Record, double Factor);

#endif
