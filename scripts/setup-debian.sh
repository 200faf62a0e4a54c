#!/usr/bin/env bash
# Installs with apt-get whatever is missing of what building and running the
# program needs (scripts/run.sh), and of any further packages named on the
# command line: the scripts that test, check or package pass their own tools.
# scripts/dev-packages.sh names every package, once. While another apt-get or
# dpkg runs (a second script started at the same time), it waits for it, up
# to $APT_LOCK_WAIT seconds (default 300).
set -euo pipefail
# shellcheck source=scripts/dev-packages.sh
source "$(dirname "$0")/dev-packages.sh"
packages=("$@" "${build_packages[@]}")
lock_wait=${APT_LOCK_WAIT:-300}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

# Succeeds while a process holds one of apt's or dpkg's locks (POSIX locks,
# listed in /proc/locks by device and inode).
apt_locked() {
  local lock inode
  for lock in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock \
              /var/cache/apt/archives/lock; do
    [ -e "$lock" ] || continue
    inode=$(stat -c %i "$lock")
    awk -v inode="$inode" '{ split($6, id, ":") } id[3] == inode { found = 1 } END { exit !found }' \
      /proc/locks && return 0
  done
  return 1
}

wait_for_apt() {
  local deadline=$((SECONDS + lock_wait))
  apt_locked || return 0
  echo "setup-debian: waiting for another apt-get or dpkg to finish (up to $lock_wait s)"
  while apt_locked; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "setup-debian: apt is still busy after $lock_wait s; try again later" >&2
      exit 1
    fi
    sleep 1
  done
}

# apt-get waits for dpkg's lock itself; the wait above also covers the
# package lists' lock, which apt-get update does not wait for.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$lock_wait")
[ "$(id -u)" -eq 0 ] || apt=(sudo "${apt[@]}")
wait_for_apt
"${apt[@]}" update -qq
wait_for_apt
"${apt[@]}" install -y -qq "${missing[@]}"
