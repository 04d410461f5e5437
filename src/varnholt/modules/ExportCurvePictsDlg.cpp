#include "varnholt/modules/ExportCurvePictsDlg.h"

#include <fannulo/SeaLookup.h>
#include <sivrane/FolderDialog.h>
#include <undrava/ClavisNames.h>

#include <commctrl.h>

#include "CurvePictsResource.h"
#include "varnholt/format/StoreModule.h"

extern AFX_EXTENSION_MODULE VarnholtDLL;

namespace {

constexpr COLORREF kCurvePictsIncompleteRow = 0x6464FF;
constexpr COLORREF kCurvePictsNoDataCell = 0x96FFFF;
constexpr COLORREF kCurvePictsIncompleteCell = 0x9696FF;
constexpr COLORREF kCurvePictsWhite = RGB(255, 255, 255);
constexpr COLORREF kCurvePictsBlack = RGB(0, 0, 0);

const int kCurvePictsRangeIds[6] = {IDC_CURVEPICTS_ITEM_XMIN, IDC_CURVEPICTS_ITEM_XMAX, IDC_CURVEPICTS_ITEM_YMIN,
                                    IDC_CURVEPICTS_ITEM_YMAX, IDC_CURVEPICTS_ITEM_ZMIN, IDC_CURVEPICTS_ITEM_ZMAX};

// The file-name components the names control offers, by id.
struct curvepicts_name_t {
  int id;
  UINT text;
};
const curvepicts_name_t kCurvePictsNames[] = {
    {CExportCurvePicts::name_bench, IDS_CURVEPICTS_TEST_BENCH}, {CExportCurvePicts::name_type, IDS_CURVEPICTS_TYPE},
    {CExportCurvePicts::name_serial, IDS_CURVEPICTS_SERIAL},    {CExportCurvePicts::name_time, IDS_CURVEPICTS_TIMESTAMP},
    {CExportCurvePicts::name_base_type, IDS_CURVEPICTS_BASE_TYPE}, {CExportCurvePicts::name_result, IDS_CURVEPICTS_RESULT},
};

}  // namespace

// ---- the item dialog

BEGIN_MESSAGE_MAP(CExportCurvePictsItemDlg, CDialog3d)
ON_BN_CLICKED(IDC_CURVEPICTS_ITEM_AUTOSCALE, OnAutoScale)
END_MESSAGE_MAP()

CExportCurvePictsItemDlg::CExportCurvePictsItemDlg(CExportCurvePicts::CExportItem_t& item, int format, CWnd* parent)
    : CDialog3d(VarnholtDLL, IDD_CURVEPICTS_ITEM, parent), m_item(item), m_format(format) {
  m_autoScale = item.autoScale ? TRUE : FALSE;
  for (int i = 0; i < 6; ++i)
    m_range[i] = item.range[i];
}

bool CExportCurvePictsItemDlg::ScalingEnabled() const { return m_format == CExportCurvePicts::format_png; }

void CExportCurvePictsItemDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CURVEPICTS_ITEM_CLAVIS, m_clavis);
  DDX_Check(pDX, IDC_CURVEPICTS_ITEM_AUTOSCALE, m_autoScale);
  for (int i = 0; i < 6; ++i)
    DDX_Text(pDX, kCurvePictsRangeIds[i], m_range[i]);
}

BOOL CExportCurvePictsItemDlg::OnInitDialog() {
  CDialog3d::OnInitDialog();
  m_clavis.fill(m_item.clavis);
  if (CWnd* note = GetDlgItem(IDC_CURVEPICTS_ITEM_NOTE))
    note->ShowWindow(ScalingEnabled() ? SW_HIDE : SW_SHOW);
  EnableRanges();
  return TRUE;
}

void CExportCurvePictsItemDlg::OnAutoScale() {
  m_autoScale = ::IsDlgButtonChecked(m_hWnd, IDC_CURVEPICTS_ITEM_AUTOSCALE) == BST_CHECKED;
  EnableRanges();
}

void CExportCurvePictsItemDlg::EnableRanges() {
  const bool scaling = ScalingEnabled();
  if (CWnd* box = GetDlgItem(IDC_CURVEPICTS_ITEM_AUTOSCALE))
    box->EnableWindow(scaling);
  for (int id : kCurvePictsRangeIds)
    if (CWnd* edit = GetDlgItem(id))
      edit->EnableWindow(scaling && !m_autoScale);
}

