/*
 * Moves values between the members of two number-format dialogs and their controls through
 * DoDataExchange. On the way into the window FillKinds fills the combo boxes before the DDX calls
 * select an entry; on the way back those calls read the controls into the members.
 */
#include "zandrel/format/FormatDialogs.h"

#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/ZandrelModule.h"

namespace {

// The lists are filled on the first exchange into the window: the dialogs
// have no handlers of their own.
void FillKinds(CDataExchange* exchange, int id, std::initializer_list<const wchar_t*> kinds) {
  if (exchange->m_bSaveAndValidate)
    return;
  auto* list = static_cast<CComboBox*>(exchange->m_pDlgWnd->GetDlgItem(id));
  // A list that already has entries is left alone, so a later exchange into the window adds no
  // duplicates.
  if (!list || list->GetCount() > 0)
    return;
  for (const wchar_t* kind : kinds)
    list->AddString(kind);
}

}  // namespace

// ---------------------------------------------------------------------------
// CLabelFormatDlg

CLabelFormatDlg::CLabelFormatDlg(CWnd* parent) : CDialog3d(ZandrelDLL, IDD_LABEL_FORMAT, parent) {}

CLabelFormatDlg::~CLabelFormatDlg() = default;

void CLabelFormatDlg::DoDataExchange(CDataExchange* exchange) {
  CDialog3d::DoDataExchange(exchange);
  FillKinds(exchange, IDC_LF_X_FORMAT, {L"Number", L"Percent %", L"hour : minute", L"(alternative)"});
  FillKinds(exchange, IDC_LF_Y_FORMAT, {L"Number", L"Percent %", L"hour : minute", L"(alternative)"});
  DDX_Text(exchange, IDC_LF_X_PRECISION, m_xPrecision);
  // The check directly follows its DDX_Text because a failed DDV returns the focus to the control
  // exchanged last.
  DDV_MinMaxInt(exchange, m_xPrecision, 0, 9);
  DDX_Text(exchange, IDC_LF_Y_PRECISION, m_yPrecision);
  DDV_MinMaxInt(exchange, m_yPrecision, 0, 9);
  // Selecting an index needs the entries FillKinds has added. The index is the position in its
  // list, so 1 is "Percent %".
  DDX_CBIndex(exchange, IDC_LF_X_FORMAT, m_xFormat);
  DDX_CBIndex(exchange, IDC_LF_Y_FORMAT, m_yFormat);
}

// ---------------------------------------------------------------------------
// CZahlenFormatDlg

CZahlenFormatDlg::CZahlenFormatDlg(CWnd* parent) : CDialog3d(ZandrelDLL, IDD_NUMBER_FORMAT, parent) {}

CZahlenFormatDlg::~CZahlenFormatDlg() = default;

void CZahlenFormatDlg::DoDataExchange(CDataExchange* exchange) {
  CDialog3d::DoDataExchange(exchange);
  FillKinds(exchange, IDC_NF_FORMAT, {L"Number", L"Percent %"});
  DDX_CBIndex(exchange, IDC_NF_FORMAT, m_format);
  DDX_Text(exchange, IDC_NF_PRECISION, m_precision);
}
