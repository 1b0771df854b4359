// Reading the options of a sub-command: "--nom valeur" and "--nom=valeur", one argument at a time.
// Each sub-command keeps its own table of names; this only walks the arguments and fetches values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace convtol::cli {

// A command line the sub-command cannot use; texte says why (shown after "convtol NOM : ").
struct OptionIncorrecte {
    std::string texte;
};

// True when the arguments ask for the sub-command's help: "--aide", "--help" or "-h" anywhere
// among them (every sub-command then prints its usage and exit codes, and does nothing else).
bool DemandeAide(const std::vector<std::string>& arguments);

class LecteurOptions {
public:
    explicit LecteurOptions(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    // Moves to the next argument; false when there is none left.
    bool Suivante();
    // The current option's name (before any "="), and the argument exactly as typed.
    const std::string& Nom() const { return nom_; }
    const std::string& Brut() const { return arguments_[position_]; }
    // The value: what follows "=", else the next argument (consumed). OptionIncorrecte when none.
    std::string Valeur();
    // For a flag: OptionIncorrecte when a value was given with "=".
    void SansValeur() const;

private:
    const std::vector<std::string>& arguments_;
    std::size_t position_ = 0;
    bool commence_ = false;
    std::string nom_;
    std::optional<std::string> valeur_;
};

}  // namespace convtol::cli
