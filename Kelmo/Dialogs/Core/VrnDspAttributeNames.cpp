/*
 * Decides which attribute names the dialog offers and how a kernel attribute's type and value
 * appear there. A static table holds the fixed names; the rule lookup searches it, and the name
 * list starts with it before walking the object's linked attributes. The value text is chosen by
 * the dialog type, so the type mapping decides which member of the attribute's union is read.
 */
#include "VrnDspAttributeNames.h"

#include <algorithm>

#include "VrnDspFormat.h"
#include "attr.h"

const std::vector<VrnDspFixedAttribute> &VrnDspFixedAttributes()
{
    // The order matters twice: the dialog lists the names this way, and the last entry doubles as
    // the rule for names not in the table.
    static const std::vector<VrnDspFixedAttribute> fixed = {
        {"rgb", "Color", kVrnDspAttrTypeString},     {"color", "Table", kVrnDspAttrTypeInteger},
        {"transp", "Delete", kVrnDspAttrTypeReal},   {"ptexture", "Browse", kVrnDspAttrTypeString},
        {"pmovie", "Browse", kVrnDspAttrTypeString}, {"intensity", "Delete", kVrnDspAttrTypeFree},
    };
    return fixed;
}

const VrnDspFixedAttribute &VrnDspAttributeRule(const std::string &Name)
{
    const std::vector<VrnDspFixedAttribute> &fixed = VrnDspFixedAttributes();
    for (const VrnDspFixedAttribute &entry : fixed)
        if (Name == entry.Name)
            return entry;
    // For example, "weight" is not in the table and gets the "intensity" entry, so callers compare
    // the entry's Name to tell a fixed name from a fallback.
    return fixed.back();
}

std::vector<std::string> VrnDspAttributeNamesOf(const VornAttribStruct *Attrs)
{
    std::vector<std::string> names;
    for (const VrnDspFixedAttribute &entry : VrnDspFixedAttributes())
        names.emplace_back(entry.Name);
    for (const VornAttribStruct *attr = Attrs; attr != nullptr; attr = attr->Pnext) {
        // Pointers the program keeps on its objects are no user data.
        if (attr->Type == VORN_ATTR_PTR || attr->Type == VORN_ATTR_REFPTR ||
            attr->Type == VORN_ATTR_KEPT_STATE)
            continue;
        const char *name = AttrGetAttribName(attr);
        if (name == nullptr || name[0] == '_' || name[0] == '\0')
            continue;
        // The search covers the fixed names too, so an object that has its own "rgb" still lists
        // it once.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.emplace_back(name);
    }
    return names;
}

int VrnDspAttributeTypeOf(const VornAttribStruct *Attr)
{
    if (Attr == nullptr)
        return kVrnDspAttrTypeFree;
    switch (Attr->Type) {
    case VORN_ATTR_INT:
        return kVrnDspAttrTypeInteger;
    case VORN_ATTR_REAL:
        return kVrnDspAttrTypeReal;
    case VORN_ATTR_STR:
        return kVrnDspAttrTypeString;
    default:
        return kVrnDspAttrTypeFree;
    }
}

std::optional<std::string> VrnDspAttributeValueText(const VornAttribStruct *Attr)
{
    // A null Attr maps to the free type and ends in the default branch, so the cases above can
    // dereference it.
    switch (VrnDspAttributeTypeOf(Attr)) {
    case kVrnDspAttrTypeInteger:
        return VrnDspFormatText("%d", Attr->U.I);
    case kVrnDspAttrTypeReal:
        return VrnDspFormatText("%f", Attr->U.R);
    case kVrnDspAttrTypeString:
        return std::string(Attr->U.Str != nullptr ? Attr->U.Str : "");
    default:
        return std::nullopt;
    }
}
