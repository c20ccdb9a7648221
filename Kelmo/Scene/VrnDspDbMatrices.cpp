// Object matrices: world matrices, setting and resetting, transforms about a
// pivot, centring matrices, applying a matrix to the geometry and the
// bounding box. Matrices are the kernel's: row vectors, translation in the
// last row, products A x B with A applied first.
#include "VrnDspDbMatrices.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "VrnDspOglWindowProps.h"
#include "VrnDspPickIndex.h"
#include "geom.h"
#include "vp.h"

namespace
{

// An angle, or an axis with all three components, below this counts as no rotation.
constexpr double kNearZero = 1e-5;
// Keeps the divisions in the centring matrix finite when a box has no size or a matrix has a scale
// factor of zero.
constexpr double kMinExtent = 1e-5;
constexpr double kClipFitFactor = 10.0;

// The size comes from the type, not from Dst or Src: array parameters are pointers, and their
// sizeof would copy only a few bytes.
void CopyMatrix(VornHmgnMatType Dst, const VornHmgnMatType Src)
{
    std::memcpy(Dst, Src, sizeof(VornHmgnMatType));
}

bool IsUnit(const VornHmgnMatType Mat, double Eps)
{
    VornHmgnMatType copy;
    CopyMatrix(copy, Mat);
    return MatIsUnitMatrix(copy, Eps) != FALSE;
}

// Matrix = Matrix x Right.
void MultiplyInto(VornHmgnMatType Matrix, VornHmgnMatType Right)
{
    // The result overwrites the first factor, which relies on MatMultTwo4by4 finishing the product
    // before it stores it.
    MatMultTwo4by4(Matrix, Matrix, Right);
}

// Each object's Matrix is complete in itself and is not combined with its parent's when read, so a
// change has to be multiplied into every descendant too.
void ApplyToSubtree(VrnDspDbObjectClass *Object, VornHmgnMatType Right)
{
    VrnDspNoteSceneChange();
    MultiplyInto(Object->Matrix, Right);
    for (VrnDspDbObjectClass *child : Object->Children)
        ApplyToSubtree(child, Right);
}

bool AutoUpdateDependents()
{
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr && db->ConfigPanelSettings.UpdateDependents != 0;
}

// The hook is a removal, so this is more than a question: asking takes the transform away. The
// answer tells the caller whether to warn the user and drop the previews.
bool HasModelingListXform(VPObjectStruct *KernelObject)
{
    return VrnDspGetModelerHooks().RemoveModelingListXform(KernelObject);
}

void DropListParamPreviews()
{
    if (VrnDBClass *db = VrnDspGetDB())
        db->ListParamPreviews.clear();
}

// The union of the stored boxes of the object's leaves; false when none has one.
bool LeavesBox(const VrnDspDbObjectClass *Object, double BoxMin[3], double BoxMax[3])
{
    // The cast is there for the collector's parameter type; the leaves are only read here.
    VrnDspDbObjectList leaves;
    VrnDspDbCollectLeaves(const_cast<VrnDspDbObjectClass *>(Object), leaves);
    bool haveBox = false;
    for (const VrnDspDbObjectClass *leaf : leaves) {
        const VPObjectStruct *kernel = leaf->KernelObj;
        if (kernel == nullptr || !kernel->BBoxValid)
            continue;
        for (int i = 0; i < 3; ++i) {
            // The first valid box is taken as it is, so the caller need not initialise BoxMin and
            // BoxMax. The boxes are the stored ones, without the leaves' matrices.
            BoxMin[i] = haveBox ? std::min(BoxMin[i], kernel->BBox[0][i]) : kernel->BBox[0][i];
            BoxMax[i] = haveBox ? std::max(BoxMax[i], kernel->BBox[1][i]) : kernel->BBox[1][i];
        }
        haveBox = true;
    }
    return haveBox;
}

// Measured from the origin, not across the box: corners (-3, 0, 0) and (1, 2, 0) give 3, although
// the box is 4 wide.
double BoxReach(const double BoxMin[3], const double BoxMax[3])
{
    double reach = 0.0;
    for (int i = 0; i < 3; ++i)
        reach = std::max({reach, std::fabs(BoxMin[i]), std::fabs(BoxMax[i])});
    return reach;
}

} // namespace

