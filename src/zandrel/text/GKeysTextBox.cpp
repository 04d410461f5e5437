/*
 * Shows a list of coloured text lines, the keys, in one or more columns, and scrolls, prints,
 * copies and exports it. Entries are added through AppendKey, which grows the array when needed;
 * the first m_count entries are the list. Scrolling and PrintGotoPage only move m_firstLine, from
 * which DrawMe starts. DrawMe also works out m_columnsInUse, on which the page count depends.
 * While the list is empty, drawing, keys, printing and export are left to the plain text box.
 */
#include "zandrel/text/GKeysTextBox.h"

#include <algorithm>

#include "dovrane/Clipboard.h"
#include "elsket/AtomicFile.h"
#include "elsket/ExcelFileHelper.h"
#include "fannulo/ResourceSea.h"
#include "zandrel/text/GKeysTextPP.h"

IMPLEMENT_DYNCREATE(CGKeysTextBox, CGTextBox)

// The colour table is read in Create; until then a colour index gives black.
CGKeysTextBox::CGKeysTextBox() : m_keys(new CGTextKey[50]), m_symbol(L"\x2022"), m_keysPage(new CGKeysTextPP) {
  SetTransparent(0);
  m_colorCount = 0;
}

CGKeysTextBox::~CGKeysTextBox() {
  // Taken out of the base's list before the delete, so that no dangling page pointer stays there.
  RemovePropPage(m_keysPage);
  delete m_keysPage;
  delete[] m_keys;
}

void CGKeysTextBox::Create(const CString& instanceName, CModule* parent) {
  CGTextBox::Create(instanceName, parent);
  Informieren(1);
  m_keysPage->Connect(this);
  m_keysPage->RefreshFromBox();
  AddPropPage(m_keysPage);
}

unsigned int CGKeysTextBox::SupportedDataSource() { return 3; }

// One routine serves both directions, so a value is read from the same entry and position it was
// written to. The last argument is that position; renumbering would make stored settings land in
// other members.
void CGKeysTextBox::Informieren(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  const CString multi = Key(L"CGKeysTextBox_Multicol");
  sea->LookupInt(how, multi, m_multiColumn, 0);
  sea->LookupInt(how, multi, m_maxColumns, 1);
  sea->LookupInt(how, multi, m_columnLines, 2);
  sea->LookupFloat(how, multi, m_columnGap, 3);
  const CString separation = Key(L"CGKeysTextBox_ErsteZeileAbsetzen");
  sea->LookupInt(how, separation, m_separation, 0);
  sea->LookupInt(how, separation, m_headline, 1);
  const CString markers = Key(L"CGKeysTextBox_FarbSchluessel");
  sea->LookupInt(how, markers, m_markerMode, 0);
  sea->LookupString(how, markers, m_symbol, 1);
}

void CGKeysTextBox::LoadSettings(CResourceSea* sea) {
  Informieren(1);
  CGTextBox::LoadSettings(sea);
}

void CGKeysTextBox::Save() {
  CGFrame::Save();
  LookupParams(2);
  Informieren(2);
}

void CGKeysTextBox::RemoveParams() {
  CGTextBox::RemoveParams();
  if (CResourceSea* sea = TheSea()) {
    sea->Delete(Key(L"CGKeysTextBox_Multicol"));
    sea->Delete(Key(L"CGKeysTextBox_ErsteZeileAbsetzen"));
    sea->Delete(Key(L"CGKeysTextBox_FarbSchluessel"));
  }
}

void CGKeysTextBox::SetDialogData() {
  CGTextBox::SetDialogData();
  m_keysPage->RefreshFromBox();
}

// Stores the values only, without saving or redrawing. A changed headline setting shows in the
// list when CreateHeadline next runs.
void CGKeysTextBox::SetDisplay(int multiColumn, unsigned int maxColumns, int columnLines, float gap, int headline,
                               std::int64_t separation, int markerMode, const CString& symbol) {
  m_multiColumn = multiColumn;
  m_maxColumns = maxColumns;
  m_columnLines = columnLines;
  m_columnGap = gap;
  m_headline = headline;
  m_separation = separation;
  m_markerMode = markerMode;
  m_symbol = symbol;
}

