/*
 * Turns an array of animatable properties into text plus a list of curve copies, and reads both
 * back. Encoding writes the stored values and copies the curves beside them. Both decoders first
 * drop all animations, then set values through SetFromText, then offer the list elements to the
 * properties, so a list element overrides the text for the same property. They differ in how a
 * value finds its property: by name, or by position. What cannot be applied is collected and
 * returned to the caller, not logged.
 */
#include "VrnDspAnimatableText.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "vp.h"

namespace
{

// Written as the list's name when encoding. The decoders do not check it; they match the elements
// by their own names.
constexpr const char *kCurveListName = "AnimProp";

} // namespace

// Kind() selects the static_cast, so a property's kind must agree with its class. The text shows
// the stored value, not the curve's value at the current time. Kinds without a case, such as Vec
// and Quat, give an empty text.
std::string VrnDspAnimatableValueText(const VrnDspAnimatableObjectClass &Property)
{
    // The longest result is a real: "%.17g" needs at most 24 characters, as in
    // -1.7976931348623157e+308.
    char buffer[80];
    switch (Property.Kind()) {
    case kVrnDspAnimBool:
        std::snprintf(buffer, sizeof buffer, "%d",
                      static_cast<const VrnDspAnimatableBoolClass &>(Property).Value);
        break;
    case kVrnDspAnimEnum:
    case kVrnDspAnimInt:
        std::snprintf(buffer, sizeof buffer, "%" PRId32,
                      static_cast<const VrnDspAnimatableIntegerBase &>(Property).Value);
        break;
    case kVrnDspAnimReal:
        // Seventeen significant digits are enough to tell any two doubles apart; 0.1 is written as
        // 0.10000000000000001 and reads back to the same bits.
        std::snprintf(buffer, sizeof buffer, "%.17g",
                      static_cast<const VrnDspAnimatableRealClass &>(Property).Value);
        break;
    case kVrnDspAnimRGBA: {
        const auto &colour = static_cast<const VrnDspAnimatableRGBAClass &>(Property);
        std::snprintf(buffer, sizeof buffer, "%d,%d,%d", colour.Red, colour.Green, colour.Blue);
        break;
    }
    default:
        buffer[0] = '\0';
    }
    return buffer;
}

