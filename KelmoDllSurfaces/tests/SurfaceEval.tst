; expect exit 0
; expect file Tests/Eval.vtd
; A sphere of radius 0.5 applied, its curvature evaluated at (0.5, 0.5) and
; its polygons made, each with OK, then the geometry saved.
Action="VRN_MDLR_SRF_SPHERE"
IWidgetMajor=0 String="Ball"
IWidgetMajor=2 Numeric=0.5
CnstrctState="APPLY"
Action="VRN_MDLR_SRF_EVAL_CRVTR"
IWidgetMajor=0 String="Crv"
IWidgetMajor=1 ObjectName="BALL_@000013"
IWidgetMajor=2 Numeric=0.5
IWidgetMajor=3 Numeric=0.5
CnstrctState="OK"
Action="VRN_MDLR_SRF_EVAL_PLGN_TESS"
IWidgetMajor=0 String="Poly"
IWidgetMajor=1 ObjectName="BALL_@000013"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Eval"
IWidgetMajor=1 Bool=1
CnstrctState="OK"