void CExportCurvePictsItemDlg::OnOK() {
  if (!UpdateData(TRUE))
    return;
  m_item.clavis = m_clavis.retrieve();
  m_item.autoScale = m_autoScale != FALSE;
  for (int i = 0; i < 6; ++i)
    m_item.range[i] = m_range[i];
  CDialog3d::OnOK();
}

// ---- the settings dialog

BEGIN_MESSAGE_MAP(CExportCurvePictsDlg, CDialog3d)
ON_BN_CLICKED(IDC_CURVEPICTS_NEW, OnNew)
ON_BN_CLICKED(IDC_CURVEPICTS_DUPLICATE, OnDuplicate)
ON_BN_CLICKED(IDC_CURVEPICTS_EDIT, OnEdit)
ON_BN_CLICKED(IDC_CURVEPICTS_UP, OnUp)
ON_BN_CLICKED(IDC_CURVEPICTS_DOWN, OnDown)
ON_BN_CLICKED(IDC_CURVEPICTS_DELETE, OnDelete)
ON_BN_CLICKED(IDC_CURVEPICTS_EXPORT_TEST, OnExportTest)
ON_BN_CLICKED(IDC_CURVEPICTS_APPLY, OnApply)
ON_CBN_SELCHANGE(IDC_CURVEPICTS_FORMAT, OnFormatChanged)
END_MESSAGE_MAP()

CExportCurvePictsDlg::CExportCurvePictsDlg(CExportCurvePicts* module)
    : CDialog3d(VarnholtDLL, IDD_CURVEPICTS_SETTINGS, nullptr), m_module(module) {}

CExportCurvePictsDlg::~CExportCurvePictsDlg() {
  if (IsOpen())
    DestroyWindow();
}

void CExportCurvePictsDlg::CFolderEdit::OnBrowse() {
  CString folder;
  GetWindowText(folder);
  CFolderDialog dialog(::GetParent(m_hWnd));
  CFolderDialog::SetInitialDir(folder);
  dialog.SetTitleMessage(LoadStorageString(IDS_CURVEPICTS_SELECT_FOLDER));
  if (dialog.DoModal() == IDOK)
    SetWindowText(dialog.GetPathName());
}

void CExportCurvePictsDlg::Open() {
  if (IsOpen()) {
    ShowSettings();
    BringWindowToTop();
    return;
  }
  DisplayDialog();
  if (IsOpen())
    ShowWindow(SW_SHOW);
}

void CExportCurvePictsDlg::SettingsChanged() {
  if (IsOpen())
    ShowSettings();
}

void CExportCurvePictsDlg::RefillItems() {
  if (IsOpen())
    FillItems(SelectedItem());
}

int CExportCurvePictsDlg::SelectedItem() { return IsOpen() ? m_list.GetSelectedItem() : -1; }

void CExportCurvePictsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CURVEPICTS_ITEMS, m_list);
  DDX_Control(pDX, IDC_CURVEPICTS_FORMAT, m_format);
  DDX_Control(pDX, IDC_CURVEPICTS_FOLDER, m_folder);
  DDX_Control(pDX, IDC_CURVEPICTS_NAMES, m_names);
  DDX_Check(pDX, IDC_CURVEPICTS_ACTIVE, m_active);
  DDX_Text(pDX, IDC_CURVEPICTS_MAX_SIZE, m_maxSize);
  DDX_Check(pDX, IDC_CURVEPICTS_WITH_INFOS, m_withInfos);
  DDX_Check(pDX, IDC_CURVEPICTS_WITH_DEFECTS, m_withDefects);
  DDX_Check(pDX, IDC_CURVEPICTS_ON_REMOVE, m_onRemove);
  DDX_Text(pDX, IDC_CURVEPICTS_FOLDER, m_folderText);
}

