#include "varnholt/index/AssignDialogs.h"

#include "IdNameResource.h"

extern AFX_EXTENSION_MODULE VarnholtDLL;

BEGIN_MESSAGE_MAP(CAssignClavisIdsDlg, CDialog3d)
END_MESSAGE_MAP()

CAssignClavisIdsDlg::CAssignClavisIdsDlg(CArchivIdNameService* service, CWnd* parent)
    : CDialog3d(VarnholtDLL, IDD_IDNAME_ASSIGN_CLAVIS, parent), m_service(service) {}
CAssignClavisIdsDlg::~CAssignClavisIdsDlg() = default;
INT_PTR CAssignClavisIdsDlg::DoModal() { return CDialog3d::DoModal(); }
BOOL CAssignClavisIdsDlg::OnInitDialog() { return CDialog3d::OnInitDialog(); }
BOOL CAssignClavisIdsDlg::PreTranslateMessage(MSG* pMsg) { return CDialog3d::PreTranslateMessage(pMsg); }
void CAssignClavisIdsDlg::OnOK() { CDialog3d::OnOK(); }
void CAssignClavisIdsDlg::SetDataType(int dataType) { m_dataType = dataType; }
bool CAssignClavisIdsDlg::LookUp(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                                 const wchar_t*, bool) { return false; }
bool CAssignClavisIdsDlg::LookUp(const CStringClavis&, bool) { return false; }
void CAssignClavisIdsDlg::StoreAssignment() {}
void CAssignClavisIdsDlg::FillParameters(int) {}
void CAssignClavisIdsDlg::ApplyLocationHints() {}
void CAssignClavisIdsDlg::OnInstrumentChanged() {}
void CAssignClavisIdsDlg::OnIgnore() {}
void CAssignClavisIdsDlg::OnIgnoreAll() {}
void CAssignClavisIdsDlg::OnCancelArchive() {}
int CAssignClavisIdsDlg::SelectedId(UINT) const { return -1; }

CAssignTypeBenchIdDlg::CAssignTypeBenchIdDlg(CArchivIdNameService* service, CWnd* parent)
    : CDialog3d(VarnholtDLL, IDD_IDNAME_ASSIGN_TYPEBENCH, parent), m_service(service) {}
CAssignTypeBenchIdDlg::~CAssignTypeBenchIdDlg() = default;
INT_PTR CAssignTypeBenchIdDlg::DoModal() { return CDialog3d::DoModal(); }
BOOL CAssignTypeBenchIdDlg::OnInitDialog() { return CDialog3d::OnInitDialog(); }
void CAssignTypeBenchIdDlg::OnOK() { CDialog3d::OnOK(); }
void CAssignTypeBenchIdDlg::Set(const wchar_t*, int, const wchar_t*, int) {}
void CAssignTypeBenchIdDlg::Store() {}

BEGIN_MESSAGE_MAP(CAssignClavisManagerDlg, CDialog3d)
END_MESSAGE_MAP()

CAssignClavisManagerDlg::CAssignClavisManagerDlg(CArchivIdNameService* service, CWnd* parent)
    : CDialog3d(VarnholtDLL, IDD_IDNAME_MANAGER, parent), m_service(service) {}
CAssignClavisManagerDlg::~CAssignClavisManagerDlg() = default;
INT_PTR CAssignClavisManagerDlg::DoModal() { return CDialog3d::DoModal(); }
BOOL CAssignClavisManagerDlg::OnInitDialog() { return CDialog3d::OnInitDialog(); }
void CAssignClavisManagerDlg::SelectDepartment(int department) { m_department = department; }
void CAssignClavisManagerDlg::DoDataExchange(CDataExchange* pDX) { CDialog3d::DoDataExchange(pDX); }
void CAssignClavisManagerDlg::OnDepartmentChanged() {}
void CAssignClavisManagerDlg::OnDeleteAll() {}
void CAssignClavisManagerDlg::OnSize(UINT, int, int) {}
void CAssignClavisManagerDlg::FitColumns() {}
void CAssignClavisManagerDlg::FillLists() {}
