// The bounding box of an object as a list of named numbers.
#include <string>

#include "KelmoDllQuery.h"
#include "attr.h"
#include "geom.h"

namespace
{

constexpr VornAttrIDType kPartLabelAttr = 565;

VPObjectStruct *NamedNumber(double Value, const char *Prefix, int Dim)
{
    VPObjectStruct *number = VPGenNUMValObject(Value);
    // Past 'Z' the names run on through the character table, as the order asks.
    const std::string label = std::string(Prefix) + static_cast<char>('X' + Dim);
    AttrIDSetObjectStrAttrib(number, kPartLabelAttr, label.c_str());
    return number;
}

} // namespace

VPObjectStruct *QueryBBoxList(const VPObjectStruct *Obj, double Min[3], double Max[3])
{
    GMBBBboxStruct box;
    if (Obj == nullptr || GMBBComputeBboxObject(Obj, &box, TRUE) == nullptr || box.Dim <= 0)
        return nullptr;
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (int i = 0; i < box.Dim; i++) {
        VPListObjectInsert(list, 2 * i, NamedNumber(box.Min[i], "Min", i));
        VPListObjectInsert(list, 2 * i + 1, NamedNumber(box.Max[i], "Max", i));
    }
    VPListObjectInsert(list, 2 * box.Dim, nullptr);
    for (int i = 0; i < 3; i++) {
        Min[i] = box.Min[i];
        Max[i] = box.Max[i];
    }
    return list;
}
