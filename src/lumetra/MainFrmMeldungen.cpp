// The frame's notifications: the posts of the root's callbacks, of the panes
// and of the root itself become commands of the root and refreshes of the
// panes, the status bar and every open data view; and the files dropped on
// the frame, dispatched by their kind.
#include "lumetra/MainFrm.h"

#include <fannulo/ResourceSea.h>
#include <gervanti/FortschrittAnzeiger.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cstdint>
#include <set>

#include "lumetra/LumetraApp.h"
#include "lumetra/LumetraSupport.h"
#include "resource.h"

namespace {

// One observer for the whole process, created empty on first use and shared by Kommando and
// Wurzelaufruf.
CMainFrame::WurzelBeobachter& WurzelZeuge() {
  static CMainFrame::WurzelBeobachter observer;
  return observer;
}

// The list actions of message 0x8015.
enum ListenAktion {
  // These values are the wParam of the posted message. The filter dialog posts 10 and 3 as plain
  // numbers, so renumbering here breaks it. OnListenAktion also checks the range from the first to
  // the last entry, which needs the values to stay contiguous.
  kMarkenUmgeschaltet = 1,
  kAlleMarkenEntfernt = 2,
  kFokusGesetzt = 3,
  kVerborgen = 4,
  kEntfernen = 5,
  kGruppenGeaendert = 6,
  kGruppenVerwaltung = 7,
  kSortierung = 8,
  kSpaltenGewaehlt = 9,
  kFilterMarkiert = 10,
};

// Drops show their progress only from this many files on.
constexpr UINT kFortschrittAb = 5;

bool Enthaelt(const CString& text, const wchar_t* part) {
  return text.Find(part) >= 0;
}

CString DateiName(const CString& path) {
  // "C:\p\Base.sea" gives "Base.sea"; a text without a backslash is returned whole.
  const int slash = path.ReverseFind(L'\\');
  return slash >= 0 ? path.Mid(slash + 1) : path;
}

}  // namespace

void CMainFrame::SetWurzelBeobachter(WurzelBeobachter observer) {
  // An empty function switches the observation off, as both callers test it before the call.
  WurzelZeuge() = std::move(observer);
}

long CMainFrame::Kommando(std::uint32_t code, const void* data, const wchar_t* text) {
  // Without a project nothing is called and the observer hears nothing; the 0 returned here cannot
  // be told from a 0 of the root.
  if (!m_pRoot)
    return 0;
  if (WurzelZeuge())
    WurzelZeuge()(L"OnExternesKommando", code, data, text);
  return m_pRoot->OnExternesKommando(code, data, text, nullptr);
}

void CMainFrame::Wurzelaufruf(const wchar_t* call, const wchar_t* text, std::uint32_t code) {
  // Only reports the call. The caller makes the actual call on the root itself, right after this
  // one.
  if (WurzelZeuge())
    WurzelZeuge()(call, code, nullptr, text);
}

void CMainFrame::MessungZeigen(CMessungReferenz* measurement) {
  if (m_pRoot && measurement)
    m_pRoot->FehlerberichteFuerMessung(measurement, m_fehlerberichte);
  else
    m_fehlerberichte.RemoveAll();
  // The reports reach the pane before the measurement, so that they already match when it is set.
  // A null measurement comes this way too, with the emptied list.
  m_wndMessungsInfo.FehlerberichteUebernehmen(m_fehlerberichte);
  m_wndMessungsInfo.MessungSetzen(measurement);
}

void CMainFrame::ShowDataViewContext(bool show) {
  m_dataViewContextShown = show;
  m_ribbonAccessor.ShowDataViewContext(show);
}

// ---- posts of the root's callbacks

LRESULT CMainFrame::OnMessungenGeladen(WPARAM wParam, LPARAM) {
  m_wndMessungenListe.ListeFuellen();
  m_wndMessungsInfo.FokusMessungZeigen();
  m_wndInhaltsbaum.InhaltAktualisieren();
  if (CLumetraApp* app = LumetraApp())
    app->RefreshDataViews(wParam == 0);
  return 0;
}

