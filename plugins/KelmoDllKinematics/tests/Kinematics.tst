; expect exit 0
; expect file Tests/Mech.vtd
; expect text KnmtcsPts_@
; expect text KnmtcsBars_@
; expect text Point10000
; expect text Point10001
; expect text FVRN_MDLR_KINEMATICS;
; Two points are added by Ctrl-clicks in the view; OK makes the result
; list of their spheres and of the (no) bars, carrying the points table
; that names both, and it is saved by its name.
Action="VRN_MDLR_KINEMATICS"
IWidgetMajor=0 String="Mech"
MouseEvent=460 330 2 0 0 0 1
MouseEvent=460 330 2 0 0 0 2
MouseEvent=540 360 2 0 0 0 1
MouseEvent=540 360 2 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Mech"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
