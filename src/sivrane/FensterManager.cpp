/*
 * Remembers where named windows stood and puts them back, and keeps a process-wide set of managers
 * through which windows are found by name. Each manager ties a name and a kind to one window. On
 * opening, ReadMyPosition loads the stored placement and applies it; before SaveMyPosition writes
 * to the preference sea, CalcMyPosition must have taken the current placement. The functions that
 * take a name search the shared set to close, show or query a window. An exit flag, set through
 * the main window's manager, decides whether closing windows are stored as open.
 */
#include "sivrane/FensterManager.h"

#include <framework/framework.h>

#include "dovrane/dovrane.h"
#include "fannulo/fannulo.h"

IMPLEMENT_DYNAMIC(CFensterManager, CObject)

CFensterManager::Liste CFensterManager::m_managerListe;
CSize CFensterManager::m_bildschirmGroesse;
// Shared by all managers and set through SetNowExit; while true, a window saved as closing still
// counts as open.
bool CFensterManager::m_schluss = false;
bool CFensterManager::m_nurEinMonitor = false;
bool CFensterManager::m_tabbedViews = false;

namespace {

const wchar_t* const kOpen = L"-IstOffen";
const wchar_t* const kForm = L"-Gestalt";
const wchar_t* const kPosition = L"-Fensterpos";
const wchar_t* const kMinMax = L"-FensterposMM";

bool Exists(const CWnd* window) {
  return window && window->GetSafeHwnd() && ::IsWindow(window->GetSafeHwnd());
}

// A view's placement is that of the window that holds it.
HWND OwnerOrParent(HWND hWnd) {
  // An owned window has an owner, a plain child only a parent. For a top-level window with neither
  // the result is null, and callers then use the window itself.
  HWND owner = ::GetWindow(hWnd, GW_OWNER);
  return owner ? owner : ::GetParent(hWnd);
}

}  // namespace

CFensterManager::CFensterManager(window_t kind) : m_kind(kind) { init(); }

CFensterManager::CFensterManager(const wchar_t* name, window_t kind)
    : m_name(name ? name : L""), m_kind(kind) {
  init();
}

