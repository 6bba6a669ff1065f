#!/usr/bin/env bash
# For a classroom with no network: sets up, builds the Debian package and gathers it with every
# Debian package it needs into one folder (default build/veltaro-offline) to copy onto a USB stick.
#   scripts/offline-folder.sh [folder]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$repo"
folder=${1:-build/veltaro-offline}
scripts/deps.sh
scripts/build.sh release
rm -f build/release/veltaro_*.deb
(cd build/release && cpack -G DEB >/dev/null)
# The folder gets the versions Debian offers today.
apt_update
packaging/gather-offline.sh build/release/veltaro_*.deb "$folder"
echo "Copy the folder $folder onto a USB stick; on each computer: sudo sh <stick>/veltaro-offline/install.sh"
