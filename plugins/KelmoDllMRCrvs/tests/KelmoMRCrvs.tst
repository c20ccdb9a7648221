; expect exit 0
; expect file Tests/MREDITED.vtd
; expect text BSPLINE 3 6 E3
; expect text [-1.0 0.0 0.0]
; expect text [1.0 0.0 0.0]
; A cubic arch is loaded and edited in MR Curve Edit: control-point mode,
; the order lowered to 3 (its end conditions stay open); OK keeps the edited
; curve, which is saved by its name with its six points.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Arch.vtd"
IWidgetMajor=1 String="Arch"
CnstrctState="OK"
Action="VRN_MDLR_MR_CRV_EDIT"
IWidgetMajor=0 String="MREdited"
IWidgetMajor=1 ObjectName="ARCH"
IWidgetMajor=2 Bool=1
IWidgetMajor=4 Integer=3
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="MREDITED"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
