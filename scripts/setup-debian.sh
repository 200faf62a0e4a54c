#!/usr/bin/env bash
# Installs with apt-get whatever is missing of what building and running the
# program needs (scripts/run.sh), and of any further packages named on the
# command line: the scripts that test, check or package name their own tools
# (see scripts/dev-packages.sh).
set -euo pipefail
packages=("$@" cmake g++ make pkg-config qt6-base-dev qt6-svg-dev libgl-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
