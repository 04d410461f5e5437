#include "tobrekk/windows/ValueInspector.h"

#include "InspectorIds.h"
#include "cadrimo/CommandNames.h"
#include "dovrane/LibMgr.h"
#include "sivrane/MainFrmInterface.h"
#include "tobrekk/TobrekkModule.h"
#include "tobrekk/windows/LibResources.h"

IMPLEMENT_DYNCREATE(CTobrekkValueInspector, CModuleDialog)

BEGIN_MESSAGE_MAP(CTobrekkValueInspector, CDialog3d)
  ON_MESSAGE(CTobrekkValueInspector::kSearchMessage, OnSearchMessage)
  ON_BN_CLICKED(IDC_INSPECTOR_SEARCH, OnSearchData)
  ON_BN_CLICKED(IDC_INSPECTOR_RECENT, OnRecent)
  ON_BN_CLICKED(IDC_INSPECTOR_SHOW_CURVES, OnShowCurves)
  ON_BN_CLICKED(IDC_INSPECTOR_AUTOSCALE, OnOptionClicked)
  ON_BN_CLICKED(IDC_INSPECTOR_ON_MEASURE_END, OnOptionClicked)
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace valueinspector {

constexpr UINT kMeasurementText = 10038;
constexpr UINT kLimitText = 10002;
constexpr unsigned kMainFrameMenu = 3;
constexpr WORD kAcceleratorKey = 81;  // Q
constexpr BYTE kAcceleratorFlags = 9;  // virtual key with Ctrl
constexpr int kTreeBitmap = 93;

const COLORREF kStatusColours[CTobrekkValueInspector::kStatusCount] = {
    0, RGB(255, 130, 130), RGB(130, 255, 130), RGB(255, 255, 100), RGB(255, 100, 255), RGB(100, 255, 255)};

}  // namespace valueinspector

CTobrekkValueInspector::CTobrekkValueInspector()
    : CModuleDialog(TobrekkDLL, IDD_VALUE_INSPECTOR, nullptr, true), m_scope(L"Inspector Q Scope", false, nullptr) {
  for (unsigned status = 0; status < kStatusCount; ++status)
    m_brushes[status].CreateSolidBrush(StatusColour(status));
}

CTobrekkValueInspector::~CTobrekkValueInspector() {
  if (m_menuEntry >= 0)
    if (auto* service = dynamic_cast<CMainFrmInterface*>(AfxGetMainWnd()))
      service->release_menu(m_menuEntry);
  if (CCommandDispatcher* dispatcher = m_boundModule ? CommandDispatcher() : nullptr) {
    dispatcher->RemoveClient(mcInsertCandidate, this);
    dispatcher->RemoveClient(L"HalloInspektorQ", this);
    dispatcher->RemoveClient(mcMeasureFinished, this);
  }
  CloseWindow();
  // The scope's frame belongs to the main window; it must not outlive the
  // balloon it reports to.
  m_scope.Close();
}

COLORREF CTobrekkValueInspector::StatusColour(unsigned status) {
  if (status == status_nothing || status >= kStatusCount)
    return ::GetSysColor(COLOR_BTNFACE);
  return valueinspector::kStatusColours[status];
}

HMENU CTobrekkValueInspector::RecentMenu() const {
  return m_recentMenu.m_hMenu ? ::GetSubMenu(m_recentMenu.m_hMenu, 0) : nullptr;
}

int CTobrekkValueInspector::ResultTypeOf(int instrument) const { return CQtParamInstance::ResultType(instrument); }

// ---------------------------------------------------------------- phases

// Every user may open the inspector; a main frame that serves run-time menu
// entries gets one with Ctrl+Q.
void CTobrekkValueInspector::Create(CModule* module) {
  CModuleDialog::Create(module);
  if (!module)
    return;
  SetMinUserLevel(0);
  if (auto* service = dynamic_cast<CMainFrmInterface*>(AfxGetMainWnd()))
    m_menuEntry = service->register_menu(valueinspector::kMainFrameMenu, L"Inspector Q...", [this] { OpenDialog(); },
                                         valueinspector::kAcceleratorKey, valueinspector::kAcceleratorFlags);
}

