#!/usr/bin/env bash
# Builds and runs the benchmarks; not part of CI.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_deps
configure_build Release -DKAVRO_BENCH=ON
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
for b in build/bench/bench_*; do
  [ -x "$b" ] && xvfb-run -a "$b" "$@"
done
