#!/bin/sh
# docs_check.py on a page of planted names: it must fail and name each name
# that does not exist, and none of those that do.
#
# usage: check_test.sh CHECKER ROOT PROGRAM PAGE
checker=$1 root=$2 program=$3 page=$4
output=$(python3 "$checker" "$root" "$program" "$page")
code=$?
status=0
[ "$code" -eq 1 ] || { echo "exit code $code, expected 1"; status=1; }
for name in no-such-page.md no-such.png flow/NoSuchFile.cpp drive/gone/ NoSuchHeader.h \
            no-such-target --no-such-option --no-such-make-option "make_site.py 2 times"; do
  case $output in
    *"$name"*) ;;
    *) echo "not named: $name"; status=1 ;;
  esac
done
faults=$(printf '%s\n' "$output" | grep -c ': no \|has no \|the layout line')
[ "$faults" -eq 9 ] || { echo "$faults faults named, expected the 9 planted"; status=1; }
echo "--- docs_check said:"
printf '%s\n' "$output"
exit $status