LRESULT CMainFrame::OnMarkenNeu(WPARAM, LPARAM lParam) {
  CLumetraApp* app = LumetraApp();
  // 2 refills the list and rebuilds the data views, 3 refills the list alone, and any other value
  // changes colours only, without touching the rows.
  if (lParam == 2) {
    m_wndMessungenListe.ListeFuellen();
    if (app)
      app->RebuildDataViews();
  } else if (lParam == 3) {
    m_wndMessungenListe.ListeFuellen();
  } else {
    m_wndMessungenListe.FarbenAktualisieren();
    if (app)
      app->RecolourDataViews(false);
  }
  return 0;
}

LRESULT CMainFrame::OnFokusNeu(WPARAM wParam, LPARAM) {
  m_wndMessungenListe.FarbenAktualisieren();
  CLumetraApp* app = LumetraApp();
  const CMessungReferenzSammlung* collection = app ? app->Measurements() : nullptr;
  // The post carries an id, not a pointer, and the measurement is looked up only now. If there is
  // no collection, null goes on and the defect reports are emptied.
  MessungZeigen(collection ? collection->FindeMessungId(static_cast<int>(wParam)) : nullptr);
  if (app)
    app->RecolourDataViews(true);
  return 0;
}

LRESULT CMainFrame::OnGruppenNeu(WPARAM, LPARAM) {
  m_wndMessungenListe.FarbenAktualisieren();
  if (CLumetraApp* app = LumetraApp())
    app->RegroupDataViews();
  return 0;
}

// ---- a workspace was applied

LRESULT CMainFrame::OnWorkspaceAngewendet(WPARAM, LPARAM) {
  CLumetraApp* app = LumetraApp();
  if (!app)
    return 0;
  // The root learns the workspace's limit mode before the data views are refreshed, so that they
  // are not refreshed under the old mode. Without a root this line has no effect.
  Kommando(31, reinterpret_cast<const void*>(static_cast<std::intptr_t>(app->m_viewSettings.showLimits)), L"Set");
  app->RefreshDataViews(false);
  // The order matters: the settings are read back first, the columns are built from them, and only
  // then are the rows filled in.
  m_wndMessungenListe.EinstellungenZurueckholen();
  m_wndMessungenListe.SpaltenAufbauen();
  m_wndMessungenListe.ListeFuellen();
  m_wndMessungsInfo.FokusMessungZeigen();
  m_wndInhaltsbaum.EinstellungenZurueckholen();
  m_wndInhaltsbaum.InhaltAktualisieren();
  // Shown after the tree's content is up to date, and only when the workspace names a valid topic.
  if (app->m_workspace.topicClavis.IsValid())
    m_wndInhaltsbaum.ClavisAnzeigen(app->m_workspace.topicClavis);
  return 0;
}

// ---- the list pane's and the filter dialog's actions

