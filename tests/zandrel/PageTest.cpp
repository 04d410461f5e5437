// The page container: its keys in the layout sea, the module tree it reads
// and writes, carbon copies of sibling pages, the DC set-up for registered
// windows and the point sizes of its modules.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <memory>
#include <string>

#include "PageFixture.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"

using namespace pagetest;
using graphmodtest::CMemoryLayoutSeas;

// On an empty sea Create stores the defaults itself, so a later reader finds each of these four
// keys. The carbon-copy list is the exception: with no copies, no entry is made for it.
TEST_F(PageFixture, CreateOnAnEmptySeaWritesTheFourPageKeys) {
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  EXPECT_EQ(PageLine(seas.Layout(), L"LayoutName"), L"LayoutName:\tPage ");
  EXPECT_EQ(PageLine(seas.Layout(), L"LayoutUnitMode"), L"LayoutUnitMode:\t2 ");
  EXPECT_EQ(PageLine(seas.Layout(), L"PageBackground_RGB"), L"PageBackground_RGB:\tffffff ");
  // The height is a float. 29.7 has no exact float value, the nearest being about 29.7000008,
  // which prints with six decimals as 29.700001.
  EXPECT_EQ(PageLine(seas.Layout(), L"PageFormat"), L"PageFormat:\t21.000000 29.700001 0 0 100 ");
  EXPECT_FALSE(seas.Layout().HasEntry(L"Page.CarbonCopyList"));
  EXPECT_EQ(page->UserName(), L"Page");
  EXPECT_EQ(page->ModuleName(), L"Output Window");
  EXPECT_TRUE(page->IsKindOf(RUNTIME_CLASS(CGraphMod)));
  CModuleRegister search;
  EXPECT_EQ(search.SearchModule(L"CGOutputWndContainer"), RUNTIME_CLASS(CGOutputWndContainer));
}

TEST_F(PageFixture, StoredPageKeysAreReadInEitherCase) {
  seas.Layout().SetLine(L"LayoutName", L"Report");
  seas.Layout().SetLine(L"LayoutUnitMode", L"4");
  seas.Layout().SetLine(L"PageBackground_RGB", L"C0FFEE");
  // The fields are width, height, two flags and the print scale in percent. 11 is wider than 8.5,
  // so the page counts as landscape. Both flags are 1, so this test does not tell which of them is
  // which.
  seas.Layout().SetLine(L"PageFormat", L"11 8.5 1 1 90");
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  EXPECT_STREQ(page->LayoutName(), L"Report");
  EXPECT_EQ(page->UserName(), L"Report");
  EXPECT_EQ(page->TheUnitMode(), 4);
  // The hex digits are taken as the COLORREF number itself. COLORREF keeps red in the low byte, so
  // C0FFEE means red EE and blue C0, although the key ends in RGB.
  EXPECT_EQ(page->GetPaperColor(), COLORREF(0xC0FFEE));
  EXPECT_TRUE(page->IsLandscape());
  EXPECT_TRUE(page->MultipagePrintOK());
  EXPECT_EQ(page->ShowPageBorders(), 1);
  EXPECT_EQ(page->PrintScale(), 90);
  page->Save();
  // Upper-case digits are accepted on reading, but Save writes the number back in lower case.
  EXPECT_EQ(PageLine(seas.Layout(), L"PageBackground_RGB"), L"PageBackground_RGB:\tc0ffee ");
}

// 72 points are one inch, which is 254 logical units in mode 2 and 100 in mode 4. The result is
// cut off, not rounded: 10 points in mode 4 are 10 * 100 / 72 = 13.9 and give 13.
TEST_F(PageFixture, PointSizesFollowTheUnitMode) {
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  EXPECT_EQ(page->Pt(72), 254);
  EXPECT_EQ(page->Pt(10), 35);
  page->SetUnitMode(4);
  EXPECT_EQ(page->Pt(72), 100);
  EXPECT_EQ(page->Pt(10), 13);
  // A module below the page asks its page.
  seas.Layout().SetLine(L"R_CGRectangle", L"0 0 1 1 0");
  // The page is passed as the parent here. That link lets the rectangle reach the unit mode set on
  // the page above, so its 72 points also give 100.
  CModule* rect = CModuleMaker::CreateModule(L"CGRectangle", L"R", L"R", L"", 12, page, nullptr);
  page->AddModule(rect);
  EXPECT_EQ(static_cast<CGraphMod*>(rect)->Pt(72), 100);
}

