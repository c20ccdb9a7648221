; expect exit 0
; expect file Tests/Scene.vtd
; expect text [TRIMSRF
; expect text CUT_2_@
; A plane and a ring above it loaded, the ring projected down onto the
; plane, the plane trimmed by the projected curve and the geometry saved:
; the file holds the two trimmed pieces.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Plane.vtd"
IWidgetMajor=1 String="Plane"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Ring.vtd"
IWidgetMajor=1 String="Ring"
CnstrctState="OK"
Action="VRN_MDLR_SRF_SKTCH_PROJ"
IWidgetMajor=0 String="Shadow"
IWidgetMajor=1 ObjectName="PLANE"
IWidgetMajor=2 ObjectName="RING"
IWidgetMajor=4 Vector=0 0 -1
CnstrctState="OK"
Action="VRN_MDLR_SRF_SKTCH_TRIM"
IWidgetMajor=0 String="Cut"
IWidgetMajor=1 ObjectName="SHADOW_1_@000026"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Scene"
IWidgetMajor=1 Bool=1
CnstrctState="OK"
