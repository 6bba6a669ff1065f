#!/usr/bin/env bash
# Sets up, builds from scratch and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
rm -rf build/release
scripts/build.sh release
ctest --preset release --parallel "$(nproc)"