BOOL CExportCurvePictsDlg::OnInitDialog() {
  CDialog3d::OnInitDialog();
  SetDialogTitle(m_module->UserIfName());
  SetWindowText(m_module->UserIfName());
  m_format.AddItem(LoadStorageString(IDS_CURVEPICTS_FORMAT_PNG), CExportCurvePicts::format_png);
  m_format.AddItem(LoadStorageString(IDS_CURVEPICTS_FORMAT_HTML), CExportCurvePicts::format_html);
  if (CWnd* slider = GetDlgItem(IDC_CURVEPICTS_SIZE)) {
    slider->SendMessage(TBM_SETRANGE, FALSE, MAKELPARAM(1, 20));
    for (int tick : {5, 10, 15})
      slider->SendMessage(TBM_SETTIC, 0, tick);
  }
  m_folder.EnableBrowseButton();
  m_names.PrepareIdNameBrowser();
  m_names.ResetTheMap();
  for (const curvepicts_name_t& name : kCurvePictsNames)
    m_names.AddItem(name.id, LoadStorageString(name.text));
  m_names.AddItem(CExportCurvePicts::name_test_steps, Clavis::ElementName(Clavis::qMode, 1));

  m_list.SetFullRowSelect();
  m_list.AddColumn(LoadStorageString(IDS_CURVEPICTS_ACTIVE), LVCFMT_LEFT, 50);
  m_list.AddColumn(LoadStorageString(IDS_CURVEPICTS_ITEM), LVCFMT_LEFT, 300);
  m_list.AddColumn(LoadStorageString(IDS_CURVEPICTS_SCALING), LVCFMT_LEFT, 200);
  m_list.m_fnOnItemStateChange = [this](int row, int column) { ItemCellClicked(row, column); };
  m_list.m_fnOnDblClick = [this](int row, int) {
    if (row >= 0)
      OnEdit();
  };
  ShowSettings();
  return TRUE;
}

void CExportCurvePictsDlg::ShowSettings() {
  const CExportCurvePicts::settings_t& s = m_module->Settings();
  m_active = s.active != 0;
  m_maxSize = s.maxSizeMb;
  m_withInfos = s.withInfos != 0;
  m_withDefects = s.withDefects != 0;
  m_onRemove = s.onRemove != 0;
  m_folderText = s.folder;
  UpdateData(FALSE);
  m_format.SelectItemData(s.format);
  if (CWnd* slider = GetDlgItem(IDC_CURVEPICTS_SIZE))
    slider->SendMessage(TBM_SETPOS, TRUE, s.pictureSize);
  m_names.SetSelection(s.names);
  m_names.UpdateSelectionText();
  ShowFormatControls();
  FillItems(SelectedItem());
}

void CExportCurvePictsDlg::ShowFormatControls() {
  const bool png = m_format.GetSelectedItemData(m_module->Settings().format) == CExportCurvePicts::format_png;
  for (int id : {IDC_CURVEPICTS_SIZE, IDC_CURVEPICTS_SIZE_LABEL})
    if (CWnd* control = GetDlgItem(id))
      control->ShowWindow(png ? SW_SHOW : SW_HIDE);
  for (int id : {IDC_CURVEPICTS_WITH_INFOS, IDC_CURVEPICTS_WITH_DEFECTS})
    if (CWnd* control = GetDlgItem(id))
      control->ShowWindow(png ? SW_HIDE : SW_SHOW);
}

void CExportCurvePictsDlg::OnFormatChanged() {
  m_module->Settings().format = m_format.GetSelectedItemData(m_module->Settings().format);
  ShowFormatControls();
  FillItems(SelectedItem());
}

void CExportCurvePictsDlg::FillItems(int select) {
  if (!IsOpen())
    return;
  m_list.DeleteAllItems();
  if (!m_module->Params().Initialized()) {
    m_list.AddItem(L"");
    m_list.SetItemText(0, 1, LoadStorageString(IDS_CURVEPICTS_NOT_LOADED));
    return;
  }
  const bool png = m_module->Settings().format == CExportCurvePicts::format_png;
  for (std::size_t i = 0; i < m_module->ItemCount(); ++i) {
    const CExportCurvePicts::CExportItem_t& item = m_module->Item(i);
    const int row = m_list.AddItem(L"", &item);
    m_list.SetCheckbox(row, 0, item.active ? 1 : 0);
    m_list.SetItemText(row, 1, m_module->ItemText(item));
    m_list.SetItemColors(row, 1, kCurvePictsBlack, kCurvePictsWhite,
                         item.complete ? kCurvePictsWhite : kCurvePictsIncompleteRow);
    m_list.SetItemText(row, 2, m_module->ScalingText(item));
    bool checked = true;
    COLORREF background = kCurvePictsWhite;
    if (png) {
      checked = item.autoScale;
      if (item.noData)
        background = kCurvePictsNoDataCell;
    } else if (!item.complete) {
      checked = false;
      background = kCurvePictsIncompleteCell;
    } else if (item.noData) {
      checked = false;
      background = kCurvePictsNoDataCell;
    }
    m_list.SetCheckbox(row, 2, checked ? 1 : 0);
    m_list.SetItemColors(row, 2, kCurvePictsBlack, background);
  }
  if (select >= static_cast<int>(m_module->ItemCount()))
    select = static_cast<int>(m_module->ItemCount()) - 1;
  if (select >= 0)
    m_list.SetCurSel(select, true);
}

