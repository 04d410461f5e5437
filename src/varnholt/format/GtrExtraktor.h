// CGtrExtraktor: the one object through which the programs open an archive,
// list its measurements, load one of them into the store tree and edit the
// archive (marks, properties, the comment, single data chunks, compaction).
// Every edit is written as a new form of the archive that replaces it only
// when the edit ended well.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "cadrimo/Module.h"
#include "varnholt/format/ArchivUmschreibung.h"
#include "varnholt/format/ChunkInfo.h"
#include "varnholt/format/GtrArchivDatei.h"

class CChunkStore;
class CCurveStore;
class CEzakeweStore;
class CGtrChunkInfoDialog;
class CGtrChunkStore;
class CGtrCurveStore;
class CGtrInfoStore;
class CGtrMCCStore;
class CGtrProtocolStore;
class CGtrReportStore;
class CGtrValMonStore;
class CGtrVMCStore;
class CGtrVMSStore;
class CModule;
class CReportStore;
class CStoreModule;
class CStoreModuleTree;
class CStoreWunekModule;

class VARNHOLT_API CGtrExtraktor {
public:
  using EntryList = CTypedPtrList<CObList, CGtrChunkInfo*>;

  CGtrExtraktor();
  virtual ~CGtrExtraktor();
  CGtrExtraktor(const CGtrExtraktor&) = delete;
  CGtrExtraktor& operator=(const CGtrExtraktor&) = delete;

  // ---- the store tree
  bool Initialisieren(bool complete = true);
  bool InitialisierenKomplettieren();
  CStoreModule* StoreModulHinzu(const wchar_t* className, const wchar_t* instance, const wchar_t* userIfName,
                                const wchar_t* description, int bitmap);
  bool ExceptionsWerfen(bool on);
  static void SetStorageDebugVerbose(bool on);
  static bool StorageDebugVerbose();

  CGtrChunkStore* MainChunk() const { return m_main; }
  CGtrInfoStore* ProjectInfoChunk() const { return m_projectInfo.get(); }
  CGtrInfoStore* InfoChunk() const { return m_info; }
  CEzakeweStore* EzakeweChunk() const { return m_ezakewe; }
  CGtrReportStore* BerichtsChunk() const { return m_defectReports; }
  CReportStore* ReportChunk() const { return m_reports; }
  CGtrProtocolStore* ProtokollChunk() const { return m_protocol; }
  CGtrCurveStore* CurveChunk() const { return m_curves; }
  CGtrValMonStore* TracksChunk() const { return m_tracks; }
  CGtrValMonStore* ValMonChunk() const { return m_tracks; }
  CGtrMCCStore* EinzelVektorChunk() const { return m_mcc; }
  CGtrVMSStore* EinzelArrayChunk() const { return m_vms; }
  CGtrVMCStore* EinzelTrackChunk() const { return m_vmc; }
  CStoreModule* EinzelDatenChunk(int kind) const;
  CStoreModuleTree* StoreModuleTree() const { return m_tree.get(); }
  CModule* FindStoreModule(const wchar_t* className) const;
  CChunkStore* ChunkStoreByName(const wchar_t* instance) const;
  void ModulBaumZeigen();
  void KurvendatenSollenGelesenWerden(bool read, bool emptyLists, bool spectrograms);

  // ---- opening
  bool ArchivOeffnen(CString path, CGtrChunkInfo* first = nullptr);
  // Opens the archive for editing (others may neither read nor write it).
  // With create a missing archive is made, with truncate it is started anew;
  // the new archive appears when the writing ends well.
  bool ArchivOeffnenLS(CString path, bool create, bool truncate);
  bool ArchivOeffnenWennNichtOffen(CString path);
  // Reads an archive held in memory (the bytes must outlive the reading).
  bool ArchivOeffnenAusSpeicher(const std::uint8_t* bytes, std::size_t size, CGtrChunkInfo* first = nullptr);
  // Puts a pending rewrite in the archive's place, then closes. False when
  // that failed: the archive is then as it was, and what was written is lost.
  bool ArchivSchliessen();
  // Deletes the curve and spectrogram stores of the last measurement read
  // (they wait for reuse otherwise); the next read creates them again.
  void KurvenSpeicherFreigeben();
  bool ArchivSetzen(const CString& path);
  // The file dialogs of archives: one to open (its folder the given one,
  // else the path's), and one of several files whose side bar offers the
  // folders that exist of the given one and the usual archive folders.
  static bool ArchivDateinamenFragen(CString& path, const wchar_t* initial);
  static bool ArchivDateinamenFragenMultiselect(CStringList& paths, const wchar_t* folder);
  bool IstOffen() const { return m_open; }
  const CString& Pfad() const { return m_path; }
  // The open archive as the readers see it.
  CFile& Datei() { return m_file; }

