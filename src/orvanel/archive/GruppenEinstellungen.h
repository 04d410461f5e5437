// What the groups page and the group manager keep alike: the groups of the
// collection in the list "<instance>-Gruppen" and the curve colour table of
// "CurveColors".
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>

class CMessungGruppenInfo;
class CMessungReferenzSammlung;
class CResourceSea;

namespace GruppenEinstellungen {

constexpr unsigned kMaxFarben = 100;

using NeueGruppe = std::function<void(const CString& name, int colour, int limit, int reference)>;

// Mode 2 writes one line per group but the marked group; other modes call
// neueGruppe for every line.
void GruppenLookup(int mode, const CString& instance, CResourceSea* sea, CMessungReferenzSammlung& sammlung,
                   const NeueGruppe& neueGruppe);
// At most 100 colours; the count is how many lines there were, up to 100.
void FarbtabelleLesen(CResourceSea* sea, COLORREF* farben, unsigned& anzahl);
// The group of that name with its measurements released, or a new one; the
// indices as given.
CMessungGruppenInfo* GruppeNeuAnlegen(CMessungReferenzSammlung& sammlung, const CString& name, int colour,
                                      int limit, int reference);

}  // namespace GruppenEinstellungen
