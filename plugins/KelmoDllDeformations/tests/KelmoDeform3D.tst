; expect exit 0
; expect file Tests/BENT.vtd
; expect text FVRN_MDLR_DEFORM_GEOM_3D
; expect text [POLYGON 3
; expect text [-0.5 0.49999999
; A bar is loaded and taken by "3D Geometry Deformation" with edges of at
; most 0.5; a Ctrl press beside the bar hits no handle and moves nothing,
; and OK keeps the refined bar where it was (through the controller at rest,
; to rounding): it is saved in triangles, with new points along its long
; edges such as (-0.5, 0.5, -0.25).
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Bar.vtd"
IWidgetMajor=1 String="Bar"
CnstrctState="OK"
Action="VRN_MDLR_DEFORM_GEOM_3D"
IWidgetMajor=0 String="Bent"
IWidgetMajor=3 Numeric=0.5
IWidgetMajor=1 ObjectName="BAR"
MouseEvent=5 5 2 0 0 0 1
MouseEvent=60 40 2 0 0 0 64
MouseEvent=60 40 2 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="BENT"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