  // ---- the index
  std::int64_t ArchivBesichtigen();
  INT_PTR AnzahlEintraege() const { return m_entries.GetCount(); }
  POSITION StartEintraege() const { return m_entries.GetHeadPosition(); }
  CGtrChunkInfo* NaechsterEintrag(POSITION& position) const;
  CGtrChunkInfo* ErsterEintrag() const;
  CGtrChunkInfo* EintragBeiIndex(unsigned i) const;
  std::int64_t ChunksDurchnummerieren(std::int64_t first);
  static bool FilterPasst(const CGtrChunkInfo& entry, const CGtrChunkInfo& filter, std::int64_t until, bool useTime);
  bool FindeNaechstenMainChunk(int& deletedCount, bool resync);
  static bool SeekNextChunk(std::uint32_t instanceCode, std::uint32_t dtype, CFile& file);

  // ---- loading
  bool ChunkExtrahieren(const CGtrChunkInfo* entry);
  bool ChunkExtrahierenAusFile(CString path, const CGtrChunkInfo* entry);
  bool MainChunkExtrahieren(std::uint64_t position, CGtrChunkInfo* out = nullptr);
  bool MainChunkExtrahierenAusFile(CString path, std::uint64_t position, CGtrChunkInfo* out = nullptr);
  bool DatenChunkExtrahieren(CStoreModule* store, std::uint64_t position);
  bool DatenChunkExtrahierenAusFile(CString path, CStoreModule* store, std::uint64_t position);
  int KurvenChunkExtrahieren(CGtrDataChunkInfo* info, CCurveStore* curve, CString containerName);
  int KurvenChunkExtrahierenAusFile(CString path, CGtrDataChunkInfo* info, CCurveStore* curve,
                                    CString containerName);
  int ProtokollChunkExtrahieren(CGtrDataChunkInfo* info);
  int ReportChunkExtrahieren(CGtrDataChunkInfo* info);
  int ProtokollChunkExtrahierenAusFile(CString path, CGtrDataChunkInfo* info);
  int ReportChunkExtrahierenAusFile(CString path, CGtrDataChunkInfo* info);

  // ---- writing and editing
  bool DatenChunkSchreiben(CStoreModule* store);
  bool DatenChunkSchreibenInFile(CString path, CStoreModule* store);
  bool ChunkLoeschen(CGtrChunkInfo* entry, int compact);
  bool ChunksLoeschen(CObList* entries, int compact);
  void ChunksAufraeumen();
  int ChunksExhumieren();
  bool ChunkEigenschaftenManipulieren(const CGtrChunkInfo* entry);
  bool MessKommentarAendernInDatei(const CString& path, CGtrChunkInfo* entry, const CString& comment);
  bool ChunkDatenUebernehmen(CGtrChunkInfo* entry, CGtrExtraktor* other, int unused = 0);
  int InSpeicherKopieren(std::uint64_t position, std::uint8_t** buffer, int& capacity);
  int AusSpeicherExtrahieren(CStoreModule* store, std::uint8_t* bytes, unsigned size);
  std::int64_t ZumArchivEndeGehen();
  bool ArchivLoeschen();
  // The dialog of an entry's properties: a copy of the entry, or for null
  // (several entries at once) an emptied one; the dialog's result.
  INT_PTR DoChunkInfoDialog(const CGtrChunkInfo* entry);
  bool ChunkInfoDialogHasChanges() const;
  void ChunkInfoDialogApplyChanges(CGtrChunkInfo* entry) const;
  CGtrChunkInfoDialog* ChunkInfoDialog() const { return m_dialog.get(); }

