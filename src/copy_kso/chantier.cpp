// CopieKso_Chantier and ChantierDuDocument: the KSO sites, from the tracking headers and from the
// works addresses of the documents that no header follows.
#include <exception>
#include <optional>
#include <string>

#include "contexte/appli.h"
#include "copy_kso/copie.h"
#include "copy_kso/outils.h"
#include "copy_kso/suivi.h"
#include "data/acces.h"
#include "platform/dates.h"
#include "platform/texte.h"
#include "run/etat.h"
#include "run/rejets.h"
#include "run/routines.h"
#include "platform/versions.h"

namespace convtol::copiekso {
namespace {

// Width of a site code, leading zeros included: seven zeros and a 1 make the first code, 00000001.
constexpr int LongueurCodeChantier = 8;
constexpr std::string_view SansLibelle = "<Non renseigné>";

// The works address is part of the documents from this Vantorel version on.
bool AAdresseTravaux(const run::ContexteRun& ctx) { return ctx.etat.VersionVantorel >= versions::VantorelTravaux; }

// The client fields of a site from the KSO client; a client KSO does not know leaves a name of
// one space. An empty client code becomes one space.
struct ChampClient {
    std::string_view site, client;
};
constexpr ChampClient kChampsClient[] = {
    {"CiviliteClient", "Civilite"}, {"NomClient", "Nom"},   {"InterlocClient", "Interloc"},
    {"AdrClient", "Adr"},           {"SuiteAdrClient", "SuiteAdr"}, {"CPClient", "CP"},
    {"VilleClient", "Ville"},       {"TelClient", "Tel"},   {"FaxClient", "Fax"},
};
// The site must be in AddNew or Edit and already hold its CodeClient, which the last step reads
// back. The search moves the current record of `clients`. For an unknown client only the name is
// set; the other client fields stay as they were.
void RemplitClient(jet::Recordset& site, jet::Recordset& clients, const Valeur& codeClient) {
    if (data::Cherche(clients, "=", {codeClient})) {
        for (const auto& c : kChampsClient) CopieChamp(clients, c.client, site, c.site);
    } else {
        site.Set("NomClient", Valeur(" "));
    }
    if (texte::Trim(data::LitChamp(site, "CodeClient").Texte()).empty()) site.Set("CodeClient", Valeur(" "));
}

// The works address of a Vantorel document into a site, as stored.
struct ChampAdresse {
    std::string_view site, document;
};
constexpr ChampAdresse kAdresse[] = {
    {"adrchantier", "AdrTrav"}, {"Suiteadrchantier", "AdrSuiteTrav"}, {"cpchantier", "CPTrav"},
    {"VilleChantier", "VilleTrav"},
};
void RemplitAdresse(jet::Recordset& site, const jet::Recordset& document) {
    for (const auto& a : kAdresse) CopieChamp(document, a.document, site, a.site);
}

// DateDebut from the document's works date when the site has none yet, else today.
void DateDebutManquante(jet::Recordset& site, const jet::Recordset* document) {
    if (!site.Get("DateDebut").EstNull()) return;
    if (document) {
        const Valeur d = data::LitChamp(*document, "DateTrav");
        if (d.EstDate()) {
            site.Set("DateDebut", d);
            return;
        }
    }
    site.Set("DateDebut", Valeur::Date(dates::Aujourdhui()));
}

// The tables ChantierDuDocument works on.
struct TablesChantier {
    jet::Recordset& sites;      // KSO ChantierDef, index "Code"
    jet::Recordset& clients;    // KSO ClientDef, index "Code"
    jet::Recordset& devis;      // Vantorel Devis, index "Code"
    jet::Recordset& factures;   // Vantorel Facture, index "Code"
    jet::Recordset& devisKso;   // KSO Devis, index "Code"
    jet::Database& kso;
    // The last code given to a new site by this walk.
    std::optional<std::string> dernier{};
};

// Spaces are dropped on both sides of the comparison, so "75 001" equals "75001".
std::string CodePostalCompare(std::string_view cp) { return texte::Remplace(cp, " ", ""); }

// A new site for the document under the first free code after the last one given.
std::string CreeChantier(TablesChantier& t, const jet::Recordset& doc) {
    auto& dernier = t.dernier;
    std::string code;
    if (!dernier) {
        // The first new site takes the first free code, 00000001 when no site has it.
        const std::string premier = std::string(LongueurCodeChantier - 1, '0') + "1";
        auto essai = t.sites.Clone();
        essai->SetIndex(t.sites.Index());
        essai->Seek("=", {Valeur(premier)});
        code = essai->NoMatch() ? premier : NouveauCode(t.sites, "Code", LongueurCodeChantier, premier).Texte();
    } else {
        code = NouveauCode(t.sites, "Code", LongueurCodeChantier, dernier).Texte();
    }
    if (code.empty()) return {};
    dernier = code;
    jet::Recordset& s = t.sites;
    s.AddNew();
    s.Set("Code", Valeur(code));
    const Valeur client = data::LitChamp(doc, "CodeClient");
    CopieChamp(doc, "CodeClient", s);
    RemplitClient(s, t.clients, client);
    RemplitAdresse(s, doc);
    // KSO's site label is short; the document keeps its whole subject.
    const std::string sujet = texte::Trim(data::LitChamp(doc, "Sujet").Texte());
    s.Set("libelle", Valeur(sujet.empty() ? std::string(SansLibelle) : texte::Left(sujet, 40)));
    const Valeur date = data::LitChamp(doc, "DateTrav");
    if (date.EstDate()) {
        s.Set("DateDebut", date);
        s.Set("datefin", date);
    }
    DateDebutManquante(s, nullptr);
    data::EcritEnreg(s);
    return code;
}

// Finds the site of a document: for an invoice, first the site of its original quote, then a site
// of the client at the same works address, and failing both a new one. Returns an empty string
// when the document is not found, has no works address, or no new code can be given.
std::string ChantierDuDocument(TablesChantier& t, const std::string& code, int genre) {
    jet::Recordset& doc = genre == DocumentFacture ? t.factures : t.devis;
    if (!data::Cherche(doc, "=", {Valeur(code)})) return {};
    const Valeur client = data::LitChamp(doc, "CodeClient");
    const std::string adr = AdresseComparee(data::LitChamp(doc, "AdrTrav").Texte());
    const std::string suite = AdresseComparee(data::LitChamp(doc, "AdrSuiteTrav").Texte());
    const std::string cp = CodePostalCompare(data::LitChamp(doc, "CPTrav").Texte());
    // The town alone is enough to go on, since the document then does have a works address.
    if (adr.empty() && suite.empty() && cp.empty() && texte::Trim(data::LitChamp(doc, "VilleTrav").Texte()).empty())
        return {};
    // The client's sites only, found by a bound parameter.
    auto sites = t.kso.OpenRecordset("Select * from ChantierDef where CodeClient = ?", {Valeur(client.Texte())},
                                     jet::dbOpenSnapshot);
    // A client with no site at all gets a new one at once, before any original quote is looked at.
    if (sites->Eof()) return CreeChantier(t, doc);
    // Relies on quotes being handled before invoices in CopieKso_Chantier: the quote's
    // CodeChantier is then already written. The search also moves the current record of
    // `devisKso`, so the loop over the quotes must be finished.
    if (genre == DocumentFacture) {
        const std::string devOrig = texte::Trim(data::LitChamp(doc, "DevOrig").Texte());
        if (!devOrig.empty() && data::Cherche(t.devisKso, "=", {Valeur(devOrig)})) {
            const std::string chantier = data::LitChamp(t.devisKso, "CodeChantier").Texte();
            if (!texte::Trim(chantier).empty()) return chantier;
        }
    }
    // The first match wins. Address, second line and postcode must all agree, without regard to
    // case, spaces or the accents AdresseComparee removes; the town is not compared.
    for (; !sites->Eof(); sites->MoveNext()) {
        if (texte::EgalSansCasse(AdresseComparee(data::LitChamp(*sites, "adrchantier").Texte()), adr) &&
            texte::EgalSansCasse(AdresseComparee(data::LitChamp(*sites, "Suiteadrchantier").Texte()), suite) &&
            texte::EgalSansCasse(CodePostalCompare(data::LitChamp(*sites, "cpchantier").Texte()), cp))
            return data::LitChamp(*sites, "Code").Texte();
    }
    return CreeChantier(t, doc);
}

// Cherche needs the index set first; returning the same recordset lets it be set where the table
// is opened.
jet::Recordset& ParCode(jet::Recordset& rs) {
    rs.SetIndex("Code");
    return rs;
}

}  // namespace

// Reduces an address to a form used only for comparing: "12 allée des Prés" becomes
// "12alleedesPres". Case is kept, so callers compare with EgalSansCasse. Only these four lowercase
// accented letters are replaced.
std::string AdresseComparee(std::string_view texte) {
    std::string s(texte);
    for (const auto& [accent, lettre] : {std::pair{"é", "e"}, {"è", "e"}, {"à", "a"}, {"ù", "u"}})
        RemplaceTexte(s, accent, lettre);
    return texte::Remplace(s, " ", "");
}

// For a single document outside the full copy: opens its own recordsets, each on the index "Code"
// that the searches and CreeChantier need. TablesChantier holds only references, so the recordsets
// must live until the inner call returns.
std::string ChantierDuDocument(const std::string& code, int genre, const Base& source, const Base& dest) {
    auto ouvre = [](const Base& base, std::string_view table) {
        auto rs = data::OuvreTable(base, table);
        rs->SetIndex("Code");
        return rs;
    };
    auto sites = ouvre(dest, "ChantierDef");
    auto clients = ouvre(dest, "ClientDef");
    auto devis = ouvre(source, "Devis");
    auto factures = ouvre(source, "Facture");
    auto devisKso = ouvre(dest, "Devis");
    TablesChantier t{*sites, *clients, *devis, *factures, *devisKso, *dest};
    return ChantierDuDocument(t, code, genre);
}

bool CopieKso_Chantier(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    constexpr std::string_view tag = "Copie Chantiers";
    return ExecuteKso(ctx, ligne, source, dest, tag, [&](CourseKso& c) {
        auto& suivis = c.Source("Suivi");
        auto& sites = c.Destination("ChantierDef");
        auto& devis = ParCode(c.Source("Devis"));
        auto& factures = ParCode(c.Source("Facture"));
        auto& devisKso = ParCode(c.Destination("Devis"));
        auto& facturesKso = ParCode(c.Destination("Facture"));
        auto& clients = ParCode(c.Destination("ClientDef"));
        auto& sitesDocuments = ParCode(c.Destination("ChantierDef"));
        TablesChantier t{sitesDocuments, clients, devis, factures, devisKso, *dest};

        if (!c.SourceVide(suivis)) {
            for (suivis.MoveFirst(); !suivis.Eof() && !appli::ArretDemande; suivis.MoveNext()) {
                sites.AddNew();
                if (!CopieEnreg(suivis, sites)) return false;
                sites.Set("DateDebut", suivis.Get("DateCreation"));
                RemplitClient(sites, clients, data::LitChamp(suivis, "CodeClient"));
                const std::string code = data::LitChamp(sites, "Code").Texte();
                const std::string type = texte::UCase(texte::Trim(data::LitChamp(suivis, "TypeSupport").Texte()));
                if (type == "D" || type == "F") {
                    jet::Recordset& docs = type == "D" ? devis : factures;
                    jet::Recordset& docsKso = type == "D" ? devisKso : facturesKso;
                    std::string reste = data::LitChamp(suivis, "Support").Texte();
                    if (!reste.empty() && reste.front() == '\t') reste.erase(0, 1);
                    bool documentTrouve = false;
                    while (!reste.empty()) {
                        const std::size_t tab = reste.find('\t');
                        const std::string numero = reste.substr(0, tab);
                        reste = tab == std::string::npos ? std::string() : reste.substr(tab + 1);
                        if (!documentTrouve && AAdresseTravaux(ctx) && data::Cherche(docs, "=", {Valeur(numero)})) {
                            RemplitAdresse(sites, docs);
                            DateDebutManquante(sites, &docs);
                            documentTrouve = true;
                        }
                        if (data::Cherche(docsKso, "=", {Valeur(numero)})) {
                            docsKso.Edit();
                            docsKso.Set("CodeChantier", Valeur(code));
                            data::EcritEnreg(docsKso);
                        }
                    }
                }
                // A duplicate is named by Stocke and passed over.
                if (c.Stocke(sites)) c.Compte();
                c.Position();
            }
        }
        // The documents no header follows: a site of their client at their works address.
        for (auto [docsKso, genre] : {std::pair{&devisKso, DocumentDevis}, {&facturesKso, DocumentFacture}}) {
            if (data::AucunEnreg(*docsKso)) continue;
            for (; !docsKso->Eof(); docsKso->MoveNext()) {
                if (texte::Trim(data::LitChamp(*docsKso, "CodeChantier").Texte()).empty() && AAdresseTravaux(ctx)) {
                    const std::string chantier =
                        ChantierDuDocument(t, data::LitChamp(*docsKso, "Code").Texte(), genre);
                    if (!chantier.empty()) {
                        docsKso->Edit();
                        docsKso->Set("CodeChantier", Valeur(chantier));
                        data::EcritEnreg(*docsKso);
                    }
                }
                c.Compte();
                c.Position();
            }
        }
        return true;
    });
}

CONVTOL_ROUTINE("CopieKso_Chantier", &CopieKso_Chantier);

}  // namespace convtol::copiekso
