/*
 * Stores values from the parameter database in the default value store while a test runs. The
 * module subscribes to four dispatcher commands and hands each one to the pages of its sheet; at
 * the end of a mode, and for flagged modes at the end of the test, it also archives signal
 * properties itself. The ratio page needs the insert-candidate command first, since that binds the
 * store its values go to; the signal properties look the store up on each call. Page settings are
 * read and written through a lookup that takes the direction as its mode.
 */
#include "tobrekk/windows/ParamDbArchivator.h"

#include "SettingsSheetIds.h"
#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/CommandNames.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "tobrekk/TobrekkModule.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "undrava/ClavisNames.h"
#include "undrava/MeasuringUnit.h"

namespace {

// The suffixes are part of the keys under which the settings are kept, so a changed one no longer
// finds values written before. The hex escape ends at the R because R is no hex digit; a letter
// from A to F in that place would be swallowed into the escape.
const wchar_t kClavisSuffix[] = L"\x306ERatios-Clavis";
const wchar_t kLocationsSuffix[] = L"\x306ERatios-Locations";
const wchar_t kReciprocalSuffix[] = L"\x306ERatios-Kehrwert";

constexpr int kRotorFlag = 1;  // location-property flag of a rotor
constexpr auto kOrderPosition = static_cast<MetricData::position_dim::position_type>(5);

CMeasuringUnit PlainUnitOf(std::uint32_t id) {
  CMeasuringUnit unit;
  unit.set(id, 0, 1, 1.0f, ufNone);
  return unit;
}

CTobrekkValueStore* DefaultValueStore() { return CEvStoreServer<CTobrekkValueStore>::Object().Store(-1); }

}  // namespace

// ---- the page base

IMPLEMENT_DYNAMIC(CParamDbArchivatorPPBase, CPropertyPage3d)

CParamDbArchivatorPPBase::CParamDbArchivatorPPBase(CParamDbArchivatorDlg* sheet, UINT templateId)
    : CPropertyPage3d(TobrekkDLL, templateId), m_sheet(sheet) {
  // The name is read once, here, so the module must have its instance name before it makes a page.
  // Without a sheet or module the prefix stays empty and the keys are the bare suffixes.
  if (sheet && sheet->Module())
    m_keyPrefix = sheet->Module()->InstanceName();
}

CParamDbArchivatorPPBase::~CParamDbArchivatorPPBase() = default;

void CParamDbArchivatorPPBase::LookupParams(int) {}

// Binds the store anew for each candidate; the result may be null, which users of m_valueStore
// have to check.
void CParamDbArchivatorPPBase::OnInsertCandidate(int code) {
  m_valueStore = DefaultValueStore();
  m_currentCode = code;
}

void CParamDbArchivatorPPBase::OnSetNormalMode(int mode) { m_currentMode = mode; }
void CParamDbArchivatorPPBase::OnEndNormalMode(int mode) { m_currentMode = mode; }
void CParamDbArchivatorPPBase::OnEndOfTest() {}

// ---- the ratio page

IMPLEMENT_DYNAMIC(CParamDbArchivatorPPRatios, CParamDbArchivatorPPBase)

BEGIN_MESSAGE_MAP(CParamDbArchivatorPPRatios, CParamDbArchivatorPPBase)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_CHECKBOX_CLICKED, OnRotorChecked)
  ON_REGISTERED_MESSAGE(WM_PALVORNCTRL_SELCHANGED, OnKeyChanged)
  ON_BN_CLICKED(IDC_ARCHIVATOR_RECIPROCAL, OnReciprocalClicked)
END_MESSAGE_MAP()

CParamDbArchivatorPPRatios::CParamDbArchivatorPPRatios(CParamDbArchivatorDlg* sheet)
    : CParamDbArchivatorPPBase(sheet, IDD_ARCHIVATOR_RATIOS) {}

CParamDbArchivatorPPRatios::~CParamDbArchivatorPPRatios() = default;

// Formed as texts of any length: a long instance name is kept whole.
CString CParamDbArchivatorPPRatios::KeyName(const wchar_t* suffix) const { return m_keyPrefix + suffix; }

// One routine serves both directions, as the mode decides whether the members are filled or saved.
// Other modes return before anything is touched.
void CParamDbArchivatorPPRatios::LookupParams(int mode) {
  if (mode != lookup::read && mode != lookup::write)
    return;
  m_archiveKey.SeaLookup(mode, KeyName(kClavisSuffix));
  if (CResourceSea* sea = CSeaBase::ApplicationSea()) {
    sea->LookupIntSet(static_cast<lookup::mode>(mode), KeyName(kLocationsSuffix), m_selectedRotors);
    sea->LookupInt(static_cast<lookup::mode>(mode), KeyName(kReciprocalSuffix), m_reciprocal, 0);
  }
}

