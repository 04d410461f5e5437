// The root module of the archive evaluation module and of the whole data
// side of the program: it owns the measurement collection, the archive
// readers, the property sheet with its pages, the colour and group
// dialogs, the callbacks and delegates to the main program and the module
// settings. Most of its operations forward to one of its pages.
#pragma once

#include <framework/framework.h>

#include <ambrosk/measurements/YmbraMeasurementInfo.h>
#include <ambrosk/settings/OstrelConnectionInfo.h>
#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/Module.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <zandrel/curves/SigCurveAssistent4Sca.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "orvanel/archive/Delegates.h"

// Forward declarations are enough for these types because the class uses them only through
// pointers and references. The types held by value, such as the measurement collection and the
// curve assistant, need their full headers above.
class CDatenBox;
class CDatenReferenzBox;
class CFarbverwaltungDlg;
class CGtrArLuArchive;
class CGtrArLuDaten;
class CGtrArLuGruppen;
class CGtrArLuLayouts;
class CGtrArLuListe;
class CGtrArLuRapport;
class CGtrArLuSQL;
class CGtrArchivLumetraPSheet;
class CGtrExtraktor;
class CGruppenVerwalterDlg;
class CLittleMessageWindow;
class CMessungGruppenInfo;
class CMessungReferenz;
class CPropertyPage;
class CRdbFehlerBerichtEintrag;
class CResourceSea;
class CResultDbQueryDialog;
class CSigCurveListContainer;
class CStringClavis;
class CWizardAuswertungPS;

// The pages, dialogs and both archive readers are plain pointers that start null, and most
// accessors hand them out unchecked. The collection, the connection lists and the callbacks are
// held by value and live exactly as long as the module. Operations on archives share the first
// reader, so its open archive and its read switches are state that one operation can leave behind
// for the next.
class ORVANEL_API CGtrArchivLumetra : public CModule, public CCommandDispatcherClient {
  // Runtime creation calls the constructor without arguments, so the default constructor has to
  // stay. The macro also needs its IMPLEMENT_DYNCREATE counterpart in exactly one source file.
  DECLARE_DYNCREATE(CGtrArchivLumetra)
public:
  using MessungenGeladenCallback = std::function<void(int, CMessungReferenzSammlung*)>;
  using ZweiIntCallback = std::function<void(int, int)>;
  using IntCallback = std::function<void(int)>;
  using NamenListe = std::vector<std::pair<CString, int>>;

  // Message of the connection text to the main window, wParam 1.
  static constexpr UINT kVerbindungsInfoMeldung = 0x801E;
  // Counts wide characters including the terminating zero, so a connection text can have at most
  // 199 characters. Code that takes a size in bytes needs 200 times sizeof(wchar_t), which is 400
  // on Windows.
  static constexpr int kVerbindungsInfoLaenge = 200;

  CGtrArchivLumetra();
  ~CGtrArchivLumetra() override;
  // A copy would hold the same page, dialog and reader pointers as the original, with two modules
  // acting on one set of objects. Copying is therefore ruled out at compile time.
  CGtrArchivLumetra(const CGtrArchivLumetra&) = delete;
  CGtrArchivLumetra& operator=(const CGtrArchivLumetra&) = delete;

  // ---- creation and binding
  void AttachApplicationSea(CResourceSea* sea, const wchar_t* projectPath);
  void Create(const CString& instanceName, CModule* parent) override;
  // Stores only the pointer: a previously bound dialog is neither closed nor deleted here. Passing
  // null undoes the binding, and the getter returns null until a dialog is bound.
  void ResultDbQueryDialogAnbinden(CResultDbQueryDialog* dialog) { m_pResultDbQueryDialog = dialog; }
  CResultDbQueryDialog* ResultDbQueryDialog() const { return m_pResultDbQueryDialog; }

