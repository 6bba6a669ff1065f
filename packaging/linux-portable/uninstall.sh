#!/bin/sh
# Removes Велтаро installed by install.sh: as root the installation for all users, otherwise
# (or with --user) this user's. What install.sh added goes while it is still as installed;
# anything else stays, and is named.
exec "$(dirname "$0")/install.sh" --remove "$@"
