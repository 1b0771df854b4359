#!/usr/bin/env bash
# Installs, from Debian's packages only, what convtol needs to build and test.
# Idempotent: prints nothing when every package is present already.
# Works as root, or through sudo for another user; fails with a clear message otherwise.
set -euo pipefail

paquets=(
    g++ make cmake ninja-build pkg-config
    libsqlite3-dev sqlite3
    qt6-base-dev qt6-translations-l10n
    libgtest-dev libgmock-dev
    libshp-dev
    mdbtools-dev mdbtools
    python3
)
# Fuzzing (make fuzz) needs clang and its sanitizer runtimes.
if [ "${1:-}" = "--fuzz" ]; then
    paquets+=(clang libclang-rt-14-dev)
fi

manquants=()
for p in "${paquets[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        manquants+=("$p")
    fi
done
[ ${#manquants[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    pre=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    pre=(sudo)
else
    echo "convtol : paquets Debian manquants : ${manquants[*]}" >&2
    echo "Installez-les en root (apt-get install ${manquants[*]}) ou relancez avec sudo." >&2
    exit 1
fi

echo "convtol : installation de ${manquants[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
if ! "${pre[@]}" apt-get install -y -q --no-install-recommends "${manquants[@]}" >/tmp/convtol-apt.log 2>&1; then
    "${pre[@]}" apt-get update -q >>/tmp/convtol-apt.log 2>&1 || true
    if ! "${pre[@]}" apt-get install -y -q --no-install-recommends "${manquants[@]}" >>/tmp/convtol-apt.log 2>&1; then
        echo "convtol : apt-get a échoué, voir /tmp/convtol-apt.log" >&2
        tail -n 20 /tmp/convtol-apt.log >&2
        exit 1
    fi
fi
