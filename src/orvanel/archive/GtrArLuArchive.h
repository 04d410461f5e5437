// The archive page of the archive evaluation module: the list of loaded
// archives, the load filter and the folders, remembered across starts; every
// archive load of the module goes through it. So far the page on its
// template with its settings and the operations the module calls; loading
// and removing come with the archive-page issue.
#pragma once

#include <framework/framework.h>

#include <cadrimo/CommandDispatcher.h>

#include <cstdint>

#include "orvanel/archive/GtrArLuSeite.h"

class CGtrArchivLumetra;
class CMessungReferenz;
class CResourceSea;

class ORVANEL_API CGtrArLuArchive : public CGtrArLuSeite, public CCommandDispatcherClient {
  DECLARE_DYNAMIC(CGtrArLuArchive)
public:
  static constexpr int kPfadLaenge = 260;
  static constexpr int kFilterLaenge = 80;
  static constexpr int kInfoWertLaenge = 200;

  explicit CGtrArLuArchive(CCommandDispatcher* dispatcher);
  ~CGtrArLuArchive() override;

  BOOL OnInitDialog() override;

  void ModulAnbinden(CGtrArchivLumetra* module);
  // Mode 2 writes, any other mode reads.
  void SeaLookup(int mode, const CString& instance, CResourceSea* sea);
  // Reads every archive of the remembered list.
  void ArchiveNeuEinlesen();

  // Enters an archive into the list (its id), and reads its measurements.
  int ArchivAnmelden(const wchar_t* path, const wchar_t* extension);
  int ArchivEinlesen(int id, const wchar_t* suffix, const wchar_t* extension);
  bool ArchivHinzufuegen(const wchar_t* path, bool showInList, const wchar_t* extension);
  bool ArchivEntfernen(const wchar_t* path);
  bool ArchivEntfernen(int id, bool withMeasurements);
  void AlleEntfernen();
  CMessungReferenz* MessungAusArchivLaden(const wchar_t* path, std::uint64_t entry);
  bool ArchivDateiLoeschenFallsLeer(int id);
  void ArchiveLadenMitDialog();
  void OrdnerLaden();
  void ArchiveAuflisten(CStringList& list) const;

  // The settings as read.
  bool NeuEinlesenBeimStart() const { return m_persistenz != 0; }
  const wchar_t* Arbeitsverzeichnis() const { return m_arbeitsverzeichnis; }
  int Mindestgroesse() const { return m_mindestgroesse; }
  const CStringList& GemerkteArchive() const { return m_archive; }
  // Until loading exists: the archives the module handed over to be added.
  const CStringList& UebergebeneArchive() const { return m_uebergeben; }

  long OnFernbedienung(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

private:
  CGtrArchivLumetra* m_pModul = nullptr;
  CCommandDispatcher* m_dispatcher;
  int m_persistenz = 0;
  wchar_t m_arbeitsverzeichnis[kPfadLaenge] = L"C:\\Korvan\\Measurement\\Dessoly\\";
  wchar_t m_nurTyp[kFilterLaenge] = {};
  wchar_t m_nurSerNr[kFilterLaenge] = {};
  wchar_t m_nurPrfst[kFilterLaenge] = {};
  int m_ergebnisAuswahl = 2;
  int m_zeitBenutzen = 0;
  std::int64_t m_von;
  std::int64_t m_bis;
  int m_mindestgroesse = 10;
  wchar_t m_infoName[3][kFilterLaenge] = {};
  wchar_t m_infoWert[3][kInfoWertLaenge] = {};
  int m_datenArt = 0;
  wchar_t m_mode[kFilterLaenge] = {};
  CStringList m_archive;
  CStringList m_uebergeben;
};
