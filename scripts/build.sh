#!/usr/bin/env bash
# Configures and builds one preset (default: release).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$repo"
preset=${1:-release}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
