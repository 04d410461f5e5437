#include "sivrane/Dialog3d.h"

#include <framework/framework.h>

#include <cwchar>
#include <memory>

#include "dovrane/dovrane.h"
#include "fannulo/fannulo.h"

#include "resource.h"
#include "sivrane/SivraneModule.h"

IMPLEMENT_DYNAMIC(CDialog3d, CDialogEx)

const AFX_EXTENSION_MODULE CDialog3d::NO_DLL{};
bool CDialog3d::g_touchFreeze = false;

BEGIN_MESSAGE_MAP(CDialog3d, CDialogEx)
  ON_WM_DESTROY()
  ON_WM_GETMINMAXINFO()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_TIMER()
  ON_WM_ACTIVATE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOVING()
  ON_WM_SIZING()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDialog3d::CSizeGrip, CScrollBar)
  ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

// A small icon of this library, whatever the current resource source is.
HICON LoadOwnIcon(UINT id) {
  return static_cast<HICON>(::LoadImageW(SivraneDLL.hModule, MAKEINTRESOURCEW(id), IMAGE_ICON,
                                         ::GetSystemMetrics(SM_CXSMICON),
                                         ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

// Whether a key belongs to a group of the mask; such keys bypass the
// dialog's keyboard interface and go on to the windows above it.
bool KeyPassesDialog(UINT mask, UINT key) {
  if (mask == 255)
    return true;
  auto in = [key](UINT first, UINT last) { return key >= first && key <= last; };
  if ((mask & 1) && in(0x71, 0x7B))  // F2 to F12
    return true;
  if ((mask & 2) && (in(0x30, 0x39) || in(0x60, 0x69)))  // digits, numeric pad
    return true;
  if ((mask & 4) && in(0x41, 0x5A))  // letters
    return true;
  if ((mask & 16) && (in(0x25, 0x28) || key == 0x0C || in(0x21, 0x24)))  // navigation
    return true;
  if ((mask & 8) && (key == 0x2E || key == 0x08 || key == 0x09 || key == 0x0D || key == 0x10 ||
                     key == 0x11 || key == 0x20 || key == 0x14))  // editing and control keys
    return true;
  if ((mask & 32) && key == 0x20)
    return true;
  return false;
}

}  // namespace

CDialog3d::CDialog3d(const AFX_EXTENSION_MODULE& module, UINT templateId, CWnd* parent)
    : CDialogEx(templateId, parent),
      m_module(module),
      m_templateId(templateId),
      m_fensterManager(L"", CFensterManager::FixedSizeWindow) {}

// A window still open is closed while the members it uses exist, so that
// its placement is stored as on any other close.
CDialog3d::~CDialog3d() {
  if (IsOpen())
    DestroyWindow();
  delete m_activePopup;
  m_activePopup = nullptr;
  delete m_resizer;
  m_resizer = nullptr;
}

INT_PTR CDialog3d::DoModal() {
  CSwitchResourceDefault source(m_module.hModule);
  return CDialogEx::DoModal();
}

int CDialog3d::DisplayDialog() {
  if (IsOpen())
    return 1;
  return DisplayDialog(m_module, m_templateId);
}

int CDialog3d::DisplayDialog(const AFX_EXTENSION_MODULE& module, UINT templateId) {
  CSwitchResourceDefault source(module.hModule);
  return Create(templateId, nullptr) ? 1 : 0;
}

bool CDialog3d::IsOpen() const { return m_hWnd && ::IsWindow(m_hWnd); }

// The name under which the placement is kept is fixed at the first
// initialisation: the genuine title, else the template's caption.
BOOL CDialog3d::OnInitDialog() {
  CSwitchResourceDefault source(m_module.hModule);
  const BOOL result = CDialogEx::OnInitDialog();

  if (!m_icon)
    m_icon = LoadOwnIcon(IDI_SIVRANE_STANDARD);
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));

  m_resizeDims = (m_paneChildMode || (GetStyle() & WS_THICKFRAME)) ? CDialogResizer::RESIZE_BOTH
                                                                    : CDialogResizer::RESIZE_NONE;
  if (m_resizeDims != CDialogResizer::RESIZE_NONE) {
    MakeResizingDialog();
    if (!m_resizer)
      m_resizer = new CDialogResizer(this, L"");
  }

  if (!m_initialised) {
    if (m_fensterManager.WhoAmI().IsEmpty()) {
      CString caption;
      GetWindowText(caption);
      m_fensterManager.WhoAmI(caption);
    }
    if (m_dialogTitle.IsEmpty())
      m_dialogTitle = m_fensterManager.WhoAmI();
  }
  if (!m_dialogTitle.IsEmpty())
    SetWindowText(m_dialogTitle);

  if (!m_paneChildMode) {
    m_fensterManager.PreferedPosition(this);
    m_fensterManager.ReadMyPosition(this);
  }
  if (IsResizable() && !m_paneChildMode)
    m_sizeGrip.CreateGrip(this);

  m_initialised = true;
  return result;
}

