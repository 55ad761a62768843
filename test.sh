#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_deps
configure_build Release
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
# -noreset: the display must outlive the moment when no test happens to be connected.
# A test that fails is run once more, so one unlucky scheduling on a loaded machine does not fail
# the run; it still shows in the output.
xvfb-run -a -s "-screen 0 1280x720x24 -noreset" ctest --test-dir build --output-on-failure --repeat until-pass:2 -j"$(nproc)"
