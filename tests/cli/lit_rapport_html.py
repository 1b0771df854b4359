#!/usr/bin/env python3
"""Reads an HTML report with Python's own parser and prints what a test checks, as JSON: the rows of
each reject group (by the row number of its heading), the rows of the item table, the texts of the
message table, and whatever would make the page run code or load anything from outside."""
import html.parser
import json
import re
import sys


class Lecteur(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.groupe = None          # row number of the reject group under way
        self.section = None         # text of the last h2
        self.dans = []              # open tags
        self.cellule = None
        self.ligne = None
        self.titre = None
        self.rejets = {}
        self.elements = []
        self.messages = []
        self.exterieur = []
        self.style = ""

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        # A meta that only names the encoding or the program that wrote the page loads nothing.
        inerte = tag == "meta" and (set(a) == {"charset"} or (set(a) == {"name", "content"} and a["name"] == "generator"))
        if tag in ("script", "iframe", "object", "embed", "link", "img", "base", "meta") and not inerte:
            self.exterieur.append(tag)
        for nom, valeur in attrs:
            if nom.startswith("on") or nom in ("src", "srcset", "style"):
                self.exterieur.append(nom)
            if nom == "href" and (valeur is None or "//" in valeur or ":" in valeur):
                self.exterieur.append("href=" + str(valeur))
        self.dans.append(tag)
        if tag in ("h2", "h3"):
            self.titre = ""
            if tag == "h3":
                m = re.fullmatch(r"rejets-(\d+)", a.get("id", ""))
                self.groupe = int(m.group(1)) if m else None
        elif tag == "tr":
            self.ligne = []
        elif tag in ("td", "th"):
            self.cellule = ""

    def handle_endtag(self, tag):
        if self.dans and self.dans[-1] == tag:
            self.dans.pop()
        if tag == "h2":
            self.section, self.groupe, self.titre = self.titre, None, None
        elif tag == "h3":
            self.titre = None
        elif tag in ("td", "th") and self.ligne is not None:
            self.ligne.append((tag, self.cellule))
            self.cellule = None
        elif tag == "tr" and self.ligne is not None:
            cellules = [t for genre, t in self.ligne if genre == "td"]
            if cellules:
                if self.section == "Enregistrements non repris" and self.groupe is not None:
                    self.rejets.setdefault(str(self.groupe), []).append(cellules)
                elif self.section == "Éléments":
                    self.elements.append(cellules)
                elif self.section == "Messages":
                    self.messages.append(cellules)
            self.ligne = None

    def handle_data(self, data):
        if self.dans and self.dans[-1] == "style":
            self.style += data
        if self.titre is not None:
            self.titre += data
        if self.cellule is not None:
            self.cellule += data


lecteur = Lecteur()
with open(sys.argv[1], encoding="utf-8") as f:
    lecteur.feed(f.read())
lecteur.close()
if re.search(r"url\s*\(|@import", lecteur.style):
    lecteur.exterieur.append("css")
print(json.dumps({"rejets": lecteur.rejets, "elements": lecteur.elements, "messages": lecteur.messages,
                  "exterieur": lecteur.exterieur}, ensure_ascii=False))