  // ---- user-interface hooks
  void OnPopupDialog() override;
  void OnUserIfCommand(int id) override;
  void OnUpdateUserIfCommand(int id, CCmdUI* commandUi) override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int item) override;

  // ---- dispatcher clients
  long OnSpecialMode(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  long OnFernbedienung(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  long OnExternesKommando(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  long OnInternesKommando(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);

  // ---- settings
  // Mode 1 reads (missing entries created), 2 writes.
  void Informieren(int mode);
  void NeueProjektEinstellungen();
  void WaveFilesUpdateSettings();
  // Both flags must be set, and both start false, so the answer is no until the settings have been
  // applied. With the editor usable but m_wavesImEditor false, the result is still false.
  // OpenInWunekWavEditor does not ask this itself, so the caller has to.
  bool WaveFilesCanOpen() const { return m_waveEditorNutzbar && m_wavesImEditor; }
  // Checks the editor first and the wave file second; each must exist and not be a directory,
  // otherwise a message appears and false comes back. The file is given relative to the sound
  // folder. Its full path is passed in quotes so that a path with spaces reaches the editor as one
  // argument. Without a main window the start simply has no owner window.
  bool OpenInWunekWavEditor(const CString& file) const;
  // The second reader extracts the source entry and closes its archive, and only then does the
  // first reader open the target archive, so both measurements may lie in the same file. The
  // target leaves the data page before the copy and is read in again afterwards from its new
  // position. Its ident, database, archive id, type code and test flags are kept; position and
  // result come from the new entry. A null argument returns silently, other failures show a
  // message, and the loaded callback runs only after success.
  void SpezialDatenTransfer(CMessungReferenz* target, CMessungReferenz* source);
  // True means that changed infos were written and the archive was closed successfully. Cancelling
  // or leaving the dialog without changes also gives false, so false is not always an error. For a
  // copy the entry is extracted twice: first with the infos for editing, then with the info switch
  // off so that the edited infos are not overwritten. The main chunk is then moved to the end of
  // the copy: with an end at 5000, its head is written into an image beginning at 5000. An end of
  // 0 is valid; only a negative one aborts.
  bool ZusatzInfosEditieren(CMessungReferenz* measurement);

  // ---- archives and measurements
  bool ArchivLaden(const wchar_t* file, bool add);
  void ArchivLadenAbschliessen();
  void AlleArchiveEntfernen();
  void ArchivLadenInteraktiv();
  void ArchivOrdnerLadenInteraktiv();
  CMessungReferenz* ArchivMessungLaden(const wchar_t* file, std::uint64_t entry);
  int ArchivIdZu(const wchar_t* file) const;
  CString ArchivNameZu(int id) const;
  void ArchivInfo(int id);
  void ArchivListeBereinigen(int id);
  void ArchivMessungenMarkieren(int id);
  void ArchivMessungenZuGruppe(int id, int group);
  void GruppenAlleLoesen();
  void ArchiveAuflisten(CStringList& list);
  bool ArchiveAusDatenbankLaden(const std::set<int>& ids);
  // The callers here test both the return value and the name: false or an empty name means to them
  // that the measurement does not come from an archive file, and they stop before opening a
  // reader.
  bool ArchivNamenNennen(const CMessungReferenz* measurement, CString& name);
  void NeueMessungenGeladen();
  void KomplettEntleeren();
  // The set is taken by value, so the ids stay unchanged during the removal even if the caller's
  // own set shrinks along with the measurements.
  void MessungenEntfernenExtern(std::set<int> ids);
  void MessungEntfernen(CMessungReferenz* measurement);
  // Many at once: the data tree and the boxes are walked once for all.
  void MessungenEntfernen(std::span<CMessungReferenz* const> measurements);
  CString MessungTitel(const CMessungReferenz* measurement);
  int AnzahlMessungen() const;
  // The measurements of the ids copied into one archive file the user names.
  bool ArchivExport(const std::set<int>& ids, unsigned options);
  // The chosen file comes back in path. ZusatzInfosEditieren treats false as a cancelled export
  // and ends before the copy is opened, so the edited infos are not written anywhere.
  bool ArchivSpeichernDateinamenFragen(UINT titleId, CString& path, const wchar_t* defaultName);

  // ---- data requests of the main program
  bool GetCurveDataForBox(CStringClavis& key, CString& name, CDatenReferenzBox*& box, CSigCurveListContainer& curves);
  bool GetSelektiertenClavis(CStringClavis& key, CString& name, int& type, int& subtype, CDatenReferenzBox*& box);
  bool DatenboxSelektionOK() const;
  // SpezialDatenTransfer calls this after setting the measurement's new position and before
  // closing the archive, with a null suffix. Called before the position is set, it would work with
  // the entry that the copy has just replaced.
  int DatenInhaltEinlesen(CMessungReferenz* measurement, const wchar_t* archive, const wchar_t* suffix);
  // The measurement's defect reports (borrowed); their number.
  int FehlerberichteFuerMessung(const CMessungReferenz* measurement,
                                CTypedPtrList<CObList, CRdbFehlerBerichtEintrag*>& list);
  // The data page's answers for the archive page's load filter.
  bool DatenMessungHatEigenschaft(const CMessungReferenz* measurement, const CString& name, const CString& value);
  bool DatenMessungHatDatenInMode(const CMessungReferenz* measurement, const CString& mode, int kind);
  void DatenMessungenZusatzInfosSetzen(const CString& name, int slot);
  CString ListeZusatzInfoSpalte(unsigned n) const;

  // ---- list, display and groups
  void ListeNeuDarstellen(bool keepSelection);
  void ListeNeueSortierung(int column, bool ascending);
  void ListeAlleMarkenLoeschen();
  // The measurement list as a table on the clipboard (all info columns or
  // the list's own).
  void ListenExport(bool allColumns);
  // The table of the list export: HTML and tab-separated text.
  void ListenExportTabelle(bool allColumns, CString& html, CString& text);
  // The table as an Excel HTML file in Windows-1252; false (with the
  // message) when it cannot be written.
  bool ListenExportSpeichern(const CString& path, const CString& table);
  void DarstellungAktualisierenNurMarken(int what, unsigned flags);
  void DarstellungAktualisieren(unsigned flags);
  bool GetProjectModified() const;
  void SetProjectModified();
  void FarbtabelleAktualisiert(bool resetWidths);
  COLORREF FarbeZuIndex(int index) const;
  void FarbverwaltungOeffnen();
  bool GruppenVerwalterSichtbar() const;
  void ZeigeGruppenVerwalter(bool show);
  void GruppenVerwalterAktualisieren(bool full);
  void GruppenSeiteAktualisieren(bool flag);
  CMessungGruppenInfo* GruppeFuerMarkierteMessungen();
  CMessungGruppenInfo* NeueGruppe();
  int Sortierung() const { return m_messungen.SortierInfo(); }
  unsigned ListeWelcheSpaltenZeigen() const;

  // ---- layouts and rapports
  CModule* LayoutWurzel();
  void DatenZeigen(CDatenBox* box, int flags);
  void DatenWegwischen(CDatenBox* box);
  void GraphikZuordnungenLoesen(const wchar_t* graph);
  bool LayoutLaden(const wchar_t* file);
  bool LayoutOeffnen(const wchar_t* name, int index, bool open);
  bool LayoutWischen(const wchar_t* name, int index);
  void AlleLayoutsOeffnen();
  void AlleLayoutsSchliessen();
  void AlleSeitenErneuern();
  void AlleSeitenWischen();
  bool LayoutsAuflisten(NamenListe& list);
  bool RapportsAuflisten(NamenListe& list);
  bool RapportLaeuft() const;
  int RapportLaeuftAbbruchFragen();
  void RapportSollDrucken(bool print);
  static bool RapportsAufDeutsch();
  bool StarteRapport(const wchar_t* name, bool first, bool second, std::uint32_t parameter);

  // ---- rapports borrowed from other projects
  std::unique_ptr<CResourceSea> ApplicationSeeAusleihen(const wchar_t* baseFile, CString& folder);
  int AusleihRapportsErmitteln(const wchar_t* baseFile);
  bool ProjektAusleihen(const wchar_t* baseFile);
  bool ProjektZumRapportAusleihen(const wchar_t* command);
  // Points into the module's own buffer, so the text changes in place when the project changes.
  // Copy it if the earlier name is still needed; before a first project it is an empty string.
  const wchar_t* AktuellesGeliehenesProjekt() const { return m_aktuellesGeliehenesProjekt; }

  // ---- database
  int DatenbankAssistentRufen();
  void ShowYmbraQueryDialog();
  void DbSchnellabfrageStarten();
  void ShowOstrelConnectionList();
  void DatenbankVerbindungInfoUpdate();
  void DatenbankVerzeichnisseOrganisieren();
  // Reports the stored setting, not the state of a window. The value starts at 1, so the answer is
  // true by default, and any other nonzero value counts as true as well.
  bool DatenbankSeiteSichtbar() const { return m_datenbankSeiteGezeigt != 0; }
  void DatenbankSeiteZeigen(bool show);

  // ---- wizard and other dialogs
  void AuswerteAssistentStarten(bool database);
  void ArchivVergleichRufen();
  void UnsichtbarMachen(bool hide);

  // ---- the sheet
  void DialogZeigen();
  void DialogSchliessen();
  bool DialogIstOffen() const;
  bool DialogIstSichtbar() const;
  void DialogSchliessenVerboten(bool forbidden);
  void OnDialogOK();
  void OnDialogCancel();
  void OnDialogClose();
  bool ZeigeSeiteFallsNoetig(CPropertyPage* page, bool openSheet);
  bool ZeigeListenSeite(bool openSheet);
  bool ZeigeGruppenSeite(bool openSheet);
  bool ZeigeDatenSeite(bool openSheet);
  bool ZeigeArchivSeite(bool openSheet);
  bool ZeigeLayoutSeite(bool openSheet);
  bool ZeigeRapportSeite(bool openSheet);

  // ---- callbacks to the main program; each install returns the previous one
  MessungenGeladenCallback InstallMessungenGeladenCallback(MessungenGeladenCallback callback);
  // The focus, mark and group callbacks have the same type, so the compiler accepts them in the
  // wrong install method. A caller that replaces one temporarily can keep the returned callback
  // and install it again later.
  ZweiIntCallback InstallMessungenFokusNeuCallback(ZweiIntCallback callback);
  ZweiIntCallback InstallMessungenMarkenCallback(ZweiIntCallback callback);
  ZweiIntCallback InstallMessungenGruppenCallback(ZweiIntCallback callback);
  IntCallback InstallDatenSchnellansichtCallback(IntCallback callback);
  // Not limited to newly loaded archives: SpezialDatenTransfer calls it with code 1 once a
  // measurement's data have been replaced, after the target archive is closed.
  void CallMessungenGeladenHandler(int code);
  void CallNeuerFokusHandler(int a, int b);
  void CallNeueMarkenHandler(int a, int b);
  void CallNeueGruppenHandler(int a, int b);
  void CallDatenSchnellansichtHandler(int code);

  // ---- accessors
  CMessungReferenzSammlung& Messungen() { return m_messungen; }
  CGtrExtraktor* Extraktor() const { return m_pExtraktor; }
  // Used where two readers are needed at once. In SpezialDatenTransfer it keeps the extracted
  // source data after its archive is closed, and the first reader takes them over from there, so
  // it must not extract anything else in between.
  CGtrExtraktor* Extraktor2();
  CResourceSea* ApplicationSea() const { return m_pApplicationSea; }
  const CString& ProjectPath() const { return m_projectPath; }
  // This and the page accessors below return the stored pointers, which are null until the objects
  // have been assigned.
  CGtrArchivLumetraPSheet* Sheet() const { return m_pSheet; }
  CGtrArLuListe* ListenSeite() const { return m_pListe; }
  CGtrArLuGruppen* GruppenSeite() const { return m_pGruppen; }
  CGtrArLuArchive* ArchivSeite() const { return m_pArchive; }
  CGtrArLuDaten* DatenSeite() const { return m_pDaten; }
  CGtrArLuLayouts* LayoutSeite() const { return m_pLayouts; }
  CGtrArLuRapport* RapportSeite() const { return m_pRapport; }
  CGtrArLuSQL* SQLSeite() const { return m_pSQL; }
  CFarbverwaltungDlg* Farbverwaltung() const { return m_pFarbverwaltung; }
  CGruppenVerwalterDlg* GruppenVerwalter() const { return m_pGruppenVerwalter; }
  CWizardAuswertungPS* Wizard() const { return m_pWizard; }
  CLittleMessageWindow* MessageWindow() const { return m_pMessageWindow; }
  bool ExtraktorExceptions() const { return m_extraktorExceptions; }
  void ExtraktorExceptions(bool on) { m_extraktorExceptions = on; }
  bool AutoRefreshMessungen() const { return m_autoRefresh; }
  void AutoRefreshMessungen(bool on) { m_autoRefresh = on; }
  bool PreferYmbraConnection() const { return m_preferYmbra; }
  void SetPreferYmbraConnection(bool prefer) { m_preferYmbra = prefer; }
  COstrelConnectionInfoList& YmbraConnectionList() { return m_ymbraConnections; }
  // Returns the member itself, so a change made through the reference takes effect in the module
  // at once, without a setter.
  COstrelConnectionInfo& YmbraConnectionInfo() { return m_ymbraConnection; }
  bool SaveAsUnicode() const { return m_saveAsUnicode; }
  bool SaveCompleteLayouts() const { return m_saveCompleteLayouts; }
  bool FileSaveRunning() const { return m_fileSaveRunning; }
  bool OwnDatabaseQuery() const { return m_eigeneAbfrage; }
  int BorrowedProjects() const { return m_borrowedProjects; }
  // True only for the value 1: both 0 and 2 give false. Code that has to tell the other values
  // apart needs BorrowedProjects.
  bool GelieheneProjekte() const { return m_borrowedProjects == 1; }
  // A reference to the live list; an iterator into it becomes invalid when its entry is removed.
  const std::list<std::pair<CString, CString>>& BorrowedRapports() const { return m_borrowedRapports; }
  bool WavesImEditor() const { return m_wavesImEditor; }
  const CString& WaveEditorOrdner() const { return m_waveEditorOrdner; }
  const CString& SoundOrdner() const { return m_soundOrdner; }
  CSigCurveAssistent4Sca& KurvenAssistent() { return m_kurvenAssistent; }
  // The text of the last connection message.
  const wchar_t* VerbindungsInfoText() const { return m_verbindungsInfo; }

  // Assigned by the main program.
  CVoidDelegate LayoutsRapportsGeaendert;
  CVoidDelegate RapportBeginnt;
  CVoidDelegate RapportBeendet;

private:
  void InterneMeldung(std::uint32_t code);
  void AusgelieheneProjekteLesen();
  bool SheetFensterExistiert() const;

  CResourceSea* m_pApplicationSea = nullptr;
  CString m_projectPath;
  // Its read switches are shared with the data page. ZusatzInfosEditieren therefore resets the
  // read-all switch through a guard object on every way out, including early returns and a
  // cancelled dialog.
  CGtrExtraktor* m_pExtraktor = nullptr;
  CGtrExtraktor* m_pExtraktor2 = nullptr;
  bool m_extraktorExceptions = true;
  bool m_autoRefresh = true;
  CGtrArchivLumetraPSheet* m_pSheet = nullptr;
  bool m_ersterDialogAufruf = true;
  CGtrArLuListe* m_pListe = nullptr;
  CGtrArLuGruppen* m_pGruppen = nullptr;
  CGtrArLuArchive* m_pArchive = nullptr;
  // SpezialDatenTransfer calls this page without a null check, so the page must exist before a
  // transfer is started.
  CGtrArLuDaten* m_pDaten = nullptr;
  CGtrArLuLayouts* m_pLayouts = nullptr;
  CGtrArLuRapport* m_pRapport = nullptr;
  CGtrArLuSQL* m_pSQL = nullptr;
  CFarbverwaltungDlg* m_pFarbverwaltung = nullptr;
  CGruppenVerwalterDlg* m_pGruppenVerwalter = nullptr;
  int m_datenbankSeiteGezeigt = 1;
  bool m_saveCompleteLayouts = false;
  bool m_fileSaveRunning = false;
  bool m_saveAsUnicode = true;
  bool m_eigeneAbfrage = true;
  int m_borrowedProjects = 0;
  std::list<std::pair<CString, CString>> m_borrowedRapports;
  // Room for 259 characters and the terminating zero, the classic Windows path limit. The zero
  // initialisation makes it a valid empty string from the start.
  wchar_t m_aktuellesGeliehenesProjekt[260] = {};
  bool m_waveEditorNutzbar = false;
  bool m_wavesImEditor = false;
  CString m_waveEditorOrdner;
  CString m_soundOrdner;
  CMessungReferenzSammlung m_messungen;
  bool m_preferYmbra = true;
  COstrelConnectionInfoList m_ymbraConnections;
  COstrelConnectionInfo m_ymbraConnection;
  CResultDbQueryDialog* m_pResultDbQueryDialog = nullptr;
  CYmbraMeasurementInfoItemContainer m_ymbraItems;
  CLittleMessageWindow* m_pMessageWindow = nullptr;
  CWizardAuswertungPS* m_pWizard = nullptr;
  // Empty until installed. Calling an empty std::function throws std::bad_function_call, so a call
  // needs a test first; the same applies to the four callbacks below.
  MessungenGeladenCallback m_messungenGeladen;
  ZweiIntCallback m_fokusNeu;
  ZweiIntCallback m_marken;
  ZweiIntCallback m_gruppen;
  IntCallback m_schnellansicht;
  CDatenBox* m_pLetzteBox = nullptr;
  CSigCurveAssistent4Sca m_kurvenAssistent;
  // VerbindungsInfoText returns the address of this buffer. It stays valid as long as the module
  // does, but the next connection text overwrites the content in place.
  wchar_t m_verbindungsInfo[kVerbindungsInfoLaenge] = {};
};
