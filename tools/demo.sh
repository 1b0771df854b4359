#!/usr/bin/env bash
# The demo of `make demo`: shows what the built program can do on the bundled sample data.
# Usage: tools/demo.sh PATH/TO/convtol DEMO_DIR
set -euo pipefail
exe=$1
dossier=$2
"$exe" --version
