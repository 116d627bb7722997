#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing;
# with arguments, those packages instead (bench/balance.py names its own).
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config libsqlite3-dev nlohmann-json3-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libzstd-dev fonts-dejavu-core codespell gettext
      # the install checks, the package (scripts/package.sh) and the module checks
      desktop-file-utils appstream lintian debhelper dpkg-dev man-db strace)
[ $# -eq 0 ] || pkgs=("$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
