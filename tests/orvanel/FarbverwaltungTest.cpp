// The colour management as the module's window: the table read from
// "CurveColors" and "LineWidthValues" when it opens, adding, editing,
// deleting and reverting colours and their width classes, Apply, OK and
// Cancel with what they write and whom they tell, the rows drawn with
// their colours and bars.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <orvanel/layouts/GtrArLuLayouts.h>
#include <sivrane/Farbtabellen.h>
#include <zandrel/GRectangle.h>

#include <array>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace farbverwaltungtest {

using orvaneltest::CDialogRunner;
using orvaneltest::SuppressedBoxes;
using Zeile = std::array<int, 4>;

constexpr int kBreite1 = 1659;
constexpr int kDuenn = 1669;
constexpr int kAlleCombo = 1665;

class FarbverwaltungTest : public orvaneltest::ArchivLumetraFixture {
protected:
  // The module made and its colour dialog opened on the sea as it stands.
  CFarbverwaltungDlg& Oeffnen() {
    if (!root)
      Anlegen();
    CFarbverwaltungDlg& dialog = *root->Farbverwaltung();
    root->FarbverwaltungOeffnen();
    uitest::PumpPending();
    return dialog;
  }
  void Eintragen(const std::vector<Zeile>& zeilen) {
    CResourceList list(&Application(), L"CurveColors");
    list.RemoveAll();
    for (const Zeile& z : zeilen) {
      CResourceEntry* line = list.AddLineTail();
      for (int i = 0; i < 4; ++i)
        line->SetInt(z[static_cast<std::size_t>(i)], i);
    }
  }
  std::vector<Zeile> Zeilen() {
    std::vector<Zeile> zeilen;
    if (!Application().FindEntry(L"CurveColors"))
      return zeilen;
    CResourceList list(&Application(), L"CurveColors");
    for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
      CResourceEntry* line = list.GetCurrentLine();
      zeilen.push_back({line->GetInt(0), line->GetInt(1), line->GetInt(2), line->GetInt(3)});
    }
    return zeilen;
  }
  // The writes into the Application sea (the window's place goes elsewhere).
  std::vector<std::wstring> Schreibzugriffe() {
    std::vector<std::wstring> writes;
    for (const std::wstring& line : seas.LogLines())
      if (line.rfind(L"Application write ", 0) == 0)
        writes.push_back(line);
    return writes;
  }
  static void Waehlen(CFarbverwaltungDlg& dialog, int row) {
    dialog.Liste().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
};