TEST_F(PageFixture, TheTreeIsReadFromTheInstanceListWhenPageModulesIsEmpty) {
  // The list exists but holds no lines. An empty Page.Modules must count like an absent one, or
  // the tree stored under the instance name would be lost.
  seas.Layout().CreateEntry(L"Page.Modules", CResourceEntry::flagList);
  // The first word names the class to create and the second becomes the instance name, which is
  // also the prefix of the module's own keys, as in R1_CGRectangle.
  seas.Layout().AddListLine(L"P1.Modules", L"CGRectangle R1 Box 12");
  seas.Layout().SetLine(L"R1_CGRectangle", L"0.1 0.1 0.2 0.2 0");
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  ASSERT_EQ(page->SubModules().GetCount(), 1);
  auto* rect = dynamic_cast<CGRectangle*>(page->SubModules().GetHead());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->InstanceName(), L"R1");
  EXPECT_EQ(rect->TheSea(), &seas.Layout());
  EXPECT_EQ(rect->TopGraphModule(), page);
}

// The page's own lists go under the fixed name Page, whatever its instance name is, while modules
// below it keep lists under their own names. The entries P1 and P1.Modules must go, so that only
// one copy of the tree remains.
TEST_F(PageFixture, SaveWritesTheTreeUnderPageAndDropsTheOlderLists) {
  seas.Layout().AddListLine(L"P1.Modules", L"CGRectangle R1 Box 12");
  seas.Layout().AddListLine(L"R1.Modules", L"CGRectangle R2 Inner 12");
  seas.Layout().SetLine(L"P1", L"old");
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  ASSERT_EQ(page->SubModules().GetCount(), 1);
  page->Save();
  // Page is only the name used in the sea. The object is still called P1 after saving.
  EXPECT_EQ(page->InstanceName(), L"P1");
  const std::vector<std::wstring> self = ListLines(seas.Layout(), L"Page");
  ASSERT_EQ(self.size(), 1u);
  // rfind with start position 0 can match only at index 0, so this is a test for the beginning of
  // the line. The rest of the line is left open.
  EXPECT_EQ(self[0].rfind(L"CGOutputWndContainer Page ", 0), 0u) << self[0];
  const std::vector<std::wstring> modules = ListLines(seas.Layout(), L"Page.Modules");
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules[0].rfind(L"CGRectangle R1 ", 0), 0u) << modules[0];
  EXPECT_EQ(ListLines(seas.Layout(), L"R1.Modules").size(), 1u);
  // The inner rectangle has no sub-modules and therefore no list.
  EXPECT_FALSE(seas.Layout().HasEntry(L"R2.Modules"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"P1.Modules"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"P1"));

  // Read back, a second page builds the same tree.
  CResourceSea second(4001);
  second.MergeContent(&seas.Layout());
  // The new page has another instance name, P9, and still finds the tree, because the lists no
  // longer depend on the name of the page that saved them.
  CGOutputWndContainer* again = MakePage(L"P9", second);
  ASSERT_EQ(again->SubModules().GetCount(), 1);
  auto* r1 = static_cast<CModule*>(again->SubModules().GetHead());
  EXPECT_EQ(r1->InstanceName(), L"R1");
  ASSERT_EQ(r1->SubModules().GetCount(), 1);
  EXPECT_EQ(static_cast<CModule*>(r1->SubModules().GetHead())->InstanceName(), L"R2");
}

// Here the instance name equals the fixed name, so the older lists and the new ones are the same
// entries. Removing the older ones without this check would delete what Save has just written.
TEST_F(PageFixture, APageNamedPageKeepsItsLists) {
  seas.Layout().AddListLine(L"Page.Modules", L"CGRectangle R1 Box 12");
  CGOutputWndContainer* page = MakePage(L"Page", seas.Layout());
  page->Save();
  EXPECT_EQ(ListLines(seas.Layout(), L"Page").size(), 1u);
  EXPECT_EQ(ListLines(seas.Layout(), L"Page.Modules").size(), 1u);
}

