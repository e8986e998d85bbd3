#!/bin/sh
# Uses aurivo-forth as a theme author would, from a pipe and from files, and
# compares everything it prints and its exit status.
#   aurivo_forth_console_test.sh TOOL DATA_DIR
set -u
tool=$1
data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0
failed=0

# check NAME EXPECTED_STATUS EXPECTED_STDOUT EXPECTED_STDERR, after a run
# that left its status in $status and its output in $tmp/out and $tmp/err.
check() {
  printf '%s' "$3" >"$tmp/want_out"
  printf '%s' "$4" >"$tmp/want_err"
  if [ "$status" = "$2" ] && cmp -s "$tmp/want_out" "$tmp/out" && cmp -s "$tmp/want_err" "$tmp/err"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $1 (status $status, expected $2)"
    diff "$tmp/want_out" "$tmp/out"
    diff "$tmp/want_err" "$tmp/err"
  fi
}

printf '2147483647 1 +\n" Hello world"\n4 3 >\n3 4 >\nVARIABLE X X @\n-5\n' | "$tool" >"$tmp/out" 2>"$tmp/err"
status=$?
check "every kind of cell from a pipe" 0 \
  'real 2147483648
text Hello world
boolean true
boolean false
unassigned
integer -5
' ''

printf '100 RAND 100 RAND 100 RAND\n100 RAND 100 RAND\n' | "$tool" >"$tmp/out" 2>"$tmp/err"
status=$?
check "RAND in a fresh process" 0 'integer 0
integer 3
integer 86
integer 20
integer 27
' ''

printf '1 FOO 2\n3\n: T IF ;\n4 0 /\n' | "$tool" >"$tmp/out" 2>"$tmp/err"
status=$?
check "errors name their lines and the next line goes on" 1 'integer 1
integer 3
' 'line 1: Unknown WORD FOO
line 4: Division by zero
'

"$tool" "$data/console_words.fs" "$data/console_use.fs" >"$tmp/out" 2>"$tmp/err"
status=$?
check "files in order, line numbers across them" 1 'DISP: Hello
integer 49
integer 6
integer 1
' "line 7: warning: SQUARE is being redefined!
line 9: Attempt to execute a compile only$(printf '\r') word in interpret mode!
"

printf '10 SQUARE\n' | "$tool" "$data/console_words.fs" - >"$tmp/out" 2>"$tmp/err"
status=$?
check "standard input named by -" 0 'integer 100
' ''

"$tool" "$data/console_crlf.fs" >"$tmp/out" 2>"$tmp/err"
status=$?
check "a file with CR LF line ends" 0 'integer 42
' ''

"$tool" "$data/no_such_file.fs" >"$tmp/out" 2>"$tmp/err"
status=$?
check "a file that cannot be opened" 2 '' "aurivo-forth: cannot open $data/no_such_file.fs
"

: | "$tool" >"$tmp/out" 2>"$tmp/err"
status=$?
check "no input at all" 0 '' ''

printf '2 3 + ( five ) \\ the rest is a comment 99\n' | "$tool" >"$tmp/out" 2>"$tmp/err"
status=$?
check "comments" 0 'integer 5
' ''

slate="$data/../themes/slate/slate.lyt"
printf 'close RECTLEFT close RECTTOP\n$FF !PENCOLOR 0 0 MOVETO 3 0 LINETO 1 0 GETPIXEL\n' |
  "$tool" --theme "$slate" --size 300x200 --bmp "$tmp/frame.bmp" >"$tmp/out" 2>"$tmp/err"
status=$?
check "a theme's words on its painted frame" 0 'integer 278
integer 4
integer 255
' ''
[ -s "$tmp/frame.bmp" ] || { echo "FAILED: no picture written"; failed=$((failed + 1)); }

"$tool" --theme "$data/no_such_theme.lyt" >"$tmp/out" 2>"$tmp/err" </dev/null
status=$?
check "a theme that cannot be read" 2 '' "aurivo-forth: cannot open $data/no_such_theme.lyt
"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
