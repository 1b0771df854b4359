// The "Détail" window of the final box: the records the run left out (app/liste_rejets.h), one
// line each with its catalogue row, table, key, field and reason, sortable by any column,
// "Enregistrer…" to keep them as a CSV file and, once saved, "Ouvrir" to open that file with the
// system's program for it (a spreadsheet); "Rapport…" opens the run's HTML page the same way, when
// one was written. Modal over the main window; it owns nothing of the
// run and reads the reject list when it is built.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QTableWidget;

namespace convtol::plateforme {
class StdBout;
}

namespace convtol::appli::qt {

class FenetreRejets : public QDialog {
    Q_OBJECT
public:
    // `rapport`: the run's HTML page, "" when none was written.
    explicit FenetreRejets(QWidget* parent = nullptr, const QString& rapport = {});

    // The save dialog of "Enregistrer…" (replaceable by the tests): proposed path → chosen path,
    // "" when cancelled.
    static std::function<QString(QWidget*, const QString& propose)> DialogueEnregistrement;
    // Opens a file with the system's program for it (replaceable by the tests); false on failure.
    static std::function<bool(const QString& chemin)> OuvreFichier;

    // Writes the list as CSV to the chosen file; a failure is told in a message box. True when written.
    bool Enregistre();

    QTableWidget* Table() const { return table_; }
    QLabel* Resume() const { return resume_; }
    plateforme::StdBout* BoutonEnregistrer() const { return enregistrer_; }
    plateforme::StdBout* BoutonFermer() const { return fermer_; }
    plateforme::StdBout* BoutonOuvrir() const { return ouvrir_; }
    plateforme::StdBout* BoutonRapport() const { return rapport_; }
    // The file the list was last saved to ("" before).
    const QString& Fichier() const { return fichier_; }

private:
    void Ouvre();
    void OuvreRapport();

    QTableWidget* table_ = nullptr;
    QLabel* resume_ = nullptr;
    plateforme::StdBout* enregistrer_ = nullptr;
    plateforme::StdBout* fermer_ = nullptr;
    plateforme::StdBout* ouvrir_ = nullptr;
    plateforme::StdBout* rapport_ = nullptr;
    QString fichier_;
    QString fichierRapport_;
};

}  // namespace convtol::appli::qt
