/*
 * Draws a block of text in a frame, scrolls it by whole lines, prints it in pages and keeps it
 * with the layout. m_content holds the whole text and m_shownText the part being drawn; scrolling
 * and printing cut the second out of the first. Drawing on the screen measures how many lines fit,
 * and TextRollen, PrintCountPages and PrintGotoPage rely on that number, which starts at 1. New
 * text comes from callers, from commands or from the resource sea, and the line count has to be
 * renewed when m_content changes.
 */
#include "zandrel/text/GTextBox.h"

#include <emmintrin.h>

#include <cwchar>

#include "dovrane/Clipboard.h"
#include "elsket/AtomicFile.h"
#include "elsket/ExcelFileHelper.h"
#include "fannulo/ResourceSea.h"
#include "resource.h"
#include "zandrel/GModPropSheet.h"
#include "zandrel/text/GTextBoxPP.h"

IMPLEMENT_DYNCREATE(CGTextBox, CGFrame)

namespace {

// Stored texts of boxes the data source fills are kept short: such a text is
// written again with every report, the typed texts of a layout may be long.
constexpr int kStoredLimitClearable = 240;
constexpr int kStoredLimitTyped = 4096;

}  // namespace

CGTextBox::CGTextBox() : m_content(L"Text..."), m_textPage(new CGTextBoxPP) {
  m_font.lfHeight = -14;
  m_font.lfWeight = FW_NORMAL;
  m_font.lfCharSet = 0;
  m_font.lfPitchAndFamily = 5;
  wcscpy(m_font.lfFaceName, L"Arial");
  SetDefaultGeometry(3.0f, 0.7f, 0xDCC0C0);
  m_specialMenuTextId = IDS_TB_COPY_TEXT;
}

CGTextBox::~CGTextBox() {
  // Taken out of the sheet first, so that the sheet does not keep a pointer to a deleted page.
  RemovePropPage(m_textPage);
  delete m_textPage;
}

void CGTextBox::Create(const CString& instanceName, CModule* parent) {
  CGFrame::Create(instanceName, parent);
  EnableTransparent(1);
  m_content = UserIfName();
  LookupParams(1);
  ReadColorTable();
  m_shownText = m_content;
  m_numLines = 1;
  m_textPage->Connect(this);
  m_textPage->RefreshFromBox();
  AddPropPageFront(m_textPage);
}

CString CGTextBox::ModuleName() { return L"CGTextBox"; }
unsigned int CGTextBox::SupportedDataSource() { return 1; }

void CGTextBox::LoadSettings(CResourceSea* sea) {
  LookupParams(1);
  m_shownText = m_content;
  CGFrame::LoadSettings(sea);
}

void CGTextBox::Save() {
  CGFrame::Save();
  LookupParams(2);
}

void CGTextBox::RemoveParams() {
  CGFrame::RemoveParams();
  RemoveFontParams(Key(L"CGTextBox_Font"));
  if (CResourceSea* sea = TheSea()) {
    sea->Delete(Key(L"CGTextBox_Alignment"));
    sea->Delete(Key(L"CGTextBox_RGB"));
    sea->Delete(Key(L"CGTextBox_Text"));
  }
}

void CGTextBox::LookupParams(int mode) {
  LookupGenericParams(mode);
  LookupTextContent(mode);
}

void CGTextBox::LookupGenericParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  LookupFontParams(mode, m_font, Key(L"CGTextBox_Font"));
  const auto how = static_cast<lookup::mode>(mode);
  // Three values share this key and are told apart by the last argument, 0 to 2; other numbers
  // would misread layouts already saved.
  const CString alignment = Key(L"CGTextBox_Alignment");
  sea->LookupInt(how, alignment, m_horizontal, 0);
  sea->LookupBool(how, alignment, m_mayBeCleared, 1);
  sea->LookupInt(how, alignment, m_vertical, 2);
  sea->LookupRgbColor(how, Key(L"CGTextBox_RGB"), m_textColor, 0);
}

CString CGTextBox::StoredTextValue(const CString& content, bool mayBeCleared) {
  const CString stored = TranslateLineFeeds(content, 1);
  const int limit = mayBeCleared ? kStoredLimitClearable : kStoredLimitTyped;
  // The limit is exclusive and applies to the stored form: a clearable box keeps 239 characters,
  // while 240 become "-".
  return stored.GetLength() < limit ? stored : CString(L"-");
}

// A missing key gives an empty text and is not created: a box keeps the
// text a caller set until a layout gives it one.
void CGTextBox::LookupTextContent(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const CString key = Key(L"CGTextBox_Text");
  if (mode != 2) {
    CString value;
    sea->LookupString(lookup::read_only, key, value, 0);
    m_content = TranslateLineFeeds(value, 0);
    CalcNumLines();
    return;
  }
  // The text of a clearable box is written only when SaveScalingSettings agrees; otherwise the
  // stored value is left untouched.
  if (m_mayBeCleared && !SaveScalingSettings())
    return;
  CString value = StoredTextValue(m_content, m_mayBeCleared);
  sea->LookupString(lookup::write, key, value, 0);
}