// ---------------------------------------------------------------------------
// The list

void CGKeysTextBox::MehrKeys() {
  // Doubling (50, 100, 200) keeps the average cost of appending constant. Pointers and references
  // to entries are invalid afterwards.
  const unsigned int capacity = m_capacity == 0 ? 50 : m_capacity * 2;
  // Allocated and filled before the old array is freed, so a failing allocation leaves the list
  // intact.
  auto* keys = new CGTextKey[capacity];
  for (unsigned int i = 0; i < m_count; ++i)
    keys[i] = m_keys[i];
  delete[] m_keys;
  m_keys = keys;
  m_capacity = capacity;
}

void CGKeysTextBox::AppendKey(const CString& text, COLORREF colour, int colourIndex, void* userData) {
  if (m_count >= m_capacity)
    MehrKeys();
  // Taken after a possible growth, which frees the old array. The fields are all written because
  // the slot may hold an earlier entry: SetTextStr resets the count without clearing.
  CGTextKey& key = m_keys[m_count];
  key.text = text;
  key.colour = colour;
  key.colourIndex = colourIndex;
  key.userData = userData;
  ++m_count;
}

// The text colour is stored as well, but KeyColour uses it only if the index is negative. The user
// data is a tag by which ClearKeys can later remove the entry.
void CGKeysTextBox::AddColorIndexKey(CString text, int colourIndex, void* userData, bool refresh) {
  text.TrimRight();
  AppendKey(text, TextColor(), colourIndex, userData);
  if (refresh)
    UpdatePropertyDialog();
}

// The index -1 makes KeyColour use the given colour. With refresh off many keys can be added
// cheaply; AddKeysCompleted then updates the dialog and redraws once.
void CGKeysTextBox::AddKey(CString text, COLORREF colour, void* userData, bool refresh) {
  text.TrimRight();
  AppendKey(text, colour, -1, userData);
  if (refresh)
    UpdatePropertyDialog();
}

void CGKeysTextBox::AddKeysCompleted() {
  UpdatePropertyDialog();
  Invalidate(1);
}

void CGKeysTextBox::ClearKeys(void* userData) {
  // Null means the whole list, which starts again with the headline. The headline entry itself
  // carries null user data, so clearing by a tag keeps it.
  if (!userData) {
    CreateHeadline();
  } else {
    unsigned int kept = 0;
    // Moves the remaining entries forward in place and in order: with tags A, B, A, C, clearing A
    // moves B to 0 and C to 1 and leaves kept at 2.
    for (unsigned int i = 0; i < m_count; ++i) {
      if (m_keys[i].userData == userData)
        continue;
      if (kept != i)
        m_keys[kept] = m_keys[i];
      ++kept;
    }
    // The vacated slots are reset so that they hold no texts or stale user data.
    for (unsigned int i = kept; i < m_count; ++i)
      m_keys[i] = CGTextKey();
    m_count = kept;
  }
  // The old position could lie behind the end of the shortened list.
  m_firstLine = 0;
}

// Runs of CR and LF end a line: empty lines inside the text give no key.
void CGKeysTextBox::SetKeysText(const CString& text, int firstColourIndex, void* userData) {
  CreateHeadline();
  if (text.IsEmpty())
    return;
  const wchar_t* s = text.GetString();
  const int length = text.GetLength();
  int index = firstColourIndex;
  int at = 0;
  // "A\r\n\r\nB" with first index 3 gives A with 3 and B with 4. A break at the very start still
  // gives one empty key, as the run is skipped only after a key.
  while (at < length) {
    int end = at;
    while (end < length && s[end] != L'\r' && s[end] != L'\n')
      ++end;
    AppendKey(CString(s + at, end - at), TextColor(), index++, userData);
    at = end;
    while (at < length && (s[at] == L'\r' || s[at] == L'\n'))
      ++at;
  }
  UpdatePropertyDialog();
  Invalidate(1);
}

