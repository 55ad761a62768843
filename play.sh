#!/usr/bin/env bash
# Installs what is missing, builds the game alone, and starts it from the repository root.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_deps
configure_build Release -DKAVRO_WERROR=OFF QUIB26
exec ./build/QUIB26 "$@"
