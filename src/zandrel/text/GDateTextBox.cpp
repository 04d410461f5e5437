/*
 * Draws a date, a time or both after an optional label and keeps the settings for it. Informieren
 * moves the settings between the members and the resource sea, with mode 1 on create and load and
 * mode 2 on save, while Eigenschaften exchanges them with the property page. On drawing, DrawMe
 * first replaces the date by Now() if the current date is wanted, then ComposeText puts the label
 * before the result of DatePart. The clock behind Now() is shared by all boxes.
 */
#include "zandrel/text/GDateTextBox.h"

#include <cstdint>
#include <ctime>
#include <cwchar>

#include "fannulo/ResourceSea.h"
#include "zandrel/text/GDateTextPP.h"

IMPLEMENT_DYNCREATE(CGDateTextBox, CGTextBox)

namespace {

CGDateTextBox::Clock s_clock = nullptr;

}  // namespace

CGDateTextBox::Clock CGDateTextBox::SetClock(Clock clock) {
  // Handing back the previous clock lets a caller put it back when done.
  const Clock previous = s_clock;
  s_clock = clock;
  return previous;
}

CTime CGDateTextBox::Now() { return s_clock ? CTime(s_clock()) : CTime::GetCurrentTime(); }

CGDateTextBox::CGDateTextBox() : m_datePage(new CGDateTextPP) {}

CGDateTextBox::~CGDateTextBox() {
  // The page leaves the base's list before it is deleted, otherwise the list would keep a dangling
  // pointer.
  RemovePropPage(m_datePage);
  delete m_datePage;
}

void CGDateTextBox::Create(const CString& instanceName, CModule* parent) {
  CGTextBox::Create(instanceName, parent);
  // The settings are read before the page copies them, and Connect comes before RefreshFromBox,
  // which does nothing without a box.
  Informieren(1);
  m_datePage->Connect(this);
  m_datePage->RefreshFromBox();
  AddPropPageFront(m_datePage);
}

CString CGDateTextBox::ModuleName() { return L"CGDateTextBox"; }

void CGDateTextBox::Informieren(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  const CString format = Key(L"Format");
  sea->LookupInt(how, format, m_format, 0);
  sea->LookupInt(how, format, m_withLabel, 1);
  sea->LookupInt(how, format, m_twoLines, 2);
  sea->LookupInt(how, format, m_currentDate, 3);
  // The lookup works on a plain integer, so the date passes through a local; in mode 2 the
  // assignment afterwards puts the same value back.
  std::int64_t date = m_date.GetTime();
  sea->LookupHex(how, Key(L"Datum"), date, 0);
  m_date = CTime(date);
}

void CGDateTextBox::LoadSettings(CResourceSea* sea) {
  Informieren(1);
  CGTextBox::LoadSettings(sea);
}

// The date keys come before the text box's in the layout.
void CGDateTextBox::Save() {
  Informieren(2);
  CGFrame::Save();
  LookupParams(2);
}

void CGDateTextBox::RemoveParams() {
  CGTextBox::RemoveParams();
  if (CResourceSea* sea = TheSea()) {
    sea->Delete(Key(L"Format"));
    sea->Delete(Key(L"Datum"));
  }
}

void CGDateTextBox::SetDialogData() {
  CGTextBox::SetDialogData();
  m_datePage->RefreshFromBox();
}

void CGDateTextBox::DatumSetzen(CTime date) {
  m_date = date;
  // Without this the next DrawMe would overwrite the fixed date with Now().
  m_currentDate = 0;
}

void CGDateTextBox::Eigenschaften(int& format, int& withLabel, int& twoLines, int& currentDate, int set) {
  if (set) {
    m_format = format;
    m_withLabel = withLabel;
    m_twoLines = twoLines;
    m_currentDate = currentDate;
  } else {
    format = m_format;
    withLabel = m_withLabel;
    twoLines = m_twoLines;
    currentDate = m_currentDate;
  }
}

// A date the C runtime cannot convert to local time (a negative stored
// value, say) gives no date part rather than an error while drawing.
CString CGDateTextBox::DatePart(CTime date, int format, bool twoLines) {
  struct tm local {};
  if (!date.GetLocalTm(&local))
    return CString();
  auto formatted = [&local](const wchar_t* pattern) {
    wchar_t text[128];
    // wcsftime returns 0 when the result does not fit the buffer, whose content is then undefined,
    // so that case gives an empty string.
    const std::size_t n = std::wcsftime(text, 128, pattern, &local);
    return n > 0 ? CString(text, static_cast<int>(n)) : CString();
  };
  // For 5 March 2024, 14:30, format 0 gives 05.03.24, 1 gives 14:30, 2 gives both, and any other
  // value gives 05. March 2024 with the month name of the C runtime's locale.
  switch (format) {
    case 0:
      return formatted(L"%d.%m.%y");
    case 1:
      return formatted(L"%H:%M");
    case 2:
      return formatted(L"%d.%m.%y") + (twoLines ? L"\r\n" : L" ") + formatted(L"%H:%M");
    default:
      return formatted(L"%d. %B %Y");
  }
}

CString CGDateTextBox::ComposeText(CTime date) const {
  CString text;
  if (m_withLabel)
    text = m_shownText + L" ";
  // Independent of the label: without one the text starts with a line break and the date stands on
  // the second line.
  if (m_twoLines)
    text += L"\r\n";
  return text + DatePart(date, m_format, m_twoLines != 0);
}

// The vertical alignment of the text box is not used for a date.
void CGDateTextBox::DrawMe(CDC* dc) {
  if (!RedrawNeeded(dc))
    return;
  CGFrame::DrawMe(dc);
  const CTextDrawing drawing(*this, dc);
  // The moment goes into the member, so Datum() and the next save carry the time of the last
  // drawing.
  if (m_currentDate)
    m_date = Now();
  CRect usable = GetUsableRect();
  dc->DrawText(ComposeText(m_date), &usable, AlignmentFlags(HorizontalAlignment(), 0) | DT_WORDBREAK);
}