TEST_F(PageFixture, CommentLinesPrecedeTheModuleTree) {
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  page->Save();
  // The process id in the name keeps test runs that share a working directory from overwriting
  // each other's file.
  const std::wstring path = std::wstring(L"page_comments_") + std::to_wstring(GetCurrentProcessId()) + L".sea";
  ASSERT_TRUE(seas.Layout().SaveAs(path.c_str()));
  CStdioFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
  const ULONGLONG length = file.GetLength();
  std::string bytes(static_cast<std::size_t>(length), '\0');
  file.Read(bytes.data(), static_cast<UINT>(length));
  file.Close();
  // The file is deleted before the checks on its content, so a failing check leaves nothing
  // behind.
  DeleteFileW(path.c_str());
  const std::size_t header = bytes.find(" ---------------- Graphics Module Tree ---------------");
  ASSERT_NE(header, std::string::npos);
  EXPECT_LT(header, bytes.find("Page:"));
}

// Two pages, each with its own sea, since both store their tree under the same Page keys. At 100
// logical units per layout unit, red covers 0 to 40 and blue 10 to 20 in both directions. Point
// (5, 5) is therefore red alone, and (15, 15) lies in both.
class CDrawnPages : public PageFixture {
protected:
  void SetUp() override {
    PageFixture::SetUp();
    // P2: a red rectangle over the upper left; P1: a blue one inside it.
    layout2.SetLine(L"Red_CGRectangle", L"0 0 0.4 0.4 0");
    layout2.SetLine(L"Red_CGRectangle_RGB", L"255 0 0");
    layout2.AddListLine(L"Page.Modules", L"CGRectangle Red Red 12");
    seas.Layout().SetLine(L"Blue_CGRectangle", L"0.1 0.1 0.1 0.1 0");
    seas.Layout().SetLine(L"Blue_CGRectangle_RGB", L"0 0 255");
    seas.Layout().AddListLine(L"Page.Modules", L"CGRectangle Blue Blue 12");
    seas.Layout().AddListLine(L"Page.CarbonCopyList", L"P2");
    // No page is called X. Loading has to pass over the name, and a later Save no longer writes
    // it.
    seas.Layout().AddListLine(L"Page.CarbonCopyList", L"X");
    p1 = MakePage(L"P1", seas.Layout());
    p2 = MakePage(L"P2", layout2);
  }
  CGOutputWndContainer* p1 = nullptr;
  CGOutputWndContainer* p2 = nullptr;
  CResourceSea layout2{4001};
};

// Copies are linked only by the load command, which is sent when both pages exist. P1 is created
// before P2 and could not find it at that time.
TEST_F(CDrawnPages, CarbonCopiesAreDrawnBelowTheOwnModulesOutsideEditMode) {
  EXPECT_TRUE(p1->CarbonCopies().IsEmpty()) << "Create does not read the carbon-copy list";
  CGraphModCommand load(L"Durchschl\u00e4geLaden");
  EXPECT_EQ(p1->ProcessGMCommand(&load), 1);
  // The link is kept on both sides: P1 lists P2 as a copy, and P2 lists P1 as a user. The second
  // list is what lets either page be deleted first.
  EXPECT_EQ(p2->GraphModUsers().GetCount(), 1);

  DibCanvas canvas(50, 50);
  p1->OnDraw(&canvas.dc);
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 0, 0));
  // Red covers this point as well, so blue here shows that the own modules are painted after the
  // copies.
  EXPECT_EQ(canvas.Pixel(15, 15), RGB(0, 0, 255));

  p1->EditMode(1);
  // The canvas is whitened before each further drawing, so that red left from the last one cannot
  // pass for a new copy.
  canvas.Fill(RGB(255, 255, 255));
  p1->OnDraw(&canvas.dc);
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(15, 15), RGB(0, 0, 255));

  p1->EditMode(0);
  // Edit mode is off again, so the missing red is due to this switch alone.
  p1->HideCarbonCopies(1);
  canvas.Fill(RGB(255, 255, 255));
  p1->OnDraw(&canvas.dc);
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 255, 255));
}

