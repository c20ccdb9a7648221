; expect exit 0
; expect file Tests/CROSS.vtd
; expect text [0.0 0.0 0.0]
; expect text [1.0 1.0 1.0]
; expect text TRIVAR BSPLINE 2 3 2 2 3 2 P3
; A 3D cross tile with its negative space, saved: the cube's corners belong
; to the negative space's corner boxes (no part of the tile reaches them),
; and the arms' rational pieces are there.
Action="VRN_MDLR_MICRO_3D_CROSS_TILE"
IWidgetMajor=0 String="Cross"
IWidgetMajor=10 Bool=1
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="CROSS"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