// A string of its own per call and no length limit: a long report text set
// through SetTextStr must arrive whole.
CString CGTextBox::TranslateLineFeeds(const CString& text, int toStored) {
  const int length = text.GetLength();
  const wchar_t* in = text.GetString();
  CString result;
  wchar_t* out = result.GetBuffer(length * 2 + 1);
  int n = 0;
  for (int i = 0; i < length; ++i) {
    // Only the pair CR LF is folded; a lone LF is stored as it is. A backslash-n that was already
    // in the text looks the same as a folded pair in the stored form and comes back as CR LF.
    if (toStored && in[i] == L'\r' && i + 1 < length && in[i + 1] == L'\n') {
      out[n++] = L'\\';
      out[n++] = L'n';
      ++i;
    } else if (!toStored && in[i] == L'\\' && i + 1 < length && in[i + 1] == L'n') {
      out[n++] = L'\r';
      out[n++] = L'\n';
      ++i;
    } else {
      out[n++] = in[i];
    }
  }
  result.ReleaseBuffer(n);
  return result;
}

void CGTextBox::RefreshTextPage() {
  m_textPage->RefreshFromBox();
  if (ExportPropSheet())
    m_textPage->UpdateControls();
}

void CGTextBox::SetTextStr(CString text) {
  m_content = TranslateLineFeeds(text, 0);
  m_shownText = m_content;
  RefreshTextPage();
  CalcNumLines();
  m_firstLine = 0;
  Invalidate(1);
}

// Appends the text as it is: unlike SetTextStr it translates no backslash-n and does not redraw,
// so a caller can add many lines and invalidate once.
void CGTextBox::AddTextStr(CString text) {
  m_content += text;
  m_shownText = m_content;
  RefreshTextPage();
  CalcNumLines();
  m_firstLine = 0;
}

void CGTextBox::SetTextColor(COLORREF colour) {
  m_textColor = colour;
  Invalidate(0);
}

COLORREF CGTextBox::TableColor(int index) const {
  if (m_colorCount == 0)
    return RGB(0, 0, 0);
  // The cast makes negative indices usable: with 10 colours, 12 gives entry 2, and -1 becomes
  // 4294967295 and gives entry 5.
  return m_colorTable[static_cast<unsigned int>(index) % m_colorCount];
}

void CGTextBox::SetTextColorIndex(int index) { SetTextColor(TableColor(index)); }

void CGTextBox::ReadColorTable() { LookupColorTable(m_colorTable, nullptr, m_colorCount); }

void CGTextBox::SetTextFont(LOGFONTW font) {
  m_font = font;
  Invalidate(0);
}

void CGTextBox::SetAlignment(unsigned int horizontal, unsigned int vertical) {
  m_horizontal = horizontal;
  m_vertical = vertical;
  Invalidate(0);
}

void CGTextBox::SetDialogData() {
  CGRectangle::SetDialogData();
  m_textPage->RefreshFromBox();
}

void CGTextBox::UpdatePropertyDialog() { RefreshTextPage(); }

long CGTextBox::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  if (!command)
    return 0;
  if (command->Is(L"SetTextStr")) {
    SetTextStr(CString(static_cast<const wchar_t*>(command->Data)));
    return 0;
  }
  if (command->Is(L"AddTextStr")) {
    AddTextStr(CString(static_cast<const wchar_t*>(command->Data)));
    return 0;
  }
  if (command->Is(L"TafelWischen")) {
    if (m_mayBeCleared)
      SetTextStr(CString(text));
    CGFrame::ProcessGMCommand(command, text);
    return 0;
  }
  if (command->Is(L"SetPlotLineWidths")) {
    ReadColorTable();
    return 0;
  }
  return CGFrame::ProcessGMCommand(command, text);
}

// Only the alignment bits of the stored values reach DrawTextW: a layout
// could otherwise ask it to write into the shown text (DT_MODIFYSTRING) or
// to draw nothing at all (DT_CALCRECT).
UINT CGTextBox::AlignmentFlags(unsigned int horizontal, unsigned int vertical) {
  // A stored vertical value of 0x424 leaves 0x24: DT_VCENTER and DT_SINGLELINE pass, DT_CALCRECT
  // is dropped.
  return (horizontal & (DT_CENTER | DT_RIGHT)) | (vertical & (DT_VCENTER | DT_BOTTOM | DT_SINGLELINE));
}