// ---- Title and icon ---------------------------------------------------------

void CDialog3d::SetDialogTitle(const wchar_t* title) {
  SetGenuineTitle(title);
  m_dialogTitle = title ? title : L"";
  if (IsOpen())
    SetWindowText(m_dialogTitle);
}

bool CDialog3d::SetGenuineTitle(const wchar_t* title) {
  if (m_initialised)
    return false;
  m_fensterManager.WhoAmI(title);
  return true;
}

void CDialog3d::SelectIcon(icon_t icon) {
  UINT id = IDI_SIVRANE_STANDARD;
  switch (icon) {
    case ICON_TABLE: id = IDI_SIVRANE_TABLE; break;
    case ICON_CURVE: id = IDI_SIVRANE_CURVE; break;
    case ICON_SETTINGS: id = IDI_SIVRANE_SETTINGS; break;
    default: break;
  }
  m_icon = LoadOwnIcon(id);
}

// ---- Placement --------------------------------------------------------------

void CDialog3d::FensterpositionSpeichern() { SaveDialogPosition(); }

void CDialog3d::SaveDialogPosition() {
  m_fensterManager.CalcMyPosition(this);
  m_fensterManager.SaveMyPosition(false);
}

void CDialog3d::FensterpositionLaden() {
  if (!m_paneChildMode)
    m_fensterManager.ReadMyPosition(this);
}

void CDialog3d::MakeResizingDialog() { m_fensterManager.SetMyType(CFensterManager::ResizableWindow); }

// Whether the dialog was open when the program last ended. A dialog never
// shown before is created invisibly once, so that its name comes from its
// template. That probe stores nothing: its closing would otherwise record
// the dialog as open.
bool CDialog3d::OpenInitially() {
  if (m_initialised)
    return m_fensterManager.OpenInitially();
  const UINT showMode = m_fensterManager.WhatsMyStyle();
  m_fensterManager.SetShowMode(SW_HIDE);
  m_probing = true;
  bool open = false;
  if (DisplayDialog()) {
    open = m_fensterManager.OpenInitially();
    DestroyWindow();
  }
  m_probing = false;
  m_fensterManager.SetShowMode(showMode);
  return open;
}

// ---- Resizing -----------------------------------------------------------------

void CDialog3d::D3dLayoutChild(UINT controlId, CEdges edges, const CRect* rect) {
  if (m_resizer)
    m_resizer->PositionChild(controlId, edges, rect);
}

void CDialog3d::D3dLayoutChild(UINT controlId, const CRect& factors, const CRect* rect) {
  if (m_resizer)
    m_resizer->PositionChild(controlId, factors, rect);
}

void CDialog3d::D3dLayoutMoveChild(UINT controlId, const CSize* move, const CSize* growth,
                                   bool scaled) {
  if (m_resizer)
    m_resizer->RepositionChild(controlId, move, growth, scaled);
}

