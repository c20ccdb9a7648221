/*
 * Stores a set of animatable properties as text plus a list of animation objects, and restores
 * them from both. The text holds "name value;" for each property, and the list holds copies of the
 * animations of those that are animated. Decoding first drops the current animations, then sets
 * values from the text, then attaches the list's animations, finding properties by name in both
 * passes. Value text that does not parse leaves the property's present value alone, so callers
 * should set defaults before decoding.
 */
#include "VrnDspAnimatableText.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "vp.h"

namespace
{

constexpr const char *kCurveListName = "AnimProp";

// The forms written here must stay readable by SetFromText, and must contain no ';', which ends an
// entry. A kind without a case gives an empty value.
std::string ValueText(const VrnDspAnimatableObjectClass &Property)
{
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
        // Seventeen significant digits are enough to read back exactly the same double.
        std::snprintf(buffer, sizeof buffer, "%.17g",
                      static_cast<const VrnDspAnimatableRealClass &>(Property).Value);
        break;
    case kVrnDspAnimRGBA: {
        const auto &colour = static_cast<const VrnDspAnimatableRGBAClass &>(Property);
        // Only three components are stored; reading sets Alpha to 0 and marks the colour as set.
        std::snprintf(buffer, sizeof buffer, "%d,%d,%d", colour.Red, colour.Green, colour.Blue);
        break;
    }
    default:
        buffer[0] = '\0';
    }
    return buffer;
}

// A whole decimal integer (leading blanks allowed, nothing behind it).
bool ReadInteger(const std::string &Text, long &Value)
{
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise reject a good number.
    errno = 0;
    char *stop = nullptr;
    Value = std::strtol(Text.c_str(), &stop, 10);
    // The explicit 32-bit limits matter where long has 64 bits. " 12" is accepted; "", "12x" and
    // "12 " are not.
    return stop != Text.c_str() && *stop == '\0' && errno == 0 && Value >= INT32_MIN &&
           Value <= INT32_MAX;
}

void SetFromText(VrnDspAnimatableObjectClass &Property, const std::string &Value)
{
    long integer = 0;
    switch (Property.Kind()) {
    case kVrnDspAnimBool:
        if (ReadInteger(Value, integer))
            static_cast<VrnDspAnimatableBoolClass &>(Property).Value = integer != 0 ? 1 : 0;
        break;
    case kVrnDspAnimEnum: {
        auto &property = static_cast<VrnDspAnimatableEnumClass &>(Property);
        // An enum value outside Min to Max is ignored rather than clamped, so the old choice
        // stays.
        if (ReadInteger(Value, integer) && integer >= property.Min && integer <= property.Max)
            property.Value = static_cast<int32_t>(integer);
        break;
    }
    case kVrnDspAnimInt:
        if (ReadInteger(Value, integer))
            static_cast<VrnDspAnimatableIntClass &>(Property).Value = static_cast<int32_t>(integer);
        break;
    case kVrnDspAnimReal: {
        char *stop = nullptr;
        const double real = std::strtod(Value.c_str(), &stop);
        if (stop != Value.c_str() && *stop == '\0')
            static_cast<VrnDspAnimatableRealClass &>(Property).Value = real;
        break;
    }
    case kVrnDspAnimRGBA: {
        const size_t first = Value.find(',');
        const size_t second = first == std::string::npos ? first : Value.find(',', first + 1);
        long red = 0, green = 0, blue = 0;
        // All three parts are read before the colour is touched, so a bad one leaves it whole. In
        // "1,2,3,4" the last part is "3,4", which is no integer, and the text is refused.
        if (second == std::string::npos || !ReadInteger(Value.substr(0, first), red) ||
            !ReadInteger(Value.substr(first + 1, second - first - 1), green) ||
            !ReadInteger(Value.substr(second + 1), blue))
            break;
        auto &colour = static_cast<VrnDspAnimatableRGBAClass &>(Property);
        colour.Red = static_cast<unsigned char>(red);
        colour.Green = static_cast<unsigned char>(green);
        colour.Blue = static_cast<unsigned char>(blue);
        colour.Alpha = 0;
        colour.IsSet = 1;
        break;
    }
    default:
        break;
    }
}

// Case is ignored and the first match wins, so names differing only in case would both lead to the
// earlier property.
VrnDspAnimatableObjectClass *FindByName(std::span<VrnDspAnimatableObjectClass *const> Props,
                                        const char *Name)
{
    for (VrnDspAnimatableObjectClass *property : Props)
        if (property != nullptr && strcasecmp(property->Name(), Name) == 0)
            return property;
    return nullptr;
}

} // namespace

VPObjectStruct *VrnDspEncodeAnimatableProps(std::span<VrnDspAnimatableObjectClass *const> Props,
                                            std::string *Text)
{
    Text->clear();
    VPObjectStruct *list = VPGenListObject(kCurveListName, nullptr, nullptr);
    for (const VrnDspAnimatableObjectClass *property : Props) {
        if (property == nullptr)
            continue;
        *Text += property->Name();
        *Text += ' ';
        *Text += ValueText(*property);
        *Text += ';';
        // The list gets a copy, so freeing it later does not touch the property's own animation.
        if (property->IsAnimated() && list != nullptr)
            VPListObjectAppend(list, VPCopyObject(nullptr, property->Animation(), TRUE));
    }
    // An empty list is freed here, so the caller gets either null or a non-empty list that it
    // owns.
    if (list != nullptr && VPListObjectLength(list) == 0) {
        VPFreeObject(list);
        return nullptr;
    }
    return list;
}

void VrnDspDecodeAnimatableProps(std::span<VrnDspAnimatableObjectClass *const> Props,
                                 const char *Text, const VPObjectStruct *List)
{
    // Clearing first means that a property absent from List ends up without animation. Values are
    // not reset: a property absent from Text keeps its value.
    for (VrnDspAnimatableObjectClass *property : Props)
        if (property != nullptr)
            property->SetAnimation(nullptr);
    if (Text != nullptr) {
        std::string rest = Text;
        while (!rest.empty()) {
            const size_t blank = rest.find(' ');
            const std::string name = rest.substr(0, blank);
            std::string value;
            if (blank != std::string::npos) {
                const size_t end = rest.find(';', blank + 1);
                // For "Size 2.5;On 1;" the blank is at 4 and the ';' at 8, so the value is the 3
                // characters from 5, "2.5", and "On 1;" remains. A missing final ';' takes the
                // value to the end.
                value = rest.substr(blank + 1, end == std::string::npos ? end : end - blank - 1);
                rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
            } else {
                // A name with no blank behind it is the last piece; clearing the rest ends the
                // loop, and the empty value changes nothing.
                rest.clear();
            }
            if (VrnDspAnimatableObjectClass *property = FindByName(Props, name.c_str()))
                SetFromText(*property, value);
        }
    }
    for (int i = 0; List != nullptr && i < VPListObjectLength(List); i++) {
        const VPObjectStruct *element = VPListObjectGet(List, i);
        // Animations are matched by object name, so an unnamed element cannot be assigned and is
        // passed over.
        if (element == nullptr || element->ObjName == nullptr || element->ObjName[0] == '\0')
            continue;
        if (VrnDspAnimatableObjectClass *property = FindByName(Props, element->ObjName))
            property->SetFromObject(element);
    }
}
