// The groups page of the archive evaluation module: the measurement groups
// with their colours and counts, and the module's curve colour table. So far
// the page on its template with its settings, the colour table and the
// group operations the module calls; the list and commands come with the
// groups-page issue.
#pragma once

#include <framework/framework.h>

#include "orvanel/archive/GtrArLuSeite.h"

class CGtrArchivLumetra;
class CMessungGruppenInfo;
class CResourceSea;

class ORVANEL_API CGtrArLuGruppen : public CGtrArLuSeite {
  DECLARE_DYNCREATE(CGtrArLuGruppen)
public:
  static constexpr unsigned kMaxFarben = 100;

  CGtrArLuGruppen();
  ~CGtrArLuGruppen() override;

  BOOL OnInitDialog() override;

  void ModulAnbinden(CGtrArchivLumetra* module);
  void OptionenLookup(int mode, const CString& instance, CResourceSea* sea);
  void FarbtabelleLesen(CResourceSea* sea);
  CMessungGruppenInfo* GruppeNeuAnlegen(const CString& name, int colour, int limit, int reference);
  CMessungGruppenInfo* GruppeZuNummer(int id) const;
  // Negative indices take the defaults 0, 1 and 4.
  void GruppeAendern(CMessungGruppenInfo* group, const CString& name, int colour, int limit, int reference);
  void GruppeSelektieren(CMessungGruppenInfo* group);
  // "\"#RRGGBB\"" of the colour-table entry (index 0 to 99), in one buffer
  // that every call overwrites.
  const wchar_t* FarbeAlsHtml(int index);
  // Refills the list while the window exists.
  void Aktualisieren();

  bool Modified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  bool GruppenfarbeUebersteuert() const { return m_uebersteuert != 0; }
  void GruppenfarbeUebersteuert(bool on) { m_uebersteuert = on ? 1 : 0; }
  COLORREF Farbe(int index) const { return index >= 0 && index < static_cast<int>(kMaxFarben) ? m_farben[index] : 0; }
  unsigned FarbAnzahl() const { return m_farbAnzahl; }

private:
  CGtrArchivLumetra* m_pModul = nullptr;
  bool m_modified = false;
  int m_uebersteuert = 0;
  COLORREF m_farben[kMaxFarben] = {};
  unsigned m_farbAnzahl = 0;
  wchar_t m_htmlFarbe[100] = {};
};