void CDialog3d::D3dLayoutComplete(CDialogResizer::resize_dims_t dims) {
  if (dims == CDialogResizer::RESIZE_NONE)
    return;
  if (!IsResizable()) {
    CString text;
    text.Format(L"Achtung: Dialog-Ressource zu '%s' hat nicht die 'Resizing'-Eigenschaft!",
                m_dialogTitle.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    m_resizeDims = CDialogResizer::RESIZE_NONE;
    return;
  }
  m_resizeDims = dims;
  if (!m_paneChildMode)
    m_fensterManager.ReadMyPosition(this);
  m_resizer->OnSize();
}

void CDialog3d::D3dLayoutTouch() {
  if (m_resizer)
    m_resizer->OnSize();
}

void CDialog3d::SetMinumumSize(CSize size) {
  if (m_resizer)
    m_resizer->SetMinumumSize(size);
}

void CDialog3d::OnGetMinMaxInfo(MINMAXINFO* limits) {
  CDialogEx::OnGetMinMaxInfo(limits);
  if (IsResizable())
    m_resizer->OnGetMinMaxInfo(limits, m_resizeDims);
}

void CDialog3d::OnSize(UINT type, int cx, int cy) {
  CDialogEx::OnSize(type, cx, cy);
  if (!IsResizable())
    return;
  m_resizer->OnSize();
  m_sizeGrip.Position();
  Invalidate(TRUE);
}

void CDialog3d::OnMove(int x, int y) {
  CDialogEx::OnMove(x, y);
  if (IsResizable())
    m_resizer->OnSize();
}

// ---- Window behaviour -----------------------------------------------------------

void CDialog3d::OnDestroy() {
  if (!m_probing)
    SaveDialogPosition();
  CDialogEx::OnDestroy();
  if (m_dragging) {
    m_dragging = false;
    if (::GetCapture() == m_hWnd)
      ::ReleaseCapture();
  }
}

void CDialog3d::PreSubclassWindow() {
  CDialogEx::PreSubclassWindow();
  m_dragging = false;
}

// A dialog that lives inside a pane becomes a plain transparent child.
int CDialog3d::OnCreate(LPCREATESTRUCT createStruct) {
  if (CDialogEx::OnCreate(createStruct) == -1)
    return -1;
  if (m_paneChildMode) {
    LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    style = (style & 0x7B3BFFFF) | WS_CHILD;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, style);
    LONG_PTR exStyle = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    exStyle = (exStyle & ~static_cast<LONG_PTR>(WS_EX_CONTROLPARENT)) | WS_EX_TRANSPARENT;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle);
  }
  return 0;
}

void CDialog3d::EnableCloseButton(bool enable) {
  if (!IsOpen())
    return;
  if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE))
    ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | (enable ? MF_ENABLED : (MF_GRAYED | MF_DISABLED)));
}

void CDialog3d::ClientCoordinates(UINT controlId, CRect& rect) const {
  if (!IsOpen())
    return;
  HWND child = ::GetDlgItem(m_hWnd, static_cast<int>(controlId));
  if (!child)
    return;
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
}

// ---- Opacity and fading ---------------------------------------------------------

void CDialog3d::DurchsichtigkeitSetzen(BYTE alpha) {
  m_currentOpacity = alpha;
  if (!IsOpen())
    return;
  const LONG_PTR exStyle = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
  if (alpha == 255) {
    ::SetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
  } else {
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(m_hWnd, 0, alpha, LWA_ALPHA);
  }
}

void CDialog3d::DurchsichtigkeitBeiInaktiv(BYTE alpha) {
  m_inactiveOpacity = alpha;
  if (alpha == 255 && IsOpen())
    DurchsichtigkeitSetzen(255);
}

// One tick every 25 ms; a duration shorter than one tick fades in one step.
void CDialog3d::Ueberblenden(int target, UINT milliseconds) {
  if (target < 0)
    target = 0;
  if (target > 255)
    target = 255;
  m_fadeTarget = target;
  if (target == m_currentOpacity)
    return;
  int ticks = static_cast<int>(milliseconds / 25);
  if (ticks < 1)
    ticks = 1;
  m_fadeStep = (target - m_currentOpacity) / ticks;
  if (IsOpen())
    SetTimer(FADE_TIMER, 25);
}

