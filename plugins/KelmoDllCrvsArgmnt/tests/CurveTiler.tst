; expect exit 0
; expect file Tests/TRIHEX.vtd
; expect text BSPLINE 4 32 E3
; Packs a 5 x 5 block of the default shipped tile (the trihexagonal unit)
; and saves it: each copy is its closed boundary merged into one cubic
; B-spline, the eight sides of four control points each.
Action="VRN_MDLR_CURVE_TILER"
IWidgetMajor=0 String="Trihex"
IWidgetMajor=8 Vector=0 0 0
IWidgetMajor=9 Vector=0 0 0
IWidgetMajor=7 Integer=2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="TRIHEX"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
