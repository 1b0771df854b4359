// Word lists of the sample companies (see exemple_noms.h).
#include "exemple/exemple_noms.h"

namespace convtol::exemple {

using namespace std::string_view_literals;

// Holds the fixed vocabulary of the sample companies: people, addresses, catalogue families and
// items, headings, measurement texts and units. One macro builds every list: it puts the entries
// in a private array and publishes a Liste made of that array and its element count. The count
// comes from sizeof, so an entry can be added or removed without touching a number, but a list
// needs at least one entry. The macro is variadic because the commas inside braced rows would
// otherwise split them into separate arguments. Between two plain strings, a forgotten comma
// compiles and silently joins them into one entry.
#define CONVTOL_LISTE(type, nom, ...)                                   \
    namespace {                                                         \
    type const nom##_[] = {__VA_ARGS__};                                \
    }                                                                   \
    const Liste<type> nom { nom##_, sizeof(nom##_) / sizeof(nom##_[0]) }

// Besides plain surnames, the list has some with a space, an apostrophe or a hyphen, and many with
// accents. One contains œ, which Windows-1252 has but code page 850 lacks, so the DOS files cannot
// hold it unchanged.
CONVTOL_LISTE(const char*, NomsFamille,
    "Martin", "Bernard", "Thomas", "Petit", "Robert", "Richard", "Durand", "Dubois", "Moreau", "Laurent",
    "Simon", "Michel", "Lefèvre", "Leroy", "Roux", "David", "Bertrand", "Morel", "Fournier", "Girard",
    "Bonnet", "Dupont", "Lambert", "Fontaine", "Rousseau", "Vincent", "Muller", "Faure", "André", "Mercier",
    "Blanc", "Guérin", "Boyer", "Garnier", "Chevalier", "François", "Legrand", "Gauthier", "Perrin", "Robin",
    "Clément", "Morin", "Nicolas", "Henry", "Roussel", "Mathieu", "Masson", "Marchand", "Duval", "Denis",
    "Dumont", "Lemaire", "Noël", "Meyer", "Dufour", "Meunier", "Brun", "Blanchard", "Giraud", "Joly",
    "Rivière", "Lucas", "Brunet", "Gaillard", "Barbier", "Arnaud", "Gérard", "Roche", "Renard", "Schmitt",
    "Leroux", "Colin", "Vidal", "Caron", "Picard", "Fabre", "Aubert", "Lemoine", "Renaud", "Dumas",
    "Lacroix", "Olivier", "Bourgeois", "Benoît", "Leclerc", "Rolland", "Le Gall", "Le Goff", "Kerjean",
    "Le Bihan", "Cœurdevey", "Guéguen", "Tanguy", "Jégou", "L'Hôte", "Saint-Amand", "Baudry", "Hamon");

// Several of these also stand in NomsFamille, so a text alone does not tell whether it is a first
// name or a surname. Compound names keep their hyphen, and some entries begin with an accented
// capital.
CONVTOL_LISTE(const char*, Prenoms,
    "Jean", "Pierre", "Michel", "André", "Philippe", "Alain", "Bernard", "Jacques", "Daniel", "Patrick",
    "Nicolas", "Christophe", "Éric", "Frédéric", "Laurent", "Stéphane", "Olivier", "Marie", "Nathalie",
    "Isabelle", "Sylvie", "Catherine", "Françoise", "Christine", "Monique", "Valérie", "Sandrine",
    "Véronique", "Hélène", "Anne", "Élodie", "Gaëlle", "Maël", "Loïc", "Yannick", "Gwenaël", "Hervé",
    "Joël", "Noël", "Zoé", "Jean-François", "Marie-Thérèse", "Anne-Sophie", "Gérard", "Josiane");

// The longest entry, "Société d'économie mixte de l'Estuaire", has 38 characters but takes 41
// bytes in UTF-8, as each accented letter needs two. Table::Met cuts a name that is longer than
// its text field. The restaurant's Œ is another letter that code page 850 lacks.
CONVTOL_LISTE(const char*, Societes,
    "SCI Les Tilleuls", "SARL Immobilière de l'Erdre", "Mairie de Vertou", "Office public HLM Atlantique",
    "Syndic du Parc de la Chantrerie", "Clinique Saint-Joseph", "Collège Jules-Verne", "SCI du Moulin",
    "Société d'économie mixte de l'Estuaire", "SA Habitat de l'Ouest", "EURL Promotion Loire", "SNC Océane",
    "Communauté de communes de Grand-Lieu", "Maison de retraite Les Glycines", "SCI Kerjean-Hamon",
    "Crèche parentale Les P'tits Loups", "Paroisse Saint-Similien", "GAEC de la Noë", "Lycée Livet",
    "Cabinet médical des Dervallières", "Pharmacie du Port", "Boulangerie Guéguen", "Hôtel de la Plage",
    "Restaurant L'Œillet", "Camping Les Flots Bleus", "Garage Renard et Fils", "SAS Les Jardins d'Éden");

// No entry carries a house number. Entries start in lower case except the ZA and ZI ones, and a
// few, such as "lieu-dit Kerhoas" or "la Maillardière", name a place without any kind of street.
CONVTOL_LISTE(const char*, Rues,
    "rue de la Paix", "avenue Jean-Jaurès", "boulevard Victor-Hugo", "impasse des Lilas", "chemin du Moulin",
    "place de l'Église", "allée des Chênes", "route de Nantes", "rue du Général-de-Gaulle", "quai de la Fosse",
    "rue Saint-Éloi", "rue des Écoles", "rue Pasteur", "avenue de la Gare", "rue de Verdun",
    "lieu-dit Kerhoas", "ZA de la Pentecôte", "ZI des Hauts-Pavés", "rue de l'Abbé-Grégoire", "rue des Forges",
    "rue du Château-d'Eau", "boulevard des Anglais", "rue Crébillon", "rue de Strasbourg", "rue Mondésir",
    "avenue de la Libération", "rue Émile-Zola", "chemin des Vignes", "rue du Calvaire", "la Maillardière");

// Each row is a postal code, kept as text, and its town. The codes are all different but the names
// are not: Nantes appears under four codes, so a town name alone does not identify a row. The
// first two digits do not always give the department: 20000 lies in 2A and 97400 in 974.
CONVTOL_LISTE(Ville, Villes,
    {"44000", "Nantes"}, {"44100", "Nantes"}, {"44120", "Vertou"}, {"44200", "Nantes"}, {"44300", "Nantes"},
    {"44400", "Rezé"}, {"44230", "Saint-Sébastien-sur-Loire"}, {"44800", "Saint-Herblain"},
    {"44600", "Saint-Nazaire"}, {"49000", "Angers"}, {"85000", "La Roche-sur-Yon"}, {"35000", "Rennes"},
    {"56000", "Vannes"}, {"29200", "Brest"}, {"72000", "Le Mans"}, {"53000", "Laval"}, {"75011", "Paris"},
    {"69003", "Lyon"}, {"44350", "Guérande"}, {"44500", "La Baule-Escoublac"},
    {"85100", "Les Sables-d'Olonne"}, {"49300", "Cholet"}, {"44190", "Clisson"},
    {"44140", "Aigrefeuille-sur-Maine"}, {"44470", "Carquefou"}, {"44240", "La Chapelle-sur-Erdre"},
    {"44700", "Orvault"}, {"44880", "Sautron"}, {"44980", "Sainte-Luce-sur-Loire"},
    {"44115", "Basse-Goulaine"}, {"44450", "Saint-Julien-de-Concelles"}, {"44330", "Vallet"},
    {"44690", "La Haie-Fouassière"}, {"44310", "Saint-Philbert-de-Grand-Lieu"}, {"20000", "Ajaccio"},
    {"97400", "Saint-Denis"});

// Abbreviated and full forms of the same title are separate entries, such as "M." and "Monsieur",
// and two legal forms of companies stand among the personal titles. The longest entry, "M. et
// Mme", has 9 characters.
CONVTOL_LISTE(const char*, Civilites, "M.", "Mme", "Mlle", "M. et Mme", "Monsieur", "Madame", "SARL", "SCI",
              "Maître", "Docteur");

// The first text is the code that Articles refers to; where the second is filled, it is the same
// code with hyphens between its levels. MACBETPRE001 thus reads MAC-BET-PRE-001, four levels deep,
// and its three ancestors MAC, MACBET and MACBETPRE come before it. MAC-ACI, PLA-ISO and DIV-CON
// carry the hyphen in the first text itself, and DIV-CON has no DIV row above it.
CONVTOL_LISTE(ModeleFamille, FamillesArticle,
    {"MAC", "MAC", "Maçonnerie"}, {"MACBET", "MAC-BET", "Bétons et mortiers"},
    {"MACBETPRE", "MAC-BET-PRE", "Bétons prêts à l'emploi"},
    {"MACBETPRE001", "MAC-BET-PRE-001", "Bétons prêts à l'emploi - centrale de Bouguenais"},
    {"MACAGG", "MAC-AGG", "Agglomérés et briques"}, {"MAC-ACI", "", "Aciers pour béton armé"},
    {"CHA", "CHA", "Charpente - Couverture"}, {"CHACOU", "CHA-COU", "Couverture"},
    {"PLA", "PLA", "Plâtrerie - Isolation"}, {"PLA-ISO", "", "Isolants"}, {"MEN", "MEN", "Menuiseries"},
    {"ELE", "ELE", "Électricité"}, {"PLO", "PLO", "Plomberie - Sanitaire"},
    {"PEI", "PEI", "Peinture - Revêtements"}, {"MO", "MO", "Main d'œuvre"}, {"MAT", "MAT", "Matériel"},
    {"MATLOC", "MAT-LOC", "Matériel de location"}, {"DIV-CON", "", "Consommables divers"});

// Same row shape as FamillesArticle, with codes that do not occur there. Ouvrages refers to the
// first text, hyphen included: a row there must say SEC-CLO, but SECREV and not SEC-REV.
CONVTOL_LISTE(ModeleFamille, FamillesOuvrage,
    {"GRO", "GRO", "Gros œuvre"}, {"GROFON", "GRO-FON", "Fondations"}, {"GROMUR", "GRO-MUR", "Murs et élévations"},
    {"SEC", "SEC", "Second œuvre"}, {"SEC-CLO", "", "Cloisons et doublages"}, {"SECREV", "SEC-REV", "Revêtements"},
    {"TCE", "TCE", "Tous corps d'état"});

// Each row begins with a family code that must match the first text of a FamillesArticle row; the
// compiler does not check it, so a misspelt code still builds. MAC is the one family there that no
// article uses. The letter follows the family: M for MO, A for MAT and MATLOC, F for the others.
// Of the two numbers the first is the smaller in every row, as in 28 and 45 for the first one.
CONVTOL_LISTE(ModeleArticle, Articles,
    {"MACBET", "Ciment CPJ 45 sac 35 kg", "sac", "F", 28, 45},
    {"MACBET", "Sable 0/4 lavé", "t", "F", 60, 110},
    {"MACBET", "Gravillon 5/15", "t", "F", 70, 120},
    {"MACBETPRE", "Béton prêt à l'emploi 350 kg/m³", "m3", "F", 420, 560},
    {"MACBETPRE001", "Béton C25/30 livré toupie", "m3", "F", 450, 600},
    {"MACBET", "Mortier colle", "sac", "F", 40, 75},
    {"MACAGG", "Parpaing creux 20x20x50", "u", "F", 4.5, 8},
    {"MACAGG", "Parpaing creux 15x20x50", "u", "F", 3.8, 6.5},
    {"MACAGG", "Brique plâtrière 5 cm", "m2", "F", 35, 55},
    {"MACAGG", "Linteau précontraint 1,20 m", "u", "F", 45, 80},
    {"MAC-ACI", "Acier HA Ø 10", "kg", "F", 4, 7},
    {"MAC-ACI", "Treillis soudé ST 25", "m2", "F", 12, 22},
    {"CHA", "Chevron sapin traité 63x75", "ml", "F", 11, 19},
    {"CHA", "Liteau 27x40", "ml", "F", 2.5, 4.5},
    {"CHACOU", "Tuile mécanique terre cuite", "u", "F", 4, 7},
    {"CHACOU", "Ardoise naturelle 32x22", "m2", "F", 150, 260},
    {"CHACOU", "Gouttière zinc demi-ronde", "ml", "F", 60, 110},
    {"CHACOU", "Écran sous-toiture HPV", "m2", "F", 18, 30},
    {"PLA", "Plaque de plâtre BA13", "m2", "F", 14, 22},
    {"PLA", "Rail métallique 48", "ml", "F", 6, 10},
    {"PLA", "Montant métallique 48", "ml", "F", 7, 12},
    {"PLA", "Bande à joint papier", "u", "F", 18, 30},
    {"PLA", "Enduit de lissage", "kg", "F", 9, 16},
    {"PLA-ISO", "Laine de verre 100 mm", "m2", "F", 22, 40},
    {"PLA-ISO", "Polystyrène extrudé 60 mm", "m2", "F", 45, 70},
    {"MEN", "Fenêtre PVC 2 vantaux 115x120", "u", "F", 1800, 2900},
    {"MEN", "Porte isoplane 83 cm", "u", "F", 350, 600},
    {"MEN", "Bloc-porte palière", "u", "F", 2400, 3900},
    {"MEN", "Plinthe chêne 70 mm", "ml", "F", 14, 26},
    {"MEN", "Parquet chêne massif", "m2", "F", 280, 450},
    {"ELE", "Câble U1000 R2V 3G2,5", "ml", "F", 5, 9},
    {"ELE", "Prise de courant 2P+T", "u", "F", 18, 35},
    {"ELE", "Tableau électrique 2 rangées", "u", "F", 650, 1100},
    {"ELE", "Gaine ICTA Ø 20", "ml", "F", 2, 4},
    {"ELE", "Interrupteur va-et-vient", "u", "F", 20, 38},
    {"PLO", "Tube cuivre Ø 14", "ml", "F", 22, 36},
    {"PLO", "Lavabo céramique 60 cm", "u", "F", 380, 720},
    {"PLO", "Chauffe-eau électrique 200 l", "u", "F", 2100, 3400},
    {"PLO", "WC suspendu avec bâti", "u", "F", 1900, 3100},
    {"PLO", "Raccord laiton", "u", "F", 8, 20},
    {"PEI", "Peinture acrylique mate", "l", "F", 38, 65},
    {"PEI", "Sous-couche universelle", "l", "F", 30, 50},
    {"PEI", "Papier peint intissé", "rlx", "F", 60, 140},
    {"PEI", "Toile de verre à peindre", "m2", "F", 12, 20},
    {"DIV-CON", "Forfait petites fournitures", "ens", "F", 50, 300},
    {"MO", "Compagnon maçon", "h", "M", 95, 130},
    {"MO", "Manœuvre", "h", "M", 75, 95},
    {"MO", "Chef d'équipe", "h", "M", 130, 170},
    {"MO", "Charpentier couvreur", "h", "M", 100, 140},
    {"MO", "Plâtrier plaquiste", "h", "M", 95, 125},
    {"MO", "Électricien", "h", "M", 105, 140},
    {"MO", "Plombier chauffagiste", "h", "M", 110, 145},
    {"MO", "Peintre", "h", "M", 90, 120},
    {"MO", "Apprenti", "h", "M", 40, 60},
    {"MAT", "Pelle hydraulique 15 t", "h", "A", 380, 520},
    {"MAT", "Mini-pelle 2,5 t", "h", "A", 180, 260},
    {"MAT", "Camion benne 19 t", "h", "A", 300, 420},
    {"MATLOC", "Grue à tour", "j", "A", 1800, 2600},
    {"MATLOC", "Bétonnière 350 l", "j", "A", 90, 150},
    {"MATLOC", "Échafaudage de façade", "m2", "A", 25, 45},
    {"MATLOC", "Nacelle élévatrice 12 m", "j", "A", 900, 1400},
    {"MAT", "Compresseur et marteau", "j", "A", 450, 700});

// These are qualifiers rather than full labels, and apart from "NF" each starts in lower case.
// Some contradict each other, such as "grand modèle" and "petit modèle", so two of them do not
// always make sense on one item.
CONVTOL_LISTE(const char*, Variantes,
    "qualité standard", "qualité supérieure", "NF", "gris", "blanc", "traité classe 4", "lot de 10",
    "grand modèle", "petit modèle", "réf. Lafarge", "réf. Point P", "réf. Legrand", "hydrofuge", "coupe-feu",
    "extérieur", "intérieur", "promotion", "ancien tarif");

// Each row gives a family code, a label and a unit. The codes come from FamillesOuvrage, not
// FamillesArticle, and every family there has at least one row here. As with Articles, only the
// spelling ties the two lists together, so a code renamed in one must be renamed in the other.
CONVTOL_LISTE(ModeleOuvrage, Ouvrages,
    {"GROMUR", "Mur en parpaings de 20 enduit 2 faces", "m2"},
    {"GROFON", "Semelle filante béton armé 50x30", "ml"},
    {"GRO", "Dalle béton armé ép. 12 cm", "m2"},
    {"GRO", "Chape ciment ép. 5 cm", "m2"},
    {"GROMUR", "Linteau coulé en place", "ml"},
    {"SEC-CLO", "Cloison placo 72/48", "m2"},
    {"SEC-CLO", "Doublage isolant 10+80", "m2"},
    {"SECREV", "Peinture murs 2 couches", "m2"},
    {"SECREV", "Parquet chêne massif posé", "m2"},
    {"SEC", "Isolation combles 200 mm", "m2"},
    {"SEC", "Pose de fenêtre PVC", "u"},
    {"TCE", "Point lumineux complet", "u"},
    {"TCE", "Réseau EU-EV PVC Ø 100", "ml"},
    {"TCE", "Salle de bains complète", "ens"},
    {"TCE", "Couverture tuiles mécaniques", "m2"});

// Several headings repeat a family label word for word, such as "Plomberie - Sanitaire" from
// FamillesArticle or "Gros œuvre" from FamillesOuvrage. They are separate strings, so a label
// changed there does not change here.
CONVTOL_LISTE(const char*, Sections,
    "Installation de chantier", "Terrassements", "Gros œuvre", "Maçonnerie", "Charpente - Couverture",
    "Plâtrerie - Isolation", "Menuiseries extérieures", "Menuiseries intérieures", "Électricité",
    "Plomberie - Sanitaire", "Peinture - Revêtements", "VRD", "Démolition", "Nettoyage de fin de chantier");

// These name parts of a building where Sections mostly names trades. The two lists share no entry,
// so the text of a heading is enough to tell which one it came from.
CONVTOL_LISTE(const char*, SousSections,
    "Rez-de-chaussée", "Étage", "Sous-sol", "Façade nord", "Façade sud", "Garage", "Pièces de vie",
    "Pièces humides", "Combles", "Bâtiment A", "Bâtiment B");

// Each entry is a complete title with a capital and no final full stop. Figures inside one, such
// as the 12 of "Réhabilitation de 12 logements", are plain text that no code here ties to any
// quantity.
CONVTOL_LISTE(const char*, Sujets,
    "Construction d'une maison individuelle", "Extension d'habitation", "Rénovation d'une longère",
    "Aménagement de combles", "Réfection de toiture", "Création d'une salle de bains", "Ravalement de façade",
    "Construction d'un garage", "Mise aux normes électriques", "Réhabilitation de 12 logements",
    "Surélévation d'un étage", "Remplacement des menuiseries", "Création d'une véranda",
    "Reprise en sous-œuvre", "Aménagement d'un local commercial");

// Every entry starts in lower case and ends without a full stop, so it reads as the continuation
// of another text rather than as a label of its own. The longest has 41 characters, which counts
// towards the size of the field that receives the joined text.
CONVTOL_LISTE(const char*, Suites,
    "compris toutes sujétions de mise en œuvre", "selon plans de l'architecte", "y compris évacuation des gravats",
    "finition soignée", "fourni et posé", "suivant DTU en vigueur", "hors peinture", "y compris échafaudage",
    "dépose comprise", "raccordements compris", "teinte au choix du client", "classement M1");

// Métrés as the origin edition keeps them: decimal commas, CR LF line ends, NUL between the quantity,
// price and closing sections; headings (":"), comments ("'"), variables, conditions, subtotals.
CONVTOL_LISTE(std::string_view, Metres,
    "Mur façade :\r\n12,40 × 2,50\r\nPignons :\r\n2 × 8,20 × 1,80 / 2\r\nA déduire ouvertures :\r\n-1,20 × 1,35 × 4\r\n="sv,
    "L = 6,35\r\nl = 4,20\r\nL × l"sv,
    "5,20 × 4,10\r\n2,50 × 3\r\n=\0\0"sv,
    "Séjour :\r\n4,80 × 3,90\r\nChambre 1 :\r\n3,20 × 3,00\r\nChambre 2 :\r\n3,00 × 2,90\r\n=\r\nPlacards :\r\n0,60 × 2,40 × 2"sv,
    "3 × 2,5\r\n\0 45,50\r\n2 × 3,20\r\n"sv,
    "10\r\n20\r\n=\0\0si [Quantité] > 25 alors [Prix Vente] = 100 sinon [Prix Vente] = 120"sv,
    "4 × 2,5 ' longueur façade sud\r\n3\r\n="sv,
    "2 × 3\n\r4\n\r="sv,
    "5\r\n×2\r\n+3"sv,
    "Longueur DE 3\r\nLargeur SUR 2\r\nLongueur × Largeur"sv,
    "GLOBAL Surface\r\nSurface = 12,5\r\nSurface × 2"sv,
    "[Quantité] = 12\r\n4"sv,
    "2*3\r\n2 × -3\r\n2 × (-3)\r\n1 + 2 × 3"sv,
    "Hauteur = 2,50\r\nsi Hauteur > 2 alors Coef = 1,1 sinon Coef = 1\r\n12 × Hauteur × Coef"sv,
    "200 × 10 %\r\n(1 + 2) × 3\r\n2 ^ 3 ^ 2\r\n="sv);

// Two entries end in "(sous-traitant)". In this list that mark is only part of the name: the
// entries are plain strings, with no separate flag to tell subcontractors from other suppliers.
CONVTOL_LISTE(const char*, Fournisseurs,
    "Point P Nantes", "Lafarge Bétons", "Cédéo Saint-Herblain", "Rexel Atlantique", "Bois et Matériaux de l'Ouest",
    "Loxam Rezé", "Kiloutou Carquefou", "Sonepar", "Placoplâtre Distribution", "Tuilerie de Bretagne",
    "Menuiseries Guéguen", "Peintures Maestria", "Brossette", "Descours et Cabaud", "Aubade Nantes",
    "Carrières de la Roche", "Transports Le Goff", "Électricité Hamon (sous-traitant)",
    "Plâtrerie Joly (sous-traitant)", "Charpentes Tanguy");

// Covers every unit used by Ouvrages and those of Articles except "rlx"; "fft" is used by neither.
// The packed line image gives a unit two bytes, so "m2" fits, "u" is followed by a space, and
// "sac" would be stored as "sa".
CONVTOL_LISTE(const char*, Unites, "u", "m2", "ml", "m3", "kg", "t", "h", "j", "ens", "l", "sac", "fft");

}  // namespace convtol::exemple