void CParamDbArchivatorPPRatios::DoDataExchange(CDataExchange* pDX) {
  CParamDbArchivatorPPBase::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ARCHIVATOR_ROTORS, m_rotorList);
  DDX_Control(pDX, IDC_ARCHIVATOR_KEY, m_keyControl);
  DDX_Check(pDX, IDC_ARCHIVATOR_RECIPROCAL, m_reciprocal);
}

BOOL CParamDbArchivatorPPRatios::OnInitDialog() {
  // The base call runs the first data exchange, which attaches the list and key controls to their
  // windows; the calls below need that.
  CParamDbArchivatorPPBase::OnInitDialog();
  m_rotorList.SetWithCheckboxes();
  m_rotorList.InsertColumn(0, Clavis::LocationName(), LVCFMT_LEFT, 160);
  m_rotorList.InsertColumn(1, L"Ratio", LVCFMT_LEFT, 100);
  m_rotorList.InsertColumn(2, L"BaseOrder", LVCFMT_LEFT, 100);
  FillRotorList();
  // 9 is binary 001001, so bits 0 and 3 are set, the places of mode and location in the six-part
  // key.
  m_keyControl.set_readonly_mask(std::bitset<6>(9));  // mode and location are the page's
  m_keyControl.fill(m_archiveKey);
  return TRUE;
}

// Rebuilds the list from the database and takes the check marks from m_selectedRotors. Ratio and
// order go back to "---" until OnSetNormalMode fills them in for a mode.
void CParamDbArchivatorPPRatios::FillRotorList() {
  m_rotorList.DeleteAllItems();
  m_rotorList.SetBatchInsertMode(true);
  for (const auto& [id, name] : m_params.Location()) {
    const int location = id.idx[0];
    if (!(m_params.LocationPropertyFlag(location) & kRotorFlag))
      continue;
    const int row = m_rotorList.InsertItem(m_rotorList.GetItemCount(), name.name);
    // The location travels with the row as item data, because row numbers count only rotors and do
    // not match location numbers.
    m_rotorList.SetItemData(row, location);
    m_rotorList.SetCheckbox(row, 0, m_selectedRotors.count(location) ? 1 : 0);
    m_rotorList.SetItemText(row, 1, L"---");
    m_rotorList.SetItemText(row, 2, L"---");
  }
  m_rotorList.SetBatchInsertMode(false);
}

// Reads the new state back from the control and mirrors it in m_selectedRotors, which the next
// mode change uses at once.
LRESULT CParamDbArchivatorPPRatios::OnRotorChecked(WPARAM item, LPARAM subItem) {
  const int row = static_cast<int>(item);
  if (row < 0 || row >= m_rotorList.GetItemCount())
    return 0;
  const int location = static_cast<int>(m_rotorList.GetItemData(row));
  if (m_rotorList.GetCheckbox(row, static_cast<int>(subItem)) == 1)
    m_selectedRotors.insert(location);
  else
    m_selectedRotors.erase(location);
  SetModified(TRUE);
  return 0;
}

// The edited key stays in the control until OnApply retrieves it.
LRESULT CParamDbArchivatorPPRatios::OnKeyChanged(WPARAM, LPARAM) {
  SetModified(TRUE);
  return 0;
}

void CParamDbArchivatorPPRatios::OnReciprocalClicked() {
  // Brings the box into m_reciprocal now, so the next ratio already follows it.
  UpdateData(TRUE);
  SetModified(TRUE);
}

// Applying this page saves every page of the sheet. The key is retrieved first, since the write
// lookup saves m_archiveKey and not the control's content.
BOOL CParamDbArchivatorPPRatios::OnApply() {
  UpdateData(TRUE);
  m_archiveKey = m_keyControl.retrieve();
  if (m_sheet)
    m_sheet->ForEachPage([](CParamDbArchivatorPPBase& page) {
      // A page that was never shown has no controls to read, so its members are written as they
      // are.
      if (page.GetSafeHwnd())
        page.UpdateData(TRUE);
      page.LookupParams(lookup::write);
    });
  else
    LookupParams(lookup::write);
  return CParamDbArchivatorPPBase::OnApply();
}

void CParamDbArchivatorPPRatios::OnInsertCandidate(int code) {
  CParamDbArchivatorPPBase::OnInsertCandidate(code);
  if (GetSafeHwnd()) {
    FillRotorList();
    m_keyControl.fill(m_archiveKey);
  }
}

float CParamDbArchivatorPPRatios::RotorRatio(int mode, int rotor) {
  return static_cast<float>(m_params.RotorFrequencyRelativeToSpeedSourceRotor(mode, rotor, false));
}

