// The estimation at the start of a run: how many records each catalogue row will process (its
// "Existants" count), counted in the origin tables once per item stage of the run and, for a KSO
// destination, in the freshly converted Vantorel tables; and the few destination tables an older
// edition lacks, created before they are counted.
#pragma once

#include <memory>
#include <string>

#include "platform/jet/jet.h"

namespace convtol::run {

// True when a recordset on the table can be opened in base (it is closed at once); any error,
// a null base included, gives false.
bool TableExiste(const std::shared_ptr<jet::Database>& base, const std::string& table);

// Clears the grid's counters and pictures (catalogue::InitGrilleAffichage). With efface false it
// then estimates: EstimeWin when the run has a Windows-to-Vantorel stage, EstimeKso when the
// destination is Gorvelle KSO. The result is the estimation's success (true with efface true).
bool InitGrille(bool efface);

// Adds to each row's NbTot the record count of its TableWin in source, times the number of item
// stages of the run (1 or 2); row 26 of a KSO run also counts the origin's quotes and invoices.
// Creates "Journaux", "Reglement" and "Lien" in dest when missing. Leaves early on a stop request.
// An error is reported under "Estimation" and gives false.
bool EstimeWin(const std::shared_ptr<jet::Database>& source, const std::shared_ptr<jet::Database>& dest);

// Sets the Vantorel table names of rows 4, 10, 22, 23 and 24 by VersionVantorel, then adds to each
// row's NbTot the record count of its TableVantor in source; creates "BqRemise", "Lien" and
// "Reglement" in dest when the KSO database lacks them. Errors as EstimeWin.
bool EstimeKso(const std::shared_ptr<jet::Database>& source, const std::shared_ptr<jet::Database>& dest);

// Item stages of the run: 2 for a Windows-or-DOS-to-KSO run, 1 for the other runs with items.
int NombreEtapesElements();

}  // namespace convtol::run
