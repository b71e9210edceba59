#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from the folder "program" at the top
# of the clone. The program keeps its files beside itself (settings "Zorletta.ini", device
# settings in "PMT", logs in "MonData"), so it runs from a folder of its own that a clean
# rebuild, which deletes "build", leaves alone. Each run puts the new program and its templates
# there; everything else in the folder stays.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "Tolvexan is a desktop program and needs a graphical session, but neither DISPLAY nor" >&2
  echo "WAYLAND_DISPLAY is set. Start it from a desktop session (or over 'ssh -X')." >&2
  exit 1
fi
bash scripts/install-deps.sh
bash scripts/build.sh
mkdir -p program
# Replaced by renaming, so that a copy of the program that still runs keeps its file.
cp build/bin/tolvexan program/.tolvexan.new
mv -f program/.tolvexan.new program/tolvexan
rm -rf program/TMPL
cp -R build/bin/TMPL program/TMPL
exec ./program/tolvexan "$@"
