// The measurement list page: ListeFuellen of 10,000 measurements with all 18
// info columns (texts, row images, result and group colours, hyperlink
// cells) on the open sheet, against a plain report list view of the same
// size beside it filled with the same texts, prepared beforehand, with its
// redrawing off (LVM_INSERTITEMW and LVM_SETITEMTEXTW).
#include "BenchHarness.h"

#include <orvanel/archive/GtrArLuGruppen.h>
#include <orvanel/archive/GtrArLuListe.h>
#include <orvanel/archive/GtrArchivLumetraPSheet.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <commctrl.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchModul.h"

namespace {

int kMessungen = 10000;
constexpr int kSpalten = CGtrArLuListe::kInfoSpalten;

double Ns(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

void Pumpen() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A smaller count for a quick look: bench_orvanel_list.exe [rows]
  if (argc > 1)
    kMessungen = std::atoi(argv[1]);
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  bench::Goals goals("orvanel_list");
  CBenchModul modul(L"OrvanelListBench");
  CMessungReferenzSammlung& sammlung = modul->Messungen();
  modul->DatenMessungenZusatzInfosSetzen(L"WaveFileName", 0);
  modul->DatenMessungenZusatzInfosSetzen(L"Motor", 1);
  modul->DatenMessungenZusatzInfosSetzen(L"{Intern}", 2);
  CGtrArLuGruppen* gruppen = modul->GruppenSeite();
  std::vector<int> gruppenIds;
  for (const wchar_t* name : {L"Gute", L"Schlechte", L"Andere"})
    gruppenIds.push_back(gruppen->GruppeNeuAnlegen(name, static_cast<int>(gruppenIds.size()), 1, 4)->Id());
  for (int i = 0; i < kMessungen; ++i) {
    CMessungReferenz* m = sammlung.NeueMessung();
    CString serial, type, wave;
    serial.Format(L"SN%07d", i);
    type.Format(L"Typ %d", i % 7);
    wave.Format(L"C:\\waves\\%07d.wav", i);
    m->EigenschaftenSetzen(1700000000 + i, serial, type, L"Basis", L"Bench 1", L"Linie 2");
    m->ErgebnisSetzen(i % 4, i % 3, 0);
    m->GruppeSetzen(gruppenIds[static_cast<std::size_t>(i) % 3]);
    m->ExtraInfoSetzen(0, wave);
    m->ExtraInfoSetzen(1, L"M-17");
    m->ExtraInfoSetzen(2, L"x");
    m->Markieren(i % 5 == 0);
  }
  sammlung.Sortieren(0, 1);
  CGtrArLuListe* seite = modul->ListenSeite();
  seite->WelcheSpaltenSetzen((1u << kSpalten) - 1);
  modul->DialogZeigen();
  Pumpen();
  if (!seite->FensterExistiert() || !seite->Liste().GetSafeHwnd()) {
    goals.Fail("the list page did not open");
    return goals.Finish();
  }
  seite->SpaltenAnlegen();
  seite->ListeFuellen();
  Pumpen();
  CXListCtrl& liste = seite->Liste();
  if (liste.GetItemCount() != kMessungen || liste.GetColumnCount() != kSpalten) {
    goals.Fail("the list was not filled with every row and column");
    return goals.Finish();
  }

  // The same texts in list order, prepared beforehand.
  std::vector<std::wstring> texte(static_cast<std::size_t>(kMessungen) * kSpalten);
  for (int row = 0; row < kMessungen; ++row)
    for (int c = 0; c < kSpalten; ++c)
      texte[static_cast<std::size_t>(row) * kSpalten + c] = liste.GetItemText(row, c).GetString();

  CRect rect;
  liste.GetWindowRect(&rect);
  seite->ScreenToClient(&rect);
  const HWND plain = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS,
                                       rect.left, rect.top, rect.Width(), rect.Height(), seite->GetSafeHwnd(), nullptr,
                                       nullptr, nullptr);
  ::SendMessageW(plain, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  for (int c = 0; c < kSpalten; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 50;
    column.pszText = const_cast<wchar_t*>(L"Spalte");
    ::SendMessageW(plain, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }

  bench::Harness filling(7, 1);
  const std::vector<bench::Result> results = filling.RunTimedInTurn(
      {{"a plain list view: LVM_INSERTITEMW and LVM_SETITEMTEXTW of prepared texts, redrawing off",
        [&] {
          const auto start = std::chrono::steady_clock::now();
          ::SendMessageW(plain, WM_SETREDRAW, FALSE, 0);
          ::SendMessageW(plain, LVM_DELETEALLITEMS, 0, 0);
          for (int item = 0; item < kMessungen; ++item) {
            const std::wstring* cells = &texte[static_cast<std::size_t>(item) * kSpalten];
            LVITEMW row{};
            row.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
            row.iItem = item;
            row.pszText = const_cast<wchar_t*>(cells[0].c_str());
            row.lParam = item + 1;
            const int at = static_cast<int>(::SendMessageW(plain, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)));
            for (int c = 1; c < kSpalten; ++c) {
              LVITEMW cell{};
              cell.iSubItem = c;
              cell.pszText = const_cast<wchar_t*>(cells[c].c_str());
              ::SendMessageW(plain, LVM_SETITEMTEXTW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&cell));
            }
          }
          ::SendMessageW(plain, WM_SETREDRAW, TRUE, 0);
          return Ns(start);
        }},
       {"ListeFuellen of 10,000 measurements with 18 columns", [&] {
          const auto start = std::chrono::steady_clock::now();
          seite->ListeFuellen();
          return Ns(start);
        }}});
  filling.Print();
  if (liste.GetItemCount() != kMessungen ||
      static_cast<int>(::SendMessageW(plain, LVM_GETITEMCOUNT, 0, 0)) != kMessungen)
    goals.Fail("a list lost rows while timed");
  ::DestroyWindow(plain);
  goals.AtMost("ListeFuellen of 10,000 rows, 18 columns / plain list view in batch mode",
               results[1].medianNs / results[0].medianNs, 1.5);
  modul->DialogSchliessen();
  Pumpen();
  return goals.Finish();
}