// Out is filled in every case: a missing attribute, one of another type or one without a matrix
// gives the unit matrix.
void VrnDspDbObjectClass::GetKernelMatrix(VornHmgnMatType Out) const
{
    const VPObjectStruct *matrix =
        KernelObj != nullptr ? AttrIDGetObjectObjAttrib(KernelObj, VRN_DSP_ATTR_KERNEL_MATRIX) : nullptr;
    if (matrix != nullptr && matrix->ObjType == VP_OBJ_MATRIX && matrix->U.Mat != nullptr)
        CopyMatrix(Out, *matrix->U.Mat);
    else
        MatGenUnitMat(Out);
}

// The kernel matrix is applied first, then the object's own. The result only says whether the
// product differs from the unit; Out is valid also when it is false.
bool VrnDspDbObjectClass::GetWorldMatrix(VornHmgnMatType Out) const
{
    // A transform controller takes its root's matrix. The test against this stops a controller
    // that is its own root from recursing without end.
    if (Kind == kVrnDspDbKindTransCtrl && Root != nullptr && Root != this)
        return Root->GetWorldMatrix(Out);
    VornHmgnMatType own;
    CopyMatrix(own, Matrix);
    GetKernelMatrix(Out);
    MatMultTwo4by4(Out, Out, own);
    return !IsUnit(Out, kVrnDspUnitMatrixEps);
}

void VrnDspDbObjectClass::SetMatrix(VornHmgnMatType NewMatrix, bool Multiply)
{
    VrnDspNoteSceneChange();
    VornHmgnMatType given;
    // NewMatrix may be the Matrix of this object or of one below it. Without the copy, the
    // multiplication would change the factor before the children receive it.
    CopyMatrix(given, NewMatrix);
    // For a matrix within tolerance of the unit, copying replaces the multiplication and drops the
    // small residue. The choice is made for each object on its own, so of two children one may
    // multiply and the other copy.
    if (Multiply && !IsUnit(Matrix, kVrnDspUnitMatrixEps))
        MultiplyInto(Matrix, given);
    else
        CopyMatrix(Matrix, given);
    for (VrnDspDbObjectClass *child : Children)
        child->SetMatrix(given, Multiply);
}

void VrnDspDbObjectClass::CopyMatrixFrom(const VrnDspDbObjectClass *Other)
{
    if (Other == nullptr)
        return;
    // The matrix is worked out in a local before SetMatrix writes anything, so Other may be this
    // object or one of its descendants.
    VornHmgnMatType world;
    Other->GetWorldMatrix(world);
    SetMatrix(world, false);
}

// Vector is the axis, the three scale factors or the offset, depending on the kind. A null Centre
// means the origin. Without a kernel object or a Vector, or for an unknown kind, nothing changes.
void VrnDspDbObjectClass::Transform(int TransformKind, const double Vector[3],
                                    const double Centre[3], double Angle)
{
    if (KernelObj == nullptr || Vector == nullptr)
        return;
    VornHmgnMatType change;
    switch (TransformKind) {
    case kVrnDspTransformRotate: {
        bool zeroAxis = std::fabs(Vector[0]) < kNearZero && std::fabs(Vector[1]) < kNearZero &&
                        std::fabs(Vector[2]) < kNearZero;
        // An axis of almost no length cannot be normalised, so it gives the unit matrix, as does
        // an angle near zero. The call still runs on and notes a scene change.
        if (std::fabs(Angle) > kNearZero && !zeroAxis) {
            double axis[3] = {Vector[0], Vector[1], Vector[2]};
            GMVecNormalize(axis);
            GMGenMatrixRotVec(axis, Angle, change);
        } else {
            MatGenUnitMat(change);
        }
        break;
    }
    case kVrnDspTransformScale:
        MatGenMatScale(Vector[0], Vector[1], Vector[2], change);
        break;
    case kVrnDspTransformTranslate:
        MatGenMatTrans(Vector[0], Vector[1], Vector[2], change);
        break;
    default:
        return;
    }
    // A translation is the same about any pivot, so Centre plays no part in it.
    if (TransformKind == kVrnDspTransformTranslate) {
        ApplyToSubtree(this, change);
        return;
    }
    // About the pivot's x and y: the pivot translations leave z alone.
    double pivot[3] = {0.0, 0.0, 0.0};
    if (Centre != nullptr)
        std::copy(Centre, Centre + 3, pivot);
    // Row vectors take the matrices from left to right: to the pivot, the change, and back.
    // Scaling by 2 about x = 3 moves x = 4 to 1, then 2, then 5, while x = 3 stays. Depth scales
    // about z = 0.
    VornHmgnMatType toPivot, fromPivot, aboutPivot;
    MatGenMatTrans(-pivot[0], -pivot[1], 0.0, toPivot);
    MatGenMatTrans(pivot[0], pivot[1], 0.0, fromPivot);
    MatMultTwo4by4(aboutPivot, toPivot, change);
    MatMultTwo4by4(aboutPivot, aboutPivot, fromPivot);
    ApplyToSubtree(this, aboutPivot);
}