void CDialog3d::Einblenden(UINT milliseconds) { Ueberblenden(255, milliseconds); }
void CDialog3d::Ausblenden(UINT milliseconds) { Ueberblenden(0, milliseconds); }

void CDialog3d::OnTimer(UINT_PTR id) {
  if (m_fadeStep == 0) {
    KillTimer(FADE_TIMER);
    return;
  }
  int next = m_currentOpacity + m_fadeStep;
  if ((m_fadeStep > 0 && next >= m_fadeTarget) || (m_fadeStep < 0 && next <= m_fadeTarget)) {
    next = m_fadeTarget;
    m_fadeStep = 0;
  }
  DurchsichtigkeitSetzen(static_cast<BYTE>(next));
  CDialogEx::OnTimer(id);
}

// An inactive dialog fades to its inactive opacity; an active one is opaque
// at once, and a fade still under way stops.
void CDialog3d::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  if (m_inactiveOpacity != 255) {
    if (state != WA_INACTIVE) {
      m_fadeStep = 0;
      m_fadeTarget = 255;
      DurchsichtigkeitSetzen(255);
    } else {
      Ueberblenden(m_inactiveOpacity, 200);
    }
  }
  CDialogEx::OnActivate(state, other, minimized);
}

// ---- Moving by dragging and the touch freeze -----------------------------------

void CDialog3d::OnLButtonDown(UINT flags, CPoint point) {
  if (!g_touchFreeze && m_grabAndMove && !(flags & (MK_SHIFT | MK_CONTROL))) {
    CPoint screen = point;
    ClientToScreen(&screen);
    m_dragPoint = screen;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(&placement);
    m_dragRect = CRect(placement.rcNormalPosition);
    SetCapture();
    m_dragging = true;
  }
  CDialogEx::OnLButtonDown(flags, point);
}

void CDialog3d::OnMouseMove(UINT flags, CPoint point) {
  if (m_dragging) {
    CPoint screen = point;
    ClientToScreen(&screen);
    m_dragRect.left += screen.x - m_dragPoint.x;
    m_dragRect.top += screen.y - m_dragPoint.y;
    m_dragPoint = screen;
    SetWindowPos(nullptr, m_dragRect.left, m_dragRect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  CDialogEx::OnMouseMove(flags, point);
}

void CDialog3d::OnLButtonUp(UINT flags, CPoint point) {
  if (m_dragging) {
    m_dragging = false;
    ::ReleaseCapture();
  }
  CDialogEx::OnLButtonUp(flags, point);
}

void CDialog3d::OnMoving(UINT side, LPRECT rect) {
  CDialogEx::OnMoving(side, rect);
  if (g_touchFreeze && rect)
    ::GetWindowRect(m_hWnd, rect);
}

void CDialog3d::OnSizing(UINT side, LPRECT rect) {
  CDialogEx::OnSizing(side, rect);
  if (g_touchFreeze && rect)
    ::GetWindowRect(m_hWnd, rect);
}

// ---- Keys -------------------------------------------------------------------------

// Keys of the mask's groups are not consumed by the dialog: they travel on
// to the windows above it (the main window's accelerators) and then to the
// focused control.
BOOL CDialog3d::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
      KeyPassesDialog(m_keyMask, static_cast<UINT>(pMsg->wParam)))
    return FALSE;
  return CDialogEx::PreTranslateMessage(pMsg);
}

// ---- Combo-box exchange -------------------------------------------------------------

void CDialog3d::DDX_CBInt(CDataExchange* pDX, int nIDC, int& value) {
  CString text;
  if (!pDX->m_bSaveAndValidate) {
    text.Format(L"%d", value);
    DDX_CBString(pDX, nIDC, text);
    return;
  }
  DDX_CBString(pDX, nIDC, text);
  int parsed = 0;
  if (std::swscanf(text.GetString(), L"%d", &parsed) == 1)
    value = parsed;
}

