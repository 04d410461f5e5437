// The archive filer: files measurements and whole archives into a tree of
// target archives sorted by week, day, weekday, type or test bench, by
// gluing (appending the raw chunk bytes) or by moving whole archive files.
// It glues whole archives as an archive post-processing step, single
// measurements on "DieseMessungKleben" (with a record that
// "KlebevorgangRückgängig" takes back), and a folder or a file by hand.
// Targets grow through the append form of safe writing: their old bytes
// never change, and a source is deleted only after its bytes were flushed.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <memory>

#include "cadrimo/ModuleDialog.h"
#include "sivrane/Dialog3d.h"
#include "varnholt/format/ArchivAnhaengen.h"
#include "varnholt/modules/GtrFilerProtokoll.h"

class CGtrExtraktor;

class VARNHOLT_API CGtrFilerModuleDialog : public CModuleDialog {
  DECLARE_DYNCREATE(CGtrFilerModuleDialog)

public:
  // The sort modes, in the order of the radio buttons.
  enum Sortierung : int {
    NachWoche = 0,
    NachTagMitWoche = 1,
    Wochentage = 2,
    NachTyp = 3,
    NachTypMitWoche = 4,
    AllesInEineDatei = 5,
    NachTagTyp = 6,
    NachTagPruefstand = 7,
    NachTagTypPruefstand = 8,
    NachTypWochenTagen = 9,
  };
  static constexpr int kMaxGroesseGrenze = 2000000;

  CGtrFilerModuleDialog();
  ~CGtrFilerModuleDialog() override;

  // Binds to the module, reads the parameters, registers the commands (the
  // post-processing step's once) and makes the reader.
  void Create(CModule* module) override;

  // ---- command handlers
  long OnSpecialMode(std::uint32_t phase, const void* data, const wchar_t* text, const void* parameter);
  long Datenverarbeitung(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long DieseMessungKleben_CD(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long KlebevorgangRueckgaengig_CD(std::uint32_t code, const void* data, const wchar_t* text,
                                   const void* parameter);

  // ---- filing
  // Glues the measurement the reader holds; fills the record when given.
  bool DieseMessungKleben(CGtrExtraktor* reader, const CString& quelle, CKleberProtokoll* protokoll);
  // Glues every measurement of the archive; the number glued.
  int EinArchivKleben(const CString& pfad);
  // Glues or moves a whole file: 1 done (or nothing to do), 0 failed, -1 a
  // failure that must stop a run of several files.
  int EineDateiKleben(const CString& pfad, bool quelleLoeschen);
  // Sort mode 2: deletes last week's file of the weekday with its
  // continuations; 0 when a deletion failed.
  int AltenWochentagLoeschen(const CTime& zeit);
  // Opens the target archive (path without extension; the chosen file's
  // path comes back in it) at its end: 0, or -1 when it cannot be opened.
  int OpenFileAndMoveToEnd(CArchivAnhaengen& datei, CString& pfad);
  // The target archive without extension / the target folder of moving.
  CString ZielDateiNamenBilden(const CString& pruefstand, const CString& typ, const CTime& zeit);
  CString ZielVerzeichnisNamenBilden(const CString& pruefstand, const CString& typ, const CTime& zeit);
  void DateinamenFuerDialog(const CString& quelle, const CString& ziel);
  void FehlerMelden(const CFileException* fehler, const wchar_t* kontext);
  void FehlerMelden(const wchar_t* text);
  // 1 reads, 2 writes the module parameters.
  void Informieren(int modus);

  // ---- dialog
  void OpenDialog() override;
  void ControlsAnpassen();
  void ControlsAnAus(bool an);

  // ---- settings, as the dialog binds them
  bool m_aktiv = false;
  bool m_nurVerschieben = false;
  bool m_quellenBehalten = false;
  CString m_basisName = L"M_";
  CString m_letzteDatei;
  int m_sortierung = NachWoche;
  CString m_zielVerzeichnis;
  bool m_verbose = false;
  bool m_popups = false;
  CString m_geklebtNach;
  int m_maxGroesse = 100000;
  // The step in force (bound at creation) and the one shown in the dialog.
  int m_schritt = 2;
  int m_schrittAnzeige = 2;

  CGtrExtraktor* Leser() const { return m_leser.get(); }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnAktiv();
  void OnSortierung();
  void OnZuFuss();
  DECLARE_MESSAGE_MAP()

  // Message boxes; tests answer them. Returns the button chosen.
  virtual int Nachfrage(const CString& text, UINT typ);
  // The manual run's dialog 158 (IDOK, or IDCANCEL after a single file
  // was processed) and its source folder.
  virtual INT_PTR ZuFussDialogZeigen(CString& quellVerzeichnis);

public:
  // The manual run over every archive of the folder (after dialog 158).
  void ZuFussVerzeichnis(const CString& quellVerzeichnis);
  // One file of the manual run: -1 stops the run.
  int ZuFussEineDatei(const CString& pfad);

private:
  bool VerzeichnisAnlegen(const CString& ordner, bool melden);
  void Melden(const CString& text);
  CString LesefehlerText(int code, const CString& quelle) const;

  std::unique_ptr<CGtrExtraktor> m_leser;
  // The command of the step bound at creation.
  CString m_schrittBefehl;
  CMFCEditBrowseCtrl m_zielEdit;
  CSpinButtonCtrl m_schrittSpin;
  std::uint8_t* m_chunkPuffer = nullptr;
  int m_chunkKapazitaet = 0;
};

// Dialog 158: the source folder of a manual run, or one file processed at
// once through the filer.
class VARNHOLT_API CGtrFilerZuFussDialog : public CDialog3d {
public:
  explicit CGtrFilerZuFussDialog(CGtrFilerModuleDialog* filer, CWnd* parent = nullptr);

  CString m_quellVerzeichnis;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnBrowse();
  void OnEinzeldatei();
  DECLARE_MESSAGE_MAP()

private:
  CGtrFilerModuleDialog* m_filer;
};