  // Drops what the open archive's editing wrote so far; the archive stays
  // as it was.
  void SchreibenVerwerfen();

private:
  void InhaltLeeren();
  CGtrChunkInfo* NeuerEintrag();
  bool CheckForProjectInfoChunk();
  bool ErstenEintragLesen(CGtrChunkInfo& first);
  void SkipAnalyserChunks();
  void FillEntry(CGtrChunkInfo& entry) const;
  void HandOverSwitch();
  std::uint32_t CodepageIni() const;
  void ValidateCCListe();
  // The direct pointers to the fixed stores of the tree.
  void ZeigerSetzen();
  bool ReadMainPayload(std::uint64_t position);
  // The next main payload from the position on, analyser and foreign chunks
  // passed over; the position is where it stands.
  bool NaechsterMainChunk(std::uint64_t& at);
  int Aufraeumen(const std::vector<std::uint64_t>& alsoDeleted);
  // The file that an edit writes into: the rewrite, begun as a copy of the
  // archive on first use. Throws the file exception of a failed copy.
  CFile& Schreibdatei();
  // Puts the rewrite in the archive's place and reads the new archive on;
  // false when that failed.
  bool Festschreiben();
  // Puts the rewrite in the archive's place (the archive's handle let go).
  bool Ersetzen();
  // Opens the archive again behind its replace.
  bool Reopen();
  // Rewrites the fixed type field of the main payload read last, in its own
  // code page, with or without the deletion mark.
  void TypFeldSchreiben(CFile& file);
  template <class Result, class Body>
  Result Schuetzen(const wchar_t* where, Result failed, Body body);
  bool AmOrtSchreiben(std::uint64_t position, const std::vector<std::uint8_t>& bytes);

  CGtrArchivDatei m_file;
  bool m_open = false;
  bool m_editing = false;
  // The archive was opened to be started anew: nothing of it is kept.
  bool m_startsEmpty = false;
  // Where the chunks begin: behind a project-info chunk, else at 0.
  std::uint64_t m_firstChunk = 0;
  CString m_path;
  EntryList m_entries;
  CGtrChunkInfo** m_pool = nullptr;
  INT_PTR m_poolCapacity = 0;
  INT_PTR m_poolUsed = 0;
  bool m_exceptions = false;
  std::unique_ptr<CStoreModuleTree> m_tree;
  CGtrChunkStore* m_main = nullptr;
  CGtrInfoStore* m_info = nullptr;
  CGtrReportStore* m_defectReports = nullptr;
  CReportStore* m_reports = nullptr;
  CGtrProtocolStore* m_protocol = nullptr;
  CEzakeweStore* m_ezakewe = nullptr;
  CGtrCurveStore* m_curves = nullptr;
  CGtrValMonStore* m_tracks = nullptr;
  CGtrMCCStore* m_mcc = nullptr;
  CGtrVMCStore* m_vmc = nullptr;
  CGtrVMSStore* m_vms = nullptr;
  std::unique_ptr<CStoreWunekModule> m_probe;
  std::unique_ptr<CStoreWunekModule> m_projectProbe;
  std::unique_ptr<CGtrInfoStore> m_projectInfo;
  CModuleList m_curveContainers{true};
  CArchivUmschreibung m_rewrite;
  std::unique_ptr<CGtrChunkInfoDialog> m_dialog;
};

// Switches the reader's exceptions on or off for a scope and back to what
// they were.
class CExtraktorAusnahmen {
public:
  CExtraktorAusnahmen(CGtrExtraktor& reader, bool on) : m_reader(reader), m_before(reader.ExceptionsWerfen(on)) {}
  ~CExtraktorAusnahmen() { m_reader.ExceptionsWerfen(m_before); }
  CExtraktorAusnahmen(const CExtraktorAusnahmen&) = delete;
  CExtraktorAusnahmen& operator=(const CExtraktorAusnahmen&) = delete;

private:
  CGtrExtraktor& m_reader;
  bool m_before;
};
