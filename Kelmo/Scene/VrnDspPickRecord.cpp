/*
 * Sets up, copies and releases pick records, whose one owned resource is the counted reference in
 * Object. HoldObject and CopyFrom add a reference and Free gives it back. Init, Construct,
 * HoldObject and the copies overwrite Object without releasing it, so a record that already holds
 * a hit needs Free first.
 */
#include "VrnDspPickRecord.h"

#include "VrnDB.h"
#include "geom.h"
#include "vp.h"

void VrnDspPickRecordStruct::Init()
{
    X = Y = Z = 0.0;
    const VrnDBClass *db = VrnDspGetDB();
    Tolerance = db != nullptr ? db->ConfigPanelSettings.SelectionDistance : kVrnDspPickDefaultTolerance;
    Object = nullptr;
    SceneObject = nullptr;
    Polygon = nullptr;
    Depth = kVrnDspPickNoDepth;
    for (int i = 0; i < 3; i++)
        Point[i] = Uvw[i] = 0.0;
    PolygonId = 0;
    Hit = PolylineHit = 0;
    KindMask = TypeMask = 0;
    MatGenUnitMat(Matrix);
    Perspective = 0;
}

void VrnDspPickRecordStruct::Construct(double PickX, double PickY, VornHmgnMatType PickMatrix,
                                       bool IsPerspective, int Kinds, int Types)
{
    Init();
    X = PickX;
    Y = PickY;
    MatCopy(Matrix, PickMatrix);
    Perspective = IsPerspective ? 1 : 0;
    KindMask = Kinds;
    TypeMask = Types;
}

void VrnDspPickRecordStruct::CopyFrom(const VrnDspPickRecordStruct &Other)
{
    // Copying a record onto itself would add a reference that no second record is there to
    // release.
    if (this == &Other)
        return;
    *this = Other;
    if (Object != nullptr)
        Object->Count++;
}

void VrnDspPickRecordStruct::MoveFrom(VrnDspPickRecordStruct &Other)
{
    if (this == &Other)
        return;
    // The copy raises the count by one and Free lowers it again, so the total is unchanged.
    CopyFrom(Other);
    Other.Free();
}

void VrnDspPickRecordStruct::Free()
{
    VPFreeObject(Object);
    Object = nullptr;
}

void VrnDspPickRecordStruct::HoldObject(VPObjectStruct *Kernel)
{
    Object = Kernel;
    if (Kernel != nullptr)
        Kernel->Count++;
}
