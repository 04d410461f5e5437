// How the main program and the Rapports drive the root module: the numbered
// commands of "ArchivLumetraControl", the "ArchivLumetra:" page commands, the
// internal commands of the hidden message window, the module's menu hooks,
// the Rapport start with its sheet handling, the page activations and the
// five callbacks back to the main program. The codes and texts are shared
// with the main program and with stored Rapports: they never change meaning.
#include "orvanel/archive/GtrArchivLumetra.h"

#include <framework/Menu.h>

#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/index/MessungReferenz.h>

#include <cstdint>
#include <cwchar>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/GtrArLuArchive.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GtrArLuListe.h"
#include "orvanel/archive/GtrArchivLumetraPSheet.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "orvanel/rapport/GtrArLuRapport.h"
#include "orvanel/rapport/Rapport.h"
#include "resource.h"

namespace {

constexpr std::uint32_t kErsterCode = 5;
constexpr std::uint32_t kLetzterCode = 61;

constexpr wchar_t kSeitenwort[] = L"ArchivLumetra:";
constexpr std::size_t kSeitenwortLaenge = 14;

// A null text starts with no letter.
bool BeginntMit(const wchar_t* text, wchar_t letter) { return text && text[0] == letter; }

bool IstLeer(const wchar_t* text) { return !text || !*text; }

}  // namespace

// ---------------------------------------------------------------------------
// Numbered commands of the main program