namespace
{

// A whole decimal integer (leading blanks allowed, nothing behind it).
bool ReadInteger(const std::string &Text, long &Value)
{
    // strtol sets errno on overflow but does not reset it on success, so an old error would
    // otherwise make a good number fail.
    errno = 0;
    char *stop = nullptr;
    Value = std::strtol(Text.c_str(), &stop, 10);
    // Refuses text without digits and text with a tail, such as "12x". The 32-bit limits are
    // tested separately because long has 64 bits on some platforms. Value is overwritten even when
    // the result is false.
    return stop != Text.c_str() && *stop == '\0' && errno == 0 && Value >= INT32_MIN &&
           Value <= INT32_MAX;
}

// False when the value does not read for the property's kind (nothing set).
bool SetFromText(VrnDspAnimatableObjectClass &Property, const std::string &Value)
{
    long integer = 0;
    switch (Property.Kind()) {
    case kVrnDspAnimBool:
        if (!ReadInteger(Value, integer))
            return false;
        static_cast<VrnDspAnimatableBoolClass &>(Property).Value = integer != 0 ? 1 : 0;
        return true;
    case kVrnDspAnimEnum: {
        auto &property = static_cast<VrnDspAnimatableEnumClass &>(Property);
        // Same rule as the Enum's SetFromObject. The Int case below takes any 32-bit number
        // without looking at Min and Max.
        if (!ReadInteger(Value, integer) || integer < property.Min || integer > property.Max)
            return false;
        property.Value = static_cast<int32_t>(integer);
        return true;
    }
    case kVrnDspAnimInt:
        if (!ReadInteger(Value, integer))
            return false;
        static_cast<VrnDspAnimatableIntClass &>(Property).Value = static_cast<int32_t>(integer);
        return true;
    case kVrnDspAnimReal: {
        char *stop = nullptr;
        const double real = std::strtod(Value.c_str(), &stop);
        // Both an empty value and trailing characters fail. strtod also reads "inf" and "nan", and
        // Min and Max are not applied to the stored value.
        if (stop == Value.c_str() || *stop != '\0')
            return false;
        static_cast<VrnDspAnimatableRealClass &>(Property).Value = real;
        return true;
    }
    case kVrnDspAnimRGBA: {
        const size_t first = Value.find(',');
        // Without this test a missing first comma would go wrong: npos + 1 wraps to 0 and the
        // search would start again from the front.
        const size_t second = first == std::string::npos ? first : Value.find(',', first + 1);
        long red = 0, green = 0, blue = 0;
        // For "10,20,30" the commas are at 2 and 5, so the parts are "10", "20" and "30". All
        // three must read before a channel is touched, so a bad one leaves the colour as it was. A
        // fourth number fails too, because "30,40" is not an integer.
        if (second == std::string::npos || !ReadInteger(Value.substr(0, first), red) ||
            !ReadInteger(Value.substr(first + 1, second - first - 1), green) ||
            !ReadInteger(Value.substr(second + 1), blue))
            return false;
        auto &colour = static_cast<VrnDspAnimatableRGBAClass &>(Property);
        // The casts keep the low byte, as with a vector object: 300 is stored as 44.
        colour.Red = static_cast<unsigned char>(red);
        colour.Green = static_cast<unsigned char>(green);
        colour.Blue = static_cast<unsigned char>(blue);
        colour.Alpha = 0;
        colour.IsSet = 1;
        return true;
    }
    default:
        return false;
    }
}

// Null entries in the array are skipped, and among equal names the first one wins.
VrnDspAnimatableObjectClass *FindByName(std::span<VrnDspAnimatableObjectClass *const> Props,
                                        const char *Name)
{
    for (VrnDspAnimatableObjectClass *property : Props)
        if (property != nullptr && strcasecmp(property->Name(), Name) == 0)
            return property;
    return nullptr;
}

// Run before any value is applied, so a property whose curve is absent from the new list does not
// keep its old one.
void ClearAnimations(std::span<VrnDspAnimatableObjectClass *const> Props)
{
    for (VrnDspAnimatableObjectClass *property : Props)
        if (property != nullptr)
            property->SetAnimation(nullptr);
}

// The list's elements, matched to properties by their object names.
void ApplyList(std::span<VrnDspAnimatableObjectClass *const> Props, const VPObjectStruct *List,
               std::vector<std::string> &Rejected)
{
    for (int i = 0; List != nullptr && i < VPListObjectLength(List); i++) {
        const VPObjectStruct *element = VPListObjectGet(List, i);
        // Elements without a name cannot be matched and are passed over without being listed as
        // rejected.
        if (element == nullptr || element->ObjName == nullptr || element->ObjName[0] == '\0')
            continue;
        VrnDspAnimatableObjectClass *property = FindByName(Props, element->ObjName);
        if (property == nullptr || !property->SetFromObject(element))
            Rejected.push_back(std::string(element->ObjName) + " (" + VPObjTypeAsString(element) +
                               ")");
    }
}

} // namespace

VPObjectStruct *VrnDspEncodeAnimatableProps(std::span<VrnDspAnimatableObjectClass *const> Props,
                                            std::string *Text)
{
    // Text must not be null. It is written in full even if the list could not be created.
    Text->clear();
    VPObjectStruct *list = VPGenListObject(kCurveListName, nullptr, nullptr);
    for (const VrnDspAnimatableObjectClass *property : Props) {
        if (property == nullptr)
            continue;
        *Text += property->Name();
        *Text += ' ';
        *Text += VrnDspAnimatableValueText(*property);
        *Text += ';';
        if (property->IsAnimated() && list != nullptr) {
            // The list gets its own copy, so renaming it here, or freeing the list later, leaves
            // the property's curve alone.
            VPObjectStruct *curve = VPCopyObject(nullptr, property->Animation(), TRUE);
            // The decoder finds the property by the curve's name.
            VPSetObjectName(curve, property->Name());
            VPListObjectAppend(list, curve);
        }
    }
    // An empty list is freed at once, so a null result tells the caller that there are no curves
    // to store.
    if (list != nullptr && VPListObjectLength(list) == 0) {
        VPFreeObject(list);
        return nullptr;
    }
    return list;
}

