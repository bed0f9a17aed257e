# SPDX-License-Identifier: GPL-3.0-or-later
# The steps the shell tests share. Meant to be sourced; a test that uses fail
# ends with "exit $failed".

failed=0

# fail MESSAGE...: says what is wrong and marks the test as failed; the test
# goes on, to find what else is.
fail() {
    echo "FAIL: $*"
    failed=1
}

# need_tools TOOL...: skips the test (status 77) when one of the programs is
# not installed.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
    done
}

# make_work: makes the folder $work for the test's files, removed on exit.
make_work() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

# expect_run WHAT STATUS OUT_PATTERN ERR_PATTERN CMD ARGS...: runs CMD, with
# its output in $work/out and $work/err, and checks that it ends with STATUS
# and that what it printed there matches the patterns (grep -E); where a
# pattern is empty, nothing may be printed. WHAT names the run in a failure.
expect_run() {
    local what=$1 status=$2 got=0 stream pattern
    local -A patterns=([out]=$3 [err]=$4)
    shift 4
    "$@" >"$work/out" 2>"$work/err" || got=$?
    [ "$got" = "$status" ] || fail "$what: exit status $got, not $status ($(cat "$work/err"))"
    for stream in out err; do
        pattern=${patterns[$stream]}
        if [ -n "$pattern" ]; then
            grep -qE -- "$pattern" "$work/$stream" || fail "$what: std$stream lacks /$pattern/: $(cat "$work/$stream")"
        else
            [ ! -s "$work/$stream" ] || fail "$what: printed on std$stream: $(cat "$work/$stream")"
        fi
    done
}

# run_until FILE CMD ARGS...: runs CMD in the background, its output
# discarded, until FILE exists, for 10 s at the most, then stops it.
run_until() {
    local file=$1 pid
    shift
    "$@" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        [ -e "$file" ] && break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
