// The group operations the groups page and the group manager share, over
// the fields each of them keeps: the collection, the colour table with its
// count and the module.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>

class CGtrArchivLumetra;
class CMessungGruppeDialog;
class CMessungGruppenInfo;
class CMessungReferenzSammlung;

namespace GruppenOperationen {

// Modulo the count, as the stored indices may outlive a shrunk table.
COLORREF Farbe(const COLORREF* farben, unsigned anzahl, int index);
CString FarbeAlsHtml(const COLORREF* farben, unsigned anzahl, int index);

int AnzahlInGruppe(const CMessungReferenzSammlung* sammlung, const CMessungGruppenInfo* group);
CMessungGruppenInfo* GruppeZuOrdnung(const CMessungReferenzSammlung* sammlung, int order);
// The group's measurements released; with loeschen the group is gone too.
void GruppeLoesen(CMessungReferenzSammlung* sammlung, CMessungGruppenInfo* group, bool loeschen);
// True where the name or a given colour changed.
bool GruppeAendern(CMessungGruppenInfo* group, const CString& name, int colour, int limit, int reference);

// The group dialog on the collection and colour table; with a group, on its
// name, colours and count.
void DialogVorbereiten(CMessungGruppeDialog& dialog, CMessungReferenzSammlung* sammlung, CMessungGruppenInfo* group,
                       const COLORREF* farben, unsigned anzahl);

using GruppeAnlegen = std::function<CMessungGruppenInfo*(const CString& name, int colour, int limit, int reference)>;

// The group dialog on the group of the marked measurements, or on a new one
// in the layout page's colours that anlegen makes on OK.
CMessungGruppenInfo* GruppeFuerMarkierte(CMessungReferenzSammlung* sammlung, CGtrArchivLumetra* modul,
                                         const COLORREF* farben, unsigned anzahl, const GruppeAnlegen& anlegen);

}  // namespace GruppenOperationen