void CTobrekkValueInspector::PostCreate() {
  CModuleDialog::PostCreate();
  if (!m_boundModule)
    return;
  m_boundModule->SetBitmapId(valueinspector::kTreeBitmap);
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    const CString info = UserIfName();
    dispatcher->AddClient(mcInsertCandidate, this, &CTobrekkValueInspector::OnInsertCandidateCommand, info);
    dispatcher->AddClient(L"HalloInspektorQ", this, &CTobrekkValueInspector::OnHalloInspektorQ, info);
    dispatcher->AddClient(mcMeasureFinished, this, &CTobrekkValueInspector::OnMeasureFinishedCommand, info);
  }
  LookupKeys(lookup::read_only);
  {
    const CSwitchResourceDefault switched(TobrekkInstanceHandle());
    m_recentMenu.Attach(::LoadMenuW(TobrekkInstanceHandle(), MAKEINTRESOURCEW(IDR_INSPECTOR_RECENT)));
  }
  const CString measurement = LoadLibString(valueinspector::kMeasurementText);
  const CString limit = LoadLibString(valueinspector::kLimitText);
  m_measuredCurve.SetName(measurement);
  m_measuredTrack.SetName(measurement);
  m_spectrogram.SetName(measurement);
  m_grid.SetName(measurement);
  m_limitCurve.SetName(limit);
  m_limitTrack.SetName(limit);
  m_scope.SetTitle(UserIfName() + L"'s Scope");
}

// The stored keys are kept whole: a missing entry leaves its key as it is.
void CTobrekkValueInspector::LookupKeys(lookup::mode mode) {
  if (!m_boundModule)
    return;
  CString name;
  name.Format(L"%s-Palvorn", Name().GetString());
  m_key.SeaLookup(mode, name);
  for (unsigned i = 0; i < kRecentKeys; ++i) {
    name.Format(L"%s-Letzte-%u", Name().GetString(), i + 1);
    m_recent[i].SeaLookup(mode, name);
  }
}

// ---------------------------------------------------------------- window

BOOL CTobrekkValueInspector::OnInitDialog() {
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_INSPECTOR_SEARCH_GROUP, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(IDC_INSPECTOR_KEYS, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(IDC_INSPECTOR_RECENT, CEdges::TOP_LEFT());
  D3dLayoutChild(IDC_INSPECTOR_SEARCH, CEdges::TOP_RIGHT());
  D3dLayoutChild(IDC_INSPECTOR_ON_MEASURE_END, CEdges::TOP_LEFT());
  D3dLayoutChild(IDC_INSPECTOR_RESULT_GROUP, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDC_INSPECTOR_RESULT, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDC_INSPECTOR_SHOW_CURVES, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDC_INSPECTOR_AUTOSCALE, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  WriteRecentMenu();
  m_recentButton.m_hMenu = RecentMenu();
  m_recentButton.m_bOSMenu = TRUE;
  m_keyCtrl.set_on_change_message(kSearchMessage);
  m_keyCtrl.hide_virtual_modes(false);
  FillKeyControl();
  return TRUE;
}

void CTobrekkValueInspector::DoDataExchange(CDataExchange* pDX) {
  CModuleDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_INSPECTOR_KEYS, m_keyCtrl);
  DDX_Text(pDX, IDC_INSPECTOR_RESULT, m_resultText);
  DDX_Control(pDX, IDC_INSPECTOR_RECENT, m_recentButton);
  DDX_Check(pDX, IDC_INSPECTOR_SHOW_CURVES, m_showCurves);
  DDX_Check(pDX, IDC_INSPECTOR_AUTOSCALE, m_autoScale);
  DDX_Check(pDX, IDC_INSPECTOR_ON_MEASURE_END, m_searchOnMeasureEnd);
}

void CTobrekkValueInspector::OnOK() {
  m_scope.Close();
  CModuleDialog::OnOK();
}

void CTobrekkValueInspector::OnClose() {
  m_scope.Close();
  Default();
}

void CTobrekkValueInspector::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  if (m_keyCtrl.m_hWnd)
    m_keyCtrl.AutosizeColumnWidth(-1);
}

// The read-only result edit asks for its colours as a static control.
HBRUSH CTobrekkValueInspector::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (pWnd && pWnd->GetDlgCtrlID() == IDC_INSPECTOR_RESULT) {
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(m_brushes[m_status < kStatusCount ? m_status : 0].GetSafeHandle());
  }
  return CDialog3d::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CTobrekkValueInspector::PostSearch() {
  if (m_hWnd)
    PostMessage(kSearchMessage);
}

