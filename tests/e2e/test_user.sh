# shellcheck shell=bash
# The unprivileged user that the Wayland and desktop end-to-end runs start
# their compositors and the program as: each run its own, named after the
# run's process, so that runs side by side never share one (useradd takes
# names of up to 32 characters).
wayland_user_prefix=tintora-e2e-
wayland_user=$wayland_user_prefix$$

# Removes the users of runs whose process is gone (killed outright, as
# ctest does at a time-out).
remove_stale_users() {
  local name
  for name in $(getent passwd | cut -d: -f1 | grep -E "^$wayland_user_prefix[0-9]+\$" || true); do
    kill -0 "${name#"$wayland_user_prefix"}" 2>/dev/null || remove_user "$name" || true
  done
}

# The user that runs sway and the program: made for the run and removed
# again when the run ends. Users left by runs that were killed outright
# (their process is gone) are removed first.
ensure_wayland_user() {
  remove_stale_users
  if id -u "$wayland_user" >/dev/null 2>&1; then remove_user "$wayland_user" || true; fi
  # useradd refuses while another run holds the user database's lock.
  local _
  for _ in $(seq 600); do
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
      "$wayland_user" 2>/dev/null && { created_wayland_user=1; return 0; }
    id -u "$wayland_user" >/dev/null 2>&1 && { created_wayland_user=1; return 0; }
    sleep 0.1
  done
  echo "FAIL: step 'make the test user $wayland_user': useradd did not succeed within 60 s"
  exit 1
}

# remove_user NAME: ends every process of the user, waits until none is
# left, removes what it left in the shared temporary folders, then the user.
remove_user() {
  local _
  # Only this process namespace's: a test run in a root of another release
  # (scripts/other_release.sh) has a user database of its own, whose test
  # users may have the same numbers as this machine's.
  local here=(--ns $$ --nslist pid -u "$1")
  for _ in $(seq 600); do
    pkill -KILL "${here[@]}" 2>/dev/null || true
    pgrep "${here[@]}" >/dev/null || break
    sleep 0.1
  done
  if pgrep "${here[@]}" >/dev/null; then
    echo "FAIL: clean-up: processes of $1 still running after 60 s: $(pgrep -a "${here[@]}" | tr '\n' ';')"
    return 1
  fi
  find /tmp /var/tmp /dev/shm -xdev -depth -user "$1" -delete 2>/dev/null || true
  for _ in $(seq 600); do
    userdel "$1" 2>/dev/null && return 0
    id -u "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "FAIL: clean-up: userdel $1 did not succeed within 60 s"
  return 1
}

