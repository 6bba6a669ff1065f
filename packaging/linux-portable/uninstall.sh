#!/bin/sh
# Removes Велтаро installed by install.sh: as root the installation for all users, otherwise
# (or with --user) this user's. Every file and folder install.sh added goes, nothing else.
exec "$(dirname "$0")/install.sh" --remove "$@"
