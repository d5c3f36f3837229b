#!/bin/sh
# quarrytrail --verify-code: exit 0 and one "valid" line for a genuine code, non-zero and one
# "invalid" line saying why for a tampered one, a code moved to another day, or no code at all.
game="$1"
fail=0
check() { # expected-status code expected-start-of-line
    out=$("$game" --verify-code "$2")
    status=$?
    lines=$(printf '%s\n' "$out" | wc -l)
    case "$out" in
    "$3"*) ;;
    *) echo "FAIL $2: printed '$out'"; fail=1 ;;
    esac
    if [ "$1" = 0 ] && [ "$status" != 0 ]; then echo "FAIL $2: exit $status"; fail=1; fi
    if [ "$1" != 0 ] && [ "$status" = 0 ]; then echo "FAIL $2: exit 0"; fail=1; fi
    if [ "$lines" != 1 ]; then echo "FAIL $2: $lines lines"; fail=1; fi
}
check 0 20261224-137-KG8R29 "valid: daily Survive run of 2026-12-24, 137 seconds survived"
check 0 20261224-137-kg8r29 "valid:"
check 1 20261224-138-KG8R29 "invalid: the check value does not match"
check 1 20261225-137-KG8R29 "invalid: the check value does not match"
check 1 20261332-137-KG8R29 "invalid: no such day"
check 1 nonsense "invalid: not a score code"
exit $fail
