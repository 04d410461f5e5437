// The RTF builder's texts exactly, its size classes and tab stops; the
// rich-text view as a real window: streamed text, read-only, double click
// and the landscape switch of its printing.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <sivrane/StandaloneFrame.h>

#include <string>
#include <vector>

#include "GervantiTestSupport.h"
#include "gervanti/gervanti.h"
#include "support/DibCanvas.h"
#include "support/PrintSupport.h"
#include "support/ViewHost.h"

namespace {

// The semicolon right after \colortbl leaves entry 0 as the automatic colour, so the listed
// colours count from 1: \cf3 is the grey 110, \highlight6 the bright green, \highlight12 the pure
// red. Inserting a colour in the middle would shift the numbers used by every text below.
const wchar_t kFarbtabelle[] =
    LR"({\colortbl;\red0\green0\blue0;\red255\green255\blue255;\red110\green110\blue110;\red192\green192\blue192;)"
    LR"(\red0\green180\blue0;\red0\green255\blue0;\red192\green192\blue0;\red255\green255\blue0;)"
    LR"(\red240\green128\blue0;\red255\green180\blue64;\red210\green0\blue0;\red255\green0\blue0;)"
    LR"(\red200\green0\blue128;\red255\green0\blue200;\red0\green0\blue160;\red100\green100\blue255;})";

TEST(RichTextAssistent, FormatsItsPiecesExactly) {
  // A fresh object uses the sizes that class 3 gives in the table further down: \fs30 for
  // headlines and \fs16 for small text. RTF counts \fs in half points, so \fs30 is 15 pt.
  CRichTextAssistent a;
  EXPECT_EQ(a.FormatHeadline(L"X"), CString(LR"({\s1\sb0\f1\b\fs30 X}\par)" L"\n"));
  // The first two numbers are padded to six characters and the average to five with one decimal,
  // which keeps the figures of successive lines aligned. The space directly after \i ends the
  // control word and is not part of the text.
  EXPECT_EQ(a.FormatValues(1, 2, 3, 4), CString(LR"(  1.00 /   2.00 {\fs16 [  3.0]} {\i  4.00})"));
  EXPECT_EQ(a.FormatResultMessage(L"R", 12), CString(LR"({\f1\b\fs30\highlight12\tab\tab R\tab\tab\tab}\par)"));
  EXPECT_EQ(a.FormatModeHeadline(L"Run-in", 6),
            CString(LR"({\f1\b\fs20\highlight6\tab Run-in\tab\tab\tab\tab}\line)" L"\n"));
  // The first three titles are filled with blanks to ten characters, the last one is left as it
  // is.
  EXPECT_EQ(a.FormatTabbedHeadline(L"Mode", L"Value", L"Limit", L"Unit"),
            CString(LR"({\s1\sb0\f1\b\fs30 Mode      \tab Value     \tab Limit     \tab Unit}\par)" L"\n"));
  // The closing brace ends the group that the header opens with {\rtf1, so header and footer
  // belong together.
  EXPECT_EQ(a.RtfFooter(), CString(L"\n\\par}\n"));
  // One string per operation: the next call overwrites it.
  const CString& erste = a.FormatHeadline(L"A");
  // erste is a reference to the string this call rewrites, so it reads B afterwards. Callers that
  // need two results of the same operation must copy the first.
  a.FormatHeadline(L"B");
  EXPECT_NE(erste.Find(L" B}"), -1);
}

TEST(RichTextAssistent, HeaderCarriesFontsColoursStylesAndTabs) {
  CRichTextAssistent a;
  const CString erwartet =
      CString(L"{\\rtf1\\ansi\n") +
      LR"({\fonttbl{\f0\froman\fcharset0\fprq2 Times New Roman;}{\f1\fswiss\fcharset0\fprq2 Tahoma;})"
      LR"({\f2\fswiss\fcharset0\fprq2 Arial;}{\f3\fmodern\fcharset0\fprq1 Courier New;})"
      LR"({\f4\fmodern\fcharset0\fprq1 Lucida Console;}{\f5\froman\fcharset2\fprq2 Symbol;}}\deff11)" L"\n" +
      kFarbtabelle + L"\n" +
      LR"({\stylesheet{\s0\fs20\snext0 Normal;}{\s1\ql\sa60\keepn\f2\b\fs30 \sbasedon0\snext0 heading;}})"
      LR"(\tx800\tx2100\tx5000\tx7200\tx9000)" L"\n";
  EXPECT_EQ(a.RtfHeader(), erwartet);
}

TEST(RichTextAssistent, TableHeaderLineTakesTheLibraryTexts) {
  struct Fall {
    LANGID sprache;
    const wchar_t* zeile;
  };
  const Fall faelle[] = {
      {gvt::English(), LR"({\s0\cf3\fs16\f1 Code\tab Description\tab\tab   Value / Limit [Avg.] {\i Pos.}\tab\tab Specification}\line)"},
      {gvt::German(), LR"({\s0\cf3\fs16\f1 Code\tab Beschreibung\tab\tab   Wert / Grenze [MW] {\i Pos.}\tab\tab Spezifikation}\line)"},
  };
  // The language is set before the object is made, and a new object is used per language, so no
  // text from the previous round can remain.
  for (const Fall& f : faelle) {
    gvt::LanguageScope sprache(f.sprache);
    CRichTextAssistent a;
    EXPECT_EQ(a.TableHeader(), CString(f.zeile) + L"\n");
  }
}

TEST(RichTextAssistent, SizeClassesSetSizesAndTabStops) {
  struct Fall {
    int klasse, basis, ueberschrift, klein, faktor;
  };
  // Each row gives class, base size, headline size, small size and tab factor. The classes 9 and 0
  // lie outside 1 to 5 and get the same values as class 3.
  const Fall faelle[] = {{1, 13, 24, 10, 70},  {2, 16, 27, 13, 85},  {3, 20, 30, 16, 100}, {4, 25, 34, 18, 125},
                         {5, 30, 40, 20, 150}, {9, 20, 30, 16, 100}, {0, 20, 30, 16, 100}};
  for (const Fall& f : faelle) {
    CRichTextAssistent a;
    a.SchriftgroesseSetzen(f.klasse);
    EXPECT_EQ(a.BaseFontsize(), f.basis) << f.klasse;
    // A tab stop is the factor times one of these: class 1 puts the first at 70 * 8 = 560, class 5
    // the last at 150 * 120 = 18000.
    const int vielfache[6] = {8, 21, 50, 72, 90, 120};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(a.Tabs()[i], f.faktor * vielfache[i]) << f.klasse << " tab " << i;
    CString stil;
    stil.Format(LR"({\s0\fs%d\snext0 Normal;}{\s1\ql\sa60\keepn\f2\b\fs%d )", f.basis, f.ueberschrift);
    // Only the fragment with both sizes is searched for, since the full header of the default
    // class is compared in its own test.
    EXPECT_NE(a.RtfHeader().Find(stil), -1) << f.klasse;
    CString klein;
    klein.Format(LR"({\fs%d [)", f.klein);
    EXPECT_NE(a.FormatValues(0, 0, 0, 0).Find(klein), -1) << f.klasse;
    CString kopf;
    kopf.Format(LR"(\cf3\fs%d\f1 )", f.klein);
    EXPECT_NE(a.TableHeader().Find(kopf), -1) << f.klasse;
  }
  CRichTextAssistent fuenf;
  fuenf.SchriftgroesseSetzen(5);
  // 150 times 8, 21, 50, 72 and 90. The newline right after \tx13500 shows that the sixth stop,
  // 18000, is kept in Tabs() but not written to the header.
  EXPECT_NE(fuenf.RtfHeader().Find(L"\\tx1200\\tx3150\\tx7500\\tx10800\\tx13500\n"), -1);
  // Copies (and moves) keep every member.
  CRichTextAssistent kopie = fuenf;
  // The source is read again after the move and must still give the same header, so moving has to
  // behave like copying here.
  CRichTextAssistent verschoben = std::move(fuenf);
  EXPECT_EQ(kopie.RtfHeader(), verschoben.RtfHeader());
  EXPECT_EQ(fuenf.RtfHeader(), kopie.RtfHeader());
  EXPECT_EQ(kopie.BaseFontsize(), 30);
}

TEST(RichTextView, FixedHeaderFooterAndHeadlines) {
  // The font numbers differ from the assistant's: here \f1 is Arial and \f2 Tahoma, there it is
  // the other way round, and \f3 and \f4 are swapped too. The headline style is \s2 here and \s1
  // there. Text built for one header therefore looks different under the other.
  const CString erwartet =
      CString(L"{\\rtf1\\ansi\n") +
      LR"({\fonttbl{\f0\froman\fcharset0\fprq2 Times New Roman;}{\f1\fswiss\fcharset0\fprq2 Arial;})"
      LR"({\f2\fswiss\fcharset0\fprq2 Tahoma;}{\f3\fmodern\fcharset0\fprq1 Lucida Console;})"
      LR"({\f4\fmodern\fcharset0\fprq1 Courier New;}{\f5\froman\fcharset2\fprq2 Symbol;}}\deff11)" L"\n" +
      kFarbtabelle + L"\n" + LR"({\stylesheet)" L"\n" LR"({\s0\fs20\snext0 Normal;})" L"\n"
      LR"({\s1\qc\sb240\sa60\keepn\f0\b\fs40 \sbasedon0\snext2 part;})" L"\n"
      LR"({\s2\ql\sb240\sa60\keepn\f2\b\fs40 \sbasedon0\snext3 heading 1;})" L"\n"
      LR"({\s3\ql\sb240\sa60\keepn\f2\b\fs32 \sbasedon0\snext0 heading 2;}})" L"\n";
  EXPECT_EQ(CRichTextView::GenerateRtfHeader(), erwartet);
  EXPECT_EQ(CRichTextView::GenerateRtfFooter(), CString(L"\n\\par}\n"));
  EXPECT_EQ(CRichTextView::FormatHeadline(L"Run 17"), CString(LR"({\s2\sb0\f2\b\fs30 Run 17}\par)" L"\n"));
  // The paragraph brings its own tab stops, because this header defines none.
  EXPECT_EQ(CRichTextView::FormatTabbedHeadline(L"A", L"B", L"C"),
            CString(LR"({\s2\sb0\f2\b\fs30\tx2000\tx5000 A\tab B\tab C}\par)" L"\n"));
}

TEST(RichTextView, TextBeyondAsciiTravelsAsUnicodeEscapes) {
  struct Fall {
    const wchar_t* text;
    const char* bytes;
  };
  const Fall faelle[] = {{L"plain {\\b x}", "plain {\\b x}"},
                         {L"\u00e4", "\\u228?"},
                         {L"Gr\u00fc\u00dfe", "Gr\\u252?\\u223?e"},
                         {L"\u20ac\uffff", "\\u8364?\\u-1?"}};
  for (const Fall& f : faelle)
    EXPECT_EQ(RtfBytes(f.text), std::string(f.bytes)) << f.bytes;
}

// The control's plain text without the paragraph ends at its close.
std::wstring KlarText(CWnd* view) {
  std::wstring text = uitest::WindowText(view->m_hWnd);
  // The empty check has to come first: after EmptyContent there may be no character for back() to
  // read.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
    text.pop_back();
  return text;
}

using RichTextViewTest = gvt::ViewTest<CRichTextView>;

TEST_F(RichTextViewTest, ShowsTheStreamedTextReadOnly) {
  EXPECT_TRUE(view->GetStyle() & ES_READONLY);
  CRichTextAssistent a;
  view->SetRtfContent(a.RtfHeader() + a.FormatHeadline(L"Hallo") + a.RtfFooter());
  EXPECT_EQ(KlarText(view), L"Hallo");
  // The second content replaces the first, as the comparison of the whole text shows; the umlauts
  // also have to survive the escaping on the way into the control.
  view->SetRtfContent(CRichTextView::GenerateRtfHeader() + CRichTextView::FormatHeadline(L"K\u00e4se \u00e4") +
                      CRichTextView::GenerateRtfFooter());
  EXPECT_EQ(KlarText(view), L"K\u00e4se \u00e4");
  view->EmptyContent();
  EXPECT_EQ(KlarText(view), L"");
}

TEST_F(RichTextViewTest, PictureOfAResultText) {
  // The client area matches the canvas below, so the whole view fits the picture.
  host.SetClientSize(640, 360);
  CRichTextAssistent a;
  CString rtf = a.RtfHeader() + a.FormatHeadline(L"Gearbox GX-200, serial A1234") + a.TableHeader();
  rtf += a.FormatModeHeadline(L"Run-in", 6);
  // Value lines as the result windows write them: in the table font.
  auto wertZeile = [&](const wchar_t* code, const wchar_t* text, float w, float g, float m, float l) {
    // The sum copies the text of FormatValues into a new string straight away, so the next call
    // may overwrite the assistant's own string.
    return CString(L"{\\f1\\fs20 ") + code + L"\\tab " + text + L"\\tab\\tab " + a.FormatValues(w, g, m, l) +
           L"}\\line\n";
  };
  rtf += wertZeile(L"101", L"Noise level forward", 71.2f, 80, 70.1f, 68.4f);
  rtf += wertZeile(L"102", L"Order 3 amplitude", 0.42f, 0.5f, 0.4f, 0.31f);
  rtf += a.FormatModeHeadline(L"Noise test", 12);
  rtf += wertZeile(L"201", L"Order 12 amplitude", 1.87f, 1.2f, 1.5f, 0.9f);
  rtf += a.FormatResultMessage(L"Not OK", 12) + a.RtfFooter();
  view->SetRtfContent(rtf);
  uitest::PumpPending();
  DibCanvas canvas(640, 360);
  view->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
  // The result message's red highlight shows.
  int rot = 0;
  // Colour 12 is exactly RGB(255, 0, 0), and nothing but the two \highlight12 lines uses it. The
  // limit is a loose lower bound, because the number of red pixels depends on fonts and line
  // breaks.
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 640; ++x)
      rot += canvas.Pixel(x, y) == RGB(255, 0, 0);
  EXPECT_GT(rot, 50);
  EXPECT_TRUE(gvt::SavePicture(canvas.Bitmap(), L"gervanti-rich-text.png"));
}