// Empties the whole list first, then adds the box's text as an ordinary entry if a headline is
// wanted. So the headline counts as a line and scrolls away with the others.
void CGKeysTextBox::CreateHeadline() {
  for (unsigned int i = 0; i < m_count; ++i)
    m_keys[i] = CGTextKey();
  m_count = 0;
  m_firstLine = 0;
  if (m_headline && !m_content.IsEmpty())
    AppendKey(m_content, TextColor(), -1, nullptr);
}

int CGKeysTextBox::UeberschriftVerwenden(int use) {
  const int previous = m_headline;
  m_headline = use;
  return previous;
}

COLORREF CGKeysTextBox::KeyColour(const CGTextKey& key) const {
  // Index 0 is a valid table entry; only negative values select the entry's own colour.
  return key.colourIndex >= 0 ? TableColor(key.colourIndex) : key.colour;
}

CString CGKeysTextBox::KeysText() const {
  CString text;
  for (unsigned int i = 0; i < m_count; ++i)
    text += m_keys[i].text + L"\r\n";
  return text;
}

// ---------------------------------------------------------------------------
// Text-box behaviour

void CGKeysTextBox::SetTextStr(CString text) {
  // A count of 0 turns the box back into a plain text box; it is set before the base call, so
  // nothing the base does finds old keys.
  m_count = 0;
  m_firstLine = 0;
  CGTextBox::SetTextStr(text);
}

void CGKeysTextBox::SetAlignment(unsigned int horizontal, unsigned int /*vertical*/) {
  // The list is drawn from the top of the box, so the vertical alignment is fixed at 0 whatever
  // the caller asks for.
  CGTextBox::SetAlignment(horizontal, 0);
}

long CGKeysTextBox::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  if (command && command->Is(L"TafelWischen")) {
    if (m_mayBeCleared)
      CGTextBox::SetTextStr(CString());
    // Follows the clearing of the text because the headline is taken from m_content; in the other
    // order it would be built from the text before the command.
    CreateHeadline();
    CGFrame::ProcessGMCommand(command, text);
    return 0;
  }
  return CGTextBox::ProcessGMCommand(command, text);
}

std::int64_t CGKeysTextBox::LastFirstLine() const {
  // With 30 keys and 10 lines this gives 21, so the last position shows entries 21 to 29 and one
  // free row. Signed arithmetic matters: 5 keys give -4 instead of a huge unsigned number.
  return static_cast<std::int64_t>(m_count) - static_cast<std::int64_t>(m_linesFit) + 1;
}

// Page keys move by one line less than fit; a list shorter than the box
// does not scroll.
bool CGKeysTextBox::OnArrowKey(UINT key, UINT flags) {
  if (m_count == 0)
    return CGTextBox::OnArrowKey(key, flags);
  // Signed, so that a fit of 0 gives -1 and does not wrap; with 0 or 1 line the page keys are
  // refused by the n < 1 test.
  const std::int64_t page = static_cast<std::int64_t>(m_linesFit) - 1;
  switch (key) {
    case VK_PRIOR:
      return TextRollenKeys(0, page);
    case VK_NEXT:
      return TextRollenKeys(1, page);
    case VK_END:
      return TextRollenKeys(3, 1);
    case VK_HOME:
      return TextRollenKeys(2, 1);
    case VK_UP:
      return TextRollenKeys(0, 1);
    case VK_DOWN:
      return TextRollenKeys(1, 1);
    default:
      return false;
  }
}

// Direction 0 goes up and 1 down by n lines, 2 goes to the start and 3 to the end. True means the
// request was handled, even if the position stayed the same.
bool CGKeysTextBox::TextRollenKeys(int direction, std::int64_t n) {
  if (m_count < m_linesFit || n < 1)
    return false;
  auto first = static_cast<std::int64_t>(m_firstLine);
  switch (direction) {
    case 0:
      first = first <= n ? 0 : first - n;
      break;
    case 1:
      // With 30 keys, 10 lines and a first line of 18, a page of 9 would reach 27 and is held at
      // 21.
      first = std::min(LastFirstLine(), first + n);
      break;
    case 2:
      first = 0;
      break;
    case 3:
      first = LastFirstLine();
      break;
    default:
      return false;
  }
  // Clamped before the cast, since a negative number would become a huge unsigned position.
  m_firstLine = static_cast<std::uint64_t>(std::max<std::int64_t>(first, 0));
  Invalidate(1);
  return true;
}

