; expect exit 0
; expect file Tests/Eval.vtd
; expect text FVRN_MDLR_SRF_EVAL_CRVTR;G\"Crv\";O\"BALL_@000013\";R0.5;R0.5;B1;
; expect text [NUMBER 2.0]
; expect text FVRN_MDLR_SRF_EVAL_PLGN_TESS;G\"Poly\";O\"BALL_@000013\";B1;B0;R0.1;R0;
; A sphere of radius 0.5 applied, its curvature evaluated at (0.5, 0.5) and
; its polygons made, each with OK, then the geometry saved: the curvature
; list holds the first principal curvature 1 / 0.5 = 2 (both are checked to
; 1e-9 on the headless host) and the polygon object is there.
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
