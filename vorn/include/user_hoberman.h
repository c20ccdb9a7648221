/* Planar expanding scissor structures around a curve (the User family; the
 * declarations join user.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_USER_HOBERMAN_H
#define VORN_USER_HOBERMAN_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* A ring (closed Crv) or chain (open Crv) of NumOfScissors scissor elements
 * in the strip between the XY projection of Crv and its offset by Offset
 * (to the right of the curve's direction: outwards for a counter-clockwise
 * loop). The stations where neighbouring scissors are pinned sit at equal
 * arc length; each of RefineCycles cycles moves them so that their chords
 * grow closer to equal. A scissor is two links crossing at a pivot, the
 * first in the layer 0 <= z <= ScissorThickness, the second in the layer
 * above it.
 *
 * UserHoberConstRadMdl makes straight links (inner station to the next
 * outer one and outer to the next inner), crossing where they meet.
 * UserHoberConstAngleMdl makes angulated links, kinked at a common pivot in
 * the middle of the strip halfway between the stations; ScissorRoundRad
 * rounds the kink's corners (0 keeps them sharp).
 *
 * PinsHolesDiams holds the diameters of the pins, of the pins' heads and of
 * the holes. A link is ScissorRelWidth * Offset / 2 wide, at least 1.25
 * hole diameters; its ends are round. Arcs are polygons within Tol of the
 * true arc.
 *
 * The result is a list of two lists: "Scissors" holds the links
 * "Link<i>A"/"Link<i>B", each a list of "Body" (the link as a closed
 * polygonal slab) and "Cut" (closed polylines in the link's bottom plane:
 * its outline, then one circle per hole, at its ends and its pivot);
 * "Pins" holds one "Pin<k>" per joint, a polygonal shaft through both
 * layers with a head beyond each. With AddColorCodes each scissor's links
 * get a colour of their own (the second link darker), to aid assembly.
 * Null (reported) for a missing curve or a non-positive size; the pin must
 * be thinner than its head. */
VORN_API VPObjectStruct *UserHoberConstRadMdl(const CagdCrvStruct *Crv, double Offset,
                                              int NumOfScissors, int RefineCycles,
                                              const double PinsHolesDiams[3],
                                              double ScissorThickness, double ScissorRelWidth,
                                              int AddColorCodes, double Tol);
VORN_API VPObjectStruct *UserHoberConstAngleMdl(const CagdCrvStruct *Crv, double Offset,
                                                int NumOfScissors, int RefineCycles,
                                                const double PinsHolesDiams[3],
                                                double ScissorThickness, double ScissorRelWidth,
                                                double ScissorRoundRad, int AddColorCodes,
                                                double Tol);

VORN_EXTERN_C_END

#endif /* VORN_USER_HOBERMAN_H */