int CGKeysTextBox::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (m_count == 0 || (flags & MK_CONTROL))
    return CGTextBox::OnMouseWheel(flags, delta, point);
  // One line per message, however large delta is; a positive delta scrolls up.
  return TextRollenKeys(delta <= 0 ? 1 : 0, 1) ? 1 : 0;
}

// A list shorter than the box prints no page of its own: the page takes
// the largest count of its modules.
std::size_t CGKeysTextBox::PrintCountPages() {
  if (m_count == 0)
    return CGTextBox::PrintCountPages();
  // Several columns count as one page. The value comes from the last DrawMe, so the answer depends
  // on that drawing.
  if (m_columnsInUse > 1)
    return 1;
  // With 10 lines, 25 keys give 3 pages, 20 give 2 and 7 give 0.
  std::size_t pages = m_count / m_linesFit;
  if (m_count > m_linesFit && m_count % m_linesFit != 0)
    ++pages;
  return pages;
}

void CGKeysTextBox::PrintGotoPage(std::size_t page) {
  if (m_count == 0) {
    CGTextBox::PrintGotoPage(page);
    return;
  }
  // Pages count from 1, so page 3 with 10 lines starts at entry 20; 0 is treated like page 1.
  m_firstLine = page > 0 ? static_cast<std::uint64_t>(m_linesFit) * (page - 1) : 0;
}

void CGKeysTextBox::OnSpecial(CPoint point) {
  if (m_count == 0) {
    CGTextBox::OnSpecial(point);
    return;
  }
  // Copies the whole list, including lines scrolled out of view.
  Clipboard::StringToClipboard(KeysText());
}

bool CGKeysTextBox::ExportDatenAlsHtmlVerfuegbar() { return m_count > 0 || !m_content.IsEmpty(); }

bool CGKeysTextBox::ExportHtmlTo(const CString& path) {
  if (m_count == 0)
    return CGTextBox::ExportHtmlTo(path);
  // Declared before the writer that works on it, so it is destroyed after it.
  FileIO::CAtomicTextFile file;
  CExcelFileHelper writer(file);
  if (!writer.CreateExcelFile(path, UserIfName()))
    return false;
  writer.WriteTableStart();
  for (unsigned int i = 0; i < m_count; ++i) {
    const COLORREF colour = KeyColour(m_keys[i]);
    // Colour 0 is black; such a row gets no background, which would hide black text.
    if (colour != 0) {
      CString row;
      row.Format(L"<tr bgcolor=\"%s\">", writer.HexColorCode(colour));
      writer.WriteText(row);
    } else {
      writer.WriteText(L"<tr>");
    }
    writer.WriteTableCell(m_keys[i].text, L"width=\"1000\"");
    writer.WriteLine(L"</tr>");
  }
  writer.WriteTableEnd();
  return writer.CloseExcelFile();
}

// ---------------------------------------------------------------------------
// Drawing