LRESULT CMainFrame::OnListenAktion(WPARAM wParam, LPARAM lParam) {
  CLumetraApp* app = LumetraApp();
  // The message is posted, so the project may have been detached by the time it arrives; it is
  // then dropped, like a value outside 1 to 10.
  if (!m_pRoot || !app || wParam < kMarkenUmgeschaltet || wParam > kFilterMarkiert)
    return 0;
  const void* data = reinterpret_cast<const void*>(lParam);
  switch (static_cast<int>(wParam)) {
    case kMarkenUmgeschaltet:
    case kAlleMarkenEntfernt:
      Kommando(26, data, nullptr);
      m_wndMessungenListe.FarbenAktualisieren();
      app->RecolourDataViews(false);
      break;
    case kFokusGesetzt: {
      // The posted pointer may belong to a measurement that a removal
      // handled before this message has freed: the collection's own focus
      // is what the list set.
      CMessungReferenz* focus = m_pRoot->Messungen().EchteFokusMessung();
      // Without a focus this passes null, and MessungZeigen below then empties the reports. The
      // filter dialog takes this path with action 3 after it has cleared the focus in the
      // collection.
      Kommando(25, focus, nullptr);
      m_wndMessungenListe.FarbenAktualisieren();
      app->RecolourDataViews(true);
      MessungZeigen(focus);
      break;
    }
    case kVerborgen:
      // Hiding changes which measurements are shown, so the list is refilled and the data views
      // are rebuilt; new colours would not be enough.
      Kommando(27, data, nullptr);
      m_wndMessungenListe.ListeFuellen();
      app->RebuildDataViews();
      break;
    case kEntfernen: {
      // A separate copy of the ids, taken before the removal and the refilling of the list; the
      // message's lParam is not used for this action.
      const std::set<int> ids = m_wndMessungenListe.EntfernenIds();
      Wurzelaufruf(L"MessungenEntfernenExtern");
      m_pRoot->MessungenEntfernenExtern(ids);
      m_wndMessungenListe.ListeFuellen();
      app->RefreshDataViews(false);
      break;
    }
    case kGruppenGeaendert:
      Kommando(28, data, nullptr);
      m_wndMessungenListe.FarbenAktualisieren();
      app->RegroupDataViews();
      break;
    case kGruppenVerwaltung:
      Wurzelaufruf(L"ZeigeGruppenVerwalter");
      m_pRoot->ZeigeGruppenVerwalter(true);
      break;
    case kSortierung:
      Wurzelaufruf(L"ListeNeueSortierung");
      m_pRoot->ListeNeueSortierung(m_wndMessungenListe.SortierSpalte(), m_wndMessungenListe.SortierAufsteigend());
      break;
    case kSpaltenGewaehlt:
      if (CResourceSea* sea = m_pRoot->ApplicationSea()) {
        m_wndMessungenListe.Einstellungen(sea, lookup::write);
        // The column choice is written into the project's settings, so the project counts as
        // changed. Without an application sea neither happens.
        app->SetProjectDirty(true);
      }
      break;
    case kFilterMarkiert:
      // The dialog has already cleared the focus in the collection; here the root and the
      // information pane follow, before the new marks are announced.
      if (m_filterDialog.FokusEntfernen()) {
        Kommando(25, nullptr, nullptr);
        MessungZeigen(nullptr);
      }
      Kommando(26, data, nullptr);
      // Sent, not posted: the command has run before the data views are recoloured below.
      if (m_filterDialog.MarkierteNachOben())
        SendMessage(WM_COMMAND, ID_TOOLS_MARKED_TO_TOP);
      else
        m_wndMessungenListe.FarbenAktualisieren();
      app->RecolourDataViews(false);
      break;
    default:
      break;
  }
  return 0;
}

// A defect report chosen in the information pane asks nothing of the frame.
LRESULT CMainFrame::OnInfoAktion(WPARAM, LPARAM) {
  return 0;
}

LRESULT CMainFrame::OnBaumEinstellungen(WPARAM wParam, LPARAM) {
  // Only the value 1 stores the tree's settings; other posts are ignored.
  if (wParam != 1 || !m_pRoot)
    return 0;
  if (CResourceSea* sea = m_pRoot->ApplicationSea()) {
    m_wndInhaltsbaum.Einstellungen(sea, lookup::write);
    if (CLumetraApp* app = LumetraApp())
      app->SetProjectDirty(true);
  }
  return 0;
}

// The connection text is read only from the attached root's own buffer: a
// post of a root deleted by a project switch points into freed memory.
LRESULT CMainFrame::OnStatusText(WPARAM wParam, LPARAM lParam) {
  if (wParam == 1) {
    // Only the address in the post is compared and its text is never read; what is shown comes
    // from the root itself.
    if (m_pRoot && lParam && reinterpret_cast<const wchar_t*>(lParam) == m_pRoot->VerbindungsInfoText())
      SetStatusText(m_pRoot->VerbindungsInfoText());
  } else if (wParam == 2 && lParam == 10) {
    // The post does not carry the text: the count is fetched from the list when the message is
    // handled.
    SetStatusExtendedText(m_wndMessungenListe.AnzahlText());
  }
  return 0;
}

// ---- dropped files

