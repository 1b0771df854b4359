#!/usr/bin/env bash
# The demo of `make demo`: builds the bundled sample companies into DEMO_DIR, then converts the
# sample "Tolbrane Windows" company to "Gorvelle KSO" and the sample "Gorvelle Vantorel" company
# to "Gorvelle KSO", printing each run's grid, and says where the new company folders are.
# Usage: tools/demo.sh PATH/TO/convtol DEMO_DIR
set -euo pipefail
exe=$1
dossier=$2
marque=.convtol-demo

"$exe" --version

# The demo folder is the demo's own: started afresh at every demo, never a folder it did not make.
if [ -e "$dossier" ]; then
    if [ ! -e "$dossier/$marque" ] && [ -n "$(ls -A "$dossier")" ]; then
        echo "demo : $dossier existe et n'a pas été créé par la démonstration ; choisissez un autre dossier." >&2
        exit 1
    fi
    rm -rf "$dossier"
fi
mkdir -p "$dossier"
dossier=$(cd "$dossier" && pwd)

echo
echo "== Sociétés d'exemple dans $dossier"
"$exe" exemple "$dossier"
touch "$dossier/$marque"
# What `convtol exemple` writes: the Windows company TolWin/Soc01, the Vantorel company Vantorel,
# and the destination data folders (DonneesKso for Gorvelle KSO).
soc_win=$dossier/TolWin/Soc01
soc_van=$dossier/Vantorel
donnees_kso=$dossier/DonneesKso

# The editions require every folder name on the program folder's path to have 8 characters or
# fewer. When the build tree's path does not, the demo runs from a short copy of the program folder
# (its template folders), removed at the end.
appli=$(cd "$(dirname "$exe")" && pwd)
options_appli=()
if printf '%s\n' "$appli" | tr '/' '\n' | awk 'length($0) > 8 { trop = 1 } END { exit !trop }'; then
    court=$(mktemp -d /tmp/ctdXXXXX)
    trap 'rm -rf "$court"' EXIT
    cp -r "$appli"/DBTolWin "$appli"/DBVantor "$appli"/DBKso "$court"/
    cp -p "$appli"/convert.ex "$court"/
    options_appli=(--appli "$court")
    echo "(dossier du programme trop long pour les éditions : la démonstration utilise $court)"
fi

# Runs one conversion; a run that completed with reported errors (status 3) still placed its result.
convertit() {
    local origine=$1 source=$2 nom=$3 statut=0
    echo
    echo "== Conversion $origine : $source -> $donnees_kso/$nom"
    "$exe" convertir --origine "$origine" --destination kso --dossier-origine "$source" \
        --donnees "$donnees_kso" --dossier "$nom" --rapport "$dossier/$nom.json" "${options_appli[@]}" || statut=$?
    case $statut in
        0) ;;
        3) echo "(conversion terminée avec des erreurs signalées : voir $dossier/$nom.json)" ;;
        *) echo "demo : la conversion $origine a échoué (statut $statut)" >&2; exit "$statut" ;;
    esac
}

convertit windows "$soc_win" DemoWin
convertit vantorel "$soc_van" DemoVan

echo
echo "== Nouveaux dossiers Gorvelle KSO :"
echo "   $donnees_kso/DemoWin   (depuis Tolbrane Windows, rapport $dossier/DemoWin.json)"
echo "   $donnees_kso/DemoVan   (depuis Gorvelle Vantorel, rapport $dossier/DemoVan.json)"