// The work area is read by the first manager of the process and by every
// main-window manager, so a program that changes the screen refreshes it
// when it creates its main window.
void CFensterManager::init() {
  m_placement = WINDOWPLACEMENT{};
  m_placement.length = sizeof(WINDOWPLACEMENT);
  m_placement.showCmd = SW_SHOWNORMAL;
  // The test for an empty set has to come before the insert below, else it would never hold.
  // m_kind must be set by then too; a later SetMyType(MainWindow) does not read the work area.
  if (m_managerListe.empty() || m_kind == MainWindow) {
    RECT work{};
    if (::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
      m_bildschirmGroesse = CSize(work.right - work.left, work.bottom - work.top);
  }
  m_managerListe.insert(this);
}

// Erasing by value does nothing if KillThatWindow has already taken this manager out.
CFensterManager::~CFensterManager() { m_managerListe.erase(this); }

void CFensterManager::WhoAmI(const wchar_t* name) { m_name = name ? name : L""; }
void CFensterManager::SetMyType(window_t kind) { m_kind = kind; }
void CFensterManager::SetShowMode(UINT showCommand) { m_placement.showCmd = showCommand; }

void CFensterManager::PreferedPosition(const CRect& rect) { m_preferred = rect; }

void CFensterManager::PreferedPosition(int left, int top, int right, int bottom) {
  m_preferred = CRect(left, top, right, bottom);
}

void CFensterManager::PreferedPosition(CWnd* window) {
  if (!Exists(window))
    return;
  // rcNormalPosition is the restored rectangle, so a maximized or minimized window still gives its
  // ordinary size.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (::GetWindowPlacement(window->GetSafeHwnd(), &placement))
    m_preferred = CRect(placement.rcNormalPosition);
}

// Blanks become '_' and colons '-': the name "Kurven: Übersicht 1" is kept
// under "Kurven-_Übersicht_1".
CString CFensterManager::KeyBase(const CString& name) {
  // The replacement is not reversible: "a b" and "a_b" share one key, so window names must differ
  // in more than these characters.
  CString base(name);
  base.Replace(L' ', L'_');
  base.Replace(L':', L'-');
  return base;
}

HWND CFensterManager::PlacedWindow() const {
  if (!Exists(m_window))
    return nullptr;
  HWND hWnd = m_window->GetSafeHwnd();
  if (m_kind == FrameView) {
    HWND holder = OwnerOrParent(hWnd);
    if (holder)
      return holder;
  }
  return hWnd;
}

void CFensterManager::CalcMyPosition(CWnd* window) {
  m_window = window;
  HWND placed = PlacedWindow();
  if (!placed)
    return;
  m_placement.length = sizeof(WINDOWPLACEMENT);
  ::GetWindowPlacement(placed, &m_placement);
  m_form = ::IsIconic(placed) ? 2 : (::IsZoomed(placed) ? 1 : 0);
  if (m_kind == FixedSizeWindow || m_kind == ResizableWindow)
    m_form = 0;
}

// Stores what the last CalcMyPosition took. A window closed by its user
// (closing) counts as not open unless the whole program is ending.
void CFensterManager::SaveMyPosition(bool closing) const {
  CResourceSea* sea = CSeaBase::PreferenceSea();
  if (!m_window || !sea)
    return;
  const CString base = KeyBase(m_name);
  const bool exists = Exists(m_window);
  // With closing true and m_schluss false a live window is stored as not open; during program exit
  // the same call stores it as open, and OpenInitially then answers true at the next start.
  const bool open = exists && (!closing || m_schluss);
  sea->LookupSetBool(base + kOpen, open, 0);
  if (!exists)
    return;
  sea->LookupSetInt(base + kForm, m_form, 0);
  if (m_tabbedViews && (m_kind == FrameView || m_kind == StandaloneFrame))
    return;
  const RECT& normal = m_placement.rcNormalPosition;
  const CString position = base + kPosition;
  // The index order is top, left, bottom, right and must match ReadMyPosition. The setter takes
  // the value before the index, while the getter takes the index before the default.
  sea->LookupSetInt(position, normal.top, 0);
  sea->LookupSetInt(position, normal.left, 1);
  sea->LookupSetInt(position, normal.bottom, 2);
  sea->LookupSetInt(position, normal.right, 3);
  const CString minMax = base + kMinMax;
  sea->LookupSetInt(minMax, m_placement.ptMinPosition.x, 0);
  sea->LookupSetInt(minMax, m_placement.ptMinPosition.y, 1);
  sea->LookupSetInt(minMax, m_placement.ptMaxPosition.x, 2);
  sea->LookupSetInt(minMax, m_placement.ptMaxPosition.y, 3);
}

void CFensterManager::ReadMyPosition(CWnd* window) {
  CResourceSea* sea = CSeaBase::PreferenceSea();
  if (!sea)
    return;
  m_window = window;
  const CString base = KeyBase(m_name);
  m_form = sea->LookupGetInt(base + kForm, 0, 0);

  const CString position = base + kPosition;
  // Without a stored value each side falls back to the preferred rectangle, so PreferedPosition
  // has to be called before this.
  const int top = sea->LookupGetInt(position, 0, m_preferred.top);
  const int left = sea->LookupGetInt(position, 1, m_preferred.left);
  const int bottom = sea->LookupGetInt(position, 2, m_preferred.bottom);
  const int right = sea->LookupGetInt(position, 3, m_preferred.right);
  const CString minMax = base + kMinMax;
  m_placement.ptMinPosition.x = sea->LookupGetInt(minMax, 0, -1);
  m_placement.ptMinPosition.y = sea->LookupGetInt(minMax, 1, -1);
  m_placement.ptMaxPosition.x = sea->LookupGetInt(minMax, 2, m_kind == FrameView ? -4 : 0);
  m_placement.ptMaxPosition.y = sea->LookupGetInt(minMax, 3, m_kind == FrameView ? -23 : 0);

  RECT& normal = m_placement.rcNormalPosition;
  normal.left = left;
  normal.top = top;
  // check is the top-left corner for the screen tests below. For the two frame kinds it is
  // converted from the client coordinates of the owner or parent, while normal keeps the stored
  // coordinates.
  POINT check{left, top};
  if (m_kind == FixedSizeWindow) {
    // A fixed-size window keeps the size of its template.
    normal.right = left + m_preferred.Width();
    normal.bottom = top + m_preferred.Height();
    m_form = 0;
  } else {
    normal.right = right;
    normal.bottom = bottom;
    if ((m_kind == FrameView || m_kind == StandaloneFrame) && Exists(window)) {
      HWND hWnd = window->GetSafeHwnd();
      HWND holder = OwnerOrParent(hWnd);
      ::ClientToScreen(holder ? holder : hWnd, &check);
    }
  }

  // On a single screen the window is kept reachable: at least 60 pixels of
  // it from the left, 40 from the right, its caption below the top and 60
  // pixels above the bottom. Every test looks at the rectangle as read.
  if (m_nurEinMonitor) {
    const int width = m_bildschirmGroesse.cx;
    const int height = m_bildschirmGroesse.cy;
    int dx = 0;
    int dy = 0;
    if (normal.right < 60)
      dx += 60 - normal.right;
    // With a work area 1920 wide and check.x at 2000 this gives dx = -(2000 - 1920 + 40) = -120,
    // so the corner lands at 1880 with 40 pixels left inside.
    if (check.x - width + 40 > 0)
      dx -= check.x - width + 40;
    if (check.y < 0)
      dy += -check.y;
    if (check.y - height + 60 > 0)
      dy -= check.y - height + 60;
    ::OffsetRect(&normal, dx, dy);
  }

  // SetWindowPlacement honours ptMinPosition only when this flag is set.
  m_placement.flags = m_form == 2 ? WPF_SETMINPOSITION : 0;
  if (Exists(window))
    SetMyPosition(window);
}

void CFensterManager::SetMyPosition(CWnd* window) {
  if (!Exists(window))
    return;
  HWND hWnd = window->GetSafeHwnd();
  if (m_kind == FrameView) {
    if (HWND holder = OwnerOrParent(hWnd))
      hWnd = holder;
  }
  m_placement.length = sizeof(WINDOWPLACEMENT);
  ::SetWindowPlacement(hWnd, &m_placement);
}

// All four entries are tried; true only when all four were there.
bool CFensterManager::EraseMyPosition() {
  CResourceSea* sea = CSeaBase::PreferenceSea();
  if (!sea)
    return false;
  const CString base = KeyBase(m_name);
  int found = 0;
  for (const wchar_t* suffix : {kOpen, kForm, kPosition, kMinMax})
    found += sea->Delete(base + suffix) == 1 ? 1 : 0;
  // A frame only ever saved while m_tabbedViews was on has just its open flag and form stored;
  // both are deleted, found is 2 and the answer is false.
  return found == 4;
}

bool CFensterManager::OpenInitially() const {
  if (!m_window)
    return false;
  return OpenInitially(m_name);
}

bool CFensterManager::OpenInitially(const wchar_t* name) {
  CResourceSea* sea = CSeaBase::PreferenceSea();
  if (!sea)
    return false;
  return sea->LookupGetBool(KeyBase(name ? CString(name) : CString()) + kOpen, 0, false);
}

// Every live window is stored as open, every managed but closed one as not
// open.
void CFensterManager::SaveAllPositions() const {
  const Liste managers = m_managerListe;
  for (CFensterManager* manager : managers) {
    manager->CalcMyPosition(manager->m_window);
    manager->SaveMyPosition(false);
  }
}

CFensterManager::Liste::iterator CFensterManager::FindeDich(const wchar_t* name) {
  const CString wanted(name ? name : L"");
  for (auto it = m_managerListe.begin(); it != m_managerListe.end(); ++it) {
    // Compares the plain name, case included, not its KeyBase form. With several managers of one
    // name the set's order decides which is found.
    if ((*it)->m_name == wanted)
      return it;
  }
  return m_managerListe.end();
}

CFensterManager::Liste::iterator CFensterManager::FindeMich(CFensterManager* manager) {
  return m_managerListe.find(manager);
}

int CFensterManager::AlreadyOpen(const wchar_t* name) {
  // Tells that a manager of that name is registered; its window may be gone.
  return FindeDich(name) != m_managerListe.end() ? 1 : 0;
}

// The manager leaves the set first, so that a second call with the same
// name reaches the next manager of that name.
void CFensterManager::KillThatWindow(const wchar_t* name) {
  auto it = FindeDich(name);
  if (it == m_managerListe.end())
    return;
  CFensterManager* manager = *it;
  m_managerListe.erase(it);
  if (!Exists(manager->m_window))
    return;
  HWND hWnd = manager->m_window->GetSafeHwnd();
  // An MDI child is destroyed by asking its parent, the MDI client, which keeps track of its
  // children; other windows are destroyed directly. The manager is not touched after this, as it
  // may die with its window.
  if (manager->m_kind == StandaloneFrame)
    ::SendMessageW(::GetParent(hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
  else
    manager->m_window->DestroyWindow();
}

void CFensterManager::MinimizeThatWindow(const wchar_t* name) {
  auto it = FindeDich(name);
  if (it != m_managerListe.end() && Exists((*it)->m_window))
    ::ShowWindow((*it)->m_window->GetSafeHwnd(), SW_SHOWMINIMIZED);
}

void CFensterManager::RestoreThatWindow(const wchar_t* name) {
  auto it = FindeDich(name);
  if (it != m_managerListe.end() && Exists((*it)->m_window))
    ::ShowWindow((*it)->m_window->GetSafeHwnd(), SW_SHOWNORMAL);
}

void CFensterManager::ActivateThatWindow(const wchar_t* name) {
  auto it = FindeDich(name);
  if (it == m_managerListe.end() || (*it)->m_kind != StandaloneFrame || !Exists((*it)->m_window))
    return;
  HWND hWnd = (*it)->m_window->GetSafeHwnd();
  ::SendMessageW(::GetParent(hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
}

int CFensterManager::IsIconic(const wchar_t* name) {
  auto it = FindeDich(name);
  if (it == m_managerListe.end() || !Exists((*it)->m_window))
    return 0;
  return ::IsIconic((*it)->m_window->GetSafeHwnd()) ? 1 : 0;
}

int CFensterManager::IsMaximized(const wchar_t* name) {
  auto it = FindeDich(name);
  if (it == m_managerListe.end() || !Exists((*it)->m_window))
    return 0;
  return ::IsZoomed((*it)->m_window->GetSafeHwnd()) ? 1 : 0;
}

// The frames are collected first: closing one destroys its manager.
void CFensterManager::CloseAllViews() {
  std::vector<HWND> frames;
  for (CFensterManager* manager : m_managerListe) {
    if (manager->m_kind == StandaloneFrame && Exists(manager->m_window))
      frames.push_back(manager->m_window->GetSafeHwnd());
  }
  // Closing one frame can take others with it, so each handle is tested again before use.
  for (HWND hWnd : frames) {
    if (::IsWindow(hWnd))
      ::SendMessageW(::GetParent(hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
  }
}

void CFensterManager::SetNowExit(bool exiting) {
  // Calls on managers of another kind are ignored, so no side window can announce the end of the
  // program.
  if (m_kind == MainWindow)
    m_schluss = exiting;
}

void CFensterManager::ActivateTouchFreeze(bool freeze) {
  const UINT state = MF_BYCOMMAND | (freeze ? (MF_GRAYED | MF_DISABLED) : MF_ENABLED);
  for (CFensterManager* manager : m_managerListe) {
    if (!Exists(manager->m_window))
      continue;
    HWND hWnd = manager->m_window->GetSafeHwnd();
    // FALSE asks for the window's own copy of the system menu, which can be changed without
    // touching other windows. A window without one is skipped whole, its frame buttons included.
    HMENU menu = ::GetSystemMenu(hWnd, FALSE);
    if (!menu)
      continue;
    for (UINT command : {SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE, SC_RESTORE})
      ::EnableMenuItem(menu, command, state);
    if (manager->m_kind == StandaloneFrame) {
      // Freezing clears both box bits and unfreezing sets both. The style change alone does not
      // repaint the caption, hence the redraw with RDW_FRAME.
      LONG_PTR style = ::GetWindowLongPtrW(hWnd, GWL_STYLE);
      if (freeze)
        style &= ~static_cast<LONG_PTR>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
      else
        style |= WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
      ::SetWindowLongPtrW(hWnd, GWL_STYLE, style);
      ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
    }
  }
}
