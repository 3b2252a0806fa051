#!/usr/bin/env bash
# Runs one shard of a test program (GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX
# name it) in one process. Tests sharing a process can meet what an earlier one
# left behind (a window the window manager still moves, a late timer): when the
# shard fails, each test of it that did not pass runs once more in a process of
# its own, as it was written to run, and the shard passes only if all of them
# pass there.
set -u
program=$1
shift
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$program" "$@" 2>&1 | tee "$output"
[ "${PIPESTATUS[0]}" -eq 0 ] && exit 0

passed=$(sed -n 's/^\[ *\(OK\|SKIPPED\) *\] \([^ ]*\).*/\2/p' "$output")
# The listing names every test; GoogleTest deals them out to the shards in turn.
tests=$("$program" --gtest_list_tests |
  awk -v total="$GTEST_TOTAL_SHARDS" -v index_="$GTEST_SHARD_INDEX" \
    '/^[^ ]/ { suite = $1; next } n++ % total == index_ { print suite $1 }')
status=0
for test in $tests; do
  grep -qxF "$test" <<<"$passed" && continue
  echo
  echo "=== $test failed or did not run in the shared process: once more on its own"
  env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX "$program" --gtest_filter="$test" "$@" || status=1
done
exit $status
