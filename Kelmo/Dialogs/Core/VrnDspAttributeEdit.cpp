/*
 * Checks a typed attribute edit and, when it passes, makes it on a scene object. Both entry points
 * run their checks in order and return at the first failure, so SetAttribute is reached only after
 * the last check and a refused edit leaves the object as it was. Which types and actions a name
 * allows comes from the rule table behind VrnDspAttributeRule. Removal goes through the same
 * SetAttribute call, with an empty value.
 */
#include "VrnDspAttributeEdit.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "VrnDspAttributeNames.h"
#include "VrnDspDbObject.h"

namespace
{

// Leading white space passes because strtol skips it, while anything after the digits refuses the
// text: " 12" is accepted, "12 " and "1.5" are not. *Value is written only on success.
bool IsWholeInt(const std::string &Text, long *Value)
{
    char *end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    const long parsed = std::strtol(Text.c_str(), &end, 10);
    if (end == Text.c_str() || *end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    *Value = parsed;
    return true;
}

bool IsWholeReal(const std::string &Text)
{
    char *end = nullptr;
    errno = 0;
    std::strtod(Text.c_str(), &end);
    return end != Text.c_str() && *end == '\0' && errno != ERANGE;
}

// "r,g,b" with each component a whole number from 0 to 255.
bool IsRgbText(const std::string &Text)
{
    size_t start = 0;
    for (int component = 0; component < 3; component++) {
        const size_t comma = Text.find(',', start);
        // The first two components need a comma after them and the last must have none: "1,2"
        // fails at the second component, "1,2,3,4" at the third.
        if ((component < 2) == (comma == std::string::npos))
            return false;
        long value = 0;
        // For the last component comma is npos, so the length is huge and substr takes the rest of
        // the text.
        if (!IsWholeInt(Text.substr(start, comma - start), &value) || value < 0 || value > 255)
            return false;
        start = comma + 1;
    }
    return true;
}

VrnDspAttributeEditResult Refused(std::string Why)
{
    return {false, std::move(Why)};
}

} // namespace

VrnDspAttributeEditResult VrnDspApplyAttribute(VrnDspDbObjectClass &Object, const std::string &Name,
                                               const std::string &Value, int Type)
{
    if (Object.KernelObj == nullptr)
        return Refused("The object has no attributes to change.");
    if (Name.empty())
        return Refused("Cannot use empty name for attribute.");
    if (Type != kVrnDspAttrTypeInteger && Type != kVrnDspAttrTypeReal && Type != kVrnDspAttrTypeString)
        return Refused("Must select an attribute type. Operation aborted.");
    const VrnDspFixedAttribute &rule = VrnDspAttributeRule(Name);
    // Names without an entry of their own get the fallback rule, so the name is compared before
    // the type is enforced.
    if (rule.Name == Name && rule.Type != kVrnDspAttrTypeFree && rule.Type != Type)
        return Refused("Attribute \"" + Name + "\" has a fixed type.");
    // An empty value means removal, so there is no number to check.
    if (!Value.empty()) {
        long whole = 0;
        if (Type == kVrnDspAttrTypeInteger && !IsWholeInt(Value, &whole))
            return Refused("Cannot set integer attribute with non-integer value.");
        if (Type == kVrnDspAttrTypeReal && !IsWholeReal(Value))
            return Refused("Cannot set float attribute with non-float value.");
        if (Name == "rgb" && !IsRgbText(Value))
            return Refused("An rgb attribute is three numbers from 0 to 255: r,g,b.");
    }
    Object.SetAttribute(Name.c_str(), Value.c_str(), Type);
    return {true, {}};
}

VrnDspAttributeEditResult VrnDspDeleteAttribute(VrnDspDbObjectClass &Object, const std::string &Name,
                                                bool *StaysListed)
{
    const VrnDspFixedAttribute &rule = VrnDspAttributeRule(Name);
    const bool fixed = rule.Name == Name;
    // Written before the refusals, so the caller gets an answer even when nothing is deleted.
    if (StaysListed != nullptr)
        *StaysListed = fixed;
    if (Object.KernelObj == nullptr)
        return Refused("The object has no attributes to change.");
    if (Name.empty())
        return Refused("No attribute chosen.");
    if (std::strcmp(rule.ActionLabel, "Delete") != 0)
        return Refused("The action of \"" + Name + "\" is " + rule.ActionLabel + ", not Delete.");
    Object.SetAttribute(Name.c_str(), "", kVrnDspAttrTypeFree);
    return {true, {}};
}

std::string VrnDspRgbValueText(int Red, int Green, int Blue)
{
    return std::to_string(Red) + "," + std::to_string(Green) + "," + std::to_string(Blue);
}
