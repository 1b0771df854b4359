// Record writer, Windows edition and packed line image of the sample companies (see
// exemple_ecriture.h).
#include "exemple/exemple_ecriture.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/texte.h"

namespace convtol::exemple {

// Turns named field values into records of an engine database, and packs a quote or invoice line
// into one fixed byte layout. Each record goes through Nouveau, Met for its fields, then Ecrit;
// Ferme ends the table once. EditionWin opens the tables, and its MetLigne stores a whole packed
// line in the Datalig field. The tables of one edition add to the same counter, held by reference,
// so it must outlive them.
Table::Table(jet::Database& base, std::string_view nom, long& compteur)
    : rs_(base.OpenRecordset(nom, jet::dbOpenTable)), compteur_(compteur) {}

Table::~Table() {
    try {
        if (rs_) rs_->Close();
    } catch (...) {
        // Closing a recordset after a failure elsewhere: the failure is what the caller sees.
    }
}

int Table::Position(std::string_view champ) {
    if (curseur_ < ordre_.size() && ordre_[curseur_].first == champ) return ordre_[curseur_++].second;
    int p;
    auto it = positions_.find(champ);
    if (it != positions_.end()) {
        p = it->second;
    } else {
        p = rs_->FieldPosition(champ);
        positions_.emplace(std::string(champ), p);
    }
    if (premier_) {
        ordre_.emplace_back(std::string(champ), p);
        curseur_ = ordre_.size();
    } else {
        // A field met out of turn moves the cursor just past it. With the order Code, Nom, Ville,
        // a record that skips Nom misses once on Ville, then matches directly again.
        for (std::size_t i = 0; i < ordre_.size(); ++i)
            if (ordre_[i].second == p) curseur_ = i + 1;
    }
    return p;
}

void Table::Nouveau() {
    rs_->AddNew();
    // If a first record was begun but never written, ordre_ is already filled; learning stops
    // here, or its fields would be appended twice.
    premier_ = premier_ && ordre_.empty();
    curseur_ = 0;
}

void Table::Met(std::string_view champ, const Valeur& v) {
    if (v.EstEmpty()) return;
    int p = Position(champ);
    const jet::Field& f = rs_->FieldDef(p);
    if (f.Type == jet::dbText && v.EstTexte() && texte::Len(v.BrutTexte()) > static_cast<std::size_t>(f.Size)) {
        rs_->Set(p, Valeur(texte::Left(v.BrutTexte(), static_cast<std::size_t>(f.Size))));
        return;
    }
    rs_->Set(p, v);
}

void Table::Ecrit() {
    rs_->Update();
    premier_ = false;
    ++compteur_;
}

void Table::Ferme() {
    // Emptying rs_ before Close keeps the destructor from closing again if Close raises. A second
    // call to Ferme would use a null pointer.
    const auto rs = std::move(rs_);
    rs->Close();
}

Valeur Table::Lit(std::string_view champ) const { return rs_->Get(champ); }

std::unique_ptr<Enregistreur> EditionWin::Ouvre(std::string_view table) {
    return std::make_unique<Table>(base_, table, compteur_);
}

void EditionWin::MetLigne(Enregistreur& t, const LigneDoc& l) {
    t.Texte("Datalig", TexteImage(ImageLigne(l)));
}

namespace {

class Image {
public:
    Image() : octets_(288, '\0') {
        // The empty record: spaces in the text fields, zeros in the numbers.
        static const std::size_t textes[][2] = {{0, 2}, {4, 120}, {236, 12}};
        for (const auto& t : textes) std::memset(octets_.data() + t[0], ' ', t[1]);
    }
    void Texte(std::size_t debut, std::size_t taille, std::string_view utf8) {
        std::string ansi = texte::VersAnsi(utf8);
        std::memcpy(octets_.data() + debut, ansi.data(), std::min(taille, ansi.size()));
    }
    void Caractere(std::size_t debut, char c) { octets_[debut] = c; }
    // Lowest byte first, in two's complement: -2 in two bytes gives FE FF. Higher bytes that do
    // not fit are dropped.
    void Entier(std::size_t debut, std::size_t taille, std::int64_t v) {
        auto u = static_cast<std::uint64_t>(v);
        for (std::size_t i = 0; i < taille; ++i) octets_[debut + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    void Reel(std::size_t debut, double v) { Entier(debut, 8, static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(v))); }
    std::string Fin(int longueur) {
        // A length of 300 adds 12 spaces, 100 keeps the first 100 bytes, and a negative one gives
        // an empty image.
        if (longueur < 288) octets_.resize(static_cast<std::size_t>(std::max(longueur, 0)));
        else if (longueur > 288) octets_.append(static_cast<std::size_t>(longueur - 288), ' ');
        return std::move(octets_);
    }

private:
    std::string octets_;
};

}  // namespace

// Offsets are counted from 0. Bytes 250-251 and 264-287 are set by no call and stay zero.
std::string ImageLigne(const LigneDoc& l) {
    Image im;
    im.Texte(0, 2, l.idTranche);
    im.Entier(2, 2, l.nivOuv);
    im.Caractere(4, l.type);
    im.Texte(5, 14, l.code);
    im.Texte(19, 100, l.libelle);
    im.Texte(119, 5, l.drapeaux);
    im.Reel(124, l.qte);
    im.Reel(132, l.qteInit);
    im.Reel(140, l.debF);
    im.Reel(148, l.debM);
    im.Reel(156, l.debA);
    im.Reel(164, l.fgF);
    im.Reel(172, l.fgM);
    im.Reel(180, l.ben);
    im.Reel(188, l.prF);
    im.Reel(196, l.prMA);
    im.Reel(204, l.pv);
    im.Reel(212, l.pvInit);
    im.Reel(220, l.pvNet);
    im.Reel(228, l.pv * l.qte);  // not read by the conversion: the line's total
    im.Caractere(236, l.tva);
    im.Texte(237, 9, l.compte);
    im.Texte(246, 2, l.unite);
    im.Entier(248, 2, l.metre);
    im.Entier(252, 4, l.ssTrait);
    im.Reel(256, l.temps);
    return im.Fin(l.longueur);
}

std::string TexteImage(std::string_view octets) { return texte::DepuisAnsi(octets); }

}  // namespace convtol::exemple