void CExportCurvePictsDlg::ItemCellClicked(int row, int column) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_module->ItemCount())
    return;
  CExportCurvePicts::CExportItem_t& item = m_module->Item(static_cast<std::size_t>(row));
  const bool on = m_list.GetItemCheckedState(row, column) != 0;
  if (column == 0)
    item.active = on;
  else if (column == 2 && m_module->Settings().format == CExportCurvePicts::format_png)
    item.autoScale = on;
  m_list.SetItemText(row, 2, m_module->ScalingText(item));
}

bool CExportCurvePictsDlg::EditItem(CExportCurvePicts::CExportItem_t& item) {
  if (m_editItem)
    return m_editItem(item);
  CExportCurvePictsItemDlg dialog(item, m_module->Settings().format, this);
  return dialog.DoModal() == IDOK;
}

void CExportCurvePictsDlg::OnNew() {
  // A new item starts from the defaults but keeps the last edited key.
  CExportCurvePicts::CExportItem_t fresh;
  fresh.clavis = m_working.clavis;
  m_working = fresh;
  if (!EditItem(m_working))
    return;
  m_module->ComputeCompleteness(m_working);
  m_module->AddItem(m_working);
  FillItems(static_cast<int>(m_module->ItemCount()) - 1);
}

// The item dialog on a copy of the selected item; on OK the copy is
// appended, or replaces the selected item.
void CExportCurvePictsDlg::EditSelectedCopy(bool append) {
  const int row = SelectedItem();
  if (row < 0 || static_cast<std::size_t>(row) >= m_module->ItemCount())
    return;
  CExportCurvePicts::CExportItem_t copy = m_module->Item(static_cast<std::size_t>(row));
  if (!EditItem(copy))
    return;
  m_module->ComputeCompleteness(copy);
  m_working.clavis = copy.clavis;
  if (append) {
    m_module->AddItem(copy);
    FillItems(static_cast<int>(m_module->ItemCount()) - 1);
  } else {
    m_module->Item(static_cast<std::size_t>(row)) = copy;
    FillItems(row);
  }
}

void CExportCurvePictsDlg::OnDuplicate() { EditSelectedCopy(true); }

void CExportCurvePictsDlg::OnEdit() { EditSelectedCopy(false); }

void CExportCurvePictsDlg::OnUp() {
  const int row = SelectedItem();
  if (row <= 0 || static_cast<std::size_t>(row) >= m_module->ItemCount())
    return;
  m_module->SwapItems(static_cast<std::size_t>(row), static_cast<std::size_t>(row - 1));
  FillItems(row - 1);
}

void CExportCurvePictsDlg::OnDown() {
  const int row = SelectedItem();
  if (row < 0 || static_cast<std::size_t>(row) + 1 >= m_module->ItemCount())
    return;
  m_module->SwapItems(static_cast<std::size_t>(row), static_cast<std::size_t>(row + 1));
  FillItems(row + 1);
}

void CExportCurvePictsDlg::OnDelete() {
  const int row = SelectedItem();
  if (row < 0 || static_cast<std::size_t>(row) >= m_module->ItemCount())
    return;
  m_module->DeleteItem(static_cast<std::size_t>(row));
  FillItems(row);
}

bool CExportCurvePictsDlg::Take() {
  if (!UpdateData(TRUE))
    return false;
  CExportCurvePicts::settings_t& s = m_module->Settings();
  s.active = m_active ? 1 : 0;
  s.maxSizeMb = m_maxSize;
  s.withInfos = m_withInfos ? 1 : 0;
  s.withDefects = m_withDefects ? 1 : 0;
  s.onRemove = m_onRemove ? 1 : 0;
  s.folder = m_folderText;
  s.format = m_format.GetSelectedItemData(s.format);
  if (CWnd* slider = GetDlgItem(IDC_CURVEPICTS_SIZE))
    s.pictureSize = static_cast<int>(slider->SendMessage(TBM_GETPOS, 0, 0));
  s.names = m_names.TheSelection();
  return true;
}

void CExportCurvePictsDlg::OnApply() {
  if (Take())
    m_module->OnDialogNotify(this, 0);
}

void CExportCurvePictsDlg::OnExportTest() {
  if (!Take())
    return;
  m_module->OnDialogNotify(this, 0);
  const HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
  m_module->Export();
  ::SetCursor(previous);
}

void CExportCurvePictsDlg::OnOK() {
  if (!Take())
    return;
  m_module->OnDialogNotify(this, 0);
  DestroyWindow();
}

void CExportCurvePictsDlg::OnCancel() { DestroyWindow(); }