bool VrnDspDbObjectClass::ComputeCenteringMatrix(VornHmgnMatType Out, double Scale,
                                                 const double *Centre, bool UndoOwn,
                                                 bool ViewRotation, bool FitClipping)
{
    return VrnDspDbCenteringMatrix(this, Out, Scale, Centre, UndoOwn, ViewRotation, FitClipping,
                                   nullptr);
}

// Out is built by multiplying on the right, so the steps act in the order written: centre to the
// origin, scaling, undoing the object's own scale and offset, view rotation. The only failure is a
// null Centre with no leaf box; Out is then the unit matrix and Depth is not written.
bool VrnDspDbCenteringMatrix(VrnDspDbObjectClass *Object, VornHmgnMatType Out, double Scale,
                             const double *Centre, bool UndoOwn, bool ViewRotation,
                             bool FitClipping, double *Depth)
{
    MatGenUnitMat(Out);
    VornHmgnMatType scaling;
    MatGenUnitMat(scaling);
    double centre[3] = {0.0, 0.0, 0.0};
    double boxMin[3] = {0.0, 0.0, 0.0}, boxMax[3] = {0.0, 0.0, 0.0};
    bool haveBox = false;
    // With a given Centre no box is measured, so Scale has no effect and the clipping planes are
    // not fitted.
    if (Centre != nullptr) {
        std::copy(Centre, Centre + 3, centre);
    } else {
        haveBox = LeavesBox(Object, boxMin, boxMax);
        if (!haveBox)
            return false;
        double extent = std::max({boxMax[0] - boxMin[0], boxMax[1] - boxMin[1], boxMax[2] - boxMin[2]});
        // The longest side becomes Scale: a 4 x 2 x 1 box with Scale 2 is scaled by 0.5. A Scale
        // of 0 keeps the size.
        if (Scale != 0.0)
            MatGenMatUnifScale(Scale / std::max(extent, kMinExtent), scaling);
        for (int i = 0; i < 3; ++i)
            centre[i] = (boxMin[i] + boxMax[i]) / 2.0;
    }
    MatGenMatTrans(-centre[0], -centre[1], -centre[2], Out);
    MultiplyInto(Out, scaling);

    // Only the scale factor and the offset of the object's matrix are countered, for example a
    // scale of 2 by about 0.5; its rotation has no step here.
    if (UndoOwn) {
        VornHmgnMatType own, step;
        CopyMatrix(own, Object->Matrix);
        MatGenMatUnifScale(1.0 / (MatScaleFactorMatrix(own) + kMinExtent), step);
        MultiplyInto(Out, step);
        MatGenMatTrans(-own[3][0], -own[3][1], -own[3][2], step);
        MultiplyInto(Out, step);
    }

    VornHmgnMatType view;
    VrnDspOglWindowPropsClass *windowProps = nullptr;
    // The hook is asked only when one of the two options needs a view. Without a view both are
    // skipped and the centring still succeeds.
    bool haveView = (ViewRotation || FitClipping) &&
                    VrnDspGetFrameHooks().ActiveView(view, &windowProps);
    if (ViewRotation && haveView) {
        VornHmgnMatType rotation;
        // Only the rotation factor is used, so the view's own scaling and offset do not enter the
        // result.
        MatRotateFactorMatrix(view, rotation);
        MultiplyInto(Out, rotation);
    }
    // The fitting call stands last because it changes the view's planes, so every condition must
    // hold first. The reach is that of the stored boxes, before centring and scaling.
    if (FitClipping && haveView && haveBox && windowProps != nullptr &&
        VrnDspDbFitClippingToReach(*windowProps, BoxReach(boxMin, boxMax)))
        KelmoLogPrintMsg("Range of clipping plane updated to accommodate centered object.\n",
                         kKelmoLogInfo);
    // One matrix for every view: the eye in the object's centre plane. A
    // perspective view steps back from the centre's depth when it is set
    // (FitViewToObject).
    if (Depth != nullptr)
        *Depth = Out[3][2];
    // Depth must be read before this line, which wipes the value.
    Out[3][2] = 0.0;
    return true;
}

// Reach is written only on success and must not be null.
bool VrnDspDbBoxReach(const VrnDspDbObjectClass *Object, double *Reach)
{
    double boxMin[3], boxMax[3];
    if (Object == nullptr || !LeavesBox(Object, boxMin, boxMax))
        return false;
    *Reach = BoxReach(boxMin, boxMax);
    return true;
}

