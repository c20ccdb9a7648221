; expect exit 1
; The play button of an animation panel that was never opened is not shown:
; the script stops there and the run fails.
PanelControl="PlayForward"
IdleEvents=1
