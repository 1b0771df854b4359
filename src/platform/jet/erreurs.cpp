// The engine's error numbers and their descriptions; see erreurs.h and jet.h.
#include "platform/jet/erreurs.h"

#include <algorithm>
#include <array>

#include "platform/jet/jet.h"

namespace convtol::jet {

namespace {

// Turns an engine error number into the text a user reads and into the exception that carries
// both. One constant table pairs numbers with French sentences, most holding a "|" where the
// object's name goes. DescriptionErreur, ErreurPour and Leve all get their wording from Compose,
// which looks the number up through Trouve and then fills the mark or removes it with its framing.
// The lock-conflict test stands apart, with its own list of numbers. All state here is constant,
// so no call depends on an earlier one.
struct Description {
    // Must be unique in the table: the search stops at the first match, so a second row with the
    // same number would never be used. Rows may stand in any order.
    int numero;
    const char* texte;  // "|" stands for the object named by the detail
};

// One line per condition the engine reports.
constexpr Description Descriptions[] = {
    {err::Depassement, "Dépassement de capacité"},
    {err::TypeIncompatible, "Type incompatible"},
    {err::FichierIntrouvable, "Fichier introuvable"},
    {err::AccesFichier, "Erreur d'accès au fichier"},
    {err::NullIncorrect, "Utilisation incorrecte de Null"},
    {err::ArgumentIncorrect, "Argument incorrect : |"},
    {err::TableExisteDeja, "La table '|' existe déjà."},
    {err::MiseAJourSansEdit, "Mise à jour ou annulation sans AddNew ni Edit."},
    {err::AucunEnregistrementCourant, "Aucun enregistrement en cours."},
    {err::ValeurEnDouble,
     "Les modifications n'ont pas été effectuées : elles créeraient des valeurs en double dans "
     "un index, une clé primaire ou une relation (|)."},
    {err::FichierIntrouvableBase, "Fichier de base de données '|' introuvable."},
    {err::LectureSeule, "Mise à jour impossible : la base de données ou l'objet est en lecture seule."},
    {err::ValideSansTransaction, "Validation ou annulation sans transaction en cours."},
    {3046, "Enregistrement impossible : verrouillé par un autre utilisateur."},
    {3158, "Enregistrement impossible : verrouillé par un autre utilisateur."},
    {err::ValeurTropLongue, "Le champ '|' est trop petit pour la valeur à ajouter."},
    {err::EnregistrementSupprime, "L'enregistrement a été supprimé."},
    {3186, "Enregistrement impossible : verrouillé par un autre utilisateur."},
    {3187, "Lecture impossible : verrouillé par un autre utilisateur."},
    {3188, "Mise à jour impossible : verrouillé par une autre session sur cet ordinateur."},
    {3189, "Table '|' verrouillée de façon exclusive par un autre utilisateur."},
    {3197, "Les données ont été modifiées par un autre utilisateur pendant la mise à jour."},
    {3202, "Enregistrement impossible : verrouillé par un autre utilisateur."},
    {err::BaseExisteDeja, "La base de données '|' existe déjà."},
    {3211, "Verrouillage impossible de la table '|' : elle est utilisée par un autre processus."},
    {3212, "Verrouillage impossible de la table '|' : elle est utilisée par un autre utilisateur."},
    {3218, "Mise à jour impossible : enregistrement verrouillé."},
    {err::OperationNonGeree, "Opération non gérée pour ce type d'objet."},
    {err::VerrouEnregistrement, "Mise à jour impossible : verrouillé par un autre utilisateur|."},
    {err::VerrouTable, "Verrouillage impossible de la table '|' : elle est utilisée par un autre utilisateur."},
    {err::VerrouExclusif, "Verrouillage exclusif impossible : la base est utilisée par un autre utilisateur."},
    {err::VerrouBase, "La base de données est verrouillée par un autre utilisateur."},
    {err::ElementIntrouvable, "Élément '|' introuvable dans cette collection."},
    {err::NullDansChampRequis, "Le champ '|' ne peut pas contenir de valeur Null."},
    {err::TexteVideRefuse, "Le champ '|' ne peut pas être une chaîne vide."},
    {err::RegleValidation, "Une ou plusieurs valeurs sont interdites par la règle de validation (|)."},
    {err::EnregistrementLieRequis, "Un enregistrement lié est requis (|)."},
    {err::ContrainteRefusee, "L'enregistrement est refusé par une règle de la table (|)."},
    {err::JournalInacheve,
     "La base de données '|' a été laissée en cours d'écriture (un journal d'écriture interrompue est "
     "à côté d'elle) : elle ne peut pas être lue sans être réparée. Ouvrez-la une fois avec son "
     "logiciel, puis relancez la conversion."},
    {err::ModeWal,
     "La base de données '|' est en mode journal WAL : elle ne peut pas être lue sans créer de "
     "fichiers à côté d'elle. Remettez-la en mode de journal ordinaire (journal_mode=DELETE), puis "
     "relancez la conversion."},
    {err::PasUneBase, "Le fichier '|' n'est pas une base de données reconnue."},
    {err::FichierJetNatif,
     "Le fichier '|' est une base de données au format natif du moteur (Jet/ACE) : elle ne s'ouvre "
     "pas directement, elle se lit par une copie de travail."},
    {err::MotDePasseIncorrect, "La base de données '|' est protégée par un mot de passe."},
    {err::SyntaxeSql, "Erreur de syntaxe dans l'expression SQL : |"},
    {err::TableIntrouvable, "Table ou requête '|' introuvable."},
    {err::ObjetDejaPresent, "Un objet nommé '|' existe déjà dans cette collection."},
    {err::ObjetInvalide, "L'objet n'est plus valide : la base ou le jeu d'enregistrements est fermé."},
    {err::OperationInterdite, "Opération non autorisée dans ce contexte."},
    {err::MemoireInsuffisante, "Mémoire insuffisante"},
    {err::ErreurMoteur, "Erreur du moteur de base de données"},
    {err::TransactionsTropNombreuses, "Impossible de démarrer une transaction supplémentaire : trop de transactions imbriquées."},
    {err::SansIndexCourant, "Opération impossible : aucun index courant."},
    {err::DisquePlein, "Espace disque insuffisant (|)."},
    {err::ErreurDisque, "Erreur de disque ou de réseau"},
    {err::BaseEndommagee, "La base de données '|' est endommagée."},
    {err::OuvertureImpossible, "Impossible d'ouvrir le fichier '|'."},
    {err::OperationAnnulee, "Opération annulée par l'utilisateur (|)."},
    {err::NullDansIndex, "Un index ou une clé primaire ne peut pas contenir de valeur Null (|)."},
    {err::TropPeuDeParametres, "Trop peu de paramètres : |"},
    {err::ExecuteSelect, "Impossible d'exécuter une requête Sélection."},
    {err::SignetIncorrect, "Signet incorrect."},
    {err::ChampNonModifiable, "Le champ '|' ne peut pas être mis à jour."},
    {err::ChampEnDouble, "Le champ '|' est défini plus d'une fois."},
    {err::TypeChampIncorrect, "Type de données de champ incorrect (|)."},
    {err::AucunChamp, "Aucun champ défini : impossible d'ajouter la table '|'."},
    {err::ClePrimaireExiste, "La clé primaire existe déjà (|)."},
    {err::IndexExisteDeja, "L'index '|' existe déjà."},
    {err::TypeCritere, "Type de données incompatible dans l'expression du critère (|)."},
};

// The pointer returned leads into the constant table, so it stays valid for the whole run and
// nobody frees it.
const Description* Trouve(int numero) {
    for (const auto& d : Descriptions)
        if (d.numero == numero) return &d;
    // An unlisted number is not an error here: Compose tests for null and builds a generic
    // sentence.
    return nullptr;
}

// Each number here also has a row in Descriptions, and the list matches the family given in jet.h;
// keep the three in step. The size is written out: removing a number without lowering 15 would
// leave a trailing 0, and EstConflitVerrou(0) would become true.
constexpr std::array<int, 15> ConflitsVerrou = {3046, 3158, 3186, 3187, 3188, 3189, 3197, 3202,
                                                3211, 3212, 3218, 3260, 3261, 3262, 3263};

}  // namespace

// Judges the number alone, so it suits a caught Erreur. A wait given up by the rule arrives as
// VerrouAbandonne, which has no number and never comes through here.
bool EstConflitVerrou(int numero) {
    return std::find(ConflitsVerrou.begin(), ConflitsVerrou.end(), numero) != ConflitsVerrou.end();
}

// The base class is initialised first and copies the text; only then is the parameter moved into
// description_. what() and Description() therefore give the same words.
Erreur::Erreur(int numero, std::string description)
    : std::runtime_error(description), numero_(numero), description_(std::move(description)) {}

namespace {
// The description with its "|" replaced by detail; without a detail the words that would frame
// it (" '|'", " (|)", " : |") go too.
std::string Compose(int numero, std::string_view detail) {
    // Null for a number without a row; the next statement depends on this test.
    const Description* d = Trouve(numero);
    // For an unlisted number such as 9999 this gives "Erreur d'exécution 9999", which has no "|"
    // and so follows the paths for unmarked texts below.
    std::string t = d ? d->texte : "Erreur d'exécution " + std::to_string(numero);
    const auto p = t.find('|');
    // An empty detail counts as none: a caller passing an empty name gets the sentence without its
    // frame rather than a pair of empty quotes.
    if (!detail.empty()) {
        // With detail "a.db", 3204 becomes "La base de données 'a.db' existe déjà."; 3043 has no
        // mark, so its detail follows after " : ". Only the first mark is replaced, so a table
        // text should hold one at most.
        if (p != std::string::npos)
            t.replace(p, 1, detail);
        else
            t.append(" : ").append(detail);
        // Returning here keeps a "|" inside the detail itself, in a file name or an SQL text, from
        // being taken for a mark and erased.
        return t;
    }
    if (p == std::string::npos) return t;
    // The bare "|" must stay last: tried first, it would match inside the other frames and leave
    // "''" or "()" behind. For 3265, "Élément '|' introuvable" becomes "Élément introuvable"; 3026
    // loses " (|)" and keeps its full stop. The bare form serves 3260, whose mark touches the
    // preceding word, so a detail given for it must bring its own leading space.
    for (std::string_view cadre : {" '|'", " (|)", " : |", "|"}) {
        const auto q = t.find(cadre);
        if (q != std::string::npos) {
            t.erase(q, cadre.size());
            break;
        }
    }
    return t;
}
}  // namespace

std::string DescriptionErreur(int numero) { return Compose(numero, {}); }

// Throws by value, so handlers can catch jet::Erreur or std::runtime_error. The header declares it
// [[noreturn]]: every path must go on throwing.
void Leve(int numero, std::string_view detail) { throw ErreurPour(numero, detail); }

// Lets a failure be built now and kept for later, as an Erreur held in an optional is. The detail
// is copied into the description, so the caller's text need not outlive the call.
Erreur ErreurPour(int numero, std::string_view detail) { return Erreur(numero, Compose(numero, detail)); }

}  // namespace convtol::jet
