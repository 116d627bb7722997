# Sourced by the measuring scripts: sets `display` to $OVR_BENCH_DISPLAY (or
# :99) and starts a 1920 x 1080 Xvfb there unless a display answers; then
# `xvfb_pid` is its process id, for the caller to stop.
#
# An X server with no client left resets itself, which holds up the next
# program's connection by tens of milliseconds; a desktop always has clients
# (its window manager, its panels). So one client stays connected while the
# figures are taken: `display_client_pid`, for the caller to stop too.
display=${OVR_BENCH_DISPLAY:-:99}
xvfb_pid=
display_client_pid=
if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)" >&2; exit 1; }
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
fi
if command -v xprop >/dev/null; then
  xprop -display "$display" -root -spy >/dev/null 2>&1 &
  display_client_pid=$!
else
  echo "warning: no xprop (apt-get install x11-utils): the display resets between runs, which slows their start" >&2
fi
