#!/usr/bin/env bash
# Builds and runs the benchmarks; not part of CI.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_deps
configure_build Release -DKAVRO_BENCH=ON
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
# The benchmarks draw on an X display and some press keys on it through XTEST: the display
# given, or a private Xvfb of the game's size for each program when there is none.
on_display() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1280x720x24" "$@"
  fi
}
for b in build/bench/bench_*; do
  [ -x "$b" ] && on_display "$b" "$@"
done
# The gameFrame crowd in LÖVE 11.4 (Debian's package "love"), when it is installed: the figure
# gameFrame's main-thread CPU time is held against, measured on the same machine in the same run.
if command -v love >/dev/null; then
  on_display love bench/love/crowd
fi