TEST_F(CDrawnPages, ADeletedCopyLeavesTheListAndIsNotDrawnAgain) {
  CGraphModCommand load(L"Durchschl\u00e4geLaden");
  ASSERT_EQ(p1->ProcessGMCommand(&load), 1);
  p1->RegisterOutputWnd(&window);
  DeletePage(p2);
  p2 = nullptr;
  // P1 was not told of the deletion by the test. The entry has to vanish on its own, or the
  // drawing below would follow a dangling pointer.
  EXPECT_TRUE(p1->CarbonCopies().IsEmpty());
  DibCanvas canvas(50, 50);
  p1->OnDraw(&canvas.dc);
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(15, 15), RGB(0, 0, 255));
  p1->Save();
  // The set-up stored P2 and X in this list. With no copies left, Save deletes the whole entry
  // instead of leaving an empty list.
  EXPECT_FALSE(seas.Layout().HasEntry(L"Page.CarbonCopyList"));
}

TEST_F(CDrawnPages, ListsAreWrittenRemovedAndSurviveTheirUsersDestruction) {
  CGraphModCommand load(L"Durchschl\u00e4geLaden");
  ASSERT_EQ(p1->ProcessGMCommand(&load), 1);
  p1->Save();
  EXPECT_EQ(ListLines(seas.Layout(), L"Page.CarbonCopyList"), std::vector<std::wstring>{L"P2"});

  CGraphModCommand remove(L"DurchschlagL\u00f6schen");
  // The page to unlink travels as a pointer in Data, not by name. This command returns 0 on
  // success, where the load command returns 1.
  remove.Data = p2;
  EXPECT_EQ(p1->ProcessGMCommand(&remove), 0);
  EXPECT_EQ(p2->GraphModUsers().GetCount(), 0);

  p1->DurchschlagLayoutAnbinden(p2, true);
  // Linking a page a second time must add nothing on either side, as the two counts below check.
  p1->DurchschlagLayoutAnbinden(p2, true);
  EXPECT_EQ(p1->CarbonCopies().GetCount(), 1);
  EXPECT_EQ(p2->GraphModUsers().GetCount(), 1);
  // P2 shows P1 too: drawing either ends.
  p2->DurchschlagLayoutAnbinden(p1, true);
  DibCanvas canvas(50, 50);
  // With each page a copy of the other, plain recursion would never return. Getting past this call
  // is already half of the test.
  p1->OnDraw(&canvas.dc);
  EXPECT_EQ(canvas.Pixel(15, 15), RGB(0, 0, 255));
  p2->DurchschlagLayoutAnbinden(p1, false);

  // The user goes first: P2 keeps no pointer to it.
  DeletePage(p1);
  p1 = nullptr;
  EXPECT_EQ(p2->GraphModUsers().GetCount(), 0);
}

TEST_F(PageFixture, SiblingPagesAreFoundBelowTheCommonParent) {
  CResourceSea other(4001);
  CGOutputWndContainer* p1 = MakePage(L"P1", seas.Layout());
  // The list pointer may be null when only the number is wanted. The page does not count itself,
  // so a lone page gives 0.
  EXPECT_EQ(p1->FindSiblingPages(nullptr), 0);
  CGOutputWndContainer* p2 = MakePage(L"P2", other);
  CObList pages;
  EXPECT_EQ(p1->FindSiblingPages(&pages), 1);
  EXPECT_EQ(pages.GetHead(), p2);
  EXPECT_EQ(p1->FindSiblingPage(L"P2"), p2);
  EXPECT_EQ(p1->FindSiblingPage(L"X"), nullptr);
}

