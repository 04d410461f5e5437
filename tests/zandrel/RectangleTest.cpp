// The rectangle element: its keys in the layout sea, the undo of geometry
// changes, invalidation, hit tests, drawing into a DIB, the registry and
// the colour and line-width tables.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sivrane/Farbtabellen.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"

namespace graphmodrectangletest {

using graphmodtest::CMemoryLayoutSeas;
using graphmodtest::CTestTopModule;

// Gives the line as it stands in a file, with the key, a colon, a tab and the trailing blank, so
// the tests also pin down the format.
std::wstring FullLine(CResourceSea& sea, const wchar_t* key) { return CMemoryLayoutSeas::FileLine(sea, key); }

// Each test gets fresh seas and a top module that records invalidations in place of a real window.
class RectangleTest : public testing::Test {
protected:
  void SetUp() override {
    top = new CTestTopModule;
    top->Make(L"P", &seas.Layout());
  }
  // The members are destroyed only after TearDown, so the seas still exist while the module tree
  // is being deleted.
  void TearDown() override { delete top; }

  CGRectangle* Add(const wchar_t* name, CGraphMod* parent = nullptr) {
    return top->Add<CGRectangle>(L"CGRectangle", name, parent);
  }
  // x, y, width and height in layout units, read from the layout sea as a
  // page would (moving there by steps would add rounding).
  CGRectangle* AddAt(const wchar_t* name, float x, float y, float width, float height, CGraphMod* parent = nullptr) {
    CString line;
    line.Format(L"%g %g %g %g 0", x, y, height, width);
    // The key has to be stored before the rectangle is added, because Create reads it. Without it
    // the rectangle would take the default place, 0.5 0.5 with a size of 1.5 by 1.5.
    seas.Layout().SetLine(CString(name) + L"_CGRectangle", line);
    return Add(name, parent);
  }

