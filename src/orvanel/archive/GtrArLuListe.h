// The measurement list page of the archive evaluation module: one row per
// visible measurement with its info columns, where the user sorts, focuses,
// marks, hides, groups and removes measurements. So far the page on its
// template with its settings and the operations the module calls; the rows
// and commands come with the list-page issue.
#pragma once

#include <framework/framework.h>

#include "orvanel/archive/GtrArLuSeite.h"

class CGtrArchivLumetra;
class CMessungReferenz;
class CMessungReferenzSammlung;
class CResourceSea;

class ORVANEL_API CGtrArLuListe : public CGtrArLuSeite {
  DECLARE_DYNCREATE(CGtrArLuListe)
public:
  CGtrArLuListe();
  ~CGtrArLuListe() override;

  BOOL OnInitDialog() override;

  void ModulAnbinden(CGtrArchivLumetra* module);
  // "<instance>-Liste-WelcheSpalten": the visible columns and three info names.
  void OptionenLookup(int mode, const CString& instance, CResourceSea* sea);

  // Rebuilds the rows from the collection.
  void ListeFuellen();
  bool FokusSetzen(CMessungReferenz* measurement);
  // Sets (mark 1) or clears the mark of every measurement whose serial
  // number (kind 0), archive file name (1) or type name (2) equals the text.
  int MarkierenNachText(const wchar_t* text, int kind, int mark);
  void AlleMarkenLoeschen();
  // Sets or clears one mark and has the marked displays redrawn.
  bool MarkeSetzen(CMessungReferenz* measurement, bool mark);
  // The row images from the measurements' flags.
  void ListenSymboleAktualisieren();

  unsigned WelcheSpaltenZeigen() const { return m_welcheSpalten; }
  // The name of the info column of slot 0, 1 or 2 (empty when none).
  const CString& ZusatzInfoName(unsigned slot) const;

  int FuellAnzahl() const { return m_fuellAnzahl; }

private:
  CGtrArchivLumetra* m_pModul = nullptr;
  CMessungReferenzSammlung* m_pSammlung = nullptr;
  unsigned m_welcheSpalten = 31;
  CString m_zusatzInfos[3];
  int m_fuellAnzahl = 0;
};
