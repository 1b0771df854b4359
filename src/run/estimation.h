// The estimation at the start of a run: how many records each catalogue row will process (its
// "Existants" count), counted in the origin tables once per item stage of the run and, for a KSO
// destination, in the freshly converted Vantorel tables; and the few destination tables an older
// edition lacks, created before they are counted.
#pragma once

#include <memory>
#include <string>

#include "platform/jet/jet.h"
#include "run/contexte_run.h"

namespace convtol::run {

// True when a recordset on the table can be opened in base (it is closed at once); any error,
// a null base included, gives false.
bool TableExiste(const std::shared_ptr<jet::Database>& base, const std::string& table);

// Clears the grid's counters and pictures (run::InitGrilleAffichage). With efface false it
// then estimates: EstimeWin when the run has a Windows-to-Vantorel stage, EstimeKso when the
// destination is Gorvelle KSO, both on the program's run (ContexteProgramme). The result is the
// estimation's success (true with efface true).
bool InitGrille(bool efface);

// Walks the items' description (elements.h): first creates in ctx.dest the item's Vantorel table
// when missing (creationVantorel), then adds to the row's NbTot the record count of its Windows
// table in ctx.source, times the number of item stages of the run (1 or 2), and on a KSO run the
// counts of the Windows tables of lignesWinAjoutees. Leaves early on a stop request (ctx.arret).
// An error is reported under "Estimation" and gives false.
bool EstimeWin(const ContexteRun& ctx);

// Resolves each row's Vantorel table of this run into ctx.etat.TablesVantor (by VersionVantorel,
// and for a recent edition only when ctx.dest holds it where the description asks), then adds to
// each row's NbTot the record count of that table in ctx.dest (with the description's added
// tables), and creates in ctx.kso the KSO table the description names when it lacks it
// (creationKso), the row's table then becoming the one retained. Errors as EstimeWin.
bool EstimeKso(const ContexteRun& ctx);

// Item stages of the run: 2 for a Windows-or-DOS-to-KSO run, 1 for the other runs with items.
int NombreEtapesElements();

}  // namespace convtol::run
