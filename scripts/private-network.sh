#!/usr/bin/env bash
# Runs a command so that nothing it sends leaves this machine:
#   - in a private network namespace with only the loopback, up (as root, or through a user
#     namespace), when one can be made; otherwise in this network, with a message;
#   - with a guard preloaded into every process that refuses a send or connect to an address
#     outside 127.0.0.0/8 and ::1 and records it. A recorded stray send fails the run.
# A test may still make a network of its own inside (a broadcast, the real NDI runtime): the
# guard leaves such nested namespaces alone.
#   bash scripts/private-network.sh ctest --preset default -j 3
set -euo pipefail
Root=$(cd "$(dirname "$0")/.." && pwd)
Guard=$Root/build/send-guard
mkdir -p "$Guard"
if [ ! -f "$Guard/libOrvixSendGuard.so" ] || [ "$Root/scripts/SendGuard/SendGuard.cpp" -nt "$Guard/libOrvixSendGuard.so" ]; then
  c++ -std=c++17 -O2 -shared -fPIC -o "$Guard/libOrvixSendGuard.so" "$Root/scripts/SendGuard/SendGuard.cpp" -ldl
fi
Log=$(mktemp "$Guard/stray-sends.XXXXXX")
trap 'rm -f "$Log"' EXIT

# Inside: the loopback up, then the command with the guard watching this namespace.
Inside='
  if [ -n "${ORVIX_PRIVATE_NETWORK:-}" ]; then
    ip link set lo up 2>/dev/null || { echo "private-network: cannot bring the loopback up" >&2; exit 125; }
  fi
  export ORVIX_SEND_GUARD_NETNS=$(readlink /proc/self/ns/net)
  export ORVIX_SEND_GUARD_LOG="$0"
  # Sanitized programs take a preload beside their runtime.
  export ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export LD_PRELOAD="'"$Guard"'/libOrvixSendGuard.so${LD_PRELOAD:+ $LD_PRELOAD}"
  exec "$@"'

Status=0
if [ -n "${ORVIX_PRIVATE_NETWORK:-}" ]; then
  echo "private-network: already inside one" >&2
  bash -c "$Inside" "$Log" "$@" || Status=$?
elif unshare -n true 2>/dev/null && command -v ip >/dev/null; then
  echo "private-network: running in a private network namespace" >&2
  ORVIX_PRIVATE_NETWORK=1 unshare -n bash -c "$Inside" "$Log" "$@" || Status=$?
elif unshare -U -r -n true 2>/dev/null && command -v ip >/dev/null; then
  echo "private-network: running in a private network namespace (through a user namespace)" >&2
  ORVIX_PRIVATE_NETWORK=1 unshare -U -r -n bash -c "$Inside" "$Log" "$@" || Status=$?
else
  echo "private-network: no private network namespace can be made here (not root, no user namespaces, or no ip command); running in this network, with the guard refusing sends beyond loopback" >&2
  bash -c "$Inside" "$Log" "$@" || Status=$?
fi

if [ -s "$Log" ]; then
  echo "private-network: FAILED: sends beyond this machine were refused:" >&2
  sort -u "$Log" >&2
  exit 1
fi
exit "$Status"