CGTextBox::CTextDrawing::CTextDrawing(CGTextBox& box, CDC* dc) : m_dc(dc) {
  // A negative window origin moves logical 0 to the box: with -100 it lies 100 units into the
  // drawing area, so the text can be placed relative to the box.
  dc->SetWindowOrg(P(-box.XPos()), P(-box.YPos()));
  LOGFONTW drawing = box.m_font;
  // Only the copy is converted; the box's own font stays in points, the unit it is stored and
  // changed in.
  drawing.lfHeight = box.Pt(box.m_font.lfHeight);
  m_font.CreateFontIndirect(&drawing);
  m_oldFont = dc->SelectObject(&m_font);
  m_oldColour = dc->SetTextColor(box.m_textColor);
  m_oldMode = dc->SetBkMode(TRANSPARENT);
}

CGTextBox::CTextDrawing::~CTextDrawing() {
  // The old font goes back first, because a GDI font must not be deleted while it is selected into
  // a device context.
  m_dc->SelectObject(m_oldFont);
  m_dc->SetTextColor(m_oldColour);
  m_dc->SetBkMode(m_oldMode);
  m_font.DeleteObject();
}

void CGTextBox::DrawMe(CDC* dc) {
  if (!RedrawNeeded(dc))
    return;
  CGFrame::DrawMe(dc);
  const CTextDrawing drawing(*this, dc);
  // A printer's metrics would change m_linesFit, and with it the page breaks PrintCountPages and
  // PrintGotoPage work out, in the middle of a print job.
  if (!dc->IsPrinting())
    CalcDisplayLines(dc);
  CRect usable = GetUsableRect();
  dc->DrawText(m_shownText, &usable, AlignmentFlags(m_horizontal, m_vertical) | 0x850);
}

// Needs the box's font selected in dc, as the metrics are those of the current font. A height of
// 100 and lines of 16 give 6 lines. The count never falls below 1, so a box too low for one line
// still scrolls by lines.
int CGTextBox::CalcDisplayLines(CDC* dc) {
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc->m_hAttribDC ? dc->m_hAttribDC : dc->GetSafeHdc(), &metrics);
  int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  if (lineHeight <= 0)
    lineHeight = 1;
  const int fit = P(Height()) / lineHeight;
  m_linesFit = fit > 0 ? static_cast<unsigned int>(fit) : 1;
  return lineHeight;
}

// Counts the LF characters plus one: an empty text has one line, "a" CR LF "b" has two, and a
// final LF adds an empty last line.
std::uint64_t CGTextBox::CalcNumLines() {
  std::uint64_t lines = 1;
  const wchar_t* at = m_content.GetString();
  const wchar_t* end = at + m_content.GetLength();
  while (at < end && (at = std::wmemchr(at, L'\n', static_cast<std::size_t>(end - at))) != nullptr) {
    ++lines;
    ++at;
  }
  m_numLines = lines;
  return lines;
}

namespace {

// The next LF from at on, or null: eight characters compared at once, for
// scrolling searches long texts line by line. Never reads past end.
const wchar_t* FindLineFeed(const wchar_t* at, const wchar_t* end) {
  const __m128i lineFeeds = _mm_set1_epi16(L'\n');
  while (end - at >= 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // Each character gives two mask bits. An LF at index 3 sets bits 6 and 7; the lowest set bit
    // is 6, and half of it is the index again.
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(block, lineFeeds));
    if (mask != 0)
      return at + __builtin_ctz(static_cast<unsigned int>(mask)) / 2;
    at += 8;
  }
  for (; at < end; ++at)
    if (*at == L'\n')
      return at;
  return nullptr;
}

}  // namespace

// The scan for line ends starts at position 1: a text that begins with LF
// keeps that empty first line together with the next one.
int CGTextBox::LineStart(const CString& text, std::uint64_t k) {
  if (k == 0)
    return 0;
  const wchar_t* s = text.GetString();
  const wchar_t* end = s + text.GetLength();
  const wchar_t* at = s + 1;
  for (std::uint64_t n = 0; n < k; ++n) {
    if (at >= end)
      return text.GetLength();
    at = FindLineFeed(at, end);
    if (!at)
      return text.GetLength();
    ++at;
  }
  return static_cast<int>(at - s);
}

// Scrolling shortens the shown text line by line: its buffer is reused.
void CGTextBox::ShowFrom(int start) {
  // start must not lie behind the end of m_content, or the length turns negative; LineStart keeps
  // to that.
  const int length = m_content.GetLength() - start;
  wchar_t* out = m_shownText.GetBufferSetLength(length);
  std::wmemcpy(out, m_content.GetString() + start, static_cast<std::size_t>(length));
  m_shownText.ReleaseBuffer(length);
}

