/* Simulated three-axis milling of a stock by a tool of revolution that
 * follows a path (User family; this joins user.h when the kernel is next
 * rebuilt as a whole). */
#ifndef VORN_USER_MACHINING_H
#define VORN_USER_MACHINING_H

#include "user.h"

VORN_EXTERN_C_BEGIN

/* The stock left after the tool's tip runs along Path. The work is done in
 * the tool's frame: z along ToolAxis (its length is ignored), x along
 * normalize(Y x ToolAxis) (along normalize(ToolAxis x Z) when the axis is
 * parallel to Y) and y completing it, so the frame is the world's for the
 * axis +Z. The stock is the box StockMin..StockMax of that frame, below
 * StockTop where that surface lies over it (null: the box's top), kept as
 * heights over a grid of GridX by GridY cells (1 to 4096 each, 2^20 in
 * all).
 * Tool: a string object "ball" or "flat" (a tool of radius Radius), or a
 * list object of two numbers (R, Rc): a bull-nose tool of radius R whose
 * corners are rounded by Rc (0 <= Rc <= R; Rc = R a ball, 0 flat). Its
 * shank runs up the axis without end. The path is followed by a polyline
 * within Tolerance (> 0); over each of its segments the lowest point of the
 * swept tool above every grid node is found exactly (a convex function of
 * the segment's parameter), so a straight path cuts the exact envelope.
 * Heights never go below the stock's bottom.
 * The result: the machined top as two triangles per cell (normals toward
 * +z of the frame), with Closed also the four walls and the bottom, so the
 * polygons close the stock's solid; in world coordinates. Null (reported)
 * for a missing path, a zero axis, an empty box, grid sizes out of range,
 * an unknown tool, radii out of range or Tolerance <= 0. */
VORN_API VPPolygonStruct *UserSwpSecMachiningSimulation(
    const CagdCrvStruct *Path, const double ToolAxis[3], const VPObjectStruct *Tool, int Closed,
    const double StockMin[3], const double StockMax[3], int GridX, int GridY,
    const CagdSrfStruct *StockTop, double Radius, double Tolerance);

VORN_EXTERN_C_END

#endif
