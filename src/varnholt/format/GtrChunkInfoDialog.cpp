/*
 * Lets the user edit the head data of an archive entry and choose by check box which of the values
 * are to be taken over. OnInitDialog loads m_entry into the controls, and OnOK puts the controls
 * back into m_entry, whatever the flags say. The flags count only afterwards, when the caller asks
 * HasChanges and passes target entries to ApplyChanges. The lists work by row number, so the order
 * of the text tables is part of the data mapping.
 */
#include "varnholt/format/GtrChunkInfoDialog.h"

#include "resource.h"

extern AFX_EXTENSION_MODULE VarnholtDLL;

namespace {

// The row number is the stored result itself: 0 is "n.i.O.", 1 "i.O.", 2 "ohne Bewertung".
// Reordering the texts would change the meaning of saved results.
const wchar_t* const kResults[] = {L"n.i.O.", L"i.O.", L"ohne Bewertung"};

struct KindRow {
  const wchar_t* text;
  std::uint32_t kind;
};
// Row 5 is a mere separator and gives kind 0 when chosen. Behind it the kinds go on at 10 in row
// 6, and KindIndex relies on this gap of 4.
const KindRow kKinds[] = {
    {L"unbestimmt", 0},       {L"Serienmessung", 1},        {L"Referenzmessung", 2},
    {L"Spezialmessung", 3},   {L"Testmessung", 4},          {L"--------------------------------", 0},
    {L"Auswertung", 10},      {L"Feste Grenze", 11},        {L"untere Lernschranke", 12},
    {L"obere Lernschranke", 13},
};

// The local time of the date of one picker and the clock time of the other;
// false for a time before 1970 or one the time type cannot hold.
bool CombinedTime(const SYSTEMTIME& date, const SYSTEMTIME& clock, std::int64_t& time) {
  if (date.wYear < 1970 || date.wMonth < 1 || date.wMonth > 12 || date.wDay < 1 || date.wDay > 31 ||
      clock.wHour >= 24 || clock.wMinute >= 60 || clock.wSecond >= 60)
    return false;
  try {
    time = CTime(date.wYear, date.wMonth, date.wDay, clock.wHour, clock.wMinute, clock.wSecond).GetTime();
  } catch (COleException* e) {
    // Framework exceptions are thrown as pointers, so the handler has to free them.
    e->Delete();
    return false;
  } catch (CInvalidArgException* e) {
    e->Delete();
    return false;
  }
  return true;
}

}  // namespace

// The range goes by numeric id: a check box whose id lies outside it would no longer update the
// enabled state.
BEGIN_MESSAGE_MAP(CGtrChunkInfoDialog, CDialog3d)
ON_COMMAND_RANGE(IDC_CHUNKINFO_TIME_FLAG, IDC_CHUNKINFO_BASETYPE_FLAG, OnFlagClicked)
END_MESSAGE_MAP()

CGtrChunkInfoDialog::CGtrChunkInfoDialog(CWnd* parent) : CDialog3d(VarnholtDLL, IDD_CHUNKINFO, parent) {
  // The window class must exist before the template with the date pickers is created.
  CDateTimeCtrl::RegisterClass();
}

// Kind 12 gives 12 - 4 = row 8, "untere Lernschranke"; kind 3 stays row 3.
int CGtrChunkInfoDialog::KindIndex(std::uint32_t kind) { return kind < 10 ? static_cast<int>(kind) : static_cast<int>(kind) - 4; }

std::uint32_t CGtrChunkInfoDialog::KindOfIndex(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kKinds)) ? kKinds[index].kind : 0;
}

void CGtrChunkInfoDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CHUNKINFO_DATE, m_datePicker);
  DDX_Control(pDX, IDC_CHUNKINFO_TIME, m_timePicker);
  DDX_Check(pDX, IDC_CHUNKINFO_TIME_FLAG, m_applyTime);
  DDX_Check(pDX, IDC_CHUNKINFO_SERIAL_FLAG, m_applySerial);
  DDX_Check(pDX, IDC_CHUNKINFO_TYPE_FLAG, m_applyType);
  DDX_Check(pDX, IDC_CHUNKINFO_BASETYPE_FLAG, m_applyBaseType);
  DDX_Check(pDX, IDC_CHUNKINFO_BENCH_FLAG, m_applyBench);
  DDX_Check(pDX, IDC_CHUNKINFO_RESULT_FLAG, m_applyResult);
  DDX_Check(pDX, IDC_CHUNKINFO_KIND_FLAG, m_applyKind);
  DDX_Text(pDX, IDC_CHUNKINFO_SERIAL, m_serial);
  DDX_Text(pDX, IDC_CHUNKINFO_TYPE, m_type);
  DDX_Text(pDX, IDC_CHUNKINFO_BASETYPE, m_baseType);
  DDX_Text(pDX, IDC_CHUNKINFO_BENCH, m_bench);
  DDX_CBIndex(pDX, IDC_CHUNKINFO_RESULT, m_resultIndex);
  DDX_CBIndex(pDX, IDC_CHUNKINFO_KIND, m_kindIndex);
}

