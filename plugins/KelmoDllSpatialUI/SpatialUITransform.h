// Moving, turning and scaling the view or the selected objects by pointing
// hands: one pointing hand translates, two translate by their mid-point,
// scale by the change of their distance and turn by the change of their
// direction; the axis constraint keeps the dominant axis only, the grid
// constraint snaps to the host's steps. Pure: the caller supplies the
// selection's centre and the recomputation of an event's positions for
// the current view.
#ifndef KELMO_SPATIAL_UI_TRANSFORM_H
#define KELMO_SPATIAL_UI_TRANSFORM_H

#include <functional>
#include <map>

#include "VrnMdlrSpatialMMouseSlots.h"
#include "geom.h"

// The host's snapping steps: translation (world units), rotation
// (degrees), scaling factor. A step not above 0 (a factor not above 1)
// turns its snapping off.
struct SpatialUISnaps {
    double Trans = 0, Angle = 0, Scale = 1;
};

class SpatialUITransformer
{
  public:
    using CentreFunc = std::function<bool(double Centre[3])>; // false: nothing selected
    using RecomputeFunc = std::function<void(VrnMdlrSpatialMMouseEventStruct &Event)>;

    // One step for event E; true when Final is to be applied (with
    // RefReset telling whether the references are to be taken again).
    bool Step(const VrnMdlrSpatialMMouseEventStruct &E, bool Axis, bool Grid, const SpatialUISnaps &Snaps,
              const CentreFunc &SelectionCentre, const RecomputeFunc &Recompute, VornHmgnMatType Final);

    // The new matrix of a selected object: each object keeps its own
    // reference, taken from Current when the references are reset (or it
    // has none yet).
    void ObjectMatrix(const void *Obj, const double *Current, VornHmgnMatType Final, VornHmgnMatType Out);
    // The new view matrix, from the reference view.
    void ViewMatrix(const double *Current, VornHmgnMatType Final, VornHmgnMatType Out);
    // References of objects no longer selected go.
    void Forget(const void *Obj) { ObjectRefs.erase(Obj); }

    int TransMode = 0, PrevTransMode = 0;
    bool TransPrimed = false, TransRefReset = false;
    VrnMdlrSpatialMMouseEventStruct PrevEvent{}, StartEvent{};

  private:
    struct Ref {
        double M[4][4];
    };
    std::map<const void *, Ref> ObjectRefs;
    Ref ViewRef{};
    bool HaveViewRef = false;
};

// The index of a vector's dominant component: x when strictly larger than
// both others, else the larger of y and z (z when they are equal).
int SpatialUIDominant(const double V[3]);
// The scale factor snapped to a power of Step (the smallest not below it
// for factors from 1 up, the mirror rule below 1).
double SpatialUISnapScale(double Scale, double Step);

#endif