float CParamDbArchivatorPPRatios::RotorBaseOrder(int mode, int rotor) { return m_params.BaseOrder(mode, rotor); }

float CParamDbArchivatorPPRatios::Ratio(int mode, int rotor) {
  float r = RotorRatio(mode, rotor);
  if (m_reciprocal && r != 0.0f)
    r = 1.0f / r;
  return r;
}

void CParamDbArchivatorPPRatios::OnSetNormalMode(int mode) {
  CParamDbArchivatorPPBase::OnSetNormalMode(mode);
  // The key follows the mode even when the page has no window; only the display below needs one.
  m_archiveKey.Mode(mode);
  if (!GetSafeHwnd())
    return;
  for (int rotor : m_selectedRotors) {
    // A selected rotor may have no row in the list and is then passed over.
    const int row = m_rotorList.FindDataItem(rotor);
    if (row < 0)
      continue;
    m_archiveKey.Location(rotor);
    m_rotorList.SetItemText(row, 1, Ratio(mode, rotor), L"%6.3f");
    m_rotorList.SetItemText(row, 2, RotorBaseOrder(mode, rotor), L"%6.3f");
  }
  // The loop leaves the last listed rotor in the key. The set runs in ascending order, so the
  // control shows the highest selected location that has a row.
  m_keyControl.fill(m_archiveKey);
}

// Builds one value per selected rotor and inserts it under the archive key, with mode and location
// set for that rotor. No window is needed, so this works for a page that was never opened.
void CParamDbArchivatorPPRatios::OnEndNormalMode(int mode) {
  CParamDbArchivatorPPBase::OnEndNormalMode(mode);
  m_archiveKey.Mode(mode);
  for (int rotor : m_selectedRotors) {
    m_archiveKey.Location(rotor);
    const float r = Ratio(mode, rotor);
    const float order = RotorBaseOrder(mode, rotor);
    // Assigning a new scalar first replaces the previous rotor's value in the reused member before
    // limit, position, key and unit are set.
    m_value = CMeasuringResultLimitScalar(r);
    // The limit field carries the inverse of the stored ratio: a ratio of 2.5 gets 0.4, and with
    // the reciprocal option the two change places. A ratio of 0 gets 0.
    m_value.SetStdLimit(r != 0.0f ? 1.0f / r : 0.0f);
    m_value.StdLimitType() = QVLimitBase::no_direction;
    m_value.SetStdPos(order, kOrderPosition, PlainUnitOf(cuOrder));
    m_value.clavis() = m_archiveKey.Base();
    m_value.Unit() = PlainUnitOf(cuRevolution);
    // Without a store bound at "InsertCandidate" there is nowhere to keep it.
    if (m_valueStore)
      m_valueStore->Insert(m_value, 0);
  }
}

// ---- the sheet

IMPLEMENT_DYNAMIC(CParamDbArchivatorDlg, CPropertySheet3d)

CParamDbArchivatorDlg::CParamDbArchivatorDlg(CParamDbArchivator* module)
    : CPropertySheet3d(module ? module->UserIfName().GetString() : L""), m_module(module) {}

// The window goes first, while the page objects behind it still exist; the pages are deleted after
// that.
CParamDbArchivatorDlg::~CParamDbArchivatorDlg() {
  if (GetSafeHwnd())
    DestroyWindow();
  for (CParamDbArchivatorPPBase* page : m_pages)
    delete page;
}

void CParamDbArchivatorDlg::AddArchivatorPage(CParamDbArchivatorPPBase* page) {
  // m_pages holds the ownership and serves ForEachPage, while AddPage makes the page part of the
  // property sheet.
  m_pages.push_back(page);
  AddPage(page);
}

// ---- the module

IMPLEMENT_DYNCREATE(CParamDbArchivator, CSpecialModeClient)

CParamDbArchivator::CParamDbArchivator() : CSpecialModeClient(L"Parameter archivator") {}

CParamDbArchivator::~CParamDbArchivator() { delete m_sheet; }

CParamDbArchivatorPPBase* CParamDbArchivator::NewRatiosPage(CParamDbArchivatorDlg* sheet) {
  return new CParamDbArchivatorPPRatios(sheet);
}

