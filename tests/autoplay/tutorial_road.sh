#!/usr/bin/env bash
# The new player's road through the shipped client, in legs on one developer server: each leg
# is a new client process (`vxclient_autoplay --follow-tutorial --until-stage N`) on the same
# user data folder, as a player who quits and comes back; it must end with status 0, have
# followed each named tutorial step (a group's last step), and leave the server's login
# carrying the tutorial position it names.
#   tutorial_road.sh WORKDIR VXLOOPBACK VXCLIENT_AUTOPLAY "SERVER OPTIONS" LEG...
# A leg is UNTIL/POSITION/STEP,STEP...  e.g. 6/1:7/2:9,1:6 (until stage 6, the login at 1:7
# after it, steps 2:9 and 1:6 followed).
set -u

work=$1 loopback=$2 autoplay=$3 server_options=$4
shift 4

rm -rf "$work"
mkdir -p "$work/home/data"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"

# shellcheck disable=SC2086 # the server's options are words
"$loopback" --player new $server_options >"$work/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT

address=""
for _ in $(seq 200); do
  address=$(sed -n 's/^loopback game server at //p' "$work/server.log")
  [ -n "$address" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$address" ]; then
  echo "tutorial road: the server gave no address"
  cat "$work/server.log"
  exit 1
fi

# The tutorial position (group:step) the server's login carries now; "none" without one.
login_position() {
  local hostport=${address#http://}
  hostport=${hostport%%/*}
  local reply
  exec 3<>"/dev/tcp/${hostport%%:*}/${hostport##*:}" || return 1
  printf 'GET /game/newLogin?token=dev HTTP/1.0\r\nHost: %s\r\n\r\n' "$hostport" >&3
  reply=$(cat <&3)
  exec 3<&-
  local guide group index
  guide=$(grep -oE '"guide" *: *"?\{[^}]*\}' <<<"$reply" | head -n 1)
  group=$(grep -oE 'group\\?" *: *[0-9]+' <<<"$guide" | grep -oE '[0-9]+$')
  index=$(grep -oE 'index\\?" *: *[0-9]+' <<<"$guide" | grep -oE '[0-9]+$')
  if [ -n "$group" ] && [ -n "$index" ]; then echo "$group:$index"; else echo none; fi
}

failed=0
for leg in "$@"; do
  until_stage=${leg%%/*}
  rest=${leg#*/}
  position=${rest%%/*}
  steps=${rest#*/}
  log="$work/leg_until_$until_stage.log"
  echo "=== the leg until stage $until_stage"
  "$autoplay" --headless --server "$address" --token dev --follow-tutorial \
    --until-stage "$until_stage" >"$log" 2>&1
  status=$?
  grep '^autoplay:' "$log"
  if [ "$status" -ne 0 ]; then
    echo "tutorial road: the leg until stage $until_stage ended with status $status"
    tail -n 40 "$log"
    failed=1
    break
  fi
  if grep -q "is not built yet" "$log"; then
    echo "tutorial road: a tap in the leg until stage $until_stage opened a screen that is not built"
    grep "is not built yet" "$log"
    failed=1
  fi
  for step in ${steps//,/ }; do
    if ! grep -qx "autoplay: tutorial step $step" "$log"; then
      echo "tutorial road: the leg until stage $until_stage never followed step $step"
      failed=1
    fi
  done
  carried=$(login_position)
  if [ "$carried" != "$position" ]; then
    echo "tutorial road: after the leg until stage $until_stage the login carries $carried, not $position"
    failed=1
  fi
  [ "$failed" -eq 0 ] || break
done

if [ "$failed" -ne 0 ]; then
  echo "--- the server's requests (last 40)"
  tail -n 40 "$work/server.log"
  exit 1
fi
echo "tutorial road: every leg ended where it should"
