// The spectrogram's order and frequency lines: their text form read and
// written in "C" conventions, the list that keeps its records, their
// settings in a sea, and the page "Order Cursors" as a real window in its
// module's sheet.
#include "VisualizerFixture.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <clocale>
#include <string>
#include <vector>

#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "SheetPageSupport.h"
#include "support/UiTestHelpers.h"

using namespace visualizertest;

namespace spectrolinestest {

struct SLine {
  bool isOrder;
  float value;
  COLORREF colour;
  bool operator==(const SLine&) const = default;
};

std::vector<SLine> Lines(const CSpektroLinienListe& list) {
  std::vector<SLine> lines;
  for (std::size_t i = 0; i < list.Count(); ++i)
    lines.push_back({list.Line(i)->isOrder, list.Line(i)->value, list.Line(i)->colour});
  return lines;
}

std::vector<SLine> Parse(const wchar_t* text) {
  CSpektroLinienListe list;
  list.FromText(text);
  return Lines(list);
}

TEST(SpectroLinesText, EachTextLineGivesAtMostOneLine) {
  struct Case {
    const wchar_t* text;
    std::vector<SLine> lines;
  };
  const COLORREF black = 0;
  const Case cases[] = {
      {L"f 50", {{false, 50, black}}},
      {L"2.5 255 0 0", {{true, 2.5f, RGB(255, 0, 0)}}},
      {L".5", {{true, 5, black}}},
      {L"O -2", {{true, 2, black}}},
      {L"O 0", {}},
      {L"O 3 10 20", {{true, 3, black}}},
      // The colour's three numbers must stand on the line of their value.
      {L"O 3 10 20\n30 1 2 3", {{true, 3, black}, {true, 30, RGB(1, 2, 3)}}},
      {L"F 12.5\t0\t128\t255\r\n", {{false, 12.5f, RGB(0, 128, 255)}}},
      {L"  \t \n\r\nno digit here\nF", {}},
      {L"O 300 300 -1 256", {{true, 300, RGB(44, 255, 0)}}},
      {L"O 2e1", {{true, 20, black}}},
      {L"O 1e-60", {}},
      {L"O 1e60", {}},
      {L"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Parse(c.text), c.lines) << CStringA(c.text).GetString();
}

TEST(SpectroLinesText, TheListIsWrittenInItsOwnColumns) {
  CSpektroLinienListe list;
  list.Add(true, 2.5f, RGB(255, 0, 0));
  list.Add(false, 50, RGB(0, 10, 200));
  EXPECT_EQ(std::wstring(list.ToText().GetString()),
            L"O 2.5 \t       255 \t         0 \t         0\r\n"
            L"F 50 \t         0 \t        10 \t       200\r\n");
  CSpektroLinienListe again;
  again.FromText(list.ToText());
  EXPECT_EQ(Lines(again), Lines(list));
}

// Another numeric locale of the program changes neither reading nor writing.
TEST(SpectroLinesText, AGermanLocaleChangesNothing) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  bool german = false;
  for (const char* name : {"German_Germany.1252", "German", "de-DE", "de_DE"})
    if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
      german = true;
      break;
    }
  CSpektroLinienListe list;
  list.FromText(L"O 2.5 1 2 3\nF 0,5");
  CString text = list.ToText();
  std::setlocale(LC_NUMERIC, previous.c_str());
  if (!german)
    GTEST_SKIP() << "the C runtime knows no German locale";
  // "0,5" is the number 0 followed by a comma, and dropped.
  EXPECT_EQ(Lines(list), (std::vector<SLine>{{true, 2.5f, RGB(1, 2, 3)}}));
  EXPECT_EQ(std::wstring(text.GetString()).substr(0, 6), L"O 2.5 ");
}

TEST(SpectroLinesList, GrowsByDoublingAndKeepsItsRecords) {
  CSpektroLinienListe list;
  EXPECT_EQ(list.Capacity(), 16u);
  CString text;
  for (int i = 1; i <= 17; ++i)
    text.AppendFormat(L"O %d\n", i);
  list.FromText(text);
  ASSERT_EQ(list.Count(), 17u);
  EXPECT_EQ(list.Capacity(), 32u);
  std::vector<const SSpektroLinie*> first;
  for (std::size_t i = 0; i < list.Count(); ++i)
    first.push_back(list.Line(i));
  list.FromText(text);
  ASSERT_EQ(list.Count(), 17u);
  EXPECT_EQ(list.Capacity(), 32u);
  for (std::size_t i = 0; i < list.Count(); ++i)
    EXPECT_EQ(list.Line(i), first[i]) << i;
  EXPECT_EQ(list.Line(17), nullptr);
}

class SpectroLinesSettings : public ::testing::Test {
protected:
  graphmodtest::CMemoryLayoutSeas seas;
  CResourceSea& sea = seas.Application();
};

TEST_F(SpectroLinesSettings, WriteReadAndRemove) {
  CGSpektroLinienPP page;
  page.m_showLines = 1;
  page.m_kind = CGSpektroLinienPP::kOrders;
  page.m_lineWidth = 3;
  page.Linien().FromText(L"O 2.5 255 0 0\nF 50");
  page.Informieren(&sea, L"M", 2);
  EXPECT_EQ(sea.LookupGetInt(L"M_OrdnungslinienOptionen", 0, -1), 1);
  EXPECT_EQ(sea.LookupGetInt(L"M_OrdnungslinienOptionen", 1, -1), 1);
  EXPECT_EQ(sea.LookupGetInt(L"M_OrdnungslinienOptionen", 2, -1), 3);
  ASSERT_TRUE(sea.IsListEntry(L"M_Ordnungslinien"));
  {
    CResourceList list(&sea, L"M_Ordnungslinien");
    ASSERT_TRUE(list.GotoHead());
    CResourceEntry* line = list.GetCurrentLine();
    EXPECT_TRUE(line->GetBool(0));
    EXPECT_FLOAT_EQ(line->GetFloat(1), 2.5f);
    EXPECT_EQ(line->GetInt(2), 255);
    EXPECT_EQ(line->GetInt(3), 0);
    EXPECT_EQ(line->GetInt(4), 0);
    ASSERT_TRUE(list.GotoNext());
    EXPECT_FALSE(list.GetCurrentLine()->GetBool(0));
    EXPECT_FALSE(list.GotoNext());
  }
  // Writing again replaces the lines.
  page.Linien().FromText(L"O 7");
  page.Informieren(&sea, L"M", 2);

  CGSpektroLinienPP read;
  read.Informieren(&sea, L"M", 1);
  EXPECT_EQ(read.m_showLines, 1);
  EXPECT_EQ(read.m_kind, 1);
  EXPECT_EQ(read.m_lineWidth, 3u);
  EXPECT_EQ(Lines(read.Linien()), (std::vector<SLine>{{true, 7, 0}}));

  read.Informieren(&sea, L"M", 7);
  EXPECT_FALSE(sea.HasEntry(L"M_OrdnungslinienOptionen"));
  EXPECT_FALSE(sea.HasEntry(L"M_Ordnungslinien"));
}

TEST_F(SpectroLinesSettings, StoredComponentsKeepTheirLowBitsAndMissingValuesTheDefaults) {
  sea.AddListLine(L"M_Ordnungslinien", L"0 12.5 300 -1 2");
  sea.AddListLine(L"M_Ordnungslinien", L"1");
  CSpektroLinienListe list;
  list.Informieren(&sea, L"M_Ordnungslinien", 1);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(Lines(list), (std::vector<SLine>{{false, 12.5f, RGB(44, 255, 2)}, {true, 1.0f, 0}}));
  // No list at all reads as none.
  list.Informieren(&sea, L"Other_Ordnungslinien", 3);
  EXPECT_EQ(list.Count(), 0u);
}

class SpectroLinesPageTest : public VisualizerFixture {
protected:
  void TearDown() override {
    sheetpagesupport::CloseSheet(sheet);
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
    VisualizerFixture::TearDown();
  }
  HWND Open(CGSpektroLinienPP& page) { return sheetpagesupport::OpenInSheet(sheet, page); }
  static std::wstring Text(HWND page, int id) { return uitest::WindowText(::GetDlgItem(page, id)); }