TEST_F(PageFixture, GeometryOfThePage) {
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  DibCanvas canvas(50, 50);
  page->SetupDC(&canvas.dc, CRect(3, 4, 8, 40));
  EXPECT_EQ(canvas.dc.GetMapMode(), MM_ISOTROPIC);
  // The rectangle is only 5 wide, yet the horizontal extent comes out as 10. The origin is still
  // the rectangle's upper left corner.
  EXPECT_EQ(canvas.dc.GetViewportExt().cx, 10);
  EXPECT_EQ(canvas.dc.GetViewportOrg(), CPoint(3, 4));
  // 21.0 by 29.7 layout units at 100 logical units each.
  EXPECT_EQ(canvas.dc.GetWindowExt(), CSize(2100, 2970));
  // A square page is not landscape: the width has to exceed the height.
  page->SetPageSize(20.0f, 20.0f);
  EXPECT_FALSE(page->IsLandscape());
  page->SetPageSize(29.7f, 21.0f);
  EXPECT_TRUE(page->IsLandscape());

  EXPECT_EQ(page->BoundingRect(), CRect(0, 0, 0, 0));
  EXPECT_EQ(page->RegisterOutputWnd(&window), 1);
  // Registering a window again succeeds but adds no second entry. One call to UnRegisterOutputWnd
  // therefore removes it, and the next finds nothing and returns 0.
  EXPECT_EQ(page->RegisterOutputWnd(&window), 1);
  EXPECT_EQ(page->OutputWindows().GetCount(), 1);
  EXPECT_EQ(page->UnRegisterOutputWnd(&window), 1);
  EXPECT_EQ(page->UnRegisterOutputWnd(&window), 0);
}

TEST_F(PageFixture, InvalidatedRectanglesAreMappedPerWindow) {
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  page->SetPageSize(2.0f, 3.0f);  // 200 x 300 logical units on a 200 x 300 window
  page->RegisterOutputWnd(&window);
  window.UpdateWindow();
  // Any area still waiting to be painted is cleared first, so the update rectangle read below
  // comes from InvalidateRect alone.
  ValidateRect(window.GetSafeHwnd(), nullptr);
  const CRect logical(50, 60, 100, 120);
  page->InvalidateRect(&logical, FALSE);
  CRect update;
  ASSERT_TRUE(GetUpdateRect(window.GetSafeHwnd(), &update, FALSE));
  CRect client;
  // The real client size is asked for, since a border would make it smaller than the window. With
  // a full 200 x 300 the scale is 1 and the expected rectangle is the logical one; the tolerance
  // of 2 pixels covers rounding.
  window.GetClientRect(&client);
  // The isotropic mapping scales by the smaller of the two ratios.
  const double scale = std::min(client.Width() / 200.0, client.Height() / 300.0);
  EXPECT_NEAR(update.left, 50 * scale, 2);
  EXPECT_NEAR(update.top, 60 * scale, 2);
  EXPECT_NEAR(update.right, 100 * scale, 2);
  EXPECT_NEAR(update.bottom, 120 * scale, 2);
}

TEST_F(PageFixture, APageInsideAPageIsAModuleOfTheOuterTree) {
  seas.Layout().AddListLine(L"Page.Modules", L"CGOutputWndContainer Inner Inner 12");
  // An inner page reads its list under its own instance name. If it used the fixed name Page, it
  // would read the outer page's list, which names the inner page itself.
  seas.Layout().AddListLine(L"Inner.Modules", L"CGRectangle R1 Box 12");
  seas.Layout().SetLine(L"Page.CarbonCopyList", L"P2");
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  ASSERT_EQ(page->SubModules().GetCount(), 1);
  auto* inner = static_cast<CModule*>(page->SubModules().GetHead());
  ASSERT_EQ(inner->SubModules().GetCount(), 1);
  EXPECT_EQ(static_cast<CModule*>(inner->SubModules().GetHead())->InstanceName(), L"R1");
  page->SaveAll(false);
  EXPECT_EQ(ListLines(seas.Layout(), L"Page.Modules").size(), 1u);
  EXPECT_EQ(ListLines(seas.Layout(), L"Inner.Modules").size(), 1u);
  // The outer page has no copies and deletes the list; the inner page
  // leaves the outer page's keys alone.
  EXPECT_FALSE(seas.Layout().HasEntry(L"Page.CarbonCopyList"));
}