TEST_F(FarbverwaltungTest, AnEmptyTableOpensWithThePaletteAllOfClassOneAndIsDrawnSo) {
  CFarbverwaltungDlg& dialog = Oeffnen();
  ASSERT_TRUE(dialog.GetSafeHwnd());
  EXPECT_TRUE(dialog.AufDemSchirm());
  ASSERT_EQ(dialog.FarbAnzahl(), 33u);
  CXListCtrl& list = dialog.Liste();
  ASSERT_EQ(list.GetItemCount(), 33);
  for (unsigned i = 0; i < 33; ++i) {
    EXPECT_EQ(dialog.Farbe(i), Farbtabellen::PersoltFarbe(static_cast<int>(i))) << i;
    EXPECT_EQ(dialog.BreitenKlasse(i), 1) << i;
  }
  EXPECT_EQ(list.GetItemText(7, 0), L"7");
  EXPECT_EQ(list.GetComboText(7, 2), L"1 \x25CF");
  COLORREF text = 0, background = 0;
  ASSERT_TRUE(list.GetItemColors(7, 0, text, background));
  EXPECT_EQ(background, dialog.Farbe(7));
  EXPECT_EQ(text, CFarbverwaltungDlg::TextFarbe(dialog.Farbe(7)));
  EXPECT_EQ(dialog.GetDlgItemInt(kDuenn), 3000u) << "without \"LineWidthValues\" the count stays";
  CString width;
  dialog.GetDlgItemText(kBreite1, width);
  EXPECT_EQ(width.Left(4), L"0.01");
  EXPECT_FALSE(dialog.Modified());

  // Rows 1, 2 and 3 of classes 1, 2 and 3: the bar leaves 7, 4 and 1 pixels.
  dialog.Liste().SetComboSelection(2, 2, 2);
  dialog.OnBreiteGewaehlt(2, 2);
  dialog.Liste().SetComboSelection(3, 2, 3);
  dialog.OnBreiteGewaehlt(3, 2);
  uitest::PumpPending();
  RECT outer;
  dialog.GetWindowRect(&outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(dialog.GetSafeHwnd(), picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-colour-management.png"));
  CRect listRect;
  list.GetWindowRect(&listRect);
  const int rand[] = {7, 4, 1};
  for (int row = 1; row <= 3; ++row) {
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(row, 1, LVIR_BOUNDS, cell));
    ASSERT_GE(cell.Height(), 16) << "rows high enough for every class's bar";
    list.ClientToScreen(&cell);
    cell.OffsetRect(-outer.left, -outer.top);
    const int x = cell.CenterPoint().x;
    const COLORREF colour = dialog.Farbe(static_cast<unsigned>(row));
    const int r = rand[row - 1];
    EXPECT_EQ(picture.Pixel(x, cell.top + r - 1), RGB(255, 255, 255)) << "row " << row;
    EXPECT_EQ(picture.Pixel(x, cell.top + r), colour) << "row " << row;
    EXPECT_EQ(picture.Pixel(x, cell.bottom - r - 1), colour) << "row " << row;
    EXPECT_EQ(picture.Pixel(x, cell.bottom - r), RGB(255, 255, 255)) << "row " << row;
  }
}

TEST_F(FarbverwaltungTest, TheFirstFourColoursComeBackAsThePalettesAndTheRestAsWritten) {
  Eintragen({{1, 2, 3, 3}, {4, 5, 6, 1}, {7, 8, 9, 2}, {10, 11, 12, 1}, {200, 100, 50, 3}});
  Application().SetLine(L"LineWidthValues", L"0.5 1.5 2.5 777");
  CFarbverwaltungDlg& dialog = Oeffnen();
  ASSERT_EQ(dialog.FarbAnzahl(), 5u);
  for (unsigned i = 0; i < 4; ++i)
    EXPECT_EQ(dialog.Farbe(i), Farbtabellen::PersoltFarbe(static_cast<int>(i)));
  EXPECT_EQ(dialog.Farbe(4), RGB(200, 100, 50));
  EXPECT_EQ(dialog.BreitenKlasse(0), 3);
  EXPECT_EQ(dialog.BreitenKlasse(4), 3);
  EXPECT_EQ(dialog.GetDlgItemInt(kDuenn), 777u);
  EXPECT_EQ(dialog.Liste().GetComboText(0, 2), L"3 \x25CF\x25CF\x25CF");
}

TEST_F(FarbverwaltungTest, RevertAndApplyWritesTheStandardTableAndTellsTheModuleItWasReverted) {
  CFarbverwaltungDlg& dialog = Oeffnen();
  CGtrArLuLayouts& layouts = *root->LayoutSeite();
  EXPECT_EQ(layouts.StandardFarbe(CGtrArLuLayouts::kFokusReferenz), 5);
  seas.ClearLog();
  dialog.OnAufStandard();
  EXPECT_TRUE(dialog.Modified());
  EXPECT_TRUE(dialog.Reverted());
  EXPECT_EQ(dialog.Liste().GetItemCount(), 22);
  EXPECT_TRUE(Schreibzugriffe().empty()) << "nothing is written before Apply";
  dialog.OnAnwenden();
  const std::vector<Zeile> zeilen = Zeilen();
  ASSERT_EQ(zeilen.size(), 22u);
  COLORREF standard[100];
  UINT count = 0;
  CGRectangle::GetPersoltColorTable(standard, count, 100);
  ASSERT_EQ(count, 22u);
  for (std::size_t i = 0; i < 22; ++i) {
    EXPECT_EQ(RGB(zeilen[i][0], zeilen[i][1], zeilen[i][2]), standard[i]) << i;
    EXPECT_EQ(zeilen[i][3], i == 3 ? 2 : 1) << i;
  }
  EXPECT_EQ(layouts.StandardFarbe(CGtrArLuLayouts::kFokusReferenz), 9) << "the layout page took the reset";
  EXPECT_EQ(root->GruppenSeite()->FarbAnzahl(), 22u) << "the groups page read the new table";
  EXPECT_EQ(root->GruppenVerwalter()->FarbAnzahl(), 22u);
  EXPECT_FALSE(dialog.Modified());
  EXPECT_FALSE(dialog.Reverted());
  EXPECT_EQ(Application().LookupGetFloat(L"LineWidthValues", 1, 0), 0.05f);
  EXPECT_EQ(Application().LookupGetInt(L"LineWidthValues", 3, 0), 3000);

  // A change that is no revert tells the module without the reset.
  layouts.StandardFarbeSetzen(CGtrArLuLayouts::kFokusReferenz, 6);
  Waehlen(dialog, 21);
  dialog.OnFarbeLoeschen();
  dialog.OnAnwenden();
  EXPECT_EQ(Zeilen().size(), 21u);
  EXPECT_EQ(layouts.StandardFarbe(CGtrArLuLayouts::kFokusReferenz), 6);
  EXPECT_EQ(root->GruppenSeite()->FarbAnzahl(), 21u);
}

TEST_F(FarbverwaltungTest, RevertAndCancelLeaveTheSeaAsItWasAndTheNextOpeningReadsItAgain) {
  Eintragen({{0, 0, 0, 1}, {1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 1}, {9, 8, 7, 2}});
  const std::vector<Zeile> vorher = Zeilen();
  CFarbverwaltungDlg& dialog = Oeffnen();
  seas.ClearLog();
  dialog.OnAufStandard();
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  uitest::PumpPending();
  EXPECT_FALSE(dialog.GetSafeHwnd()) << "Cancel ends the window";
  EXPECT_FALSE(dialog.AufDemSchirm());
  EXPECT_TRUE(Schreibzugriffe().empty());
  EXPECT_EQ(Zeilen(), vorher);
  root->FarbverwaltungOeffnen();
  uitest::PumpPending();
  EXPECT_EQ(dialog.FarbAnzahl(), 5u);
  EXPECT_FALSE(dialog.Modified());
  EXPECT_EQ(dialog.Farbe(4), RGB(9, 8, 7));
}

TEST_F(FarbverwaltungTest, OkAppliesAndEndsTheWindowAndARefusedWidthKeepsItOpen) {
  CFarbverwaltungDlg& dialog = Oeffnen();
  dialog.SetDlgItemText(kBreite1, L"0.25");
  dialog.SetDlgItemInt(kDuenn, 5000);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  uitest::PumpPending();
  EXPECT_FALSE(dialog.GetSafeHwnd());
  EXPECT_EQ(Application().LookupGetFloat(L"LineWidthValues", 0, 0), 0.25f);
  EXPECT_EQ(Application().LookupGetInt(L"LineWidthValues", 3, 0), 5000);
  EXPECT_TRUE(Zeilen().empty()) << "an unchanged table is not written";

  root->FarbverwaltungOeffnen();
  uitest::PumpPending();
  {
    SuppressedBoxes boxes;
    dialog.SetDlgItemText(kBreite1, L"thick");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    uitest::PumpPending();
    EXPECT_FALSE(AfxGetMessageBoxRecord().empty()) << "the exchange names the refused entry";
  }
  EXPECT_TRUE(dialog.GetSafeHwnd()) << "a refused entry keeps the window";
  EXPECT_EQ(Application().LookupGetFloat(L"LineWidthValues", 0, 0), 0.25f);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

TEST_F(FarbverwaltungTest, AddingStopsAtAHundredColours) {
  std::vector<Zeile> zeilen;
  for (int i = 0; i < 99; ++i)
    zeilen.push_back({i, 2 * i, 255 - i, 1});
  Eintragen(zeilen);
  CFarbverwaltungDlg& dialog = Oeffnen();
  ASSERT_EQ(dialog.FarbAnzahl(), 99u);
  COLORREF voreinstellung = 0;
  CDialogRunner runner;
  runner.Then([&voreinstellung](HWND colours) {
    voreinstellung = RGB(GetDlgItemInt(colours, 706, nullptr, FALSE), GetDlgItemInt(colours, 707, nullptr, FALSE),
                         GetDlgItemInt(colours, 708, nullptr, FALSE));
    SetDlgItemInt(colours, 706, 12, FALSE);
    SetDlgItemInt(colours, 707, 34, FALSE);
    SetDlgItemInt(colours, 708, 56, FALSE);
    uitest::PressButton(colours, IDOK);
  });
  dialog.OnNeueFarbe();
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(voreinstellung, RGB(210, 210, 210)) << "beyond the palette the dialog opens on grey";
  ASSERT_EQ(dialog.FarbAnzahl(), 100u);
  EXPECT_EQ(dialog.Farbe(99), RGB(12, 34, 56));
  EXPECT_EQ(dialog.BreitenKlasse(99), 1);
  EXPECT_EQ(dialog.Liste().GetItemCount(), 100);
  EXPECT_TRUE(dialog.Modified());

  SuppressedBoxes boxes;
  dialog.OnNeueFarbe();
  const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record[0].text, L"No more than 100 colors can be entered.\nCancelled.");
  EXPECT_EQ(record[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(dialog.FarbAnzahl(), 100u);
}

TEST_F(FarbverwaltungTest, ANewColourWithinThePaletteOpensOnItsPaletteColour) {
  Eintragen({{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}});
  CFarbverwaltungDlg& dialog = Oeffnen();
  COLORREF voreinstellung = 0;
  CDialogRunner runner;
  runner.Then([&voreinstellung](HWND colours) {
    voreinstellung = RGB(GetDlgItemInt(colours, 706, nullptr, FALSE), GetDlgItemInt(colours, 707, nullptr, FALSE),
                         GetDlgItemInt(colours, 708, nullptr, FALSE));
    uitest::PressButton(colours, IDCANCEL);
  });
  dialog.OnNeueFarbe();
  EXPECT_EQ(voreinstellung, Farbtabellen::PersoltFarbe(5));
  EXPECT_EQ(dialog.FarbAnzahl(), 5u) << "a cancelled colour dialog adds nothing";
  EXPECT_FALSE(dialog.Modified());
}

TEST_F(FarbverwaltungTest, EditingDeletingAndTheWidthClassesChangeTheirRows) {
  Eintragen({{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {40, 50, 60, 1}, {70, 80, 90, 2}, {1, 2, 3, 3}});
  CFarbverwaltungDlg& dialog = Oeffnen();
  CXListCtrl& list = dialog.Liste();

  dialog.OnFarbeBearbeiten();
  dialog.OnFarbeLoeschen();
  EXPECT_FALSE(dialog.Modified()) << "without a selected row nothing happens";

  Waehlen(dialog, 4);
  CDialogRunner runner;
  runner.ChooseColour(RGB(255, 255, 0));
  dialog.OnFarbeBearbeiten();
  EXPECT_EQ(dialog.Farbe(4), RGB(255, 255, 0));
  COLORREF text = 0, background = 0;
  ASSERT_TRUE(list.GetItemColors(4, 0, text, background));
  EXPECT_EQ(background, RGB(255, 255, 0));
  EXPECT_EQ(text, RGB(0, 0, 0));
  EXPECT_TRUE(dialog.Modified());

  // The middle row goes and those after it move up; then the last.
  Waehlen(dialog, 5);
  dialog.OnFarbeLoeschen();
  ASSERT_EQ(dialog.FarbAnzahl(), 6u);
  EXPECT_EQ(dialog.Farbe(5), RGB(1, 2, 3));
  EXPECT_EQ(dialog.BreitenKlasse(5), 3);
  Waehlen(dialog, 5);
  dialog.OnFarbeLoeschen();
  ASSERT_EQ(dialog.FarbAnzahl(), 5u);
  EXPECT_EQ(dialog.Farbe(4), RGB(255, 255, 0));
  EXPECT_EQ(list.GetItemCount(), 5);

  // A choice in the width column sets the class; other columns are ignored.
  list.SetComboSelection(1, 2, 3);
  dialog.OnBreiteGewaehlt(1, 2);
  EXPECT_EQ(dialog.BreitenKlasse(1), 3);
  dialog.OnBreiteGewaehlt(2, 1);
  EXPECT_EQ(dialog.BreitenKlasse(2), 1);

  SendDlgItemMessageW(dialog.GetSafeHwnd(), kAlleCombo, CB_SETCURSEL, 1, 0);
  dialog.OnAlleBreitenSetzen();
  for (unsigned i = 0; i < 5; ++i)
    EXPECT_EQ(dialog.BreitenKlasse(i), 2) << i;
  EXPECT_EQ(list.GetComboText(0, 2), L"2 \x25CF\x25CF");

  dialog.OnAnwenden();
  const std::vector<Zeile> zeilen = Zeilen();
  ASSERT_EQ(zeilen.size(), 5u);
  EXPECT_EQ(zeilen[4], (Zeile{255, 255, 0, 2}));
}

TEST_F(FarbverwaltungTest, TheWindowOpensOnceAndItsControlsFollowItsSize) {
  CFarbverwaltungDlg& dialog = Oeffnen();
  const HWND window = dialog.GetSafeHwnd();
  root->FarbverwaltungOeffnen();
  EXPECT_EQ(dialog.GetSafeHwnd(), window) << "a second opening brings the same window up";
  auto rechteck = [&dialog](int id) {
    CRect rect;
    dialog.GetDlgItem(id)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
  };
  const CRect liste = rechteck(1655), neu = rechteck(1198), ok = rechteck(IDOK), abbruch = rechteck(IDCANCEL),
              breite = rechteck(kBreite1), gruppe = rechteck(1658), erklaerung = rechteck(1654);
  CRect outer;
  dialog.GetWindowRect(&outer);
  dialog.SetWindowPos(nullptr, 0, 0, outer.Width() + 100, outer.Height() + 60, SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();
  EXPECT_EQ(rechteck(1655).Width(), liste.Width() + 100);
  EXPECT_EQ(rechteck(1655).Height(), liste.Height() + 60);
  EXPECT_EQ(rechteck(1198).TopLeft(), neu.TopLeft() + CSize(100, 0)) << "add keeps to the top right";
  EXPECT_EQ(rechteck(IDOK).TopLeft(), ok.TopLeft() + CSize(100, 60));
  EXPECT_EQ(rechteck(IDCANCEL).TopLeft(), abbruch.TopLeft() + CSize(0, 60));
  EXPECT_EQ(rechteck(kBreite1).TopLeft(), breite.TopLeft() + CSize(0, 60));
  EXPECT_EQ(rechteck(1658).Width(), gruppe.Width() + 100);
  EXPECT_EQ(rechteck(1654).Width(), erklaerung.Width() + 100);
  EXPECT_EQ(rechteck(1654).top, erklaerung.top);
  CRect client;
  dialog.Liste().GetClientRect(&client);
  int columns = 0;
  for (int c = 0; c < 3; ++c)
    columns += dialog.Liste().GetColumnWidth(c);
  EXPECT_LE(columns, client.Width()) << "the columns fit the list again";
  EXPECT_GT(dialog.Liste().GetColumnWidth(2), 50) << "the last column takes the slack";
}

TEST_F(FarbverwaltungTest, ADoubleClickOnARowEditsItsColour) {
  CFarbverwaltungDlg& dialog = Oeffnen();
  Waehlen(dialog, 6);
  CDialogRunner runner;
  runner.ChooseColour(RGB(0, 0, 255));
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = dialog.Liste().GetSafeHwnd();
  click.hdr.idFrom = 1655;
  click.hdr.code = NM_DBLCLK;
  click.iItem = 6;
  dialog.SendMessage(WM_NOTIFY, 1655, reinterpret_cast<LPARAM>(&click));
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(dialog.Farbe(6), RGB(0, 0, 255));
  COLORREF text = 0, background = 0;
  ASSERT_TRUE(dialog.Liste().GetItemColors(6, 0, text, background));
  EXPECT_EQ(text, RGB(255, 255, 255));
  EXPECT_TRUE(dialog.Modified());
}

TEST(FarbverwaltungTextfarbe, LightBackgroundsTakeBlackTextAndDarkOnesWhite) {
  struct Fall {
    COLORREF hintergrund;
    COLORREF text;
  };
  const Fall faelle[] = {
      {RGB(255, 255, 0), RGB(0, 0, 0)},     {RGB(0, 0, 255), RGB(255, 255, 255)},
      {RGB(240, 0, 0), RGB(0, 0, 0)},       {RGB(0, 215, 0), RGB(0, 0, 0)},
      {RGB(100, 160, 50), RGB(255, 255, 255)}, {RGB(100, 161, 50), RGB(0, 0, 0)},
      {RGB(230, 0, 0), RGB(255, 255, 255)}, {RGB(0, 210, 0), RGB(255, 255, 255)},
  };
  for (const Fall& fall : faelle)
    EXPECT_EQ(CFarbverwaltungDlg::TextFarbe(fall.hintergrund), fall.text)
        << static_cast<int>(GetRValue(fall.hintergrund)) << "," << static_cast<int>(GetGValue(fall.hintergrund))
        << "," << static_cast<int>(GetBValue(fall.hintergrund));
}

}  // namespace farbverwaltungtest