void CGKeysTextBox::DrawMe(CDC* dc) {
  if (!RedrawNeeded(dc))
    return;
  if (m_count == 0) {
    CGTextBox::DrawMe(dc);
    return;
  }
  CGFrame::DrawMe(dc);
  const CRect u = CGFrame::GetUsableRect();
  const CTextDrawing drawing(*this, dc);
  // The context belongs to the caller, so its alignment is remembered here and put back at the
  // end.
  const UINT oldAlign = dc->SetTextAlign(m_horizontal == 1 ? TA_CENTER : m_horizontal == 2 ? TA_RIGHT : TA_LEFT);

  const int h = CalcDisplayLines(dc);
  const unsigned int fit = m_linesFit;
  m_columnsInUse = 1;
  if (m_multiColumn) {
    // Rounds up: 25 keys at 10 lines need 3 columns, and a limit of 2 gives 2. The lower bound of
    // 1 covers a limit of 0, which would make the width below a division by zero.
    const unsigned int needed = (m_count + fit - 1) / fit;
    m_columnsInUse = std::max(1u, std::min(m_maxColumns, needed));
  }
  const int w = (u.right - u.left) / static_cast<int>(m_columnsInUse);
  const int textWidth = w - P(m_columnGap);

  CString symbol = m_symbol + L" ";
  CRect marker(0, 0, 0, 0);
  // This call is for measuring: the rectangle starts empty and its size is read right after.
  dc->DrawText(symbol, &marker, 0xD20);
  const int markerWidth = marker.Width();
  const int markerHeight = marker.Height();

  const auto first = static_cast<std::int64_t>(m_firstLine);
  // The separation counts lines from the start of the list. With 1 the line lies under the first
  // entry and disappears as soon as that entry is scrolled away.
  if (m_separation > first) {
    CPen pen(PS_INSIDEFRAME, 1, FrameColor());
    CPen* oldPen = dc->SelectObject(&pen);
    // A stored count far beyond the box draws its line below it.
    const std::int64_t below = std::min<std::int64_t>(m_separation - first, 32767);
    const int y = static_cast<int>(std::min<std::int64_t>(u.top + below * h, 32767));
    dc->MoveTo(u.left, y);
    dc->LineTo(u.left + textWidth, y);
    // A pen still selected into a context cannot be deleted, so the old one returns before pen
    // goes out of scope.
    dc->SelectObject(oldPen);
  }
  if (m_columnLines && m_columnsInUse > 1 && FrameWidth() > 0) {
    CPen pen(PS_INSIDEFRAME, P(FrameWidth()), FrameColor());
    CPen* oldPen = dc->SelectObject(&pen);
    // Starting half a gap to the left puts each line in the middle of a gap: with columns of 100
    // and a gap of 6, text ends at 94, the line is at 97 and the next column starts at 100.
    int x = u.left - P(m_columnGap) / 2;
    for (unsigned int c = 1; c < m_columnsInUse; ++c) {
      x += w;
      dc->MoveTo(x, u.top);
      dc->LineTo(x, u.bottom);
    }
    dc->SelectObject(oldPen);
  }

  int left = u.left;
  unsigned int column = 1;
  int row = 0;
  const int offset = m_horizontal == 1 ? textWidth / 2 : m_horizontal == 2 ? textWidth : 0;
  for (std::uint64_t i = m_firstLine; i < m_count; ++i, ++row) {
    // With 10 lines and two columns, the eleventh entry drawn opens column 2 at row 0. After the
    // last column a printed page ends, while on the screen the rows go on below.
    if (row >= static_cast<int>(fit)) {
      if (column < m_columnsInUse) {
        ++column;
        left += w;
        row = 0;
      } else if (dc->IsPrinting()) {
        break;
      }
    }
    const CGTextKey& key = m_keys[i];
    const int top = u.top + row * h;
    CRect rect(left, top, left + textWidth, u.bottom);
    dc->MoveTo(left + offset, top);
    const COLORREF colour = KeyColour(key);
    // Mode 0 colours the text itself. Mode 1 draws a coloured symbol and any other mode a filled
    // box; in both, the text keeps the box's text colour and moves right by the marker's width.
    if (m_markerMode == 0) {
      dc->SetTextColor(colour);
      dc->DrawText(key.text, &rect, 0x820);
    } else if (m_markerMode == 1) {
      dc->SetTextColor(colour);
      dc->DrawText(symbol, &rect, 0x820);
      dc->SetTextColor(TextColor());
      rect.OffsetRect(markerWidth, 0);
      dc->DrawText(key.text, &rect, 0x820);
    } else {
      const int third = h / 3;
      // With h and markerHeight 15, markerWidth 20 and no offset, the box reaches from 2 to 15
      // across and from 5 to 10 down.
      dc->FillSolidRect(CRect(left + offset + 2, top + third, left + offset + markerWidth - third,
                              top + markerHeight - third),
                        colour);
      dc->SetTextColor(TextColor());
      rect.OffsetRect(markerWidth, 0);
      dc->DrawText(key.text, &rect, 0x820);
    }
  }

  dc->SetTextAlign(oldAlign);
}