BOOL CGtrChunkInfoDialog::OnInitDialog() {
  m_applyTime = m_applySerial = m_applyType = m_applyBaseType = m_applyBench = m_applyResult = m_applyKind = 0;
  m_serial = m_entry.serial;
  m_type = m_entry.type;
  m_baseType = m_entry.baseType;
  m_bench = m_entry.bench;
  m_resultIndex = static_cast<int>(m_entry.result);
  m_kindIndex = KindIndex(m_entry.kind);
  // The base class carries out the first data exchange, which also attaches the pickers used
  // below.
  CDialog3d::OnInitDialog();
  for (const wchar_t* text : kResults)
    SendDlgItemMessageW(IDC_CHUNKINFO_RESULT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  for (const KindRow& row : kKinds)
    SendDlgItemMessageW(IDC_CHUNKINFO_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.text));
  // Repeated because a row can be selected only once the lists are filled.
  UpdateData(FALSE);
  const CTime time(m_entry.time);
  m_datePicker.SetTime(&time);
  m_timePicker.SetTime(&time);
  EnableControls();
  return TRUE;
}

void CGtrChunkInfoDialog::EnableControls() {
  const struct {
    UINT control;
    int flag;
  } pairs[] = {{IDC_CHUNKINFO_DATE, m_applyTime},        {IDC_CHUNKINFO_TIME, m_applyTime},
               {IDC_CHUNKINFO_SERIAL, m_applySerial},    {IDC_CHUNKINFO_TYPE, m_applyType},
               {IDC_CHUNKINFO_BASETYPE, m_applyBaseType}, {IDC_CHUNKINFO_BENCH, m_applyBench},
               {IDC_CHUNKINFO_RESULT, m_applyResult},    {IDC_CHUNKINFO_KIND, m_applyKind}};
  for (const auto& p : pairs)
    ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(p.control)), p.flag != 0);
}

void CGtrChunkInfoDialog::OnFlagClicked(UINT) {
  // Fetches the new check states first, since EnableControls reads the members and not the
  // controls.
  UpdateData(TRUE);
  EnableControls();
}

void CGtrChunkInfoDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  SYSTEMTIME date{}, clock{};
  m_datePicker.GetTime(&date);
  m_timePicker.GetTime(&clock);
  std::int64_t time = 0;
  if (!CombinedTime(date, clock, time)) {
    AfxMessageBox(L"Der Zeitpunkt kann nicht \u00fcbernommen werden (vor 1970 oder ung\u00fcltig).",
                  MB_OK | MB_ICONERROR);
    // The dialog stays open and m_entry is still untouched, as it is assigned only after this
    // check.
    return;
  }
  m_entry.serial = m_serial;
  m_entry.type = m_type;
  m_entry.baseType = m_baseType;
  m_entry.bench = m_bench;
  m_entry.time = time;
  // No selection reads as -1 and becomes 2, "ohne Bewertung". A stored result of 3, for instance,
  // matches no row and ends up here.
  m_entry.result = static_cast<std::uint32_t>(m_resultIndex < 0 ? 2 : m_resultIndex);
  m_entry.kind = KindOfIndex(m_kindIndex);
  EndDialog(IDOK);
}

bool CGtrChunkInfoDialog::HasChanges() const {
  return m_applyTime || m_applySerial || m_applyType || m_applyBaseType || m_applyBench || m_applyResult ||
         m_applyKind;
}

// Fields without a set flag keep the target's own values, so one edit can be applied to several
// different entries.
void CGtrChunkInfoDialog::ApplyChanges(CGtrChunkInfo* entry) const {
  if (!entry)
    return;
  if (m_applyTime)
    entry->time = m_entry.time;
  if (m_applySerial)
    entry->serial = m_entry.serial;
  if (m_applyType)
    entry->type = m_entry.type;
  if (m_applyBaseType)
    entry->baseType = m_entry.baseType;
  if (m_applyBench)
    entry->bench = m_entry.bench;
  if (m_applyResult)
    entry->result = m_entry.result;
  if (m_applyKind)
    entry->kind = m_entry.kind;
}
