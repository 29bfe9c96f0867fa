#!/usr/bin/env bash
# Installs Debian's Ardour 7 for the session test, if it is not there yet.
# Exits 0 when ardour7-lua is available afterwards, 1 otherwise. Never asks
# for a password: without root or password-less sudo it gives up.
set -uo pipefail

if command -v ardour7-lua > /dev/null 2>&1; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2> /dev/null || { echo "ardour: not installed, and no password-less sudo to install it"; exit 1; }
    sudo=(sudo -n)
fi

echo "ardour: installing Debian's ardour package (a few minutes)"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq > /dev/null 2>&1
"${sudo[@]}" apt-get install -y -qq --no-install-recommends ardour > /dev/null 2>&1

command -v ardour7-lua > /dev/null 2>&1
