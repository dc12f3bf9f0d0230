#!/bin/sh
# A stand-in for the game with one fault, to show that the soak catches it:
#   --fault foreign_warning  logs a warning the game does not define
#   --fault growing_peak     reports a peak of live objects that grows with
#                            the frames past any bound, as a pile-up would
#   --fault short_run        stops half way through its frames
#   --fault unplayed_start   never plays the level --start-level names
frames=0 fault= level=1
while [ $# -gt 0 ]; do
  case $1 in
    --frames) frames=$2; shift ;;
    --fault) fault=$2; shift ;;
    --start-level) level=$2; shift ;;
  esac
  shift
done
peak=200 played=$level
case $fault in
  foreign_warning) echo "warning: something the game does not define" >&2 ;;
  growing_peak) peak=$((100 + frames / 10)) ;;
  short_run) frames=$((frames / 2)) ;;
  unplayed_start) played= ;;
esac
echo "{\"frames\":$frames,\"objects_peak\":$peak,\"played_levels\":[$played],\"seen_screens\":[\"GamePlay\"]}"
