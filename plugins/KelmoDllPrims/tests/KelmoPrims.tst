; expect exit 0
; expect file Tests/MIRRORED.vtd
; expect text [1.0 2.0 -1.0
; expect text [0.0 0.0 2.0
; expect text [1.0 2.0 2.0
; A box of 1 x 2 x 3 at the origin is applied from its panel, mirrored in the
; plane z = 1 (normal (0, 0, 2), offset 1) and saved: the saved copy spans
; z from -1 to 2 (its corner (1, 2, 3) went to (1, 2, -1)).
Action="VRN_MDLR_PRIM_BOX"
IWidgetMajor=0 String="Crate"
IWidgetMajor=1 Vector=0 0 0
IWidgetMajor=2 Numeric=1
IWidgetMajor=3 Numeric=2
IWidgetMajor=4 Numeric=3
CnstrctState="APPLY"
Action="VRN_MDLR_OBJ_MIRROR"
IWidgetMajor=0 String="Mirrored"
IWidgetMajor=1 ObjectName="CRATE"
IWidgetMajor=2 Vector=0 0 2
IWidgetMajor=3 Numeric=1
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="MIRRORED"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