bool VrnDspDbFitClippingToReach(VrnDspOglWindowPropsClass &Props, double Reach)
{
    // Written as a negated comparison so that a near plane that is not a number also counts as
    // unusable.
    const bool nearBehindEye = Props.Persp.GetValue() && !(Props.ClipPlnNear.Value > 0.0);
    if (!(Reach > std::fabs(Props.ClipPlnNear.Value)) && !(Reach > std::fabs(Props.ClipPlnFar.Value)) &&
        !nearBehindEye)
        return false;
    // A perspective needs its near plane in front of the eye.
    if (!Props.Persp.GetValue())
        Props.ClipPlnNear.Value = -kClipFitFactor * Reach;
    else if (!(Props.ClipPlnNear.Value > 0.0))
        Props.ClipPlnNear.Value = Reach / (kClipFitFactor * kClipFitFactor);
    // With a Reach of 5, a parallel view gets planes at -50 and 50. A perspective gets 50 for the
    // far plane; its near plane stays when positive and otherwise becomes 5 / 100 = 0.05.
    Props.ClipPlnFar.Value = kClipFitFactor * Reach;
    return true;
}

// Anything but geometry is turned away before its children are reached.
void VrnDspDbObjectClass::ResetMatrix()
{
    VrnDspNoteSceneChange();
    if (Kind != kVrnDspDbKindGeometry) {
        VrnDspGetFrameHooks().StatusMessage("Can reset object matrix on geometry only.\n");
        return;
    }
    MatGenUnitMat(Matrix);
    if (KernelObj != nullptr) {
        // The attribute has to go with the member, or the kernel object would still carry the old
        // matrix.
        AttrIDFreeObjectAttribute(KernelObj, VRN_DSP_ATTR_OBJECT_MATRIX);
        if (HasModelingListXform(KernelObj)) {
            VrnDspGetFrameHooks().StatusMessage(
                "Reset object matrix was applied to an object with transformer controller - "
                "reactivate transformer controller or reselect to redraw.\n");
            DropListParamPreviews();
        }
    }
    if (AutoUpdateDependents())
        UpdateDependents(0);
    // Each child goes through the whole reset, including the test of its kind, so one that is not
    // geometry stops there with its own subtree.
    for (VrnDspDbObjectClass *child : Children)
        child->ResetMatrix();
}

// Moves the matrix into the geometry itself. The mapping happens at the leaves; a parent hands the
// call down with Refresh false, so the panel and views are redrawn once, by the outermost call.
void VrnDspDbObjectClass::ApplyMatrix(bool Refresh)
{
    VrnDspNoteSceneChange();
    if (Kind != kVrnDspDbKindGeometry || KernelObj == nullptr) {
        VrnDspGetFrameHooks().StatusMessage("Can \"Apply object matrix\" on geometry only.\n");
        return;
    }
    if (VrnDBClass *db = VrnDspGetDB())
        db->ClearTransformSet();
    if (HasModelingListXform(KernelObj)) {
        VrnDspGetFrameHooks().StatusMessage(
            "Object matrix was applied to an object with transformer controller - reactivate "
            "transformer controller or reselect to redraw.\n");
        DropListParamPreviews();
    }
    if (!Children.empty()) {
        for (VrnDspDbObjectClass *child : Children)
            child->ApplyMatrix(false);
    } else if (!IsContainer) {
        // The geometry is mapped before the matrix is reset, since the mapping needs it. Without
        // the reset the same transform would count a second time. A container without children is
        // not mapped.
        VPMapObjectInPlace(KernelObj, Matrix);
        MatGenUnitMat(Matrix);
        AttrIDFreeObjectAttribute(KernelObj, VRN_DSP_ATTR_OBJECT_MATRIX);
        if (AutoUpdateDependents())
            UpdateDependents(0);
    }
    // Comes after the mapping, because the stored box describes the old geometry. The children
    // have by then updated theirs.
    UpdateBBox();
    DrawState.LstNeedsUpd = true;
    if (Refresh) {
        VrnDspGetFrameHooks().RefreshTransformPanel();
        VrnDspGetFrameHooks().RefreshAllViews();
    }
}

VPObjectStruct *VrnDspDbObjectClass::CopyTransformedObject() const
{
    if (KernelObj == nullptr)
        return nullptr;
    VornHmgnMatType world;
    // A false result means the world matrix is the unit within tolerance, and a plain copy does.
    if (GetWorldMatrix(world))
        return GMTransformObject(KernelObj, world);
    return VPCopyObject(nullptr, KernelObj, TRUE);
}