  CPropertySheet sheet{L"Spectrogram"};
};

TEST_F(SpectroLinesPageTest, ShowsTheListNormalisesTheTextAndApplies) {
  Place(L"Spek", 0.5f, 0.5f, 4, 3);
  auto* module = top.Add<CGSpektrogramm>(L"CGSpektrogramm", L"Spek");
  ASSERT_NE(module, nullptr);
  module->PostCreate();
  CGSpektroLinienPP& page = *module->LinesPage();
  EXPECT_EQ(page.Module(), module);
  page.Linien().FromText(L"o 2.5 255 0 0");
  page.Verbinden(module, true);
  EXPECT_EQ(page.m_kind, CGSpektroLinienPP::kOrders);
  HWND hwnd = Open(page);
  ASSERT_TRUE(hwnd);
  EXPECT_EQ(Text(hwnd, IDC_SL_TEXT), L"O 2.5 \t       255 \t         0 \t         0\r\n");
  EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_SL_ORDERS), BST_CHECKED);
  EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_SL_FREQUENCIES), BST_UNCHECKED);
  EXPECT_EQ(Text(hwnd, IDC_SL_WIDTH), L"1");

  // Leaving the text reads it and shows it again in the list's form.
  ::SetDlgItemTextW(hwnd, IDC_SL_TEXT, L"f 50\r\nO 0\r\n.5");
  ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_SL_TEXT, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDC_SL_TEXT)));
  uitest::PumpPending();
  EXPECT_EQ(Text(hwnd, IDC_SL_TEXT),
            L"F 50 \t         0 \t         0 \t         0\r\nO 5 \t         0 \t         0 \t         0\r\n");
  EXPECT_EQ(Lines(page.Linien()), (std::vector<SLine>{{false, 50, 0}, {true, 5, 0}}));

  const CString name = module->InstanceName();
  ::SetDlgItemTextW(hwnd, IDC_SL_WIDTH, L"0");
  ::CheckDlgButton(hwnd, IDC_SL_SHOW, BST_CHECKED);
  ::SetDlgItemTextW(hwnd, IDC_SL_TEXT, L"F 60 0 0 255");
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(page.m_lineWidth, 1u) << "a width of 0 is stored as 1";
  EXPECT_EQ(page.m_showLines, 1);
  EXPECT_EQ(Lines(page.Linien()), (std::vector<SLine>{{false, 60, RGB(0, 0, 255)}}));
  CResourceSea* sea = module->TheSea();
  ASSERT_TRUE(sea);
  EXPECT_EQ(sea->LookupGetInt(name + L"_OrdnungslinienOptionen", 0, -1), 1);
  EXPECT_EQ(sea->LookupGetInt(name + L"_OrdnungslinienOptionen", 1, -1), 1);
  EXPECT_EQ(sea->LookupGetInt(name + L"_OrdnungslinienOptionen", 2, -1), 1);
  EXPECT_TRUE(sea->IsListEntry(name + L"_Ordnungslinien"));
}

