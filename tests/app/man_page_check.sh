#!/bin/sh
# The manual page names every option of --help in its OPTIONS section and
# has the sections a player looks for.
#
# usage: man_page_check.sh PROGRAM MAN_PAGE_SOURCE
program=$1 page=$2
status=0
options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed 's/\\-/-/g')
for option in $("$program" --help | grep -oE '^ +(-h,)?--[a-z-]+' | sed 's/.*--/--/'); do
  printf '%s\n' "$options" | grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" ||
    { echo "the manual's OPTIONS do not name $option"; status=1; }
done
for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS "EXIT STATUS" FILES COPYRIGHT; do
  grep -qx "\.SH \"*$section\"*" "$page" || { echo "the manual has no $section section"; status=1; }
done
[ $status -eq 0 ] && echo "man_page_check: every option of --help and every section there"
exit $status