void VrnDspDbObjectClass::UpdateBBox()
{
    VrnDspNoteSceneChange();
    if (KernelObj == nullptr)
        return;
    GMBBBboxStruct box;
    // A minimum above the maximum marks an empty box. The old numbers stay in BBox, so readers
    // must test BBoxValid first, as LeavesBox and GetMaxExtent do.
    if (GMBBComputeBboxObject(KernelObj, &box, TRUE) == nullptr || box.Min[0] > box.Max[0]) {
        // Nothing to measure (strings, numbers, empty lists): no valid box.
        KernelObj->BBoxValid = FALSE;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        KernelObj->BBox[0][i] = box.Min[i];
        KernelObj->BBox[1][i] = box.Max[i];
    }
    KernelObj->BBoxValid = TRUE;
}

// The longest side of the stored box, without any matrix: (0, 0, 0) to (4, 2, 1) gives 4. A result
// of 0 can mean either no valid box or a single point.
double VrnDspDbObjectClass::GetMaxExtent() const
{
    if (KernelObj == nullptr || !KernelObj->BBoxValid)
        return 0.0;
    const double(*box)[3] = KernelObj->BBox;
    return std::max({box[1][0] - box[0][0], box[1][1] - box[0][1], box[1][2] - box[0][2]});
}

// Follows the first child down to a leaf; an object without children is its own first leaf. With
// the strict tolerance an offset of 1e-7 counts as a matrix here, while GetWorldMatrix would call
// it the unit.
bool VrnDspDbObjectClass::GetFirstLeafMatrix(VornHmgnMatType Out) const
{
    const VrnDspDbObjectClass *object = this;
    while (!object->Children.empty())
        object = object->Children.front();
    CopyMatrix(Out, object->Matrix);
    return !IsUnit(Out, kVrnDspStrictUnitMatrixEps);
}

bool VrnDspDbKernelObjHasMatrix(const VPObjectStruct *KernelObject)
{
    if (KernelObject == nullptr)
        return false;
    if (KernelObject->ObjType == VP_OBJ_LIST_OBJ) {
        // The loop relies on VPListObjectGet returning null past the last element. A list whose
        // elements are all unit still falls through to the test of its own matrix.
        for (int i = 0; const VPObjectStruct *element = VPListObjectGet(KernelObject, i); ++i)
            if (VrnDspDbKernelObjHasMatrix(element))
                return true;
    }
    const VrnDspDbObjectClass *object = VrnDspDbObjectOf(KernelObject);
    return object != nullptr && !IsUnit(object->Matrix, kVrnDspUnitMatrixEps);
}

VPObjectStruct *VrnDspDbCopyKernelObjTransformed(const VPObjectStruct *KernelObject)
{
    if (KernelObject == nullptr)
        return nullptr;
    const VrnDspDbObjectClass *object = VrnDspDbObjectOf(KernelObject);
    VPObjectStruct *copy = nullptr;
    // Without a scene object there is no matrix to apply, so the kernel object is copied whole,
    // and a list of this kind is not searched for elements that have one.
    if (object == nullptr) {
        copy = VPCopyObject(nullptr, KernelObject, TRUE);
    } else if (KernelObject->ObjType == VP_OBJ_LIST_OBJ) {
        // The list's own matrix is not applied: changes to a parent are also multiplied into its
        // children, so the elements would move twice. Elements whose copy fails are left out of
        // the new list.
        copy = VPGenListObject(KernelObject->ObjName != nullptr ? KernelObject->ObjName : "",
                               nullptr, nullptr);
        for (int i = 0; const VPObjectStruct *element = VPListObjectGet(KernelObject, i); ++i)
            if (VPObjectStruct *transformed = VrnDspDbCopyKernelObjTransformed(element))
                VPListObjectAppend(copy, transformed);
    } else if (IsUnit(object->Matrix, kVrnDspUnitMatrixEps)) {
        copy = VPCopyObject(nullptr, KernelObject, TRUE);
    } else {
        VornHmgnMatType matrix;
        CopyMatrix(matrix, object->Matrix);
        copy = GMTransformObject(KernelObject, matrix);
    }
    if (copy != nullptr) {
        // A list built above starts without the source's attributes, and a transformed copy may
        // differ in them, so all copies get the same treatment. The old attributes are freed
        // before the pointer to them is replaced.
        AttrFreeAttributes(&copy->Attr);
        copy->Attr = AttrCopyAttributes(KernelObject->Attr);
    }
    return copy;
}
