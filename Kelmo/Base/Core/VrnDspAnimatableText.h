// Animatable properties as text: view windows and scene objects keep their
// display properties this way in scene files and script lines. The text has
// one entry "<name> <value>;" per property in the array's order, with no
// separator between entries, and beside it a kernel list "AnimProp" with a
// copy of the animation curve of every animated property (named after it).
// Values: Bool and Enum and Int as decimal integers, Real with enough digits
// to read back bit for bit, RGBA as "red,green,blue" (alpha not written).
#ifndef VRN_DSP_ANIMATABLE_TEXT_H
#define VRN_DSP_ANIMATABLE_TEXT_H

#include <span>
#include <string>
#include <vector>

#include "VrnDspAnimatable.h"

struct VPObjectStruct;

// Writes the text of Props into *Text (emptied first); returns the new
// "AnimProp" list (the caller owns it), or null when no property is animated.
VPObjectStruct *VrnDspEncodeAnimatableProps(std::span<VrnDspAnimatableObjectClass *const> Props,
                                            std::string *Text);

// Sets Props from a text and a list (either may be null). Every property
// first loses its animation. Names are compared without case; the first
// property of the name takes the value. An entry without ";" takes the rest
// of the text as its value and ends the text. List elements are matched by
// their object names: a number or (RGBA) a vector sets the value, anything
// else is offered as the animation (and the value follows the curve at the
// current animation time).
// Entries of unknown names, values that do not read and Enum values outside
// the property's range change nothing; they are returned ("name value", as
// in the text) for the caller to report.
std::vector<std::string>
VrnDspDecodeAnimatableProps(std::span<VrnDspAnimatableObjectClass *const> Props, const char *Text,
                            const VPObjectStruct *List);

// The positional text of earlier builds: "<value>;" for every property of
// Props in order, without names. *Missing names the first property whose
// value is missing or does not read (the properties before it are set), and
// is empty when all read. The list is applied as above; its rejected
// elements are returned.
std::vector<std::string>
VrnDspDecodePositionalAnimatableProps(std::span<VrnDspAnimatableObjectClass *const> Props,
                                      const char *Text, const VPObjectStruct *List,
                                      std::string *Missing);

// One property's value as the texts write it.
std::string VrnDspAnimatableValueText(const VrnDspAnimatableObjectClass &Property);

#endif
