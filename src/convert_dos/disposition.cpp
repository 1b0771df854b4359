// The DOS edition's company files; see disposition.h.
#include "convert_dos/disposition.h"

namespace convtol::dos {
namespace {

// The company file is the one that identifies a DOS company folder.
constexpr ChampDos kDefSte[] = {
    {"NOM", 'C', 40, 0, "Nom"},          {"ADRESSE", 'C', 40, 0, "Adresse"},
    {"SUITEADR", 'C', 40, 0, "SuiteAdr"}, {"CODEPOST", 'C', 5, 0, "CodePostal"},
    {"VILLE", 'C', 30, 0, "Ville"},       {"TELEPHONE", 'C', 20, 0, "Telephone"},
    {"FAX", 'C', 20, 0, "Fax"},           {"SIRET", 'C', 14, 0, "Siret"},
    {"APE", 'C', 5, 0, "Ape"},            {"RG", 'C', 20, 0, "RG"},
    {"PFGF", 'N', 8, 2, "PFGF"},          {"PFGM", 'N', 8, 2, "PFGM"},
    {"BPR", 'N', 8, 2, "BPR"},            {"NHJ", 'N', 6, 2, "NHJ"},
    {"JOURNALV", 'C', 5, 0, "JournalV"},  {"JOURNALA", 'C', 5, 0, "JournalA"},
    {"JOURNALT", 'C', 5, 0, "JournalT"},  {"COMPTEF", 'C', 9, 0, "CompteF"},
    {"COMPTEMO", 'C', 9, 0, "CompteMO"},  {"COMPTERP", 'C', 9, 0, "CompteRP"},
    {"COMPTEMP", 'C', 9, 0, "CompteMP"},  {"COMPTERG", 'C', 9, 0, "CompteRG"},
    {"DERTRVTE", 'D', 8, 0, "DerTransfertVente"},
};

// The width of an 'N' field counts the sign and the decimal point, so TAUX, 6 wide with 2
// decimals, goes up to 999.99, and 20.00 is stored with one leading blank. CODE is a number here,
// while the TVA field of kArticle and kLigne is text: LecteurDbf::Brut strips leading spaces from
// the first but keeps them in the others, which matters when the two are compared.
constexpr ChampDos kTva[] = {
    {"CODE", 'N', 1, 0, "Code"},
    {"TAUX", 'N', 6, 2, "Taux"},
    {"CPTTVACOL", 'C', 9, 0, "CompteTvaCol"},
    {"CPTTVADED", 'C', 9, 0, "CompteTvaDed"},
};

// CODE is 4 characters, the width of MODREG in the client, supplier, quote and invoice layouts and
// of CODEREG in kFactureFour; widening it means widening them all, since EcrivainDbf::Ajoute
// refuses a value longer than its field. The fields ending in 1 and 2 are two parallel groups with
// the same types and widths.
constexpr ChampDos kModeReglement[] = {
    {"CODE", 'C', 4, 0, "Code"},       {"NOM", 'C', 40, 0, "Nom"},         {"PCOMPTANT", 'N', 6, 2, "PComptant"},
    {"PECH1", 'N', 6, 2, "PEch1"},     {"NBJECH1", 'N', 3, 0, "NbJEch1"},  {"TYPECH1", 'C', 1, 0, "TypEch1"},
    {"NBJFDM1", 'N', 3, 0, "NbJFdm1"}, {"PECH2", 'N', 6, 2, "PEch2"},      {"NBJECH2", 'N', 3, 0, "NbJEch2"},
    {"TYPECH2", 'C', 1, 0, "TypEch2"}, {"NBJFDM2", 'N', 3, 0, "NbJFdm2"},
};

// Shared by FAMART.DBF and FAMOUV.DBF in kTables, so a change here alters both files. CODEFMT has
// the 15 characters of the FAMILLE field in kArticle and kOuvrage; CODE has only 12, so the two
// are not interchangeable.
constexpr ChampDos kFamille[] = {
    {"CODE", 'C', 12, 0, "Code"},
    {"CODEFMT", 'C', 15, 0, "CodeFmt"},
    {"NOM", 'C', 40, 0, "Nom"},
};

// CODE is text of 8 characters, repeated at that width by CLIENT in kHistoDevis, kHistoFacture and
// kFacture. Being text, it keeps its leading zeros and leading spaces when read. ENCOURS and SOLDE
// leave nine digits before the point, eight when the amount is negative.
constexpr ChampDos kClient[] = {
    {"CODE", 'C', 8, 0, "Code"},           {"NOM", 'C', 40, 0, "Nom"},
    {"CIVILITE", 'C', 15, 0, "Civilite"},  {"INTERLOC", 'C', 30, 0, "Interlocuteur"},
    {"ADRESSE", 'C', 40, 0, "Adresse"},    {"SUITEADR", 'C', 40, 0, "SuiteAdr"},
    {"CODEPOST", 'C', 5, 0, "CodePostal"}, {"VILLE", 'C', 30, 0, "Ville"},
    {"PAYS", 'C', 20, 0, "Pays"},          {"TELEPHONE", 'C', 20, 0, "Telephone"},
    {"FAX", 'C', 20, 0, "Fax"},            {"COMPTE", 'C', 9, 0, "Compte"},
    {"MODREG", 'C', 4, 0, "ModReg"},       {"INFO", 'C', 40, 0, "Info"},
    {"ENCOURS", 'N', 12, 2, "Encours"},    {"SOLDE", 'N', 12, 2, "Solde"},
};

// Unlike a client, a supplier is keyed by a number of at most six digits, and the fields FOURNIS,
// FOURNI and CODEFOUR of the other layouts have the same type and width. Where one field serves
// several kinds of third party, as CODETIERS in kEcheance, it is text of 8 characters, wide enough
// for either code.
constexpr ChampDos kFournisseur[] = {
    {"CODE", 'N', 6, 0, "Code"},             {"NOM", 'C', 40, 0, "Nom"},
    {"CIVILITE", 'C', 15, 0, "Civilite"},    {"ADRESSE", 'C', 40, 0, "Adresse"},
    {"SUITEADR", 'C', 40, 0, "SuiteAdr"},    {"CODEPOST", 'C', 5, 0, "CodePostal"},
    {"VILLE", 'C', 30, 0, "Ville"},          {"TELEPHONE", 'C', 20, 0, "Telephone"},
    {"FAX", 'C', 20, 0, "Fax"},              {"INTERLOC", 'C', 30, 0, "Interlocuteur"},
    {"COMPTE", 'C', 9, 0, "Compte"},         {"INFO", 'C', 40, 0, "Info"},
    {"SUITEINFO", 'C', 40, 0, "SuiteInfo"},  {"MODREG", 'C', 4, 0, "ModReg"},
    {"CA", 'N', 12, 2, "CA"},                {"SOLDE", 'N', 12, 2, "Solde"},
};

// CODE has the type and width of SALARIE in kMainOeuvreSuivi, which refers to it. The three cost
// fields are 10 wide with 2 decimals, so 9999999.99 is the largest amount each can hold.
constexpr ChampDos kSalarie[] = {
    {"CODE", 'C', 8, 0, "Code"},              {"NOM", 'C', 40, 0, "Nom"},
    {"ADRESSE", 'C', 40, 0, "Adresse"},       {"SUITEADR", 'C', 40, 0, "SuiteAdr"},
    {"CODEPOST", 'C', 5, 0, "CodePostal"},    {"VILLE", 'C', 30, 0, "Ville"},
    {"PAYS", 'C', 20, 0, "Pays"},             {"TELEPHONE", 'C', 20, 0, "Telephone"},
    {"INFO", 'C', 40, 0, "Info"},             {"SUITEINFO", 'C', 40, 0, "SuiteInfo"},
    {"COUTACHAT", 'N', 10, 2, "CoutAchat"},   {"COUTABS", 'N', 10, 2, "CoutAbscence"},
    {"COUTINTEMP", 'N', 10, 2, "CoutIntemp"},
};

// CODE, 14 characters, sets the width of the codes in kComposition, kLigne, kLigneCommande and
// kStock. COEF keeps six decimals in 12 characters, which leaves five digits before the point:
// 1.25 written as "1.250000" takes 8 characters and is stored behind 4 blanks. UNITE has 3
// characters here but 2 in kLigne, so a unit does not always fit from one to the other.
constexpr ChampDos kArticle[] = {
    {"CODE", 'C', 14, 0, "Code"},          {"NOM", 'C', 40, 0, "Nom"},           {"TYPE", 'C', 1, 0, "Type"},
    {"UNITE", 'C', 3, 0, "Unite"},         {"FAMILLE", 'C', 15, 0, "Famille"},   {"MOTCLE", 'C', 20, 0, "MotCle"},
    {"PA", 'N', 14, 2, "PA"},              {"COEF", 'N', 12, 6, "Coef"},         {"PV", 'N', 14, 2, "PV"},
    {"TVA", 'C', 1, 0, "Tva"},             {"COMPTE", 'C', 9, 0, "Compte"},      {"FOURNIS", 'N', 6, 0, "Fournisseur"},
    {"QTEMINI", 'N', 12, 3, "QteMini"},    {"QTESTOCK", 'N', 14, 3, "QteStock"}, {"QTECONS", 'N', 14, 3, "QteCons"},
    {"PAMP", 'N', 14, 2, "PAMP"},          {"DATEMAJ", 'D', 8, 0, "DateMaj"},    {"BIBLIO", 'C', 10, 0, "Biblio"},
};

// The technical description, a note of several lines in the Windows edition, was one field of
// the record in the DOS edition.
constexpr ChampDos kOuvrage[] = {
    {"CODE", 'C', 14, 0, "Code"},        {"NOM", 'C', 40, 0, "Nom"},          {"NOMCOM", 'C', 100, 0, "NomCom"},
    {"NOMTEC", 'C', 254, 0, "NomTec"},   {"UNITE", 'C', 3, 0, "Unite"},       {"FAMILLE", 'C', 15, 0, "Famille"},
    {"MOTCLE", 'C', 20, 0, "MotCle"},    {"PFGF", 'N', 8, 2, "PFGF"},         {"PFGM", 'N', 8, 2, "PFGM"},
    {"PBENEFICE", 'N', 8, 2, "PBenefice"}, {"DATEMAJ", 'D', 8, 0, "DateMaj"}, {"BIBLIO", 'C', 10, 0, "Biblio"},
};

// One record per component: CODE repeats the code of the kOuvrage record it belongs to, and
// LIGNECOMP numbers the components within it, up to 9999. CODECOMP is as wide as the codes of both
// kArticle and kOuvrage, and nothing in the record says which of the two tables it comes from.
constexpr ChampDos kComposition[] = {
    {"CODE", 'C', 14, 0, "Code"},
    {"LIGNECOMP", 'N', 4, 0, "LigneComp"},
    {"CODECOMP", 'C', 14, 0, "CodeComp"},
    {"QTECOMP", 'N', 12, 3, "QteComp"},
};

// Quote and invoice headers: the history record (totals, postes) and the detail record
// (addresses, texts). The letters and the works description are fields of the record.
constexpr ChampDos kHistoDevis[] = {
    {"CODE", 'N', 10, 0, "Code"},            {"DATE", 'D', 8, 0, "Date"},
    {"CLIENT", 'C', 8, 0, "Client"},         {"ETAT", 'N', 2, 0, "Etat"},
    {"MODREG", 'C', 4, 0, "ModReg"},         {"TOTHTBRUT", 'N', 14, 2, "TotalHTBrut"},
    {"REMMAJ1", 'C', 60, 0, "RemMaj1"},      {"REMMAJ2", 'C', 60, 0, "RemMaj2"},
    {"REMMAJ3", 'C', 60, 0, "RemMaj3"},      {"TOTHTNET1", 'N', 14, 2, "TotalHTNet1"},
    {"TOTHTNET2", 'N', 14, 2, "TotalHTNet2"}, {"ACTUA", 'N', 8, 2, "Actua"},
    {"TOTALTVA", 'N', 14, 2, "TotalTVA"},    {"TOTALTTC", 'N', 14, 2, "TotalTTC"},
    {"ACOMPTE", 'N', 14, 2, "Acompte"},      {"TRANS", 'L', 1, 0, "Trans"},
};

// Follows kHistoDevis, with a text TYPE in the place of the numeric ETAT, then adds the retention
// fields and three links. DEVORIG has the type and width of a quote's CODE, FACPREC and FACSUIV
// those of CODE in this same layout, so any change to a document number's width has to reach these
// links as well.
constexpr ChampDos kHistoFacture[] = {
    {"CODE", 'N', 10, 0, "Code"},            {"DATE", 'D', 8, 0, "Date"},
    {"CLIENT", 'C', 8, 0, "Client"},         {"TYPE", 'C', 1, 0, "Type"},
    {"MODREG", 'C', 4, 0, "ModReg"},         {"TOTHTBRUT", 'N', 14, 2, "TotalHTBrut"},
    {"REMMAJ1", 'C', 60, 0, "RemMaj1"},      {"REMMAJ2", 'C', 60, 0, "RemMaj2"},
    {"REMMAJ3", 'C', 60, 0, "RemMaj3"},      {"TOTHTNET1", 'N', 14, 2, "TotalHTNet1"},
    {"TOTHTNET2", 'N', 14, 2, "TotalHTNet2"}, {"ACTUA", 'N', 8, 2, "Actua"},
    {"TOTALTVA", 'N', 14, 2, "TotalTVA"},    {"TOTALTTC", 'N', 14, 2, "TotalTTC"},
    {"RETGAR", 'N', 8, 2, "RetGar"},         {"RETGARDATE", 'D', 8, 0, "RetGarDate"},
    {"ACOMPTE", 'N', 14, 2, "Acompte"},      {"DEVORIG", 'N', 10, 0, "DevOrig"},
    {"FACPREC", 'N', 10, 0, "FacPrec"},      {"FACSUIV", 'N', 10, 0, "FacSuiv"},
    {"TRANS", 'L', 1, 0, "Trans"},
};

// The detail record of a quote has no client code: that is only in the kHistoDevis record with the
// same CODE. 254 is the widest a dBase III text field can be, so the three long texts cannot grow
// here. With its deletion mark a record takes 1144 bytes, which the file header holds as the two
// bytes 0x78 0x04, read back by Mot as 120 + 4 * 256.
constexpr ChampDos kDevis[] = {
    {"CODE", 'N', 10, 0, "Code"},              {"DATE", 'D', 8, 0, "Date"},
    {"CIVILITE", 'C', 15, 0, "Civilite"},      {"NOM", 'C', 40, 0, "Nom"},
    {"INTERLOC", 'C', 30, 0, "Interlocuteur"}, {"ADRESSE", 'C', 40, 0, "Adresse"},
    {"SUITEADR", 'C', 40, 0, "SuiteAdr"},      {"CODEPOST", 'C', 5, 0, "CodePostal"},
    {"VILLE", 'C', 30, 0, "Ville"},            {"TELEPHONE", 'C', 20, 0, "Telephone"},
    {"DESCTRAV", 'C', 254, 0, "DescTrav"},     {"ADRTRAV", 'C', 40, 0, "AdrTrav"},
    {"SUITEADRTR", 'C', 40, 0, "SuiteAdrTrav"}, {"CPTRAV", 'C', 5, 0, "CPTrav"},
    {"VILLETRAV", 'C', 30, 0, "VilleTrav"},    {"DATETRAV", 'D', 8, 0, "DateTrav"},
    {"EFFECTIF", 'C', 20, 0, "Effectif"},      {"LETTREENT", 'C', 254, 0, "LettreEntete"},
    {"LETTREPIED", 'C', 254, 0, "LettrePied"},
};

// Close to kDevis, but with the client code in the record, no EFFECTIF, and the payment fields at
// the end. Those amounts are 8 wide with 2 decimals, thus 99999.99 at most, against 14 wide for
// the totals in kHistoFacture; a longer value makes Ajoute raise rather than cut it.
constexpr ChampDos kFacture[] = {
    {"CODE", 'N', 10, 0, "Code"},              {"DATE", 'D', 8, 0, "Date"},
    {"CLIENT", 'C', 8, 0, "Client"},           {"CIVILITE", 'C', 15, 0, "Civilite"},
    {"NOM", 'C', 40, 0, "Nom"},                {"INTERLOC", 'C', 30, 0, "Interlocuteur"},
    {"ADRESSE", 'C', 40, 0, "Adresse"},        {"SUITEADR", 'C', 40, 0, "SuiteAdr"},
    {"CODEPOST", 'C', 5, 0, "CodePostal"},     {"VILLE", 'C', 30, 0, "Ville"},
    {"TELEPHONE", 'C', 20, 0, "Telephone"},    {"DESCTRAV", 'C', 254, 0, "DescTrav"},
    {"ADRTRAV", 'C', 40, 0, "AdrTrav"},        {"SUITEADRTR", 'C', 40, 0, "SuiteAdrTrav"},
    {"CPTRAV", 'C', 5, 0, "CPTrav"},           {"VILLETRAV", 'C', 30, 0, "VilleTrav"},
    {"DATETRAV", 'D', 8, 0, "DateTrav"},       {"LETTREENT", 'C', 254, 0, "LettreEntete"},
    {"LETTREPIED", 'C', 254, 0, "LettrePied"}, {"COMPTANT", 'N', 8, 2, "Comptant"},
    {"ECH1", 'N', 8, 2, "Ech1"},               {"ECH1DATE", 'D', 8, 0, "Ech1Date"},
    {"ECH2", 'N', 8, 2, "Ech2"},               {"ECH2DATE", 'D', 8, 0, "Ech2Date"},
};

// A quote or invoice line: its document and number by name, the rest into the line image.
constexpr ChampDos kLigne[] = {
    {"CODE", 'N', 10, 0, "Code"},
    {"NUMLIG", 'N', 6, 0, "NumLig"},
    {"IDTRANCHE", 'C', 2, 0, "IdTranche", 0, 2},
    {"NIVOUV", 'N', 2, 0, "NivOuv", 2, 2},
    {"TYPE", 'C', 1, 0, "Type", 4, 1},
    {"CODEELT", 'C', 14, 0, "CodeElement", 5, 14},
    {"LIBELLE", 'C', 100, 0, "Libelle", 19, 100},
    {"DRAPEAUX", 'C', 5, 0, "Drapeaux", 119, 5},
    {"QTE", 'N', 15, 3, "Qte", 124, 8},
    {"QTEINIT", 'N', 15, 3, "QteInit", 132, 8},
    {"DEBF", 'N', 14, 2, "DebF", 140, 8},
    {"DEBM", 'N', 14, 2, "DebM", 148, 8},
    {"DEBA", 'N', 14, 2, "DebA", 156, 8},
    {"FGF", 'N', 8, 2, "FgF", 164, 8},
    {"FGM", 'N', 8, 2, "FgM", 172, 8},
    {"BEN", 'N', 8, 2, "Ben", 180, 8},
    {"PRF", 'N', 14, 2, "PrF", 188, 8},
    {"PRMA", 'N', 14, 2, "PrMA", 196, 8},
    {"PV", 'N', 14, 2, "Pv", 204, 8},
    {"PVINIT", 'N', 14, 2, "PvInit", 212, 8},
    {"PVNET", 'N', 14, 2, "PvNet", 220, 8},
    {"TVA", 'C', 1, 0, "Tva", 236, 1},
    {"COMPTE", 'C', 9, 0, "Compte", 237, 9},
    {"UNITE", 'C', 2, 0, "Unite", 246, 2},
    {"METRE", 'N', 4, 0, "Metre", 248, 2},
    {"SSTRAIT", 'N', 6, 0, "SsTrait", 252, 4},
    {"TEMPS", 'N', 12, 2, "Temps", 256, 8},
};

// A métré: one record per line of its text.
constexpr ChampDos kMetre[] = {
    {"CODE", 'N', 10, 0, "Code"},
    {"NUMERO", 'N', 4, 0, "Numero"},
    {"TEXTE", 'C', 254, 0, nullptr},
};

// PIECE is the number that the kLigneCommande records repeat to name their order. The Windows
// names are particular to each table: the postcode is "Codepostal" here and "CodePostal" in the
// others, so entries should not be copied from one layout to another without checking them.
constexpr ChampDos kCommande[] = {
    {"PIECE", 'N', 10, 0, "Piece"},      {"DATE", 'D', 8, 0, "Date"},          {"FOURNI", 'N', 6, 0, "Fourni"},
    {"ADRESSE", 'C', 40, 0, "Adresse"},  {"SUITE", 'C', 40, 0, "Suite"},       {"CODEPOST", 'C', 5, 0, "Codepostal"},
    {"VILLE", 'C', 30, 0, "Ville"},      {"COMMENT1", 'C', 40, 0, "Comment1"}, {"COMMENT2", 'C', 40, 0, "Comment2"},
    {"HT", 'N', 14, 2, "Ht"},            {"TVA", 'N', 14, 2, "Tva"},
};

// A line belongs to the order with the same PIECE and is numbered by NUMLIG, up to 9999. NOM has
// 60 characters, more than the 40 of an article's name, so a line's text may be longer than the
// name in kArticle. CODETVA is a number, as CODE is in kTva.
constexpr ChampDos kLigneCommande[] = {
    {"PIECE", 'N', 10, 0, "Piece"},          {"NUMLIG", 'N', 4, 0, "NumLig"},
    {"CODE", 'C', 14, 0, "Code"},            {"NOM", 'C', 60, 0, "Nom"},
    {"QUANTITE", 'N', 14, 3, "Quantite"},    {"PRIXACHAT", 'N', 14, 2, "PrixAchat"},
    {"CODETVA", 'N', 1, 0, "CodeTva"},       {"CODESUIVI", 'C', 8, 0, "CodeSuivi"},
};

// An invoice is identified by CODEFOUR and NUMFACT together, since the number is the supplier's
// own and two suppliers may use the same one. Most Windows names contain spaces here, so a query
// built from them has to put them in brackets.
constexpr ChampDos kFactureFour[] = {
    {"CODEFOUR", 'N', 6, 0, "Code Fournisseur"},   {"NUMFACT", 'C', 10, 0, "Numero Facture"},
    {"TYPE", 'C', 1, 0, "Type"},                   {"DATE", 'D', 8, 0, "Date"},
    {"DATECREAT", 'D', 8, 0, "Date Creation"},     {"TOTALHT", 'N', 14, 2, "Total Ht"},
    {"TOTALTVA", 'N', 14, 2, "Total TVA"},         {"TOTALTTC", 'N', 14, 2, "Total TTC"},
    {"COMPTANT", 'N', 14, 2, "Montant Comptant"},  {"MONTECH1", 'N', 14, 2, "Montant Echeance1"},
    {"DATEECH1", 'D', 8, 0, "Date Echeance1"},     {"MONTECH2", 'N', 14, 2, "Montant Echeance2"},
    {"DATEECH2", 'D', 8, 0, "Date Echeance2"},     {"CODEREG", 'C', 4, 0, "Code Reglement"},
    {"TRANSFERT", 'L', 1, 0, "Flag Transfert"},
};

// Both parts of the invoice's identity, CODEFOUR and NUMFACT, are repeated on each line, followed
// by the line number. NUMFACT is text, so "0012" and "12" are two different invoices and must not
// be compared as numbers. CODETVA is text here, while kLigneCommande has it as a number.
constexpr ChampDos kLigneFactureFour[] = {
    {"CODEFOUR", 'N', 6, 0, "Code Fournisseur"},  {"NUMFACT", 'C', 10, 0, "Numero Facture"},
    {"NUMLIGNE", 'N', 4, 0, "Numero Ligne"},      {"DESCRIPT", 'C', 60, 0, "Description"},
    {"COMPTE", 'C', 9, 0, "Compte Comptable"},    {"MONTANTHT", 'N', 14, 2, "Montant Ht"},
    {"CODETVA", 'C', 1, 0, "Code TVA"},
};

// No field numbers the records: two movements of the same article, type and date can be told apart
// only by their other values, or not at all. Equal records are therefore possible, and no group of
// these fields can be taken as a unique key.
constexpr ChampDos kStock[] = {
    {"CODE", 'C', 14, 0, "Code"},          {"TYPE", 'C', 1, 0, "Type"},             {"DATE", 'D', 8, 0, "Date"},
    {"QUANTITE", 'N', 14, 3, "Quantite"},  {"PRIXACHAT", 'N', 14, 2, "PrixAchat"},  {"FOURNI", 'N', 6, 0, "Fourni"},
    {"COMMENT", 'C', 40, 0, "Commentaire"},
};

// TYPETIERS has to be read with CODETIERS, because a client and a supplier could have the same
// code. NUMERO counts the instalments of one document, and kLien refers to it as NUMECH with the
// same width of 3. An amount due and the amount already paid are kept side by side in MONTANT and
// MONTREGLE.
constexpr ChampDos kEcheance[] = {
    {"TYPETIERS", 'C', 1, 0, "TypeTiers"},   {"CODETIERS", 'C', 8, 0, "CodeTiers"},
    {"NUMPIECE", 'C', 8, 0, "NumeroPiece"},  {"NUMERO", 'N', 3, 0, "Numero"},
    {"DATEPIECE", 'D', 8, 0, "DatePiece"},   {"DATEECH", 'D', 8, 0, "DateEcheance"},
    {"LIBELLE", 'C', 40, 0, "Libelle Echeance"}, {"MONTANT", 'N', 14, 2, "Montant"},
    {"MONTREGLE", 'N', 14, 2, "MontantRegle"}, {"POINTE", 'L', 1, 0, "Pointe"},
    {"RETGAR", 'L', 1, 0, "RetGar"},         {"RELANCE", 'N', 2, 0, "Relance"},
};

// A payment is found by its third party, its DATE and its NUMORDRE, the fields that kLien repeats
// as DATEREG and NUMREG with the same types and widths. The logicals are one character, "T" or "F"
// when written through Ajoute, and blank when no value is given.
constexpr ChampDos kReglement[] = {
    {"TYPETIERS", 'C', 1, 0, "TypeTiers"},     {"TIERS", 'C', 8, 0, "Tiers"},
    {"DATE", 'D', 8, 0, "Date"},               {"NUMORDRE", 'N', 4, 0, "NumeroOrdre"},
    {"PIECE", 'C', 8, 0, "Piece"},             {"JOURNAL", 'C', 5, 0, "Journal"},
    {"TYPEREG", 'C', 1, 0, "TypeReglement"},   {"LIBELLE", 'C', 50, 0, "Libelle"},
    {"MONTANT", 'N', 14, 2, "Montant"},        {"MONTPOINTE", 'N', 14, 2, "MontantPointe"},
    {"ECART", 'N', 14, 2, "EcartReglement"},   {"DOMICIL", 'C', 30, 0, "Domiciliation"},
    {"ECHEANCE", 'D', 8, 0, "Echeance"},       {"POINTE", 'L', 1, 0, "Pointe"},
    {"REMISE", 'N', 14, 2, "Remise"},          {"REFERENCE", 'C', 10, 0, "Reference"},
    {"ACOMPTE", 'L', 1, 0, "Acompte"},         {"TRANSFERT", 'L', 1, 0, "Transfert"},
    {"IMPAYE", 'L', 1, 0, "Impaye"},
};

// Each record joins one instalment to one payment. TYPETIERS and TIERS serve both sides; NUMPIECE
// and NUMECH then lead to the kEcheance record, DATEREG and NUMREG to the kReglement record. Since
// the link has its own MONTANT, a payment of 100.00 can be split as 60.00 and 40.00 over two
// instalments by two records. The key fields must keep the widths they have in those two layouts.
constexpr ChampDos kLien[] = {
    {"TYPETIERS", 'C', 1, 0, "TypeTiers"},    {"TIERS", 'C', 8, 0, "Tiers"},
    {"NUMPIECE", 'C', 8, 0, "NumeroPiece"},   {"NUMECH", 'N', 3, 0, "NumeroEcheance"},
    {"DATEREG", 'D', 8, 0, "DateReglement"},  {"NUMREG", 'N', 4, 0, "NumeroReglement"},
    {"MONTANT", 'N', 14, 2, "Montant Lien"},
};

// CODE, 8 characters, is the key that the four layouts below repeat as their first field; its type
// and width must stay the same in all five. TYPESUPP qualifies NUMSUPP, a document number held as
// text.
constexpr ChampDos kSuivi[] = {
    {"CODE", 'C', 8, 0, "Code"},           {"NOMCLIENT", 'C', 40, 0, "NomClient"},
    {"TYPESUPP", 'C', 1, 0, "TypeSupport"}, {"NUMSUPP", 'C', 8, 0, "NumSupport"},
    {"NIVEAU", 'N', 2, 0, "Niveau"},       {"FGMO", 'N', 8, 2, "FGMO"},
};

// A two-level division: TRANCHE and SSTRANCHE are both needed, with CODE, to name one part. The
// three layouts below hold these pairs as numbers of the same width, 3, thus up to 999.
constexpr ChampDos kTranchesSuivi[] = {
    {"CODE", 'C', 8, 0, "Code"},
    {"TRANCHE", 'N', 3, 0, "Tranche"},
    {"SSTRANCHE", 'N', 3, 0, "SsTranche"},
    {"NOM", 'C', 40, 0, "Nom"},
};

// NUMLIGNE orders the lines within one CODE, up to 99999. TYPELIGNE qualifies CODELIGNE, which is
// as wide as an article or works code. The planned and the achieved quantity are in the same
// record, both with three decimals.
constexpr ChampDos kConsoSuivi[] = {
    {"CODE", 'C', 8, 0, "Code"},             {"NUMLIGNE", 'N', 5, 0, "NumLigne"},
    {"TYPELIGNE", 'C', 1, 0, "TypeLigne"},   {"CODELIGNE", 'C', 14, 0, "CodeLigne"},
    {"NOM", 'C', 40, 0, "Nom"},              {"TRANCHE", 'N', 3, 0, "Tranche"},
    {"SSTRANCHE", 'N', 3, 0, "SsTranche"},   {"QTEPREVUE", 'N', 14, 3, "QtePrevue"},
    {"QTEREAL", 'N', 14, 3, "QteRealisee"},  {"FGFO", 'N', 8, 2, "FGFO"},
};

// Deliveries do not carry the NUMLIGNE of kConsoSuivi: they can be related to its lines only by
// CODE, the article code and the TRANCHE and SSTRANCHE pair. Several records may share all of
// these and differ by date.
constexpr ChampDos kLivraisonSuivi[] = {
    {"CODE", 'C', 8, 0, "Code"},          {"CODEART", 'C', 14, 0, "CodeArticle"},
    {"TRANCHE", 'N', 3, 0, "Tranche"},    {"SSTRANCHE", 'N', 3, 0, "SsTranche"},
    {"DATE", 'D', 8, 0, "Date"},          {"QTE", 'N', 14, 3, "QteLigne"},
    {"PU", 'N', 14, 2, "PuLigne"},
};

// One record spreads its time over at most four parts, as four flat groups of REPART, TRANCHE and
// SSTRANCHE numbered 1 to 4, a dBase record having no repeated fields. SSTRANCHE1 already uses the
// 10 characters that a field name may have, so a longer name or a two-digit group number would not
// fit.
constexpr ChampDos kMainOeuvreSuivi[] = {
    {"CODE", 'C', 8, 0, "Code"},              {"SALARIE", 'C', 8, 0, "Salarie"},
    {"DATE", 'D', 8, 0, "Date"},              {"RUBRIQUE", 'N', 2, 0, "Rubrique"},
    {"QUANTITE", 'N', 12, 3, "Quantite"},     {"PRIXUNIT", 'N', 12, 2, "PrixUnitaire"},
    {"REPART1", 'N', 6, 2, "Repart1"},        {"TRANCHE1", 'N', 3, 0, "Tranche1"},
    {"SSTRANCHE1", 'N', 3, 0, "SsTranche1"},  {"REPART2", 'N', 6, 2, "Repart2"},
    {"TRANCHE2", 'N', 3, 0, "Tranche2"},      {"SSTRANCHE2", 'N', 3, 0, "SsTranche2"},
    {"REPART3", 'N', 6, 2, "Repart3"},        {"TRANCHE3", 'N', 3, 0, "Tranche3"},
    {"SSTRANCHE3", 'N', 3, 0, "SsTranche3"},  {"REPART4", 'N', 6, 2, "Repart4"},
    {"TRANCHE4", 'N', 3, 0, "Tranche4"},      {"SSTRANCHE4", 'N', 3, 0, "SsTranche4"},
};

// Price (204) times quantity (124).
constexpr TableDos::Produit kTotalLigne{228, 204, 124};

// Each entry gives a file name pattern, a definite file name, the Windows table and the field
// list; the two names differ only for the company file, whose two-digit number varies. Entries
// that stop there keep the defaults of TableDos. The line tables add the image column and the
// computed total, the métré tables the column and the field that fills it. Tables that others
// refer to come first (MODEREG before CLIENT, headers before lines, ECHEANCE and REGLEMEN before
// LIEN); a new entry should respect that, as callers receive this order.
constexpr TableDos kTables[] = {
    {"DEFSTE??.DAT", "DEFSTE01.DAT", "DefSte", kDefSte},
    {"TVA.DBF", "TVA.DBF", "TVA", kTva},
    {"MODEREG.DBF", "MODEREG.DBF", "Mode de Reglement", kModeReglement},
    {"FAMART.DBF", "FAMART.DBF", "Famille Article", kFamille},
    {"FAMOUV.DBF", "FAMOUV.DBF", "Famille Ouvrage", kFamille},
    {"CLIENT.DBF", "CLIENT.DBF", "Client", kClient},
    {"FOURNIS.DBF", "FOURNIS.DBF", "Fournisseur", kFournisseur},
    {"SALARIE.DBF", "SALARIE.DBF", "Salarie", kSalarie},
    {"ARTICLE.DBF", "ARTICLE.DBF", "Article", kArticle},
    {"OUVRAGE.DBF", "OUVRAGE.DBF", "Ouvrage", kOuvrage},
    {"COMPOUV.DBF", "COMPOUV.DBF", "Composition Ouvrage", kComposition},
    {"HISTODEV.DBF", "HISTODEV.DBF", "Historique Devis", kHistoDevis},
    {"DEVIS.DBF", "DEVIS.DBF", "Devis", kDevis},
    {"DEVLIG.DBF", "DEVLIG.DBF", "DevLig", kLigne, Forme::Ligne, "Datalig", nullptr, kTotalLigne},
    {"METDEV.DBF", "METDEV.DBF", "Métré Devis", kMetre, Forme::Texte, "Lignes", "TEXTE"},
    {"HISTOFAC.DBF", "HISTOFAC.DBF", "Historique Facture", kHistoFacture},
    {"FACTURE.DBF", "FACTURE.DBF", "Facture", kFacture},
    {"FACLIG.DBF", "FACLIG.DBF", "FacLig", kLigne, Forme::Ligne, "Datalig", nullptr, kTotalLigne},
    {"METFAC.DBF", "METFAC.DBF", "Métré Facture", kMetre, Forme::Texte, "Lignes", "TEXTE"},
    {"CMDFOU.DBF", "CMDFOU.DBF", "Entete Commande Fournisseur", kCommande},
    {"LIGCMD.DBF", "LIGCMD.DBF", "Ligne Commande Fournisseur", kLigneCommande},
    {"FACFOU.DBF", "FACFOU.DBF", "EntFou", kFactureFour},
    {"LIGFACF.DBF", "LIGFACF.DBF", "LigFou", kLigneFactureFour},
    {"STOCK.DBF", "STOCK.DBF", "Entree Sortie Stock", kStock},
    {"ECHEANCE.DBF", "ECHEANCE.DBF", "Echeance", kEcheance},
    {"REGLEMEN.DBF", "REGLEMEN.DBF", "Reglement", kReglement},
    {"LIEN.DBF", "LIEN.DBF", "Lien", kLien},
    {"SUIVI.DBF", "SUIVI.DBF", "Entete Suivi", kSuivi},
    {"TRSUIVI.DBF", "TRSUIVI.DBF", "Tranches Suivi", kTranchesSuivi},
    {"CONSSUIV.DBF", "CONSSUIV.DBF", "Ligne Suivi FOU", kConsoSuivi},
    {"LIVSUIVI.DBF", "LIVSUIVI.DBF", "Histo Ligne Suivi FOU", kLivraisonSuivi},
    {"MOSUIVI.DBF", "MOSUIVI.DBF", "Ligne Suivi MO", kMainOeuvreSuivi},
};


}  // namespace

// Gives a view of kTables, not a copy. The array and the field lists it refers to are static, so
// the view and references to its entries stay valid for the whole run.
std::span<const TableDos> TablesDos() { return kTables; }

// Turns a table's description into the field list that EcrivainDbf takes. The order is kept,
// because Ajoute matches values to fields by position alone: value i must be the one for
// t.champs[i]. For kTva this gives four fields and a record of 1 + 1 + 6 + 9 + 9 = 26 bytes, the
// first being the deletion mark.
std::vector<ChampDbf> ChampsDbf(const TableDos& t) {
    std::vector<ChampDbf> champs;
    // Only what dBase stores is carried over; the Windows name and the place in the line image are
    // left out. The name is copied into a std::string, so the result does not depend on t.
    for (const auto& c : t.champs) champs.push_back({c.dos, c.type, c.largeur, c.decimales});
    return champs;
}

// True for a text that has a place in the line image: LIBELLE (byte 19) qualifies, QTE (byte 124)
// does not, being a number. The test is >= 0 because IDTRANCHE starts at byte 0; a field outside
// the image must therefore have a negative octet, or it would be taken for one at the start of the
// image.
bool EstTexteImage(const ChampDos& c) { return c.octet >= 0 && c.type == 'C'; }

}  // namespace convtol::dos