void CTobrekkValueInspector::FillKeyControl() {
  if (m_keyCtrl.m_hWnd)
    m_keyCtrl.fill(m_key);
}

void CTobrekkValueInspector::TakeKeyFromControl() {
  if (m_keyCtrl.m_hWnd)
    m_key = m_keyCtrl.retrieve();
}

void CTobrekkValueInspector::ShowResultText() {
  if (m_hWnd)
    SetDlgItemText(IDC_INSPECTOR_RESULT, m_resultText);
}

void CTobrekkValueInspector::ShowKey(const CClavis& key) {
  OpenDialog();
  m_key = key;
  FillKeyControl();
  PostSearch();
}

// ---------------------------------------------------------------- commands

// The commands come from the sender's thread; the dialog and its key list
// belong to the GUI thread, and the search itself waits for the posted
// message.
long CTobrekkValueInspector::OnHalloInspektorQ(std::uint32_t /*code*/, const void* data, const wchar_t* /*text*/,
                                               const void* /*parameter*/) {
  RunOnGuiThread([this, data] {
    if (!data) {
      OpenDialog();
      return;
    }
    const auto* ids = static_cast<const std::int32_t*>(data);
    ShowKey(CClavis(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]));
  });
  return 0;
}

long CTobrekkValueInspector::OnInsertCandidateCommand(std::uint32_t /*code*/, const void* /*data*/,
                                                      const wchar_t* /*text*/, const void* /*parameter*/) {
  RunOnGuiThread([this] {
    if (!IsModuleDialogOpen())
      return;
    WriteRecentMenu();
    FillKeyControl();
    PostSearch();
  });
  return 0;
}

long CTobrekkValueInspector::OnMeasureFinishedCommand(std::uint32_t /*code*/, const void* /*data*/,
                                                      const wchar_t* /*text*/, const void* /*parameter*/) {
  RunOnGuiThread([this] {
    if (IsModuleDialogOpen() && m_searchOnMeasureEnd)
      OnSearchData();
  });
  return 0;
}

// ---------------------------------------------------------------- controls

void CTobrekkValueInspector::OnSearchData() {
  TakeKeyFromControl();
  PostSearch();
}

void CTobrekkValueInspector::OnRecent() {
  const int choice = m_recentButton.m_nMenuResult;
  if (choice < ID_INSPECTOR_RECENT_FIRST || choice > ID_INSPECTOR_RECENT_LAST)
    return;
  m_key = m_recent[choice - ID_INSPECTOR_RECENT_FIRST];
  FillKeyControl();
  PostSearch();
}

void CTobrekkValueInspector::OnShowCurves() {
  UpdateData(TRUE);
  if (m_showCurves)
    PostSearch();
  else
    m_scope.Close();
}

void CTobrekkValueInspector::OnOptionClicked() { UpdateData(TRUE); }

// ---------------------------------------------------------------- search

LRESULT CTobrekkValueInspector::OnSearchMessage(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  TakeKeyFromControl();
  CompleteParameter();
  if (!Search())
    return 0;
  RememberKey();
  LookupKeys(lookup::write);
  return 0;
}

// An instrument with a single parameter names it.
void CTobrekkValueInspector::CompleteParameter() {
  if (m_key.Parameter() != -1 || m_key.Instrument() == -1)
    return;
  int parameter = -1;
  int count = 0;
  for (const auto& [id, entry] : m_params.InstrumentParam()) {
    if (entry.instrument == m_key.Instrument()) {
      parameter = id;
      ++count;
    }
  }
  if (count != 1)
    return;
  m_key.Parameter(parameter);
  FillKeyControl();
}

// A key already among the recent ones keeps its place.
void CTobrekkValueInspector::RememberKey() {
  for (const CClavis& recent : m_recent)
    if (recent == m_key)
      return;
  for (int i = kRecentKeys - 1; i > 0; --i)
    m_recent[i] = m_recent[i - 1];
  m_recent[0] = m_key;
  WriteRecentMenu();
}

void CTobrekkValueInspector::WriteRecentMenu() {
  const HMENU popup = RecentMenu();
  if (!popup)
    return;
  for (int position = 0; position < kRecentKeys; ++position) {
    const CString text = m_params.FormatClavisText(m_recent[position], std::bitset<6>(0x3F));
    ::ModifyMenuW(popup, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING,
                  static_cast<UINT_PTR>(ID_INSPECTOR_RECENT_FIRST + position), text);
  }
}
