; expect exit 0
; expect file Tests/BEND.vtd
; expect text [CURVE BEZIER 3 3 E3
; expect text [0.5 0.8 0.5]
; A straight line through the middle of a volume bent along y (its middle
; control points 0.3 up) is aggregated once with "Precise Aggregate" on and
; saved: the exact composition is the parabola whose middle control point
; rises to 0.8 (moving the line's two points alone would keep it straight).
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Bent.vtd"
IWidgetMajor=1 String="Bent"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Line.vtd"
IWidgetMajor=1 String="Line"
CnstrctState="OK"
Action="VRN_MDLR_AGGREGATE_OBJ_VOL"
IWidgetMajor=0 String="Bend"
IWidgetMajor=1 ObjectName="BENT"
IWidgetMajor=2 ObjectName="LINE"
IWidgetMajor=4 Integer=1
IWidgetMajor=5 Integer=1
IWidgetMajor=6 Integer=1
IWidgetMajor=8 Bool=1
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="BEND"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
