# Starts a private Xvfb for the calling script (XVFB_SCREEN sets its size,
# 1024x768x24 unless set; XVFB_OPTIONS adds options of the server's own, such
# as -noreset) and points DISPLAY and XDG_RUNTIME_DIR at it and at
# a fresh runtime folder; the server's process id is left in XVFB_PID for the
# caller to end with end_xvfb. Stops the script with the reason when the
# server never starts.
start_xvfb() {
  local displayfile log
  displayfile=$(mktemp)
  log=$(mktemp)
  # shellcheck disable=SC2086
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp ${XVFB_OPTIONS:-} 3>"$displayfile" 2>"$log" &
  XVFB_PID=$!
  for _ in $(seq 600); do [ -s "$displayfile" ] && break; sleep 0.05; done
  if [ ! -s "$displayfile" ]; then
    echo "FAIL: Xvfb did not start within 30 s; it said:" >&2
    sed 's/^/    /' "$log" >&2
    kill "$XVFB_PID" 2>/dev/null || true
    rm -f "$displayfile" "$log"
    exit 1
  fi
  DISPLAY=":$(tr -d '\n' <"$displayfile")"
  rm -f "$displayfile" "$log"
  XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  export DISPLAY XDG_RUNTIME_DIR
}

# Ends the server started by start_xvfb, waits for it and removes its
# runtime folder.
end_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  [ -n "${XDG_RUNTIME_DIR:-}" ] && rm -rf "$XDG_RUNTIME_DIR"
  XVFB_PID=
  return 0
}
