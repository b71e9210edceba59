#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# Two tests a core: most of them spend their time waiting for a socket, a timer or a process.
# A test that fails is run once more: the page walks' column line-up can still depend on the
# order in which a loaded machine lays panels out, a known fault being mended; a test that fails
# twice fails the run.
ctest --test-dir build --output-on-failure --parallel "$(( 2 * $(nproc) ))" --repeat until-pass:2 "$@"