long CGtrArchivLumetra::OnExternesKommando(std::uint32_t code, const void* data, const wchar_t* text,
                                           const void* extra) {
  if (code < kErsterCode || code > kLetzterCode)
    return 0;
  switch (code) {
    case 5:
      UnsichtbarMachen(true);
      return 0;
    case 6:
      UnsichtbarMachen(false);
      return 0;
    case 7:
      // "1" before a FileSave, "0" after it.
      m_saveCompleteLayouts = BeginntMit(text, L'1');
      return 0;
    case 8:
      m_messungen.BeiSprachenwechsel();
      return 0;
    case 9:
      DatenbankSeiteZeigen(BeginntMit(text, L'1'));
      return 0;
    case 11:
      if (!IstLeer(text))
        m_pArchive->ArchivHinzufuegen(text, true, nullptr);
      return 0;
    case 12:
      if (!IstLeer(text))
        m_pArchive->ArchivEntfernen(text);
      else
        m_pArchive->AlleEntfernen();
      return 0;
    case 13:
      m_pArchive->AlleEntfernen();
      return 0;
    case 21:
    case 22:
    case 23:
      // Serial number, archive file name, type name; other marks stay.
      if (text) {
        ZeigeListenSeite(true);
        m_pListe->MarkierenNachText(text, static_cast<int>(code - 21), 1);
        m_pListe->ListenSymboleAktualisieren();
      }
      return 0;
    case 24: {
      // The pointer comes from outside: only a measurement of the collection
      // is taken.
      CMessungReferenz* measurement = nullptr;
      for (std::uint64_t i = 0; data && !measurement && i < m_messungen.Anzahl(); ++i)
        if (m_messungen.Messung(i) == data)
          measurement = m_messungen.Messung(i);
      if (measurement) {
        ZeigeListenSeite(true);
        m_pListe->FokusSetzen(measurement);
      }
      return 0;
    }
    case 25:
    case 26:
    case 28:
      if (SheetFensterExistiert())
        m_pListe->ListeFuellen();
      m_pDaten->DarstellungAktualisieren(32);
      m_pDaten->BaumAktualisieren(code == 28 ? 8 : 2);
      if (code == 28)
        GruppenVerwalterAktualisieren(false);
      return 0;
    case 27:
      if (SheetFensterExistiert())
        m_pListe->ListeFuellen();
      m_pDaten->DarstellungAktualisieren(128);
      return 0;
    case 31: {
      // The data pointer carries the value itself.
      if (!text)
        return 0;
      if (std::wcscmp(text, L"Get") == 0)
        return m_pDaten->GrenzenZeigen();
      if (std::wcscmp(text, L"Set") != 0)
        return 0;
      m_pDaten->GrenzenZeigen(static_cast<int>(reinterpret_cast<std::intptr_t>(data)));
      m_pDaten->DarstellungAktualisieren(32);
      m_pDaten->BaumAktualisieren(64);
      return m_pDaten->GrenzenZeigen();
    }
    case 32:
      m_pDaten->DarstellungAktualisieren(128);
      return 0;
    case 41:
      m_pLayouts->LayoutDrucken(text);
      return 0;
    case 42:
    case 43:
      if (text)
        m_pLayouts->LayoutOeffnen(text, code == 42);
      return 0;
    case 44:
      // The page's printer option decides whether the print dialog shows.
      m_pLayouts->AlleOffenenDrucken(text, false);
      return 0;
    case 45:
      AlleLayoutsSchliessen();
      return 0;
    case 51: {
      CString name = text ? text : L"";
      if (name.IsEmpty()) {
        if (!data)
          return 0;
        const CRapport* rapport = m_pRapport->RapportZuNummer(*static_cast<const int*>(data));
        if (!rapport)
          return 0;
        name = rapport->m_Name;
      }
      return StarteRapport(name, false, true, 0) ? 1 : 0;
    }
    case 52:
      RapportSollDrucken(!BeginntMit(text, L'n'));
      return 0;
    case 53:
      m_pRapport->RapportSeeLaden(text);
      return 0;
    case 59:
      // The extra pointer carries the flag mask as a value.
      m_pRapport->RapportsInComboBox(static_cast<CComboBox*>(const_cast<void*>(data)), text,
                                     static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(extra)));
      return 0;
    case 60:
      WaveFilesUpdateSettings();
      return 0;
    case 61:
      m_pSQL->VerbindungAuswaehlen(text);
      return 0;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Page commands "ArchivLumetra:..."

long CGtrArchivLumetra::OnFernbedienung(std::uint32_t, const void* data, const wchar_t* text, const void*) {
  if (!text || std::wcsncmp(text, kSeitenwort, kSeitenwortLaenge) != 0)
    return FernbedienErgebnis::NichtBehandelt;
  FernbedienArgumente arguments;
  FernbedienClavis keys;
  CFernbedienung::ArgumenteHolen(data, arguments, keys);
  if (std::wcscmp(text, L"ArchivLumetra:DialogZeigen") != 0 && std::wcscmp(text, L"ArchivLumetra:ShowDialog") != 0)
    return FernbedienErgebnis::NichtBehandelt;
  DialogZeigen();
  if (SheetFensterExistiert() && !arguments.m_Arg1.IsEmpty()) {
    CPropertyPage* page = nullptr;
    switch (arguments.m_Arg1[0]) {
      case L'L':
        page = m_pListe;
        break;
      case L'G':
        page = m_pGruppen;
        break;
      case L'A':
        page = m_pArchive;
        break;
      case L'R':
        page = m_pRapport;
        break;
      default:
        break;
    }
    if (page && m_pSheet->GetActivePage() != page)
      m_pSheet->SetActivePage(page);
  }
  return FernbedienErgebnis::Ausgefuehrt;
}

// ---------------------------------------------------------------------------
// Internal commands, posted to the message window so that they run after the
// handler that asked for them

long CGtrArchivLumetra::OnInternesKommando(std::uint32_t code, const void*, const wchar_t*, const void*) {
  if (code == 1) {
    m_pListe->ListeFuellen();
    m_pDaten->DarstellungAktualisieren(32);
    m_pDaten->BaumAktualisieren(2);
  } else if (code == 2) {
    if (SheetFensterExistiert() && m_pSheet->GetActivePage() != m_pListe)
      m_pSheet->SetActivePage(m_pListe);
    m_pListe->ListeFuellen();
    if (m_autoRefresh)
      m_pDaten->DarstellungAktualisieren(0);
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Menu hooks of the module

void CGtrArchivLumetra::OnPopupDialog() {
  DialogZeigen();
  // The first showing of this root's sheet also reopens the layout pages
  // that were open and fills the list; each root of the process (the
  // program's, a report generator's core) has its own first showing.
  if (m_ersterDialogAufruf) {
    m_ersterDialogAufruf = false;
    m_pLayouts->OffeneWiederOeffnen();
    m_pListe->ListeFuellen();
  }
}

// Ids from 10 on are the layout pages by position, 11 the first: 10 itself
// stands for none.
void CGtrArchivLumetra::OnUserIfCommand(int id) {
  if (id == 1) {
    OnPopupDialog();
  } else if (id == 2) {
    UnsichtbarMachen(true);
  } else if (id >= 11) {
    m_pLayouts->LayoutBefehl(id - 11);
  }
}

void CGtrArchivLumetra::OnUpdateUserIfCommand(int id, CCmdUI* commandUi) {
  if (!commandUi)
    return;
  if (id == 1)
    commandUi->SetCheck(SheetFensterExistiert() ? 1 : 0);
  else if (id >= 10)
    commandUi->SetCheck(m_pLayouts->LayoutIstOffen(id - 11) ? 1 : 0);
}

// The menu comes with one item whose id is the base of the module's ids.
int CGtrArchivLumetra::BuildContextMenu(CMenu* menu) {
  if (!menu || menu->GetMenuItemCount() < 1)
    return 0;
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, LoadDllString(IDS_SQL_SEITE_ZEIGEN));
  menu->CheckMenuItem(base + 1, MF_BYCOMMAND | (DatenbankSeiteSichtbar() ? MF_CHECKED : MF_UNCHECKED));
  menu->AppendMenu(MF_STRING, base + 2, LoadDllString(IDS_MODULBAUM_ZEIGEN));
  menu->AppendMenu(MF_STRING, base + 3, LoadDllString(IDS_ARCHIVSTRUKTUR_ZEIGEN));
  menu->AppendMenu(MF_STRING, base + 4, LoadDllString(IDS_DATENBANK_ANBINDUNG));
  return 4;
}

void CGtrArchivLumetra::ProcessContextMenu(int item) {
  switch (item) {
    case 1:
      DatenbankSeiteZeigen(!DatenbankSeiteSichtbar());
      break;
    case 2:
      m_pLayouts->ModulBaumZeigen();
      break;
    case 3:
      m_pExtraktor->ModulBaumZeigen();
      break;
    case 4:
      m_pSQL->VerbindungAuswaehlen();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Rapport start

// The Rapport page runs only while its window exists and it is the active
// page: the sheet is made for the run when it was closed (and closed again
// afterwards), and the page the user had is put back.
bool CGtrArchivLumetra::StarteRapport(const wchar_t* name, bool first, bool second, std::uint32_t parameter) {
  // A borrowed Rapport runs from the store of the project that holds it.
  if (GelieheneProjekte() && !ProjektZumRapportAusleihen(name))
    return false;
  const bool warOffen = SheetFensterExistiert();
  if (m_pRapport->SheetVerbergen())
    UnsichtbarMachen(true);
  if (!SheetFensterExistiert())
    DialogZeigen();
  if (!SheetFensterExistiert())
    return false;
  CPropertyPage* vorher = m_pSheet->GetActivePage();
  if (vorher != m_pRapport)
    m_pSheet->SetActivePage(m_pRapport);
  const bool result = m_pRapport->StarteRapport(name, first, !second, parameter);
  if (vorher && SheetFensterExistiert() && m_pSheet->GetActivePage() != vorher)
    m_pSheet->SetActivePage(vorher);
  if (!warOffen && SheetFensterExistiert()) {
    m_pRapport->RapportEditorSchliessen();
    m_pSheet->PostMessage(WM_CLOSE);
  }
  return result;
}

// ---------------------------------------------------------------------------
// Page activation

bool CGtrArchivLumetra::ZeigeSeiteFallsNoetig(CPropertyPage* page, bool openSheet) {
  if (!SheetFensterExistiert()) {
    if (!openSheet)
      return false;
    DialogZeigen();
  }
  if (m_pSheet->GetActivePage() != page)
    m_pSheet->SetActivePage(page);
  return true;
}

bool CGtrArchivLumetra::ZeigeListenSeite(bool openSheet) { return ZeigeSeiteFallsNoetig(m_pListe, openSheet); }
bool CGtrArchivLumetra::ZeigeGruppenSeite(bool openSheet) { return ZeigeSeiteFallsNoetig(m_pGruppen, openSheet); }
bool CGtrArchivLumetra::ZeigeDatenSeite(bool openSheet) { return ZeigeSeiteFallsNoetig(m_pDaten, openSheet); }
bool CGtrArchivLumetra::ZeigeArchivSeite(bool openSheet) { return ZeigeSeiteFallsNoetig(m_pArchive, openSheet); }
bool CGtrArchivLumetra::ZeigeLayoutSeite(bool openSheet) { return ZeigeSeiteFallsNoetig(m_pLayouts, openSheet); }
bool CGtrArchivLumetra::ZeigeRapportSeite(bool openSheet) { return ZeigeSeiteFallsNoetig(m_pRapport, openSheet); }

// ---------------------------------------------------------------------------
// Callbacks to the main program: each install gives back the previous one

CGtrArchivLumetra::MessungenGeladenCallback CGtrArchivLumetra::InstallMessungenGeladenCallback(
    MessungenGeladenCallback callback) {
  std::swap(callback, m_messungenGeladen);
  return callback;
}

CGtrArchivLumetra::ZweiIntCallback CGtrArchivLumetra::InstallMessungenFokusNeuCallback(ZweiIntCallback callback) {
  std::swap(callback, m_fokusNeu);
  return callback;
}

CGtrArchivLumetra::ZweiIntCallback CGtrArchivLumetra::InstallMessungenMarkenCallback(ZweiIntCallback callback) {
  std::swap(callback, m_marken);
  return callback;
}

CGtrArchivLumetra::ZweiIntCallback CGtrArchivLumetra::InstallMessungenGruppenCallback(ZweiIntCallback callback) {
  std::swap(callback, m_gruppen);
  return callback;
}

CGtrArchivLumetra::IntCallback CGtrArchivLumetra::InstallDatenSchnellansichtCallback(IntCallback callback) {
  std::swap(callback, m_schnellansicht);
  return callback;
}

void CGtrArchivLumetra::CallMessungenGeladenHandler(int code) {
  if (m_messungenGeladen)
    m_messungenGeladen(code, &m_messungen);
}

void CGtrArchivLumetra::CallNeuerFokusHandler(int a, int b) {
  if (m_fokusNeu)
    m_fokusNeu(a, b);
}

void CGtrArchivLumetra::CallNeueMarkenHandler(int a, int b) {
  if (m_marken)
    m_marken(a, b);
}

void CGtrArchivLumetra::CallNeueGruppenHandler(int a, int b) {
  if (m_gruppen)
    m_gruppen(a, b);
}

void CGtrArchivLumetra::CallDatenSchnellansichtHandler(int code) {
  if (m_schnellansicht)
    m_schnellansicht(code);
}
