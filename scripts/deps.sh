#!/usr/bin/env bash
# Installs the Debian packages a step needs, only those that are missing.
# Usage: scripts/deps.sh build|test|fuzz ...
set -euo pipefail

packages=()
for need in "$@"; do
    case "$need" in
    build) packages+=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                      libcairo2-dev libsdl2-dev nlohmann-json3-dev libcli11-dev libfontconfig1-dev
                      fonts-liberation libx11-dev libxcb1-dev libxcb-shm0-dev libxtst-dev libsndfile1-dev) ;;
    test) packages+=(xvfb xauth x11-apps) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "deps.sh: unknown need '$need'" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
