#include "zandrel/tables/GTabelle.h"

#include <cwchar>
#include <map>
#include <utility>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "zandrel/tables/GTabelleInhaltPP.h"
#include "zandrel/tables/GTabellenPP.h"

IMPLEMENT_DYNCREATE(CGTabelle, CGFrame)

namespace {

LOGFONTW ArialFont(LONG weight) {
  LOGFONTW font{};
  font.lfHeight = -12;
  font.lfWeight = weight;
  font.lfPitchAndFamily = 5;
  wcscpy(font.lfFaceName, L"Arial");
  return font;
}

// The logical positions of a row of equally spaced grid lines, each
// distinct position once: first + k * step for k = 0 ... count - 1. A
// damaged layout may store 10^9 rows. Logical positions take at most 65536
// values: when 2^17 lines have not yet left that range, neighbours lie at
// most half a unit apart, so every position up to the last line is hit; a
// run that has reached the last line's (clamped) position ends there.
template <class Line>
void ForEachLinePosition(double first, double step, long long count, Line line) {
  if (count <= 0)
    return;
  const int last = CGraphMod::P(static_cast<float>(first + step * static_cast<double>(count - 1)));
  constexpr long long kWalked = 1LL << 17;
  int previous = 0;
  long long k = 0;
  for (; k < count && k < kWalked; ++k) {
    const int position = CGraphMod::P(static_cast<float>(first + step * static_cast<double>(k)));
    if (k > 0 && position == previous)
      continue;
    line(position);
    previous = position;
    if (k > 0 && position == last && (position >= 32767 || position <= -32768))
      return;
  }
  if (k >= count)
    return;
  if (last > previous)
    for (int position = previous + 1; position <= last; ++position)
      line(position);
  else
    for (int position = previous - 1; position >= last; --position)
      line(position);
}

}  // namespace

CGTabelle::CGTabelle()
    : m_normalFont(ArialFont(FW_NORMAL)),
      m_headerFont(ArialFont(FW_BOLD)),
      m_tablePage(new CGTabellenPP),
      m_contentsPage(new CGTabelleInhaltPP) {
  SetDefaultGeometry(6.0f, 3.0f, 0xFFFFFF);
  TakePageValues(0.05f, 0.05f, 0x808080);
  for (int& width : m_widths)
    width = 10;
  BreitenNormalisieren();
}

CGTabelle::~CGTabelle() {
  RemovePropPage(m_tablePage);
  RemovePropPage(m_contentsPage);
  delete m_tablePage;
  delete m_contentsPage;
  for (POSITION position = m_entries.GetHeadPosition(); position;)
    delete static_cast<CGTabellenEintrag*>(m_entries.GetNext(position));
  m_entries.RemoveAll();
}

void CGTabelle::Create(const CString& instanceName, CModule* parent) {
  CGFrame::Create(instanceName, parent);
  EnableTransparent(1);
  for (int& width : m_widths)
    width = 10;
  LookupParams(1);
  m_tablePage->Connect(this);
  m_tablePage->RefreshFromTable();
  m_contentsPage->Connect(this);
  AddPropPage(m_tablePage);
  AddPropPage(m_contentsPage);
}

CString CGTabelle::ModuleName() { return L"CGTabelle"; }
unsigned int CGTabelle::SupportedDataSource() { return 512; }

void CGTabelle::LoadSettings(CResourceSea* sea) {
  LookupParams(1);
  CGFrame::LoadSettings(sea);
}

void CGTabelle::Save() {
  CGFrame::Save();
  LookupParams(2);
}

void CGTabelle::RemoveParams() {
  CGFrame::RemoveParams();
  LookupParams(-1);
}

