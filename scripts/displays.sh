# A pool of virtual displays for the window tests; sourced by scripts/test.
#
# Each display is an Xvfb server on a display number that the server picks
# itself among the free ones (-displayfd), so that pools of several test runs
# and other programs' xvfb-run on the machine never meet. The window tests start
# their window manager on it. CTest hands the displays out as the resource
# "display" (one test on a display at a time: keyboard and activation belong to
# the display); the test program reads its display from
# CTEST_RESOURCE_GROUP_0_DISPLAY ("id:d<number>,slots:1").

KQ_DISPLAY_PIDS=()
KQ_DISPLAY_WORK=

# kq_start_displays count spec_file: starts the servers and writes the file
# through which CTest hands them out. Fails when a server does not come up.
kq_start_displays() {
  local count=$1 spec=$2
  KQ_DISPLAY_WORK=$(mktemp -d)
  trap kq_stop_displays EXIT
  local i
  for ((i = 0; i < count; i++)); do
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
      3>"$KQ_DISPLAY_WORK/number.$i" >"$KQ_DISPLAY_WORK/xvfb.$i.log" 2>&1 &
    KQ_DISPLAY_PIDS+=($!)
  done
  local ids=() number tries
  for ((i = 0; i < count; i++)); do
    # The server writes its number once it listens.
    for ((tries = 0; tries < 200; tries++)); do
      number=$(head -n 1 "$KQ_DISPLAY_WORK/number.$i" 2>/dev/null)
      [ -n "$number" ] && break
      kill -0 "${KQ_DISPLAY_PIDS[$i]}" 2>/dev/null || break
      sleep 0.05
    done
    if [ -z "$number" ]; then
      echo "Xvfb did not start:" >&2
      cat "$KQ_DISPLAY_WORK/xvfb.$i.log" >&2
      return 1
    fi
    ids+=("{\"id\": \"d$number\", \"slots\": 1}")
  done
  local joined
  joined=$(IFS=,; echo "${ids[*]}")
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": [%s]}]}\n' "$joined" >"$spec"
}

kq_stop_displays() {
  local pid
  for pid in "${KQ_DISPLAY_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${KQ_DISPLAY_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  KQ_DISPLAY_PIDS=()
  [ -z "$KQ_DISPLAY_WORK" ] || rm -rf "$KQ_DISPLAY_WORK"
  KQ_DISPLAY_WORK=
}