void CParamDbArchivator::Create(const CString& instanceName, CModule* parent) {
  // Must run before the sheet is built, because the page constructor takes its key prefix from the
  // instance name.
  CSpecialModeClient::Create(instanceName, parent);
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    dispatcher->AddClient(mcInsertCandidate, this, &CParamDbArchivator::OnInsertCandidate, UserIfName());
    dispatcher->AddClient(mcEndOfTest, this, &CParamDbArchivator::OnEndOfTest, UserIfName());
    dispatcher->AddClient(mcSetNormalMode, this, &CParamDbArchivator::OnSetNormalMode, UserIfName());
    dispatcher->AddClient(mcEndNormalMode, this, &CParamDbArchivator::OnEndNormalMode, UserIfName());
  }
  // A repeated Create replaces the sheet together with its pages; the new page starts with default
  // settings until a read lookup fills it.
  delete m_sheet;
  m_sheet = new CParamDbArchivatorDlg(this);
  m_sheet->AddArchivatorPage(NewRatiosPage(m_sheet));
}

void CParamDbArchivator::Lookup(lookup::mode mode) {
  if (m_sheet)
    m_sheet->ForEachPage([mode](CParamDbArchivatorPPBase& page) { page.LookupParams(mode); });
}

void CParamDbArchivator::OnPopupDialog() {
  if (m_sheet)
    m_sheet->Display();
}

long CParamDbArchivator::OnInsertCandidate(std::uint32_t code, const void*, const wchar_t*, const void*) {
  if (m_sheet)
    m_sheet->ForEachPage([code](CParamDbArchivatorPPBase& page) { page.OnInsertCandidate(static_cast<int>(code)); });
  return 0;
}

long CParamDbArchivator::OnSetNormalMode(std::uint32_t code, const void*, const wchar_t*, const void*) {
  const int mode = static_cast<int>(code);
  // The code arrives unsigned, so 0xFFFFFFFF turns into -1, which stands for no mode and reaches
  // no page.
  if (mode != -1 && m_sheet)
    m_sheet->ForEachPage([mode](CParamDbArchivatorPPBase& page) { page.OnSetNormalMode(mode); });
  return 0;
}

long CParamDbArchivator::OnEndNormalMode(std::uint32_t code, const void*, const wchar_t*, const void*) {
  const int mode = static_cast<int>(code);
  if (mode == -1)
    return 0;
  // Signal properties do not depend on the sheet and are archived even when there is none.
  ArchiveSignalProperties(mode, kPropertyInstrumentFirst);
  ArchiveSignalProperties(mode, kPropertyInstrumentThird);
  if (m_sheet)
    m_sheet->ForEachPage([mode](CParamDbArchivatorPPBase& page) { page.OnEndNormalMode(mode); });
  return 0;
}

// Goes through the whole mode table and archives again the signal properties of modes with the
// flag set: flags 0x104 qualify, 0x004 do not. Ratios are not stored again here, unless a page
// does so in its own OnEndOfTest.
long CParamDbArchivator::OnEndOfTest(std::uint32_t, const void*, const wchar_t*, const void*) {
  const CQtParamInstance params;
  for (const auto& [mode, props] : params.ModeProperty()) {
    if (props.flags & kArchiveAtEndOfTest) {
      ArchiveSignalProperties(mode.idx[0], kPropertyInstrumentFirst);
      ArchiveSignalProperties(mode.idx[0], kPropertyInstrumentThird);
    }
  }
  if (m_sheet)
    m_sheet->ForEachPage([](CParamDbArchivatorPPBase& page) { page.OnEndOfTest(); });
  return 0;
}

void CParamDbArchivator::ArchiveSignalProperties(int mode, int instrument) {
  CTobrekkValueStore* store = DefaultValueStore();
  if (!store)
    return;  // no default store registered: nowhere to keep the values
  const CQtParamInstance params;
  const auto& rows = params.IpParamAndStore();
  // The two bounds enclose the rows of one mode and instrument, relying on keys sorted by mode,
  // then instrument, with -1 as the lowest part. For mode 7 and 9650 the range runs from (7, 9650,
  // -1, ...) up to but not including (7, 9651, -1, ...).
  const auto first = rows.lower_bound(QClavis(mode, instrument, -1, -1, -1, -1));
  const auto last = rows.lower_bound(QClavis(mode, instrument + 1, -1, -1, -1, -1));
  const auto& properties = params.AppSignalProperty();
  for (auto row = first; row != last; ++row) {
    const QClavis& key = row->first;
    // The last key part is the application signal, which leads to the property record.
    const auto property = properties.find(QIdx1(key.idx[5]));
    if (property == properties.end())
      continue;  // a signal without properties has nothing to store
    const QVAppSignalProperty& p = property->second;
    CMeasuringResultLimitScalar value(instrument == kPropertyInstrumentFirst ? p.value_9650 : p.value_9651);
    // The value is stored under the row's own key, so the parameter table decides where it
    // appears.
    value.clavis() = key.idx;
    value.Unit() = PlainUnitOf(static_cast<std::uint32_t>(p.unit_code));
    store->Insert(value, 1);
  }
}
