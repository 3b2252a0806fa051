#!/usr/bin/env bash
# The check that the model test of manual control checks: each rule of manual
# control broken on purpose in a copy of the source tree, the model test built
# there and run at the test suite's budget (the three families' random
# sequences and the written rows), and which test caught the broken rule.
#
#   tests/manualcontrol-mutants.sh [RULE...]     (default: every rule, a..e)
#
# The rules:
#   a  a Start without the on/off's override is kept for a later tick
#   b  any answer to a stop counts as confirmed
#   c  the give-back at a link's return is skipped
#   d  the override shows unticked after an all-off, whatever its answer
#   e  a give-back refused at the link's return counts as done
# The copy and its build live in $KQ_MUTANT_DIR (build/mutants): the real tree
# is never touched. The unbroken copy runs first: only a test that passes
# there and fails with the rule broken counts as catching it (a row disabled
# for a fault still open fails in both). KQ_MODEL_SEED, if set, gives every
# random run the same seed; otherwise each run prints its own.
# Exit status 0 when every rule asked for was caught.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${KQ_MUTANT_DIR:-$root/build/mutants}
tree=$work/tree
build=$work/build
logs=$work/logs
jobs=${KQ_MUTANT_JOBS:-2}
rules=("$@")
[ ${#rules[@]} -gt 0 ] || rules=(a b c d e)

# Each rule: the file it lives in, the text and what it becomes.
declare -A file old new what
what[a]="a Start without the override kept"
file[a]=src/core/inverterdocumentediting.cpp
old[a]='    return key == SpcIsStarted || (key == Value && HasParameterPropertyOfType(id, Value, kq::TvBool));'
new[a]='    return false && (key == SpcIsStarted || (key == Value && HasParameterPropertyOfType(id, Value, kq::TvBool)));'

what[b]="any answer to a stop counted as confirmed"
file[b]=src/core/manualcontrolstate.cpp
old[b]='    if (stop)
        m_stopsAwaited.erase(awaited);'
new[b]='    if (stop)
        m_stopsAwaited.erase(awaited);
    if (stop)
        answer = Answer::Confirmed;'

what[c]="the give-back at a link's return skipped"
file[c]=src/core/inverterdocumentlisteners.cpp
old[c]='    m_manualControl.NoteDrive(serialNumber);
    GiveBackDrive();'
new[c]='    m_manualControl.NoteDrive(serialNumber);'

what[d]="the override shown unticked after an all-off whatever its answer"
file[d]=src/core/inverterdocumentediting.cpp
old[d]='void InverterDocument::ShowWhatTheDriveStillHolds(const kqx::ValueIdList& ids)
{
    if (!m_parameters)
        return;'
new[d]='void InverterDocument::ShowWhatTheDriveStillHolds(const kqx::ValueIdList& ids)
{
    if (m_parameters || !m_parameters)
        return;'

# The give-back sent at the link's return: a refusal is taken for its
# confirmation.
declare -A disabled_rows=()
what[e]="a refused give-back counted as done"
file[e]=src/core/manualcontrolstate.cpp
old[e]='    m_giveBackAwaited.erase(awaited);'
new[e]='    m_giveBackAwaited.erase(awaited);
    if (answer == Answer::Refused)
        answer = Answer::Confirmed;'

# The test suite's run of the model test: each family's random sequences, and
# the written rows. The rows disabled for a fault still open run in the
# unbroken copy and where a rule's rows are among them (e): they count only
# where they pass unbroken.
runs=(ManualControlModel.FirstFamily ManualControlModel.SecondFamilyStandard ManualControlModel.SecondFamilyESeries
      'Rows/ManualControlModelFound.*')

mkdir -p "$work" "$logs"
echo "copying the tree to $tree"
# Anew each time, with the files' times kept: the copy's build redoes only what changed.
rm -rf "$tree" && mkdir -p "$tree"
tar -C "$root" --exclude=./build --exclude='./build-*' --exclude=./.git -cf - . | tar -C "$tree" -xf -

build_copy() {
  cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKQ_SANITIZER=address >/dev/null &&
    cmake --build "$build" -j "${KQ_MUTANT_BUILD_JOBS:-3}" --target test_shell_e2e movrixpc drive-emulator >"$logs/build.log" 2>&1
}

# Runs the model test in the copy; the log of each run in $logs/<label>-<n>.log.
# With a second argument, the disabled rows run too.
run_suite() {
  local label=$1 disabled=${2:+--gtest_also_run_disabled_tests} i
  for i in "${!runs[@]}"; do
    echo "$i ${runs[$i]}"
  done | xargs -P "$jobs" -L 1 bash -c '
      xvfb-run -a -s "-screen 0 1280x1024x24" "$0/bin/test_shell_e2e" $3 \
        --gtest_filter="$5" >"$1/$2-$4.log" 2>&1 || true' "$build" "$logs" "$label" "$disabled"
}

# The tests that failed in a run, one a line; a run that ended without
# gtest's verdict (a crash, a sanitizer's report) as "ended:<its filter>".
failed_tests() {
  local i log
  for i in "${!runs[@]}"; do
    log=$logs/$1-$i.log
    sed -n 's/^\[  FAILED  \] \([A-Za-z_][^ ,]*\.[^ ,]*\).*/\1/p' "$log"
    grep -q -e '^\[  PASSED  \]' -e '^\[  FAILED  \]' "$log" || echo "ended:${runs[$i]}"
  done | sort -u
}

# Where a failing test of the run failed: the seed and the last failure.
tell_failure() {
  local label=$1 test=$2 log
  log=$(grep -l -F "[  FAILED  ] $test" "$logs/$label"-*.log | head -1)
  [ -n "$log" ] || return
  grep -m1 -o 'model test: seed [0-9]*' "$log" | sed 's/^/      /'
  awk -v t="$test" '$0 ~ "^\\[ RUN      \\] " t "$" {on=1} on && /^last failure:|^Falsifiable|^Shrunk|^ *\[|^  box|^at / {print "      " $0} on && /^\[  FAILED  \]/ {exit}' \
    "$log" | grep -v -F '[ RUN' | head -25
}

echo "building the unbroken copy"
build_copy || { echo "the unbroken copy does not build (see $logs/build.log)"; exit 2; }
echo "running the unbroken copy"
rm -f "$logs"/base-*.log
run_suite base disabled
base_failed=$(failed_tests base)
if [ -n "$base_failed" ]; then
  echo "failing without any rule broken (not counted as catching):"
  echo "$base_failed" | sed 's/^/  /'
fi

status=0
summary=()
for rule in "${rules[@]}"; do
  [ -n "${file[$rule]:-}" ] || { echo "no rule $rule"; status=2; continue; }
  target=$tree/${file[$rule]}
  cp "$root/${file[$rule]}" "$target"
  if ! OLD=${old[$rule]} NEW=${new[$rule]} perl -0777 -i -pe '$n += s/\Q$ENV{OLD}\E/$ENV{NEW}/; END { exit($n == 1 ? 0 : 3) }' "$target"; then
    echo "($rule) ${what[$rule]}: the text to break is no longer in ${file[$rule]}: mend this script"
    summary+=("($rule) NOT TRIED: the text to break is gone")
    status=1
    cp "$root/${file[$rule]}" "$target"
    continue
  fi
  echo "($rule) ${what[$rule]}: building"
  if ! build_copy; then
    echo "($rule) the broken copy does not build (see $logs/build.log)"
    summary+=("($rule) NOT TRIED: does not build")
    status=1
  else
    echo "($rule) running"
    rm -f "$logs/$rule"-*.log
    run_suite "$rule" ${disabled_rows[$rule]:-}
    caught=$(comm -23 <(failed_tests "$rule") <(echo "$base_failed" | sed '/^$/d'))
    if [ -n "$caught" ]; then
      echo "($rule) ${what[$rule]}: CAUGHT by"
      while read -r test; do
        echo "    $test"
        tell_failure "$rule" "$test"
      done <<<"$caught"
      summary+=("($rule) caught by: $(echo "$caught" | tr '\n' ' ')")
    else
      also=$(comm -12 <(failed_tests "$rule") <(echo "$base_failed" | sed '/^$/d') | tr '\n' ' ')
      if [ -n "$also" ]; then
        # The rows that would tell fail on the program as it is: the fault they
        # show is still open, and the rule cannot be told broken or not.
        echo "($rule) ${what[$rule]}: NOT TOLD: failing without the broken rule too: $also"
        summary+=("($rule) NOT TOLD: only tests that fail unbroken too (a fault still open) failed: $also")
      else
        echo "($rule) ${what[$rule]}: NOT CAUGHT"
        summary+=("($rule) NOT CAUGHT")
      fi
      status=1
    fi
  fi
  # The copy is whole again for the next rule.
  cp "$root/${file[$rule]}" "$target"
done

echo
echo "summary (logs in $logs):"
printf '  %s\n' "${summary[@]}"
exit $status