TEST_F(RichTextViewTest, DoubleClickReportsNoRow) {
  gvt::FrameUser benutzer;
  view->BenutzerAnbinden(&benutzer);
  view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
  // The vector must hold exactly one entry: a single report, with -1 in place of a row index.
  EXPECT_EQ(benutzer.indizes, std::vector<int>{-1});
}

TEST_F(RichTextViewTest, PrintingTurnsAPortraitPageLandscape) {
  CWinApp app(L"GervantiRichPrint");
  CCanvasPrintSource drucker;
  // Four different margins make any replacement or swap of sides visible.
  view->SetMargins(CRect(1000, 1100, 1200, 1300));
  ASSERT_LT(view->GetPaperSize().cx, view->GetPaperSize().cy);
  const CSize hoch = view->GetPaperSize();
  {
    CPrintInfo info;
    // A direct print job asks for no print dialog, so the preparation can run unattended.
    info.m_bDirect = TRUE;
    ASSERT_TRUE(view->OnPreparePrinting(&info));
    EXPECT_EQ(info.GetMaxPage(), 1u);
  }
  EXPECT_EQ(drucker.orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(view->GetPaperSize(), CSize(hoch.cy, hoch.cx));
  // The turn replaces all four margins by 720 twips, half an inch.
  EXPECT_EQ(view->GetMargins(), CRect(720, 720, 720, 720));

  // Already landscape: the margins stay; the printer defaults still turn.
  view->SetMargins(CRect(1000, 1100, 1200, 1300));
  auto* mode = static_cast<DEVMODEW*>(::GlobalLock(app.m_hDevMode));
  ASSERT_NE(mode, nullptr);
  // Puts the printer defaults back to portrait while the view's paper stays landscape, so the
  // second preparation has to turn the printer again by itself.
  mode->dmOrientation = DMORIENT_PORTRAIT;
  ::GlobalUnlock(app.m_hDevMode);
  {
    CPrintInfo info;
    info.m_bDirect = TRUE;
    ASSERT_TRUE(view->OnPreparePrinting(&info));
  }
  // The sides are not swapped a second time: an already wide page is recognised, which is also why
  // the margins set above survive.
  EXPECT_EQ(view->GetPaperSize(), CSize(hoch.cy, hoch.cx));
  EXPECT_EQ(view->GetMargins(), CRect(1000, 1100, 1200, 1300));
  EXPECT_EQ(drucker.orientation, DMORIENT_LANDSCAPE);
}

}  // namespace