TEST_F(SpectroLinesPageTest, BothLanguagesAndThePicture) {
  struct Case {
    LANGID language;
    const wchar_t* show;
    const wchar_t* orders;
  };
  for (const Case& c : {Case{MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), L"Ordnungs-/Frequenzlinien anzeigen",
                             L"Ordnungen"},
                        Case{MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), L"Show order/frequency cursor lines",
                             L"Orders"}}) {
    AfxSetResourceLanguage(c.language);
    CGSpektroLinienPP page;
    page.Linien().FromText(L"O 1 255 0 0\nO 2 0 160 0\nF 50 0 0 255");
    CPropertySheet own(L"Spectrogram");
    HWND hwnd = sheetpagesupport::OpenInSheet(own, page);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(Text(hwnd, IDC_SL_SHOW), c.show);
    EXPECT_EQ(Text(hwnd, IDC_SL_ORDERS), c.orders);
    if (c.language == MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL)) {
      RECT outer;
      ::GetWindowRect(own.GetSafeHwnd(), &outer);
      DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
      PrintWindowWithChildren(own.GetSafeHwnd(), picture.dc.GetSafeHdc());
      EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"belqora-order-lines-page.png"));
    }
    sheetpagesupport::CloseSheet(own);
  }
}

}  // namespace spectrolinestest
