#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_deps
configure_build Release -DKAVRO_WERROR=ON
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy

# Names the tests ctest's log shows run more than once whose last run passed.
passed_on_retry() {
  # Each run ends "<end of output>", its result, then "NAME" end time (names may hold quotes);
  # the output itself may hold any line.
  awk '/^<end of output>$/ { closing = 1; ok = 0 }
       closing && /^Test Passed\.$/ { ok = 1 }
       closing && match($0, /" end time: /) == 0 { next }
       closing { n = substr($0, 2, RSTART - 2); runs[n]++; passed[n] = ok; closing = 0 }
       END { for (n in runs) if (runs[n] > 1 && passed[n]) print n }' "$1" | sort
}

log=build/Testing/Temporary/LastTest.log
rm -f "$log"
# -noreset: the display must outlive the moment when no test happens to be connected.
# A test that fails is run once more, so one unlucky scheduling on a loaded machine does not fail
# the run; the names of those that needed it are listed at the end, so a flaky test shows.
status=0
xvfb-run -a -s "-screen 0 1280x720x24 -noreset" \
  ctest --test-dir build --output-on-failure --repeat until-pass:2 -j"$(nproc)" || status=$?
if [ -f "$log" ]; then
  retried=$(passed_on_retry "$log")
  if [ -n "$retried" ]; then
    echo
    echo "Passed only on their second run:"
    sed 's/^/  /' <<<"$retried"
  fi
fi
exit "$status"