void CGTabelle::LookupParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  if (mode < 0) {
    RemoveFontParams(Key(L"CGTabelle_NormalFont"));
    RemoveFontParams(Key(L"CGTabelle_HeaderFont"));
    sea->Delete(Key(L"CGTabelle_Form"));
    sea->Delete(Key(L"CGTabelle_Farben"));
    sea->Delete(Key(L"CGTabelle_Breiten1"));
    sea->Delete(Key(L"CGTabelle_Breiten2"));
    sea->Delete(Key(L"CGTabelle_Breiten3"));
    CResourceList list(sea, Key(L"CGTabelle_Inhalt"));
    list.RemoveAll();
    return;
  }
  LookupFontParams(mode, m_normalFont, Key(L"CGTabelle_NormalFont"));
  LookupFontParams(mode, m_headerFont, Key(L"CGTabelle_HeaderFont"));
  const auto how = static_cast<lookup::mode>(mode);
  const CString form = Key(L"CGTabelle_Form");
  sea->LookupInt(how, form, m_rows, 0);
  sea->LookupInt(how, form, m_columns, 1);
  sea->LookupInt(how, form, m_gridFlags, 2);
  sea->LookupFloat(how, form, m_gridLineWidth, 3);
  const CString colours = Key(L"CGTabelle_Farben");
  COLORREF* const values[3] = {&m_textColor, &m_gridColor, &m_markColor};
  for (std::size_t i = 0; i < 3; ++i) {
    std::int64_t value = *values[i];
    sea->LookupHex(how, colours, value, i);
    *values[i] = static_cast<COLORREF>(value & 0xFFFFFFFF);
  }
  LookupContents(mode);
  const wchar_t* const widthKeys[3] = {L"CGTabelle_Breiten1", L"CGTabelle_Breiten2", L"CGTabelle_Breiten3"};
  for (int i = 0; i < 3; ++i) {
    std::size_t count = 7;
    sea->LookupIntVector(how, Key(widthKeys[i]), m_widths + 7 * i, count);
  }
  BreitenNormalisieren();
}

// Reading replaces the whole content by the stored lines; a later line for
// the same cell overwrites the earlier one. The cells seen so far are kept
// in a map: a layout may hold many lines.
void CGTabelle::LookupContents(int mode) {
  CResourceSea* sea = TheSea();
  CResourceList list(sea, Key(L"CGTabelle_Inhalt"));
  if (mode == 2) {
    list.RemoveAll();
    for (POSITION position = m_entries.GetHeadPosition(); position;) {
      auto* entry = static_cast<CGTabellenEintrag*>(m_entries.GetNext(position));
      if (!entry->Gueltig() || !entry->Speichern())
        continue;
      if (CResourceEntry* line = list.AddLineTail()) {
        line->SetInt(entry->Zeile(), 0);
        line->SetInt(entry->Spalte(), 1);
        line->SetInt(entry->Breite(), 2);
        line->SetInt(static_cast<int>(entry->Eingenschaften()), 3);
        line->SetString(entry->Text(), 4);
      }
    }
    return;
  }
  InhaltLeeren();
  std::map<std::pair<int, int>, CGTabellenEintrag*> cells;
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    const int row = line->GetInt(0);
    const int column = line->GetInt(1);
    const auto properties = static_cast<std::uint32_t>(line->GetInt(3));
    const CString text = line->GetString(4);
    CGTabellenEintrag*& entry = cells[{row, column}];
    if (!entry) {
      entry = NeuerEintrag();
      entry->Position(row, column);
    }
    entry->TextIst(text);
    entry->SetEigenschaften(properties);
  }
}

CGTabellenEintrag* CGTabelle::NeuerEintrag() {
  for (POSITION position = m_entries.GetHeadPosition(); position;) {
    auto* entry = static_cast<CGTabellenEintrag*>(m_entries.GetNext(position));
    if (!entry->Gueltig())
      return entry;
  }
  auto* entry = new CGTabellenEintrag;
  m_entries.AddTail(entry);
  return entry;
}

CGTabellenEintrag* CGTabelle::FindeEintrag(int row, int column) {
  for (POSITION position = m_entries.GetHeadPosition(); position;) {
    auto* entry = static_cast<CGTabellenEintrag*>(m_entries.GetNext(position));
    if (entry->Gueltig() && entry->Zeile() == row && entry->Spalte() == column)
      return entry;
  }
  return nullptr;
}

