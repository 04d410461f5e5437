// The in-memory side of a project's Rapport sea: the Rapport list, the open
// sea with its path, the global definitions and the modified flag, with
// opening, loading another sea, writing, the version check and the lists
// the selection boxes show. The Rapport page owns one and forwards its store
// operations to it.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "orvanel/rapport/Parameter.h"
#include "orvanel/rapport/RapportListe.h"

class CGtrArchivLumetra;
class CRapport;
class CResourceSea;

class ORVANEL_API CRapportSpeicher {
public:
  static constexpr const wchar_t* kPfadSchluessel = L"GtrRapportSeePfad";
  static constexpr const wchar_t* kStandardDatei = L"Rapports.sea";
  // The Application-sea setting of the address the version warning names.
  static constexpr const wchar_t* kAdresseSchluessel = L"LumetraDownloadAdresse";
  static constexpr const wchar_t* kStandardAdresse = L"https://www.korvan.com/lumetra/download";
  // Flag-word bit of a Rapport left out of every selection list.
  static constexpr int kHilfsRapport = 1;

  CRapportSpeicher();
  CRapportSpeicher(const CRapportSpeicher&) = delete;
  CRapportSpeicher& operator=(const CRapportSpeicher&) = delete;
  ~CRapportSpeicher();

  // The module's Application sea and project sea folder, and the root every
  // Rapport read gets.
  void Binden(CResourceSea* applicationSea, const CString& projectFolder, CGtrArchivLumetra* root);
  // Opens the sea the Application sea names; false (and no sea) when it is
  // invalid.
  bool Oeffnen();
  // Writes the current store and loads another sea; false when the file is
  // missing (all left as it was) or unreadable (no sea remains).
  bool Laden(const CString& path, bool sedimentFilter, bool unicode);
  // Writes the store into its sea and the sea to its file; false when
  // nothing could be written that should have been.
  bool Speichern(bool sedimentFilter, bool unicode);
  // What the page does when it is destroyed: writes the sea as it is (when
  // changed) and closes it.
  void Schliessen(bool sedimentFilter, bool unicode);

  bool Geaendert() const;
  void Auflisten(std::vector<std::pair<CString, int>>& list) const;
  int NamenAuflisten(std::vector<CString>& names) const;
  // The non-auxiliary Rapports whose flag word holds all the bits; every
  // non-auxiliary one when none does.
  std::vector<CRapport*> Auswahl(unsigned bits) const;

  // The pieces of opening and loading, on any sea.
  static bool VersionPruefen(CResourceSea& sea, const CString& address);
  static void Lesen(CResourceSea& sea, CRapportListe& store, CParameterListe& globals, CGtrArchivLumetra* root);
  static void Schreiben(CResourceSea& sea, const CRapportListe& store, const CParameterListe& globals);

  CRapportListe m_Liste;
  std::unique_ptr<CResourceSea> m_See;
  CString m_Pfad;  // as the Application sea holds it
  CParameterListe m_GlobaleDefinitionen;
  bool m_Geaendert = false;
  // Empties the Rapport editor before the store changes; empty while no
  // editor is plugged in.
  std::function<void()> m_EditorZuruecksetzen;

private:
  CString DownloadAdresse() const;
  void SeeLesen();
  bool SeeSchreiben(bool rebuild, bool sedimentFilter, bool unicode);

  CResourceSea* m_ApplicationSea = nullptr;
  CString m_Projektordner;
  CGtrArchivLumetra* m_Wurzel = nullptr;
};
