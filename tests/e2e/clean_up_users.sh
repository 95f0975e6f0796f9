#!/usr/bin/env bash
# Removes the test users, their processes and files that end-to-end runs
# killed outright (a ctest time-out) left behind; run by ctest after them.
set -euo pipefail
source "$(dirname "$0")/test_user.sh"
remove_stale_users
left=$(getent passwd | cut -d: -f1 | grep -E "^$wayland_user_prefix[0-9]+\$" || true)
status=0
for name in $left; do
  if kill -0 "${name#"$wayland_user_prefix"}" 2>/dev/null; then
    echo "still running: the run of $name"
  else
    echo "FAIL: the user $name of an ended run is left"
    status=1
  fi
done
[ "$status" -ne 0 ] || echo "test users of ended runs: none left"
exit "$status"