  CMemoryLayoutSeas seas;
  CTestTopModule* top = nullptr;
};

TEST_F(RectangleTest, ANewRectangleWritesItsDefaultKeys) {
  CGRectangle* r1 = Add(L"R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->ModuleName(), L"CGRectangle");
  EXPECT_EQ(r1->Color(), 0x808080u);
  EXPECT_EQ(r1->Mitverschieben(), 1);
  EXPECT_EQ(FullLine(seas.Layout(), L"R1_CGRectangle"), L"R1_CGRectangle:\t0.500000 0.500000 1.500000 1.500000 0 ");
  EXPECT_EQ(FullLine(seas.Layout(), L"R1_CGRectangle_ParentBg"), L"R1_CGRectangle_ParentBg:\t0 1 ");
  EXPECT_EQ(FullLine(seas.Layout(), L"R1_CGRectangle_Ignorant"), L"R1_CGRectangle_Ignorant:\t0 ");
  EXPECT_EQ(FullLine(seas.Layout(), L"R1_CGRectangle_RGB"), L"R1_CGRectangle_RGB:\t128 128 128 ");

  // Height before width.
  r1->SetSize(2, 1, false);
  r1->Save();
  // SetSize takes the width first, the key holds the height first: a width of 2 and a height of 1
  // are stored as 1.000000 2.000000.
  EXPECT_EQ(FullLine(seas.Layout(), L"R1_CGRectangle"), L"R1_CGRectangle:\t0.500000 0.500000 1.000000 2.000000 0 ");

  r1->RemoveParams();
  for (const wchar_t* key : {L"R1_CGRectangle", L"R1_CGRectangle_ParentBg", L"R1_CGRectangle_Ignorant",
                             L"R1_CGRectangle_RGB"})
    EXPECT_FALSE(seas.Layout().HasEntry(key)) << key;
}

TEST_F(RectangleTest, StoredKeysAreReadAtCreateAndOnLoadSettings) {
  // The order is x, y, height, width and the transparent flag, so 3 is the height and 4 the width.
  seas.Layout().SetLine(L"R2_CGRectangle", L"1 2 3 4 1");
  seas.Layout().SetLine(L"R2_CGRectangle_RGB", L"255 0 16");
  CGRectangle* r2 = Add(L"R2");
  EXPECT_EQ(r2->XPos(), 1.0f);
  EXPECT_EQ(r2->YPos(), 2.0f);
  EXPECT_EQ(r2->Height(), 3.0f);
  EXPECT_EQ(r2->Width(), 4.0f);
  EXPECT_EQ(r2->Transparent(), 1);
  EXPECT_EQ(r2->Color(), RGB(255, 0, 16));
  seas.Layout().SetLine(L"R2_CGRectangle", L"5 6 7 8 0");
  // A change in the sea does not reach a living rectangle by itself; it takes effect with this
  // call. With a null argument the rectangle reads its own key again.
  r2->LoadSettings(nullptr);
  EXPECT_EQ(r2->XPos(), 5.0f);
  EXPECT_EQ(r2->Width(), 8.0f);
}

// There is one undo step, kept in the message sea and not in the layout. Revert exchanges the
// current and the stored geometry, so a second Revert acts as redo.
TEST_F(RectangleTest, UndoSwapsWithTheGeometryBeforeTheLastChange) {
  CGRectangle* r1 = Add(L"R1");
  EXPECT_FALSE(r1->RevertAvailable());
  r1->SetWidth(2);
  EXPECT_EQ(FullLine(seas.Messages(), L"R1_PreviousSize"), L"R1_PreviousSize:\t1.500000 1.500000 ");
  r1->Revert();
  EXPECT_EQ(r1->Width(), 1.5f);
  // Field 1 is the width, after the height in field 0. Revert has put 1.5 back into the rectangle
  // and left the undone 2.0 here.
  EXPECT_EQ(seas.Messages().LookupGetFloat(L"R1_PreviousSize", 1, 0), 2.0f);
  EXPECT_TRUE(r1->RevertAvailable());
  r1->Revert();
  EXPECT_EQ(r1->Width(), 2.0f);
  EXPECT_EQ(r1->Height(), 1.5f);
}

TEST_F(RectangleTest, AStandingStillShiftRecordsButNeitherMarksNorInvalidates) {
  CGRectangle* r1 = Add(L"R1");
  CGRectangle* child = Add(L"C", r1);
  // Adding the modules may already have invalidated areas. The record is emptied so that only the
  // shifts count.
  top->invalidations.clear();
  r1->ShiftPos(0, 0, false);
  EXPECT_TRUE(top->invalidations.empty());
  EXPECT_EQ(FullLine(seas.Messages(), L"R1_PreviousPosition"), L"R1_PreviousPosition:\t0.500000 0.500000 ");
  EXPECT_TRUE(child->RevertAvailable());  // passed on with move-along set

  // A real move invalidates the old and the new area, one unit wider.
  r1->ShiftPos(1, 0, false);
  // The moved child may add entries of its own, so only a lower bound is checked, which also
  // guards the two index accesses below.
  ASSERT_GE(top->invalidations.size(), 2u);
  // The rectangle runs from 0.5 to 2.0, that is from 50 to 200, and the extra unit on the right
  // and bottom gives 201. After the shift by 1 in x it runs from 150 to 301.
  EXPECT_EQ(top->invalidations[0].rect, CRect(50, 50, 201, 201));
  EXPECT_EQ(top->invalidations[1].rect, CRect(150, 50, 301, 201));
  EXPECT_EQ(child->XPos(), 1.5f);
  // With move-along off the parent moves alone, so the child stays at 1.5.
  r1->SetMitverschieben(0);
  r1->ShiftPos(1, 0, false);
  EXPECT_EQ(child->XPos(), 1.5f);
}

// The rectangle spans 0.5 to 2.0 in both directions. Both ends belong to it, and there is no
// tolerance: 2.0001 and 0.4999 are already outside.
TEST_F(RectangleTest, InsideIncludesTheEdges) {
  CGRectangle* r1 = Add(L"R1");
  const struct {
    float x, y;
    bool inside;
  } cases[] = {{2, 2, true}, {0.5f, 0.5f, true}, {2.0001f, 2, false}, {2, 2.0001f, false},
               {0.4999f, 1, false}, {1, 1, true}};
  for (const auto& c : cases)
    EXPECT_EQ(r1->IsInside(c.x, c.y), c.inside) << c.x << ", " << c.y;
}

// First covers 1 to 5 and Second 2 to 6. Point (3, 3) lies in both, and Second wins because it was
// added later and is drawn on top. At (1.5, 1.5) only First and the parent are left, and the child
// goes before its parent.
TEST_F(RectangleTest, HitTestsFindTheLastInDrawingOrder) {
  CGRectangle* parent = AddAt(L"Parent", 0, 0, 10, 10);
  CGRectangle* first = AddAt(L"First", 1, 1, 4, 4, parent);
  CGRectangle* second = AddAt(L"Second", 2, 2, 4, 4, parent);
  EXPECT_EQ(parent->HitTest(3, 3), second);
  EXPECT_EQ(parent->HitTest(1.5f, 1.5f), first);
  EXPECT_EQ(parent->HitTest(9, 9), parent);
  EXPECT_EQ(parent->HitTest(11, 11), nullptr);

  CObList hits;
  EXPECT_EQ(parent->HitTestFindAll(3, 3, &hits), 3);
  EXPECT_EQ(hits.GetHead(), parent);  // parents before children
  // An ignorant module is left out of the hits itself, but its children are still searched: 3 hits
  // become 2. The null list asks for the number only.
  parent->SetIgnorant(1);
  EXPECT_EQ(parent->HitTestFindAll(3, 3, nullptr), 2);

  // This flag is stronger than the one above, because it shuts off the whole branch. The children
  // are not found either, though their own flags are unchanged.
  parent->SetHitAllowed(0);
  EXPECT_EQ(parent->HitTest(3, 3), nullptr);
  EXPECT_EQ(parent->HitTestFindAll(3, 3, nullptr), 0);
}

TEST_F(RectangleTest, BoundingRectUnitesTheChildren) {
  CGRectangle* parent = AddAt(L"Parent", 1, 1, 2, 2);
  AddAt(L"Child", 2, 2, 3, 1, parent);
  EXPECT_EQ(parent->BoundingRect(false), CRect(100, 100, 300, 300));
  // The child reaches from 200 to 500 in x and from 200 to 300 in y, so only the right edge of the
  // union grows. Unlike invalidated areas, these rectangles have no extra unit.
  EXPECT_EQ(parent->BoundingRect(true), CRect(100, 100, 500, 300));
  // The usable area is given relative to the rectangle itself: it starts at 0, 0 and not at 100,
  // 100.
  EXPECT_EQ(parent->GetUsableRect(), CRect(0, 0, 200, 200));
}

TEST_F(RectangleTest, AChildIsDrawnOverItsParent) {
  CGRectangle* parent = AddAt(L"Red", 0.1f, 0.1f, 0.4f, 0.4f);
  parent->SetColor(RGB(255, 0, 0));
  CGRectangle* child = AddAt(L"Blue", 0.2f, 0.2f, 0.1f, 0.1f, parent);
  child->SetColor(RGB(0, 0, 255));
  DibCanvas canvas(60, 60);
  top->OnDraw(&canvas.dc);
  EXPECT_EQ(canvas.Pixel(25, 25), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(15, 15), RGB(255, 0, 0));
  // Red covers 10 up to 50 with the right and bottom edges left out, so 49 is its last pixel and
  // 50 is still white.
  EXPECT_EQ(canvas.Pixel(49, 49), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(50, 50), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 255, 255));

  // Transparent and with no background, the child keeps the page's white.
  child->SetTransparent(1);
  child->SetNoBackground(1);
  canvas.Fill(RGB(255, 255, 255));
  top->OnDraw(&canvas.dc);
  // The parent's red does not show through here, although the child lies wholly inside the parent.
  EXPECT_EQ(canvas.Pixel(25, 25), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(15, 15), RGB(255, 0, 0));
}

// Invalidates while it draws, as drawing code may.
class CSelfInvalidating : public CGRectangle {
public:
  // A request to repaint made during painting could keep a window painting without end, so the
  // base has to hold such requests back while OnDraw runs.
  void DrawMe(CDC* dc) override {
    CGRectangle::DrawMe(dc);
    Invalidate(1);
  }
};

TEST_F(RectangleTest, InvalidatingFromInsideDrawingReachesNoWindow) {
  auto* module = new CSelfInvalidating;
  // Nothing here registers this class under a name, so it is built by hand: Create first, then
  // AddModule to put it into the tree.
  module->Create(L"S", top);
  top->AddModule(module);
  top->invalidations.clear();
  DibCanvas canvas(300, 300);
  top->OnDraw(&canvas.dc);
  EXPECT_TRUE(top->invalidations.empty());
  // Grey in the default rectangle, 50 to 200, proves that DrawMe did run. Otherwise the empty
  // record above would say nothing.
  EXPECT_EQ(canvas.Pixel(100, 100), RGB(128, 128, 128));
}

TEST_F(RectangleTest, EveryRectangleIsInTheRegistryWhileItLives) {
  // The registry is shared by the whole process, so the test compares with the count found at the
  // start instead of expecting fixed numbers.
  const unsigned int before = CRectangleRegistryEntry::m_count;
  CGRectangle* r1 = Add(L"R1");
  CGRectangle* r2 = Add(L"R2");
  EXPECT_EQ(CRectangleRegistryEntry::m_count, before + 2);
  EXPECT_EQ(CRectangleRegistryEntry::m_tail->Rectangle(), r2);
  EXPECT_EQ(r1->RegistryEntry()->Next(), r2->RegistryEntry());
  EXPECT_EQ(r2->RegistryEntry()->RuntimeClassAtRegistration(), RUNTIME_CLASS(CGRectangle));
  // RemoveModule only takes the module out of the tree. The caller then owns it and deletes it,
  // which also removes its registry entry and makes r1 the tail again.
  top->RemoveModule(r2);
  delete r2;
  EXPECT_EQ(CRectangleRegistryEntry::m_count, before + 1);
  EXPECT_EQ(CRectangleRegistryEntry::m_tail, r1->RegistryEntry());
}

class CThrowingRectangle : public CGRectangle {
public:
  // When this body runs, the CGRectangle part is already complete. C++ therefore calls the base
  // destructor while the exception leaves, and that takes the entry out of the registry.
  CThrowingRectangle() { throw std::runtime_error("no room"); }
};

TEST_F(RectangleTest, ARectangleWhoseConstructionThrowsLeavesNoEntry) {
  const unsigned int before = CRectangleRegistryEntry::m_count;
  CRectangleRegistryEntry* const tail = CRectangleRegistryEntry::m_tail;
  EXPECT_THROW(CThrowingRectangle(), std::runtime_error);
  EXPECT_EQ(CRectangleRegistryEntry::m_count, before);
  EXPECT_EQ(CRectangleRegistryEntry::m_tail, tail);
}

TEST_F(RectangleTest, ModulesAreMadeByTheirRegisteredNames) {
  EXPECT_NE(top->Add<CGRectangle>(L"CGRectangle", L"R"), nullptr);
  EXPECT_NE(top->Add<CGFrame>(L"CGFrame", L"F"), nullptr);
  // Class names are matched with regard to case, and an unknown name gives null.
  EXPECT_EQ(top->Add<CGRectangle>(L"cgrectangle", L"X"), nullptr);
}

// A line holds red, green, blue and the width. The last argument selects the action: 1 and 3 read,
// 2 writes. Reading with 3 puts the fixed palette over the first four colours, so the stored ones
// show only from index 4 on.
TEST_F(RectangleTest, CurveColoursFromTheProjectSea) {
  CResourceList list(&seas.Application(), L"CurveColors");
  for (int i = 0; i < 10; ++i) {
    CResourceEntry* line = list.AddLineTail();
    line->SetInt(10 + i, 0);
    // For i = 4 this stores 280, and 280 modulo 256 is 24, the green value expected below as 20 +
    // i.
    line->SetInt(256 + 20 + i, 1);  // taken modulo 256
    line->SetInt(30 + i, 2);
    line->SetInt(i % 3, 3);
  }
  COLORREF colours[64] = {};
  int widths[64] = {};
  UINT count = 0;
  CGRectangle::LookupColorTable(&seas.Application(), colours, widths, count, 64, 3);
  ASSERT_EQ(count, 10u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(colours[i], Farbtabellen::PersoltFarbe(i)) << i;
  for (int i = 4; i < 10; ++i) {
    EXPECT_EQ(colours[i], RGB(10 + i, 20 + i, 30 + i)) << i;
    EXPECT_EQ(widths[i], i % 3) << i;
  }
  EXPECT_EQ(widths[1], 1);  // widths stay as read under the replaced colours

  // Written back line by line.
  colours[0] = RGB(1, 2, 3);
  count = 2;
  // Writing makes the list match the count, so the 10 lines shrink to 2.
  CGRectangle::LookupColorTable(&seas.Application(), colours, nullptr, count, 64, 2);
  EXPECT_EQ(CResourceList(&seas.Application(), L"CurveColors").NrElements(), 2u);
  UINT reread = 0;
  CGRectangle::LookupColorTable(&seas.Application(), colours, widths, reread, 64, 1);
  EXPECT_EQ(reread, 2u);
  EXPECT_EQ(widths[0], 1);

  // The member form reads the project sea with 64 at most.
  CGRectangle* r1 = Add(L"R1");
  UINT fromMember = 0;
  r1->LookupColorTable(colours, widths, fromMember);
  EXPECT_EQ(fromMember, 2u);
}

TEST_F(RectangleTest, AnEmptyColourListGivesTheReportPalette) {
  COLORREF colours[64] = {};
  int widths[64] = {};
  UINT count = 0;
  CGRectangle::LookupColorTable(&seas.Application(), colours, widths, count, 64, 3);
  ASSERT_EQ(count, 33u);
  for (int i = 0; i < 33; ++i) {
    EXPECT_EQ(colours[i], Farbtabellen::PersoltFarbe(i)) << i;
    EXPECT_EQ(widths[i], 1) << i;
  }
  count = 77;
  CGRectangle::LookupColorTable(nullptr, colours, widths, count, 64, 3);
  // Without a sea the call returns early and leaves the caller's count as it was.
  EXPECT_EQ(count, 77u);
  // The limit also cuts the built-in palette of 33 colours, which protects arrays smaller than
  // that.
  CGRectangle::LookupColorTable(&seas.Application(), colours, widths, count, 5, 3);
  EXPECT_EQ(count, 5u);
}

TEST_F(RectangleTest, ScopeColoursAndLineWidths) {
  COLORREF colours[30] = {};
  UINT count = 0;
  CGRectangle::GetPersoltColorTable(colours, count, 5);
  ASSERT_EQ(count, 5u);
  // The scope colours are picked through a table of indices and not taken in order. That table has
  // 22 entries, so a request for 30 gives 22, the last being scope colour 32.
  const int expected[] = {0, 2, 23, 22, 8};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(colours[i], Farbtabellen::ScopeFarbe(expected[i])) << i;
  CGRectangle::GetPersoltColorTable(colours, count, 30);
  EXPECT_EQ(count, 22u);
  EXPECT_EQ(colours[21], Farbtabellen::ScopeFarbe(32));

  // The odd start value 7 shows that the defaults are really filled in when the key is missing.
  float widths[3] = {7, 7, 7};
  int limit = 0;
  CGRectangle::LookupLinewidthValues(&seas.Application(), widths, nullptr, 3);
  EXPECT_EQ(widths[0], 0.01f);
  EXPECT_EQ(widths[1], 0.05f);
  EXPECT_EQ(widths[2], 0.1f);
  limit = 0;
  int pointLimit = 4100;
  CGRectangle::LookupLinewidthValues(&seas.Application(), widths, &pointLimit, 3);
  // The limit has no default: without the key the caller's value stays. The lookup does not create
  // the key either.
  EXPECT_EQ(pointLimit, 4100);
  EXPECT_FALSE(seas.Application().HasEntry(L"LineWidthValues"));
  // Three line widths are followed by the point limit as the fourth field.
  seas.Application().SetLine(L"LineWidthValues", L"0.02 0.06 0.2 500");
  CGRectangle::LookupLinewidthValues(&seas.Application(), widths, &limit, 3);
  EXPECT_EQ(widths[2], 0.2f);
  EXPECT_EQ(limit, 500);
}

}  // namespace graphmodrectangletest

namespace graphmodrectangletest {

// Opens the font keys that derived text and plot modules keep.
class CFontKeeper : public CGRectangle {
public:
  using CGRectangle::LookupFontParams;
  using CGRectangle::RemoveFontParams;
};

TEST_F(RectangleTest, FontKeysAreWrittenReadAndRemovedFieldByField) {
  auto* keeper = new CFontKeeper;
  keeper->Create(L"T1", top);
  top->AddModule(keeper);
  LOGFONTW font{};
  font.lfHeight = -27;
  font.lfWidth = 3;
  font.lfEscapement = 900;
  font.lfWeight = FW_BOLD;
  font.lfItalic = 1;
  font.lfCharSet = 238;
  font.lfPitchAndFamily = 34;
  // The face name contains a blank, which otherwise separates fields, and has to come back whole.
  wcscpy(font.lfFaceName, L"Liberation Sans");
  // As with the colour table, 2 writes and 3 reads. The value -1 removes the four keys made from
  // the given prefix.
  keeper->LookupFontParams(2, font, L"T1_CGTextBox_Font");
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"T1_CGTextBox_Font_Sizes"),
            L"T1_CGTextBox_Font_Sizes:\t-27 3 900 0 ");
  // All fields start at zero, so each non-zero value below must have come from the sea.
  LOGFONTW read{};
  keeper->LookupFontParams(3, read, L"T1_CGTextBox_Font");
  EXPECT_EQ(read.lfHeight, -27);
  EXPECT_EQ(read.lfEscapement, 900);
  EXPECT_EQ(read.lfWeight, FW_BOLD);
  EXPECT_EQ(read.lfItalic, 1);
  EXPECT_EQ(read.lfCharSet, 238);
  EXPECT_EQ(read.lfPitchAndFamily, 34);
  EXPECT_STREQ(read.lfFaceName, L"Liberation Sans");
  keeper->LookupFontParams(-1, read, L"T1_CGTextBox_Font");
  for (const wchar_t* suffix : {L"_Sizes", L"_Attrib", L"_Param", L"_Name"})
    EXPECT_FALSE(seas.Layout().HasEntry(CString(L"T1_CGTextBox_Font") + suffix)) << suffix;
}

}  // namespace graphmodrectangletest