void CDialog3d::DDX_CBFloat(CDataExchange* pDX, int nIDC, float& value) {
  CString text;
  if (!pDX->m_bSaveAndValidate) {
    text.Format(L"%f", static_cast<double>(value));
    DDX_CBString(pDX, nIDC, text);
    return;
  }
  DDX_CBString(pDX, nIDC, text);
  float parsed = 0.0f;
  if (std::swscanf(text.GetString(), L"%f", &parsed) == 1)
    value = parsed;
}

// ---- Message pumps ------------------------------------------------------------------

bool CDialog3d::PumpWindowsMessages(UINT message) { return AfxPumpWaitingMessages(message) != FALSE; }

void CDialog3d::PumpPaintMessages(bool applicationMessages) {
  if (applicationMessages)
    PumpWindowsMessages(WM_USER + 1000);
  PumpWindowsMessages(WM_PAINT);
}

// ---- Popup menus ----------------------------------------------------------------------

int CDialog3d::GetMaxID() const {
  int largest = 0;
  if (!IsOpen())
    return largest;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    if (id > largest)
      largest = id;
  }
  return largest;
}

// The entries are numbered after the dialog's largest control id, so the
// menu's commands never collide with the dialog's own.
void CDialog3d::ActivatePopup(const CPopupConfig& config, int x, int y) {
  delete m_activePopup;
  m_activePopup = new CPopupConfig(config);

  CMenu menu;
  {
    CSwitchResourceDefault source(SivraneDLL.hModule);
    if (!menu.LoadMenu(IDR_SIVRANE_POPUP))
      return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return;
  while (popup->GetMenuItemCount() > 0)
    popup->DeleteMenu(0, MF_BYPOSITION);

  int next = GetMaxID();
  for (CPopupConfigEntry& entry : *m_activePopup) {
    entry.ID(++next);
    UINT flags = MF_STRING;
    if (entry.Text().IsEmpty())
      flags = MF_SEPARATOR;
    else if (!entry.Callback())
      flags |= MF_GRAYED;
    popup->AppendMenu(flags, static_cast<UINT_PTR>(next), entry.Text());
  }
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
}

// Commands of the dialog's own table come first; then the active popup's
// entries, compared as 16-bit command ids. An executed popup is gone, so a
// stale command of the same id finds nothing.
BOOL CDialog3d::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CDialogEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (!m_activePopup || nCode != CN_COMMAND)
    return FALSE;
  for (const CPopupConfigEntry& entry : *m_activePopup) {
    if (static_cast<WORD>(entry.ID()) != static_cast<WORD>(nID))
      continue;
    if (pHandlerInfo)  // only asked whether the command has a handler
      return TRUE;
    // The popup leaves the dialog before its callback runs, which may open
    // the next popup.
    std::unique_ptr<CPopupConfig> executed(m_activePopup);
    m_activePopup = nullptr;
    const CPopupConfigEntry::callback_t callback = entry.Callback();
    if (callback)
      callback();
    return TRUE;
  }
  return FALSE;
}

// ---- Size grip ---------------------------------------------------------------------------

BOOL CDialog3d::CSizeGrip::CreateGrip(CWnd* parent) {
  m_size = CSize(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
  if (!parent || !Create(WS_CHILD | WS_CLIPSIBLINGS | SBS_SIZEGRIP, CRect(0, 0, m_size.cx, m_size.cy),
                         parent, 0))
    return FALSE;
  Position();
  ShowWindow(SW_SHOW);
  return TRUE;
}

// In the bottom-right corner, behind the controls; disabled while the
// dialog is maximised.
void CDialog3d::CSizeGrip::Position() {
  if (!m_hWnd || !::IsWindow(m_hWnd))
    return;
  HWND parent = ::GetParent(m_hWnd);
  RECT client{};
  ::GetClientRect(parent, &client);
  ::SetWindowPos(m_hWnd, HWND_BOTTOM, client.right - m_size.cx, client.bottom - m_size.cy, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  ::EnableWindow(m_hWnd, !::IsZoomed(parent));
}

LRESULT CDialog3d::CSizeGrip::OnNcHitTest(CPoint) { return HTBORDER; }
