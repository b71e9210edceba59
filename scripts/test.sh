#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: offscreen, and the page walks
# once more on the X11 platform on a virtual X server of their own (Xvfb) where it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen

notes=()
xvfb_pid=""
stop_xvfb() { [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true; }
trap stop_xvfb EXIT
# The X11 tests (label x11) skip without a display. Xvfb picks a free display number itself and
# writes it once it accepts clients. It must not reset when its last client leaves: a test that
# connects while it resets is refused ("could not connect to display").
if command -v Xvfb >/dev/null; then
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -s "$display_file" ]; then
        export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
    else
        xvfb_pid=""
        notes+=("The X11 page walks (X11.*) were skipped: Xvfb did not start.")
    fi
    rm -f "$display_file"
else
    notes+=("The X11 page walks (X11.*) were skipped: Xvfb is not installed (scripts/install-deps.sh installs it).")
fi
if [ "$(id -u)" -ne 0 ] && ! unshare -rm true 2>/dev/null; then
    notes+=("The full-disk tests were skipped: they mount a small tmpfs, which needs root or a user and mount namespace (unshare -rm), and this kernel refuses the namespace to this user.")
fi

# Two tests a core (two "cpu" slots): most of them spend their time waiting for a socket, a timer
# or a process. The tests labelled "waits" take no slot (tests/CMakeLists.txt): they wait for the
# program's own long timers, beside the others. A test that failed runs again by itself with
# `bash scripts/test.sh --rerun-failed` (ctest keeps the names of the failures of its last run).
status=0
resources="$PWD/build/ctest-resources.json"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cpu": [{"id": "0", "slots": %d}]}]}\n' \
    "$(( 2 * $(nproc) ))" >"$resources"
ctest --test-dir build --output-on-failure --parallel "$(( 4 * $(nproc) ))" \
    --resource-spec-file "$resources" "$@" || status=$?
for note in "${notes[@]}"; do
    echo "Note: $note"
done
exit "$status"