void CMainFrame::OnDropFiles(HDROP hDropInfo) {
  // Reset before any exit, so that an ignored drop does not leave the figures of the previous one
  // behind.
  m_dropFortschritt = DropFortschritt();
  CLumetraApp* app = LumetraApp();
  if (!m_pRoot || !app) {
    ::DragFinish(hDropInfo);
    return;
  }
  SetActiveWindow();
  // The index 0xFFFFFFFF asks for the number of files instead of a path.
  const UINT count = ::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
  CFortschrittAnzeiger2 progress(true);
  progress.Beschriftung(LumetraSupport::Text(IDS_DATEIEN_LADEN));
  progress.BereichIst(static_cast<int>(count));
  m_dropFortschritt.bereich = static_cast<int>(count);
  // With four files the indicator stays hidden, with five it appears. Its range is set either way,
  // and the record in m_dropFortschritt follows it.
  if (count >= kFortschrittAb) {
    progress.AufDenSchirm();
    m_dropFortschritt.gezeigt = true;
  }

  bool loaded = false;
  // A project switch is only remembered in the loop and carried out at the very end.
  CString switchTo;
  for (UINT i = 0; i < count; ++i) {
    // Cancelling skips the remaining files; archives loaded so far are still completed after the
    // loop.
    if (progress.AbbruchGewuenscht())
      break;
    wchar_t buffer[MAX_PATH] = {};
    ::DragQueryFileW(hDropInfo, i, buffer, MAX_PATH);
    const CString path(buffer);
    const CString name = DateiName(path);
    // advance moves the progress on after this file, stop ends the whole drop after it. Of three
    // files whose second is a project, the third is never looked at.
    bool advance = true;
    bool stop = false;
    // The kinds are recognised by a case-sensitive search in the path, and the first match
    // decides, so the order of the branches is part of the rule.
    if (Enthaelt(path, L".rdt")) {
      Wurzelaufruf(L"ArchivLaden", path);
      if (m_pRoot->ArchivLaden(path, true))
        loaded = true;
    } else if (Enthaelt(path, L".bse") || name == L"Base.sea" || name == L"GtrLumetra.sea") {
      CString question;
      AfxFormatString1(question, IDS_PROJEKT_WECHSELN, path);
      if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        switchTo = path;
      // Ends the drop whether or not the user agreed to the switch.
      stop = true;
    } else if (Enthaelt(path, L"Layout") && Enthaelt(path, L".sea")) {
      CString question;
      AfxFormatString1(question, IDS_LAYOUT_HINZUFUEGEN, path);
      if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        Wurzelaufruf(L"LayoutLaden", path);
        if (m_pRoot->LayoutLaden(path))
          m_pRoot->ZeigeLayoutSeite(false);
        // An accepted layout ends the drop even if loading it fails. A refused one lets the loop
        // go on, but leaves the progress where it was.
        stop = true;
      } else {
        advance = false;
      }
    } else if (Enthaelt(path, L".qrc")) {
      // The reader is completed before the archive is loaded; without a reader the load is tried
      // all the same.
      if (CGtrExtraktor* reader = m_pRoot->Extraktor())
        reader->InitialisierenKomplettieren();
      Wurzelaufruf(L"ArchivLaden", path);
      if (m_pRoot->ArchivLaden(path, true))
        loaded = true;
    } else if (Enthaelt(path, L".rdci")) {
      // Has to be tested before ".rdc", since that text is also contained in ".rdci" and would
      // otherwise catch these files as workspaces.
      Kommando(61, nullptr, path);
      stop = true;
    } else if (Enthaelt(path, L".rdc")) {
      app->LoadWorkspaceFile(path);
      stop = true;
    } else {
      // An unknown kind is only reported; the loop goes on with the next file.
      AfxMessageBox(path + L":\nfile type not supported by Lumetra.", MB_OK | MB_ICONERROR);
    }
    if (stop)
      break;
    if (advance) {
      // The position is the zero-based index of the file: a full drop of five ends at 4 in a range
      // of 5.
      progress.Fortschritt(static_cast<int>(i));
      m_dropFortschritt.position = static_cast<int>(i);
    }
  }

  ::DragFinish(hDropInfo);
  progress.Verschwinden();
  // The batch belongs to the root that loaded it: it is finished before a
  // switch deletes that root.
  if (loaded && m_pRoot) {
    // Done once for the whole drop, as soon as at least one archive was loaded, and not once per
    // file.
    Wurzelaufruf(L"ArchivLadenAbschliessen");
    m_pRoot->ArchivLadenAbschliessen();
    m_pRoot->ZeigeListenSeite(false);
  }
  if (!switchTo.IsEmpty())
    app->SwitchProject(switchTo);
}