CGTabellenEintrag* CGTabelle::TabellenEintrag(int row, int column, int create) {
  if (CGTabellenEintrag* found = FindeEintrag(row, column))
    return found;
  if (!create)
    return nullptr;
  CGTabellenEintrag* entry = NeuerEintrag();
  entry->Position(row, column);
  return entry;
}

void CGTabelle::ZeileLeeren(int row, int fromColumn) {
  for (POSITION position = m_entries.GetHeadPosition(); position;) {
    auto* entry = static_cast<CGTabellenEintrag*>(m_entries.GetNext(position));
    if (entry->Zeile() == row && entry->Spalte() >= fromColumn)
      entry->WirdGueltig(0);
  }
}

void CGTabelle::SpalteLeeren(int column, int fromRow) {
  for (POSITION position = m_entries.GetHeadPosition(); position;) {
    auto* entry = static_cast<CGTabellenEintrag*>(m_entries.GetNext(position));
    if (entry->Spalte() == column && entry->Zeile() >= fromRow)
      entry->WirdGueltig(0);
  }
}

void CGTabelle::InhaltLeeren() {
  for (POSITION position = m_entries.GetHeadPosition(); position;)
    static_cast<CGTabellenEintrag*>(m_entries.GetNext(position))->WirdGueltig(0);
}

// The normalised widths of all columns add up to the number of columns.
// Widths whose sum is 0 or less (possible through the layout keys) would
// divide by zero: every column then counts as width 1.
void CGTabelle::BreitenNormalisieren() {
  const long long n = m_columns;
  if (n <= 0)
    return;
  const int kept = n < kWidths ? static_cast<int>(n) : kWidths;
  double sum = 0;
  for (int i = 0; i < kept; ++i)
    sum += m_widths[i];
  if (n > kWidths)
    sum += static_cast<double>(n - kWidths) * m_widths[kWidths - 1];
  for (int i = 0; i < kept; ++i)
    m_normalised[i] = sum > 0 ? static_cast<float>(m_widths[i] * static_cast<double>(n) / sum) : 1.0f;
}

// A running sum: the first 21 columns by their own widths, every further
// one by the 21st.
double CGTabelle::NormierteSpaltenPosition(long long column) const {
  double position = 0;
  const long long kept = column < kWidths ? column : kWidths;
  for (long long i = 0; i < kept; ++i)
    position += m_normalised[i];
  if (column > kWidths)
    position += static_cast<double>(column - kWidths) * m_normalised[kWidths - 1];
  return position;
}

void CGTabelle::DrawMe(CDC* dc) {
  if (m_rows == 0 || m_columns == 0 || !RedrawNeeded(dc))
    return;
  CGRectangle::DrawMe(dc);
  dc->SetWindowOrg(P(-XPos()), P(-YPos()));
  m_columnUnit = Width() / static_cast<float>(m_columns);
  m_rowUnit = Height() / static_cast<float>(m_rows);
  m_rowHeight = P(m_rowUnit);
  m_lineWidth = P(m_gridLineWidth);
  BreitenNormalisieren();
  DrawContents(dc);
  if (m_gridLineWidth > 0)
    DrawGrid(dc);
  if (FrameWidth() > 0) {
    CPen pen(PS_INSIDEFRAME, P(FrameWidth()), Color());
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    const int border = P(Border());
    dc->Rectangle(-border, -border, P(Width()) + border, P(Height()) + border);
    dc->SelectObject(oldPen);
    if (oldBrush)
      dc->SelectObject(oldBrush);
  }
}