std::vector<std::string>
VrnDspDecodeAnimatableProps(std::span<VrnDspAnimatableObjectClass *const> Props, const char *Text,
                            const VPObjectStruct *List)
{
    std::vector<std::string> rejected;
    ClearAnimations(Props);
    // Entries mostly come in the properties' order: each name is looked for
    // from the property after the last one found, so a record's text reads
    // in one pass over its properties.
    size_t next = 0;
    const auto find = [&Props, &next](const std::string &Name) -> VrnDspAnimatableObjectClass * {
        // Counts tests, not positions, so the search wraps round and tries each property at most
        // once. With three properties and next at 3, it starts again at index 0. An empty array
        // skips the loop, so the modulo never divides by zero.
        for (size_t k = 0; k < Props.size(); k++) {
            const size_t i = (next + k) % Props.size();
            if (Props[i] != nullptr && strcasecmp(Props[i]->Name(), Name.c_str()) == 0) {
                next = i + 1;
                return Props[i];
            }
        }
        return nullptr;
    };
    const char *at = Text;
    std::string name, value;
    while (at != nullptr && *at != '\0') {
        // Blanks between entries (a hand-edited line) are not part of a name.
        at += std::strspn(at, " \t\r\n");
        // Blanks at the end of the text finish it without a rejected entry.
        if (*at == '\0')
            break;
        const char *blank = std::strchr(at, ' ');
        // With no blank left there is a name but no value; the remaining text is rejected as a
        // whole and reading stops.
        if (blank == nullptr) {
            name.assign(at);
            rejected.push_back(name);
            break;
        }
        name.assign(at, blank);
        const char *end = std::strchr(blank + 1, ';');
        // For "Width 2.5;Shown 1" the first round takes "Width" and "2.5" and moves on to "Shown".
        // The second finds no ";", takes "1" up to the end and sets the position to null, which
        // ends the loop.
        value.assign(blank + 1, end != nullptr ? end : blank + 1 + std::strlen(blank + 1));
        at = end != nullptr ? end + 1 : nullptr;
        VrnDspAnimatableObjectClass *property = find(name);
        if (property == nullptr || !SetFromText(*property, value))
            rejected.push_back(name + " " + value);
    }
    // Comes after the text so that an accepted curve can replace the text's value with its own
    // sample.
    ApplyList(Props, List, rejected);
    return rejected;
}

// Without names, a value that fails leaves no sure way to place those behind it, so reading stops
// at the first failure. Null entries of Props take no value from the text.
std::vector<std::string>
VrnDspDecodePositionalAnimatableProps(std::span<VrnDspAnimatableObjectClass *const> Props,
                                      const char *Text, const VPObjectStruct *List,
                                      std::string *Missing)
{
    std::vector<std::string> rejected;
    Missing->clear();
    ClearAnimations(Props);
    std::string rest = Text != nullptr ? Text : "";
    for (VrnDspAnimatableObjectClass *property : Props) {
        if (property == nullptr)
            continue;
        const size_t end = rest.find(';');
        // A value without its ";" counts as missing, even if it would read.
        if (end == std::string::npos || !SetFromText(*property, rest.substr(0, end))) {
            *Missing = property->Name();
            // The list has not been applied at this point, so the properties stay without
            // animation and the returned vector is empty.
            return rejected;
        }
        rest.erase(0, end + 1);
    }
    ApplyList(Props, List, rejected);
    return rejected;
}
