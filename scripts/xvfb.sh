# Starts a private Xvfb (1024 x 768, 24 bits) for the calling script and points
# DISPLAY and XDG_RUNTIME_DIR at it and at a fresh runtime folder; the server's
# process id is left in XVFB_PID for the caller to end.
start_xvfb() {
  local displayfile
  displayfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 200); do [ -s "$displayfile" ] && break; sleep 0.05; done
  DISPLAY=":$(tr -d '\n' <"$displayfile")"
  rm -f "$displayfile"
  XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  export DISPLAY XDG_RUNTIME_DIR
}
