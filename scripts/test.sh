#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# Two tests a core: most of them spend their time waiting for a socket, a timer or a process.
ctest --test-dir build --output-on-failure --parallel "$(( 2 * $(nproc) ))" "$@"