void CGTextBox::ZeigeTextAbZeile(std::uint64_t first, std::uint64_t count) {
  if (m_numLines <= m_linesFit) {
    m_shownText = m_content;
    return;
  }
  ShowFrom(LineStart(m_content, first));
  if (count > 0) {
    const wchar_t* text = m_shownText.GetString();
    const wchar_t* end = text + m_shownText.GetLength();
    const wchar_t* at = text;
    // Stops behind the last wanted LF; when the text ends earlier, at becomes null and the rest is
    // kept whole.
    for (std::uint64_t n = 0; n < count && at; ++n) {
      at = std::wmemchr(at, L'\n', static_cast<std::size_t>(end - at));
      if (at)
        ++at;
    }
    if (at)
      m_shownText = m_shownText.Left(static_cast<int>(at - text));
  }
}

// Moves one line up (0) or down (1), or jumps to the first (2) or last (3) position. With 10 lines
// of which 4 fit, the last position is 6, so that the box stays full. A step beyond either end
// returns false, while a jump returns true even when nothing moves.
bool CGTextBox::TextRollen(int direction) {
  if (m_numLines <= m_linesFit)
    return false;
  const std::uint64_t last = m_numLines - m_linesFit;
  switch (direction) {
    case 0:
      if (m_firstLine == 0)
        return false;
      --m_firstLine;
      break;
    case 1:
      if (m_firstLine >= last)
        return false;
      ++m_firstLine;
      break;
    case 2:
      m_firstLine = 0;
      break;
    case 3:
      m_firstLine = last;
      break;
    default:
      return false;
  }
  ShowFrom(LineStart(m_content, m_firstLine));
  Invalidate(1);
  return true;
}

bool CGTextBox::OnArrowKey(UINT key, UINT /*flags*/) {
  switch (key) {
    case VK_END:
      return TextRollen(3);
    case VK_HOME:
      return TextRollen(2);
    case VK_UP:
      return TextRollen(0);
    case VK_DOWN:
      return TextRollen(1);
    default:
      return false;
  }
}

// Heights are sizes in points, negative for the character height: a larger
// font is a more negative value, the smallest is -5.
void CGTextBox::ChangeFontSize(short delta) {
  if (delta > 0) {
    if (m_font.lfHeight < -5)
      ++m_font.lfHeight;
  } else {
    --m_font.lfHeight;
  }
  Invalidate(1);
  m_textPage->RefreshFromBox();
}

int CGTextBox::OnMouseWheel(UINT flags, short delta, CPoint /*point*/) {
  if (flags & MK_CONTROL) {
    ChangeFontSize(delta);
    return 1;
  }
  return TextRollen(delta <= 0 ? 1 : 0) ? 1 : 0;
}

std::size_t CGTextBox::PrintCountPages() {
  if (m_linesFit <= 1 || m_numLines <= m_linesFit)
    return 1;
  // Rounded up: 10 lines with 4 to a page give (10 + 4 - 1) / 4 = 3 pages.
  return static_cast<std::size_t>((m_numLines + m_linesFit - 1) / m_linesFit);
}

void CGTextBox::PrintGotoPage(std::size_t page) {
  m_firstLine = page > 0 ? (page - 1) * static_cast<std::uint64_t>(m_linesFit) : 0;
  ZeigeTextAbZeile(m_firstLine, m_linesFit);
}

void CGTextBox::OnSpecial(CPoint /*point*/) {
  if (!m_content.IsEmpty())
    Clipboard::StringToClipboard(m_content);
}

bool CGTextBox::ExportDatenAlsHtmlVerfuegbar() { return !m_content.IsEmpty(); }

bool CGTextBox::ExportDatenAlsHtmlAusfuehren() {
  // This check and ExportHtmlTo are virtual, so a derived box with other contents can replace them
  // and keep the file name question.
  if (!ExportDatenAlsHtmlVerfuegbar())
    return false;
  const CString proposal = UserIfName() + L".htm";
  CString path;
  if (!CExcelFileHelper::AskForHtmlFilename(path, proposal))
    return false;
  return ExportHtmlTo(path);
}

// The file appears complete or not at all; the answer is that of the close.
bool CGTextBox::ExportHtmlTo(const CString& path) {
  if (m_content.IsEmpty())
    return false;
  FileIO::CAtomicTextFile file;
  CExcelFileHelper writer(file);
  if (!writer.CreateExcelFile(path, UserIfName()))
    return false;
  CString run;
  const int length = m_content.GetLength();
  for (int i = 0; i < length; ++i) {
    const wchar_t c = m_content[i];
    // LF ends a run and CR is dropped, so CR LF and a lone LF give the same single break. The last
    // run has no LF of its own and is written after the loop.
    if (c == L'\n') {
      writer.WriteText(run);
      run.Empty();
      writer.WriteLine(L"<br/>");
    } else if (c != L'\r') {
      run += c;
    }
  }
  writer.WriteText(run);
  writer.WriteLine(L"<br/>");
  return writer.CloseExcelFile();
}