// Entries at a negative row or column lie outside the table and are not
// drawn; a damaged layout may hold them.
void CGTabelle::DrawContents(CDC* dc) {
  LOGFONTW normal = m_normalFont;
  normal.lfHeight = Pt(m_normalFont.lfHeight);
  LOGFONTW heading = m_headerFont;
  heading.lfHeight = Pt(m_headerFont.lfHeight);
  CFont normalFont;
  CFont headingFont;
  normalFont.CreateFontIndirect(&normal);
  headingFont.CreateFontIndirect(&heading);
  CFont* oldFont = dc->SelectObject(&normalFont);
  const COLORREF oldText = dc->SetTextColor(m_textColor);
  const COLORREF oldBack = dc->SetBkColor(m_markColor);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const float lastWidth = m_normalised[kWidths - 1];
  for (POSITION position = m_entries.GetHeadPosition(); position;) {
    auto* entry = static_cast<CGTabellenEintrag*>(m_entries.GetNext(position));
    if (!entry->Gueltig() || entry->Zeile() < 0 || entry->Spalte() < 0)
      continue;
    dc->SelectObject(entry->Titel() ? &headingFont : &normalFont);
    dc->SetBkMode(entry->Hervorgehoben() ? OPAQUE : TRANSPARENT);
    const int column = entry->Spalte();
    const float width = column < kWidths ? m_normalised[column] : lastWidth;
    CRect cell;
    cell.left = P(static_cast<float>(m_columnUnit * NormierteSpaltenPosition(column)));
    cell.top = P(static_cast<float>(entry->Zeile()) * m_rowUnit);
    cell.right = cell.left + P(m_columnUnit * width);
    cell.bottom = cell.top + m_rowHeight;
    if (entry->Hervorgehoben())
      dc->FillSolidRect(&cell, m_markColor);
    if (m_gridLineWidth > 0)
      cell.DeflateRect(m_lineWidth, m_lineWidth);
    dc->DrawText(entry->Text(), &cell, entry->Ausrichtung() | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  dc->SelectObject(oldFont);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
  dc->SetBkMode(oldMode);
  normalFont.DeleteObject();
  headingFont.DeleteObject();
}

void CGTabelle::DrawGrid(CDC* dc) {
  LOGBRUSH brush{BS_SOLID, m_gridColor, 0};
  const DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_INSIDEFRAME;
  HPEN pen = ::ExtCreatePen(style, static_cast<DWORD>(m_lineWidth), &brush, 0, nullptr);
  HPEN doublePen = ::ExtCreatePen(style, static_cast<DWORD>(2 * m_lineWidth), &brush, 0, nullptr);
  const HGDIOBJ oldPen = dc->SelectObject(pen);
  const int width = P(Width());
  const int height = P(Height());
  if (m_gridFlags & kInnerLines) {
    dc->BeginPath();
    ForEachLinePosition(m_rowUnit, m_rowUnit, static_cast<long long>(m_rows) - 1, [dc, width](int y) {
      dc->MoveTo(0, y);
      dc->LineTo(width, y);
    });
    dc->EndPath();
    dc->StrokePath();
    dc->BeginPath();
    auto vertical = [dc, height](int x) {
      dc->MoveTo(x, 0);
      dc->LineTo(x, height);
    };
    // Columns 1 ... 21 by their own widths, then equal steps of the 21st.
    const long long columns = m_columns;
    const long long own = columns - 1 < kWidths ? columns - 1 : kWidths;
    double sum = 0;
    int previous = 0;
    for (long long c = 1; c <= own; ++c) {
      sum += m_normalised[c - 1];
      const int x = P(static_cast<float>(m_columnUnit * sum));
      if (c == 1 || x != previous)
        vertical(x);
      previous = x;
    }
    if (columns - 1 > kWidths) {
      const double step = static_cast<double>(m_columnUnit) * m_normalised[kWidths - 1];
      ForEachLinePosition(m_columnUnit * sum + step, step, columns - 1 - kWidths, [&](int x) {
        if (x != previous)
          vertical(x);
      });
    }
    dc->EndPath();
    dc->StrokePath();
  }
  dc->SelectObject(doublePen);
  if ((m_gridFlags & kHeadingLine) && m_rows > 1) {
    dc->MoveTo(0, m_rowHeight);
    dc->LineTo(width, m_rowHeight);
  }
  if ((m_gridFlags & kFirstColumnLine) && m_columns > 1) {
    const int x = P(m_columnUnit * m_normalised[0]);
    dc->MoveTo(x, 0);
    dc->LineTo(x, height);
  }
  dc->SelectObject(oldPen);
  ::DeleteObject(pen);
  ::DeleteObject(doublePen);
}
