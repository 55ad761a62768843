#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from the repository root.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_deps
configure_build Release
exec ./build/QUIB26 "$@"
