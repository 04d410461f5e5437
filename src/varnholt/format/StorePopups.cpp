// The popups of the stores: message boxes with what a store holds, opened
// from the module-tree view. Window code; the texts are built by the stores.
#include "varnholt/format/StoreModule.h"

#include "fannulo/PrWin.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/ProtocolStore.h"
#include "varnholt/format/ReportStore.h"

// The default popup for stores that do not override it; InfoText is virtual, so the box shows the
// text of the derived class.
void CStoreModuleBase::OnPopupDialog() { AfxMessageBox(InfoText(), MB_OK | MB_ICONINFORMATION); }

void CMainChunkStore::OnPopupDialog() {
  AfxMessageBox(PopupText(), MB_OK | MB_ICONINFORMATION);
  // Runs after the user has closed the box, since AfxMessageBox blocks until then.
  m_baseTables.DumpStdout();
}

void CGtrChunkStore::OnPopupDialog() { AfxMessageBox(PopupText(), MB_OK | MB_ICONINFORMATION); }

void CGtrProtocolStore::OnPopupDialog() {
  CString text;
  // The casts match %ld in the formats below; variable arguments are not converted to the type a
  // format expects.
  const auto length = static_cast<long>(ChunkLength());
  const auto start = static_cast<long>(StartImFile());
  if (m_records.empty()) {
    text.Format(L"%s Info:\nChunkl\u00e4nge: %ld, Start im File: %ld\n\nKeine Daten in den Speicher geladen.",
                UserIfName(), length, start);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return;
  }
  text.Format(L"%s Info:\nChunkl\u00e4nge: %ld, Start im File: %ld\n\n%d Eintr\u00e4ge geladen.\nIn Stdout ausgeben?",
              UserIfName(), length, start, static_cast<int>(m_records.size()));
  // Closing the question with anything but Yes leaves without building the list.
  if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  PrWin::Output(PrWin::General, L"%s Inhalt:\n", UserIfName());
  // A CObList does not delete the objects it points to, so the list goes through
  // LeereTempProtListe once the loop has used its items.
  CObList items;
  BildeTempProtListe(&items);
  // GetNext moves p on before the item is printed, so the loop header has no step of its own.
  for (POSITION p = items.GetHeadPosition(); p;) {
    const auto* item = static_cast<const CProtocolItem*>(items.GetNext(p));
    const CPalvornMFC& key = item->Palvorn();
    PrWin::Output(PrWin::General, L"%5s %5s %9s %9s %9s \t%5.2f %5.2f\n", key.Mode(), key.Channel(), key.Location(),
                  key.Instrument(), key.Parameter(), static_cast<double>(item->Value()),
                  static_cast<double>(item->Limit()));
  }
  LeereTempProtListe(items);
  PrWin::Output(PrWin::General, L"\n");
}

void CGtrReportStore::OnPopupDialog() {
  CString text;
  text.Format(L"Berichtstexte:\n%d Zeichen kurzer Bericht,\n%d Zeichen langer Bericht.\n",
              static_cast<int>(m_shortCapacity), static_cast<int>(m_longCapacity));
  const int n = FehlerAnzahl();
  if (n > 0) {
    text.AppendFormat(L"%d Fehlercodes: ", n);
    // At most five codes are listed: 7 codes give five and then "...", exactly 5 give no dots.
    for (int i = 0; i < std::min(n, 5); ++i)
      text.AppendFormat(L"%d  ", Fehlercode(i));
    if (n > 5)
      text += L"...";
  } else {
    text += m_noDefects;
  }
  if (!m_short.empty()) {
    CString shortText;
    // The short report is held as 8-bit text and has to be widened before it can join the CString.
    AnsiZuWideChar(m_short.c_str(), shortText);
    text += L"\n\n" + shortText;
  }
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
