// The text box: scrolling and pages in a box of measured lines, the stored
// text and its limits, the text operations and commands, the colour table,
// the font size on the wheel, the HTML export and the text page.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fstream>
#include <sstream>
#include <string>

#include "TextBoxFixture.h"
#include "elsket/AtomicFile.h"
#include "resource.h"
#include "support/FailingStep.h"
#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"

namespace textboxtest {

namespace {

// Opened as binary so that CR LF arrives unchanged, which the export test depends on. The path
// goes through the ANSI code page, so it may hold only characters known there.
std::string FileBytes(const std::wstring& path) {
  std::ifstream in(std::string(CStringA(path.c_str()).GetString()), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Asks for the attributes only, so a folder of that name counts as existing too.
bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Counts the commands that reach it.
class CWipeCounter : public CGraphMod {
public:
  // The command is passed on to the base class after counting, so the module otherwise behaves
  // like a plain one.
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override {
    if (command->Is(L"TafelWischen"))
      ++wiped;
    return CGraphMod::ProcessGMCommand(command, text);
  }
  int wiped = 0;
};

}  // namespace

using TextBoxTest = TextBoxFixture;

TEST_F(TextBoxTest, ANewBoxHasItsDefaultsAndClass) {
  CGTextBox* box = Add<CGTextBox>(L"CGTextBox", L"T1");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ModuleName(), L"CGTextBox");
  EXPECT_EQ(box->SupportedDataSource(), 1u);
  EXPECT_EQ(box->Width(), 3.0f);
  EXPECT_EQ(box->Height(), 0.7f);
  EXPECT_EQ(box->Color(), COLORREF(0xDCC0C0));
  EXPECT_EQ(box->TextFont().lfHeight, -14);
  EXPECT_STREQ(box->TextFont().lfFaceName, L"Arial");
  EXPECT_EQ(box->TextFont().lfPitchAndFamily, 5);
  EXPECT_EQ(box->SpecialMenuTextIDS(), 46u);
  EXPECT_EQ(LoadZandrelString(46), L"Copy text content");
  // A layout without a text key gives an empty text, and creates no key.
  EXPECT_EQ(Text(box->TextContent()), L"");
  EXPECT_FALSE(seas.Layout().HasEntry(L"T1_CGTextBox_Text"));
  EXPECT_TRUE(seas.Layout().HasEntry(L"T1_CGTextBox_Alignment"));
  EXPECT_EQ(box->ColorCount(), 33u);
  CModuleRegister search;
  for (const wchar_t* name : {L"CGTextBox", L"CGDateTextBox", L"CGKeysTextBox", L"CGListTextBox", L"CGTextBoxNumeric"}) {
    CRuntimeClass* cls = search.SearchModule(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_TRUE(cls->IsDerivedFrom(CGTextBox::GetThisClass())) << name;
  }
  // The name CGListTextBox leads to the keys box, so a layout that uses it gets a CGKeysTextBox.
  EXPECT_EQ(search.SearchModule(L"CGListTextBox"), RUNTIME_CLASS(CGKeysTextBox));
}

TEST_F(TextBoxTest, ATextOfAsManyLinesAsFitNeitherScrollsNorPrintsOnTwoPages) {
  CGTextBox* box = Add<CGTextBox>(L"CGTextBox", L"T1");
  box->SetTextStr(L"one\\ntwo\\nthree");
  FitLines(box, 3);
  // The scrolling and page numbers below all follow from three lines fitting, so the test stops
  // here if the font or the measuring gives another count.
  ASSERT_EQ(box->LinesThatFit(), 3u);
  EXPECT_EQ(box->PrintCountPages(), 1u);
  // OnArrowKey returns whether the view moved. With as many lines as fit there is nowhere to go,
  // not even for End.
  EXPECT_FALSE(box->OnArrowKey(VK_DOWN, 0));
  EXPECT_FALSE(box->OnArrowKey(VK_END, 0));
  EXPECT_EQ(box->FirstShownLine(), 0u);

  box->SetTextStr(L"one\\ntwo\\nthree\\nfour");
  EXPECT_EQ(box->NumberOfLines(), 4u);
  // The pages are rounded up: four lines at three to a page make two.
  EXPECT_EQ(box->PrintCountPages(), 2u);
  EXPECT_TRUE(box->OnArrowKey(VK_DOWN, 0));
  EXPECT_EQ(box->FirstShownLine(), 1u);
  // GetTextStr begins at the first shown line, while TextContent gives the whole text.
  EXPECT_EQ(Text(box->GetTextStr()), L"two\r\nthree\r\nfour");
  // The last line stays at the bottom edge: with four lines and three that fit, 4 - 3 = 1 is the
  // furthest first line.
  EXPECT_FALSE(box->OnArrowKey(VK_DOWN, 0));
  EXPECT_TRUE(box->OnArrowKey(VK_HOME, 0));
  EXPECT_EQ(box->FirstShownLine(), 0u);
  EXPECT_TRUE(box->OnArrowKey(VK_END, 0));
  EXPECT_EQ(box->FirstShownLine(), 1u);
  EXPECT_TRUE(box->OnArrowKey(VK_UP, 0));
  EXPECT_FALSE(box->OnArrowKey(VK_UP, 0));
  EXPECT_FALSE(box->OnArrowKey(VK_LEFT, 0));
  // The wheel: backwards (a negative delta) moves on.
  EXPECT_EQ(box->OnMouseWheel(0, -120, CPoint()), 1);
  EXPECT_EQ(box->FirstShownLine(), 1u);
  EXPECT_EQ(box->OnMouseWheel(0, 120, CPoint()), 1);
  EXPECT_EQ(box->FirstShownLine(), 0u);

  // Printing uses the count of the last screen drawing: a printer's lines
  // are not measured.
  {
    DibCanvas printer(200, 200);
    // The flag makes the box take this bitmap for a printer. At three times the height more lines
    // would fit if they were measured, yet the count has to stay at 3.
    printer.dc.m_bPrinting = TRUE;
    const float height = box->Height();
    box->SetSize(box->Width(), height * 3, false);
    page->OnDraw(&printer.dc);
    EXPECT_EQ(box->LinesThatFit(), 3u);
    // The old height comes back before the page checks, so that they run on the box as it was
    // measured.
    box->SetSize(box->Width(), height, false);
  }
  // Printing the second page shows the last line; the text stays whole.
  box->PrintGotoPage(2);
  EXPECT_EQ(box->FirstShownLine(), 3u);
  EXPECT_EQ(Text(box->GetTextStr()), L"four");
  box->PrintGotoPage(1);
  // Once a page is chosen, GetTextStr stops at its end, and the CR LF after the third line belongs
  // to it.
  EXPECT_EQ(Text(box->GetTextStr()), L"one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(Text(box->TextContent()), L"one\r\ntwo\r\nthree\r\nfour");
}

TEST_F(TextBoxTest, TheLineStartScanNeverLooksAtTheFirstPosition) {
  CGTextBox* box = Add<CGTextBox>(L"CGTextBox", L"T1");
  // A text that begins with a bare LF: one line down skips the empty first
  // line and the next one together.
  box->SetTextStr(L"\na\nb\nc\nd");
  FitLines(box, 3);
  ASSERT_EQ(box->LinesThatFit(), 3u);
  ASSERT_EQ(box->NumberOfLines(), 5u);
  EXPECT_TRUE(box->TextRollen(1));
  // The scan starts at position 1, where the "a" is, and finds its first LF at position 2. The
  // shown text thus begins at position 3 with "b", although only one line was asked for.
  EXPECT_EQ(Text(box->GetTextStr()), L"b\nc\nd");
  // LineStart gives the position after the k-th LF, counted from position 1 on; k = 0 gives 0, and
  // too few LFs give the length of the text. For "a\nb\nc" and k = 2 the second LF is at 3, so the
  // result is 4. In "\n" the only LF is at position 0 and not seen, so the result is the length,
  // 1.
  const struct {
    const wchar_t* text;
    int k;
    int start;
  } cases[] = {{L"", 1, 0}, {L"\n", 1, 1}, {L"ab", 1, 2}, {L"a\nb", 1, 2}, {L"a\nb\nc", 2, 4}, {L"\n\nx", 1, 2},
               {L"a\nb", 0, 0}, {L"a\nb", 5, 3},
               // LFs at and beyond the blocks of eight characters the scan compares at once
               {L"abcdefgh\nijklmnop\nqr", 1, 9}, {L"abcdefgh\nijklmnop\nqr", 2, 18},
               {L"abcdefghijklmnopqrstuvw\n", 1, 24}, {L"abcdefghijklmnopqrstuvwxyz", 1, 26}};
  for (const auto& c : cases)
    EXPECT_EQ(CGTextBox::LineStart(c.text, static_cast<std::uint64_t>(c.k)), c.start) << c.text << " " << c.k;
}

TEST_F(TextBoxTest, TheStoredTextKeepsItsLimits) {
  // The stored form: a CR LF counts as two characters.
  const struct {
    int characters;
    bool mayBeCleared;
    bool kept;
  } cases[] = {{239, true, true}, {240, true, false}, {4095, false, true}, {4096, false, false}};
  for (const auto& c : cases) {
    const CString content(L'x', c.characters);
    // A text that is too long is not cut: the single character "-" is stored in its place. The
    // limit is 239 characters for a box that may be cleared and 4095 for others.
    const CString stored = CGTextBox::StoredTextValue(content, c.mayBeCleared);
    EXPECT_EQ(stored.GetLength() == c.characters, c.kept) << c.characters;
    if (!c.kept) {
      EXPECT_EQ(Text(stored), L"-") << c.characters;
    }
  }
  CString pairs;
  // 119 line breaks are 238 characters, so one more reaches the limit of 239 and two more pass it.
  for (int i = 0; i < 119; ++i)
    pairs += L"\r\n";
  EXPECT_EQ(CGTextBox::StoredTextValue(pairs + L"x", true).GetLength(), 239);
  EXPECT_EQ(Text(CGTextBox::StoredTextValue(pairs + L"xy", true)), L"-");

  CGTextBox* box = Add<CGTextBox>(L"CGTextBox", L"T1");
  box->SetTextStr(CString(L'y', 4095));
  box->Save();
  EXPECT_EQ(seas.Layout().LookupGetString(L"T1_CGTextBox_Text", 0, L"").GetLength(), 4095);
  box->SetTextStr(CString(L'y', 4096));
  box->Save();
  EXPECT_EQ(Text(seas.Layout().LookupGetString(L"T1_CGTextBox_Text", 0, L"")), L"-");
  box->SetTextStr(L"a\r\nb");
  box->Save();
  // A line break is stored as a backslash and an n, which keeps the entry on one line of the
  // layout.
  EXPECT_EQ(Text(seas.Layout().LookupGetString(L"T1_CGTextBox_Text", 0, L"")), L"a\\nb");

  // A box the data source fills keeps the layout's text while the layout
  // does not save its scaling settings.
  box->SetMayBeCleared(true);
  box->SetTextStr(L"from the data page");
  box->Save();
  EXPECT_EQ(Text(seas.Layout().LookupGetString(L"T1_CGTextBox_Text", 0, L"")), L"a\\nb");
  // Only the text is held back; the other settings of the box are saved as usual.
  EXPECT_TRUE(seas.Layout().LookupGetBool(L"T1_CGTextBox_Alignment", 1, false));

  // Read back: the stored line breaks become CR LF.
  box->LoadSettings(&seas.Layout());
  EXPECT_EQ(Text(box->TextContent()), L"a\r\nb");
  EXPECT_EQ(box->NumberOfLines(), 2u);
  // The keys of the base classes, such as the frame's, have to go as well, not just those of the
  // text box.
  box->RemoveParams();
  for (const wchar_t* key : {L"T1_CGTextBox_Text", L"T1_CGTextBox_Alignment", L"T1_CGTextBox_RGB",
                             L"T1_CGTextBox_Font_Sizes", L"T1_CGTextBox_Font_Name", L"T1_CGFrame_Frame"})
    EXPECT_FALSE(seas.Layout().HasEntry(key)) << key;
}

TEST_F(TextBoxTest, ALongTextArrivesWhole) {
  CGTextBox* box = Add<CGTextBox>(L"CGTextBox", L"T1");
  CString text;
  for (int i = 0; i < 2000; ++i)
    text += L"line tex\\n";
  // Each round adds ten characters, eight letters plus a backslash and an n. CR LF also takes two,
  // so the length is still 20000 after the translation, while the 2000 breaks make 2001 lines, the
  // last one empty.
  ASSERT_EQ(text.GetLength(), 20000);
  box->SetTextStr(text);
  EXPECT_EQ(box->GetTextStr().GetLength(), 20000);
  EXPECT_EQ(Text(box->GetTextStr().Right(10)), L"line tex\r\n");
  EXPECT_EQ(box->NumberOfLines(), 2001u);
}

TEST_F(TextBoxTest, SetTranslatesLineBreaksAndAddKeepsTheCharacters) {
  CGTextBox* box = Add<CGTextBox>(L"CGTextBox", L"T1");
  box->SetTextStr(L"x\\ny");
  EXPECT_EQ(Text(box->GetTextStr()), L"x\r\ny");
  box->AddTextStr(L"\\nz");
  // Added text is not translated, so the backslash and the n stay two characters and the box still
  // has two lines.
  EXPECT_EQ(Text(box->GetTextStr()), L"x\r\ny\\nz");
  EXPECT_EQ(box->NumberOfLines(), 2u);
  // The same through the commands.
  const wchar_t* text = L"c\\nd";
  CGraphModCommand set(L"SetTextStr");
  // Data is not a pointer to const, hence the cast. The same string serves both commands, so the
  // results differ only by the command.
  set.Data = const_cast<wchar_t*>(text);
  EXPECT_EQ(box->ProcessGMCommand(&set), 0);
  EXPECT_EQ(Text(box->TextContent()), L"c\r\nd");
  CGraphModCommand add(L"AddTextStr");
  add.Data = const_cast<wchar_t*>(text);
  EXPECT_EQ(box->ProcessGMCommand(&add), 0);
  EXPECT_EQ(Text(box->TextContent()), L"c\r\ndc\\nd");
  // A lone CR or LF is stored as it is.
  EXPECT_EQ(Text(CGTextBox::TranslateLineFeeds(L"a\rb\nc\r\n", 1)), L"a\rb\nc\\n");
  // A backslash does not escape another one. Of the two at the start the second joins the n to
  // form a line break, and the first stays, as does the one at the end.
  EXPECT_EQ(Text(CGTextBox::TranslateLineFeeds(L"\\\\n\\", 0)), L"\\\r\n\\");
}

TEST_F(TextBoxTest, TafelWischenClearsOnlyABoxThatMayBeClearedAndReachesTheChildren) {
  CGTextBox* box = Add<CGTextBox>(L"CGTextBox", L"T1");
  auto* child = new CWipeCounter;
  child->Create(L"C", box);
  box->AddModule(child);
  box->SetTextStr(L"typed");
  CGraphModCommand wipe(L"TafelWischen");
  EXPECT_EQ(box->ProcessGMCommand(&wipe, L"sender"), 0);
  // The box keeps its text but still hands the command down, so the child counts it whether or not
  // its parent may be cleared.
  EXPECT_EQ(Text(box->TextContent()), L"typed");
  EXPECT_EQ(child->wiped, 1);
  box->SetMayBeCleared(true);
  EXPECT_EQ(box->ProcessGMCommand(&wipe, L"sender"), 0);
  // Clearing puts the text that came with the command into the box, not an empty one.
  EXPECT_EQ(Text(box->TextContent()), L"sender");
  EXPECT_EQ(child->wiped, 2);
}

TEST_F(TextBoxTest, ColourIndexesAreTakenModuloTheTable) {
  CGTextBox* box = Add<CGTextBox>(L"CGTextBox", L"T1");
  ASSERT_EQ(box->ColorCount(), 33u);
  COLORREF table[64];
  UINT count = 0;
  // Reads the table the box itself uses, so that the expected colours are not written out here.
  // The array has room for 64 entries.
  CGRectangle::LookupColorTable(&seas.Application(), table, nullptr, count, 64, 3);
  ASSERT_EQ(count, 33u);
  // 35 modulo the 33 entries is 2.
  box->SetTextColorIndex(35);
  EXPECT_EQ(box->TextColor(), table[2]);
  // The index is taken as an unsigned 32-bit number: -1 becomes 4294967295, and its remainder by
  // 33 is 3. It is not the last entry, 32.
  box->SetTextColorIndex(-1);
  EXPECT_EQ(box->TextColor(), table[3]);
  // A box whose table has not been read yet gives black.
  CGKeysTextBox unread;
  // A colour other than black is set first, so that black can only come from the index call. With
  // an empty table there is no modulus to take.
  unread.SetTextColor(RGB(1, 2, 3));
  unread.SetTextColorIndex(5);
  EXPECT_EQ(unread.TextColor(), RGB(0, 0, 0));
  // "SetPlotLineWidths" reads the table again and goes no further.
  seas.Application().AddListLine(L"CurveColors", L"1 1 1 1");
  CGraphModCommand widths(L"SetPlotLineWidths");
  EXPECT_EQ(box->ProcessGMCommand(&widths), 0);
  EXPECT_EQ(box->ColorCount(), 1u);
}

TEST_F(TextBoxTest, ControlWheelChangesTheFontSizeDownToMinusFive) {
  CGTextBox* box = Add<CGTextBox>(L"CGTextBox", L"T1");
  ASSERT_EQ(box->TextFont().lfHeight, -14);
  // Nine notches bring the height from -14 to -5, one unit each. The remaining eleven change
  // nothing but still count as handled and return 1.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(box->OnMouseWheel(MK_CONTROL, 120, CPoint()), 1);
  EXPECT_EQ(box->TextFont().lfHeight, -5);
  for (int i = 0; i < 12; ++i)
    box->OnMouseWheel(MK_CONTROL, -120, CPoint());
  EXPECT_EQ(box->TextFont().lfHeight, -17);
  // The text page has its own copy of the font, which must follow the wheel, or a later Apply
  // would bring the old size back.
  EXPECT_EQ(box->TextPage()->PageFont().lfHeight, -17);
}

TEST_F(TextBoxTest, TheHtmlExportWritesEachLineFeedAsABreak) {
  CGTextBox* box = Add<CGTextBox>(L"CGTextBox", L"T1", L"Report text");
  testsupport::TempFolder folder;
  const std::wstring path = folder / L"text.htm";
  box->SetTextStr(L"");
  EXPECT_FALSE(box->ExportDatenAlsHtmlVerfuegbar());
  // An empty text is refused before a file is made.
  EXPECT_FALSE(box->ExportHtmlTo(path.c_str()));
  EXPECT_FALSE(FileExists(path));
  box->SetTextStr(L"a\\nb c");
  EXPECT_TRUE(box->ExportDatenAlsHtmlVerfuegbar());
  ASSERT_TRUE(box->ExportHtmlTo(path.c_str()));
  const std::string html = FileBytes(path);
  // The last line gets a break too, although no line feed follows it in the text.
  EXPECT_NE(html.find("a<br/>\r\nb c<br/>\r\n"), std::string::npos) << html;
  EXPECT_NE(html.find("Report text"), std::string::npos);

  // A failing replace is no success and leaves the old file alone.
  const std::wstring second = folder / L"second.htm";
  {
    // The failure lasts as long as this object, so the block limits it to the one export. The
    // message is suppressed because it would wait for a click.
    testsupport::CFailingStep failing(testsupport::CFailingStep::Step::Replace);
    AfxSetMessageBoxSuppressed(true);
    EXPECT_FALSE(box->ExportHtmlTo(second.c_str()));
    AfxSetMessageBoxSuppressed(false);
  }
  EXPECT_FALSE(FileExists(second));
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((folder / L"*.tmp").c_str(), &found);
  // The text goes to a temporary file that then replaces the target. When that last step fails,
  // the temporary file must be gone as well, so the search for it has to come up empty.
  EXPECT_EQ(find, INVALID_HANDLE_VALUE);
  if (find != INVALID_HANDLE_VALUE)
    FindClose(find);
}

// Values no page of ours writes: drawn without fault, and only the
// alignment bits of a stored alignment reach the text drawing.
TEST_F(TextBoxTest, StrangeStoredValuesAreDrawnSafely) {
  // All lines are set before the boxes are added, because the boxes read their settings at that
  // time.
  seas.Layout().SetLine(L"T1_CGRectangle", L"0.1 0.1 1 4 0");
  seas.Layout().SetLine(L"T1_CGRectangle_RGB", L"255 255 255");
  seas.Layout().SetLine(L"T1_CGTextBox_Alignment", L"4294967295 0 4294967295");
  seas.Layout().SetLine(L"T1_CGTextBox_Text", L"\"a very long line of text that ends far beyond the box\"");
  seas.Layout().SetLine(L"K1_CGRectangle", L"0.1 1.2 1 4 0");
  seas.Layout().SetLine(L"K1_CGKeysTextBox_Multicol", L"1 0 1 1e30");
  // This is the largest signed 64-bit number, so adding to it would overflow; the lowest 32-bit
  // value used as a font size below has no positive counterpart.
  seas.Layout().SetLine(L"K1_CGKeysTextBox_ErsteZeileAbsetzen", L"9223372036854775807 1");
  seas.Layout().SetLine(L"K1_CGKeysTextBox_FarbSchluessel", L"5 \"\"");
  seas.Layout().SetLine(L"K1_CGTextBox_Font_Sizes", L"-2147483648 0 0 0");
  seas.Layout().SetLine(L"D1_Format", L"-5 1 1 0");
  seas.Layout().SetLine(L"D1_Datum", L"7fffffffffffffff");
  CGTextBox* box = Add<CGTextBox>(L"CGTextBox", L"T1");
  // The box keeps the stored value as it is; the bits are filtered only when the flags for drawing
  // are made.
  EXPECT_GT(box->HorizontalAlignment(), 0xFFFFu);
  // Other bits would change what DrawText does: DT_CALCRECT, for example, makes it measure without
  // drawing.
  EXPECT_EQ(CGTextBox::AlignmentFlags(4294967295u, 4294967295u), UINT(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_SINGLELINE));
  auto* keys = Add<CGKeysTextBox>(L"CGKeysTextBox", L"K1");
  keys->SetKeysText(L"a\nb\nc", 0, nullptr);
  auto* date = Add<CGDateTextBox>(L"CGDateTextBox", L"D1");
  DibCanvas canvas(500, 200);
  page->OnDraw(&canvas.dc);
  EXPECT_EQ(Text(box->GetTextStr()), L"a very long line of text that ends far beyond the box");
  // The box is white, so a pixel of another colour in its area shows that something was drawn.
  EXPECT_GT(canvas.CountOther(10, 10, 110, 110, RGB(255, 255, 255)), 0);
  EXPECT_EQ(keys->ColumnsInUse(), 1u);
  // For this date and format number the date part comes out empty.
  EXPECT_EQ(Text(CGDateTextBox::DatePart(date->Datum(), -5, true)), L"");
}

}  // namespace textboxtest
