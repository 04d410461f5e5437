/*
 * Rebuilds and serves a docking pane that mirrors the current measurement collection.
 * InhaltAktualisieren is the centre: it empties the tree, fetches the collection, builds nodes
 * under m_wurzel, fills the tree control and refreshes the information list. Tree items carry raw
 * pointers to nodes, so a node must outlive its item. Selection, quick view and list go from the
 * item to its node and from there through BoxZumKnoten to a data box. Style and switch commands
 * change a member, rebuild, copy the settings into the application object and post a notification
 * to the main window.
 */
#include "lumetra/InhaltsbaumPane.h"

#include <algorithm>
#include <cmath>

#include <dovrane/Formatting.h>
#include <fannulo/ResourceSea.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "lumetra/LumetraApp.h"
#include "lumetra/LumetraSupport.h"
#include "resource.h"

// The construction entries share one update handler.
#define LUMETRA_BAUM_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                     \
  AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, AfxSig_cmd_ui,             \
                void (CCmdTarget::*)(CCmdUI*), memberFxn)

// ---------------------------------------------------------------- toolbar and its menu button

IMPLEMENT_DYNCREATE(CInhaltsbaumToolBar, CMFCToolBar)

void CInhaltsbaumToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The pane serves its toolbar: its handlers decide, not the frame's.
  CWnd* owner = GetOwner();
  // The owner is the pane, set by SetOwner in OnCreate. Without an owner the frame passed in
  // remains the target.
  UpdateButtonsFrom(owner ? static_cast<CCmdTarget*>(owner) : pTarget, bDisableIfNoHndler);
}

// MFC puts a button into a toolbar by creating a second object through its runtime class and
// copying into it. The class therefore needs dynamic creation and a default constructor, although
// OnCreate passes a finished temporary.
IMPLEMENT_SERIAL(CInhaltsbaumMenuButton, CMFCToolBarMenuButton, 1)

CInhaltsbaumMenuButton::CInhaltsbaumMenuButton(HMENU hMenu)
    : CMFCToolBarMenuButton(static_cast<UINT>(-1), hMenu, 4) {}

void CInhaltsbaumMenuButton::OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                    BOOL bGrayDisabledButtons) {
  // The picture comes from the shared collection, not the toolbar's own.
  CMFCToolBarImages* shared = CMFCToolBar::GetImages();
  CAfxDrawState state;
  // The draw state has to live until EndDrawImage, so it spans the base call. If the shared images
  // are missing or cannot be prepared, the base class draws with the images it was given.
  const bool prepared = shared && shared->IsValid() && shared->PrepareDrawImage(state);
  CMFCToolBarMenuButton::OnDraw(pDC, rect, prepared ? shared : pImages, bHorz, bCustomizeMode, bHighlight,
                                bDrawBorder, bGrayDisabledButtons);
  if (prepared)
    shared->EndDrawImage(state);
}

BOOL CInhaltsbaumMenuButton::OpenPopupMenu(CWnd* pWnd) {
  // The base call comes first because the popup and its menu handle exist only once it has
  // succeeded.
  if (!CMFCToolBarMenuButton::OpenPopupMenu(pWnd))
    return FALSE;
  // The popup is tracked without notifications, so the pane's update
  // handlers set the check marks here.
  CMFCPopupMenu* popup = GetPopupMenu();
  CWnd* target = pWnd ? pWnd : m_pToolBar;
  // Going from the window to its owner leads from the toolbar to the pane, whose message map holds
  // the update handlers for these entries.
  if (target && target->GetOwner())
    target = target->GetOwner();
  if (popup && target) {
    CMenu* menu = CMenu::FromHandle(popup->GetHMenu());
    const int count = ::GetMenuItemCount(popup->GetHMenu());
    for (int i = 0; menu && i < count; ++i) {
      const UINT id = ::GetMenuItemID(popup->GetHMenu(), i);
      // Separators report id 0 and submenus report -1; neither has a command to update.
      if (id == 0 || id == static_cast<UINT>(-1))
        continue;
      CCmdUI state;
      state.m_pMenu = menu;
      state.m_nIndex = static_cast<UINT>(i);
      state.m_nIndexMax = static_cast<UINT>(count);
      state.m_nID = id;
      // FALSE leaves an entry without a handler as it is; TRUE would grey it out.
      state.DoUpdate(target, FALSE);
    }
  }
  return TRUE;
}

// ---------------------------------------------------------------- the pane

IMPLEMENT_DYNAMIC(CInhaltsbaumPane, CDockablePane)

BEGIN_MESSAGE_MAP(CInhaltsbaumPane, CDockablePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_SETFOCUS()
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_REGISTERED_MESSAGE(WM_XTREECTRL_DBLCLK, OnBaumDoppelklick)
ON_NOTIFY(TVN_SELCHANGED, CInhaltsbaumPane::kBaumId, OnSelektionGeaendert)
ON_COMMAND_RANGE(ID_BAUM_KLASSISCH, ID_BAUM_PRUEFSCHRITT_OBEN, OnStil)
ON_COMMAND(ID_BAUM_KEINE_SENSOREN, OnKeineSensorKnoten)
ON_COMMAND(ID_BAUM_MAX_VERBERGEN, OnParameterMaxVerbergen)
ON_COMMAND(ID_DATEN_SCHNELLANSICHT, Schnellansicht)
ON_COMMAND(ID_INHALTSBAUM_MENUKNOPF, OnMenuKnopf)
LUMETRA_BAUM_UPDATE_COMMAND_UI_RANGE(ID_BAUM_KLASSISCH, ID_BAUM_PRUEFSCHRITT_OBEN, OnUpdateStil)
ON_UPDATE_COMMAND_UI(ID_BAUM_KEINE_SENSOREN, OnUpdateKeineSensorKnoten)
ON_UPDATE_COMMAND_UI(ID_BAUM_MAX_VERBERGEN, OnUpdateParameterMaxVerbergen)
ON_UPDATE_COMMAND_UI(ID_DATEN_SCHNELLANSICHT, OnUpdateSchnellansicht)
ON_UPDATE_COMMAND_UI(ID_INHALTSBAUM_MENUKNOPF, OnUpdateImmer)
END_MESSAGE_MAP()

CInhaltsbaumPane::CInhaltsbaumPane() { EinstellungenMerken(); }

// m_vorrat is declared after m_wurzel and so is destroyed before it. Emptying the root's child
// list here keeps the root from holding pointers to nodes that are already gone.
CInhaltsbaumPane::~CInhaltsbaumPane() {
  // The nodes go with the reservoir; the tree's records with the tree.
  m_wurzel.children.clear();
}

CMessungReferenzSammlung* CInhaltsbaumPane::AktuelleSammlung() const {
  const CLumetraApp* app = LumetraApp();
  // Null is an ordinary result: InhaltAktualisieren then shows the single entry for missing data.
  return app ? app->Measurements() : nullptr;
}

CWnd* CInhaltsbaumPane::MeldungsZiel() const { return AfxGetMainWnd(); }

void CInhaltsbaumPane::DatenansichtZeigen(CDatenReferenzBox* box) {
  if (CLumetraApp* app = LumetraApp())
    app->OpenQuickView(box);
}

BOOL CInhaltsbaumPane::PreTranslateMessage(MSG* pMsg) { return CDockablePane::PreTranslateMessage(pMsg); }

int CInhaltsbaumPane::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDockablePane::OnCreate(lpCreateStruct) == -1)
    return -1;
  // The child windows start with an empty rectangle; AdjustLayout gives them their places once
  // they have been created.
  const CRect empty(0, 0, 0, 0);
  if (!m_wndBaum.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_HASBUTTONS | TVS_HASLINES |
                            TVS_LINESATROOT,
                        empty, this, kBaumId))
    return -1;
  CBitmap bitmap;
  // Pure red is the mask colour, so red pixels of the bitmap become transparent. A failure here
  // costs the pictures but does not stop the pane, whereas a missing tree or list does.
  if (m_bilder.Create(15, 15, ILC_COLOR24 | ILC_MASK, 0, 0) && bitmap.LoadBitmap(IDB_INHALTSBAUM_BILDER))
    m_bilder.Add(&bitmap, RGB(255, 0, 0));
  m_wndBaum.SetImageList(&m_bilder, TVSIL_NORMAL);

  if (m_wndToolBar.Create(this, AFX_DEFAULT_TOOLBAR_STYLE, IDR_INHALTSBAUM_TOOLBAR) &&
      m_wndToolBar.LoadToolBar(IDR_INHALTSBAUM_TOOLBAR, IDB_INHALTSBAUM_TOOLBAR, 0, TRUE)) {
    m_wndToolBar.SetPaneStyle((m_wndToolBar.GetPaneStyle() | CBRS_TOOLTIPS | CBRS_FLYBY) &
                              ~(CBRS_GRIPPER | CBRS_SIZE_DYNAMIC | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM |
                                CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT));
    // Owner and routing belong together: commands go to the pane's message map instead of the
    // frame, and OnUpdateCmdUI asks the same owner for the button states.
    m_wndToolBar.SetOwner(this);
    m_wndToolBar.SetRouteCommandsViaFrame(FALSE);
    CMenu menu;
    if (menu.LoadMenu(IDR_INHALTSBAUM_MENU))
      if (CMenu* sub = menu.GetSubMenu(0))
        m_wndToolBar.ReplaceButton(ID_INHALTSBAUM_MENUKNOPF, CInhaltsbaumMenuButton(sub->GetSafeHmenu()));
  }

  if (!m_wndListe.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL | LVS_REPORT |
                             LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER,
                         empty, this, kListenId))
    return -1;
  m_wndListe.SetExtendedStyle(m_wndListe.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_TWOCLICKACTIVATE |
                              LVS_EX_INFOTIP | LVS_EX_BORDERSELECT | LVS_EX_DOUBLEBUFFER);
  m_wndListe.SetHeaderAutoCheckbox(false);

  AdjustLayout();
  InhaltAktualisieren();
  m_wndListe.AddColumn(L"Erste Spalte", LVCFMT_LEFT, 25);
  m_wndListe.AddColumn(L"Zweite Spalte", LVCFMT_LEFT, 75);
  return 0;
}

void CInhaltsbaumPane::OnSize(UINT nType, int cx, int cy) {
  CDockablePane::OnSize(nType, cx, cy);
  AdjustLayout();
}

// The ten percent count only for small panes: 105 gives 10 - 1 = 9, and 5 gives 0 - 1 = -1, which
// AdjustLayout raises to zero. Larger heights end at the lower bound: 2000 gives 199, is cut to 80
// and then lifted to 95. The order of the two tests decides this.
int CInhaltsbaumPane::InfoListenHoehe(int usableHeight) {
  int height = usableHeight * 10 / 100 - 1;
  if (height > 80)
    height = 80;
  // The lower bound is larger than the upper one: from A = 106 on the
  // list is 95 pixels high.
  if (height < 95 && usableHeight > 105)
    height = 95;
  return height;
}

void CInhaltsbaumPane::AdjustLayout() {
  // Layout can be requested before the windows exist, so the pane and each child are tested
  // separately.
  if (!GetSafeHwnd())
    return;
  CRect client;
  GetClientRect(client);
  int toolbarHeight = 0;
  if (m_wndToolBar.GetSafeHwnd()) {
    toolbarHeight = m_wndToolBar.CalcFixedLayout(FALSE, TRUE).cy;
    m_wndToolBar.SetWindowPos(nullptr, client.left, client.top, client.Width(), toolbarHeight,
                              SWP_NOACTIVATE | SWP_NOZORDER);
  }
  // The two pixels are the gaps above and below the tree in which RahmenZeichnen draws its frame.
  // With a client height of 600 and a toolbar of 26, usable is 572 and the list 95 high; it starts
  // at 505, and the tree covers 27 up to 504.
  const int usable = client.Height() - toolbarHeight - 2;
  const int list = std::max(InfoListenHoehe(usable), 0);
  if (m_wndListe.GetSafeHwnd()) {
    m_wndListe.SetWindowPos(nullptr, client.left, client.bottom - list, client.Width(), list,
                            SWP_NOACTIVATE | SWP_NOZORDER);
    m_wndListe.AutosizeColumnWidth(-1);
  }
  if (m_wndBaum.GetSafeHwnd())
    m_wndBaum.SetWindowPos(nullptr, client.left + 1, client.top + toolbarHeight + 1, std::max(client.Width() - 2, 0),
                           std::max(usable - list, 0), SWP_NOACTIVATE | SWP_NOZORDER);
}

void CInhaltsbaumPane::RahmenZeichnen(CDC& dc) {
  if (!m_wndBaum.GetSafeHwnd())
    return;
  CRect rect;
  m_wndBaum.GetWindowRect(rect);
  ScreenToClient(rect);
  // One pixel outwards puts the frame into the gap that AdjustLayout leaves around the tree, so
  // the tree window does not cover it.
  rect.InflateRect(1, 1);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  dc.Draw3dRect(rect, shadow, shadow);
}

void CInhaltsbaumPane::OnPaint() {
  CPaintDC dc(this);
  RahmenZeichnen(dc);
}

// Pictures of the pane print its client area: the frame belongs to it.
LRESULT CInhaltsbaumPane::OnPrintClient(WPARAM wParam, LPARAM) {
  // The default processing runs first so that the frame is drawn on top of its output.
  const LRESULT result = Default();
  if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
    RahmenZeichnen(*dc);
  return result;
}

void CInhaltsbaumPane::OnSetFocus(CWnd* pOldWnd) {
  CDockablePane::OnSetFocus(pOldWnd);
  // The pane has no use for the keyboard itself and passes the focus on, so that arrow keys move
  // the tree's selection.
  if (m_wndBaum.GetSafeHwnd())
    m_wndBaum.SetFocus();
}

void CInhaltsbaumPane::OnContextMenu(CWnd* pWnd, CPoint point) {
  if (pWnd != &m_wndBaum) {
    CDockablePane::OnContextMenu(pWnd, point);
    return;
  }
  // No menu: a right click only selects the item under the cursor.
  if (point.x != -1 || point.y != -1) {
    // A menu request from the keyboard arrives as (-1, -1) and has no place to test. A mouse
    // position comes in screen coordinates, while HitTest expects those of the tree.
    CPoint inTree = point;
    m_wndBaum.ScreenToClient(&inTree);
    UINT flags = 0;
    if (HTREEITEM item = m_wndBaum.HitTest(inTree, &flags))
      m_wndBaum.SelectItem(item);
  }
  m_wndBaum.SetFocus();
}

LRESULT CInhaltsbaumPane::OnBaumDoppelklick(WPARAM, LPARAM) { return 1; }

void CInhaltsbaumPane::OnSelektionGeaendert(NMHDR*, LRESULT* pResult) {
  // This notification is sent after the change, so the list already finds the new item as the
  // selected one.
  InfoListeFuellen();
  *pResult = 0;
}

// ---------------------------------------------------------------- settings

void CInhaltsbaumPane::EinstellungenMerken() const {
  // The constructor calls this too, so a new pane first overwrites the application's values with
  // its defaults: style 0 and options 0 | 2 | 4 = 6. EinstellungenZurueckholen decodes the same
  // three bits, so both must change together.
  CLumetraApp* app = LumetraApp();
  if (!app)
    return;
  app->m_viewSettings.dataTreeFormat = m_stil;
  app->m_viewSettings.dataTreeOptions =
      (m_keineSensorKnoten ? 1u : 0u) | (m_parameterMaxVerbergen ? 2u : 0u) | (m_leereBoxenVerbergen ? 4u : 0u);
  app->m_dataViewOptions.hideMaxNodes = m_parameterMaxVerbergen;
}

void CInhaltsbaumPane::EinstellungenLookup(CResourceSea* sea, lookup::mode mode) {
  if (mode == lookup::write)
    ++m_geschrieben;
  else
    ++m_gelesen;
  if (sea) {
    // All four values share one entry name and differ by the final number, 0 to 3. These numbers
    // have to stay the same for reading and writing.
    sea->LookupInt(mode, L"ContentsTreeStyle", m_stil, 0);
    sea->LookupBool(mode, L"ContentsTreeStyle", m_keineSensorKnoten, 1);
    sea->LookupBool(mode, L"ContentsTreeStyle", m_parameterMaxVerbergen, 2);
    sea->LookupBool(mode, L"ContentsTreeStyle", m_leereBoxenVerbergen, 3);
    sea->LookupSetBool(L"KurvenParameterMaxImmerZeigen", m_parameterMaxVerbergen, 0);
  }
  // The application's copy is brought up to date even without a sea. The tree is not rebuilt here,
  // so a changed style shows with the next InhaltAktualisieren.
  EinstellungenMerken();
}

void CInhaltsbaumPane::EinstellungenZurueckholen() {
  ++m_zurueckgeholt;
  const CLumetraApp* app = LumetraApp();
  if (!app)
    return;
  m_stil = app->m_viewSettings.dataTreeFormat;
  const std::uint32_t options = app->m_viewSettings.dataTreeOptions;
  m_keineSensorKnoten = (options & 1u) != 0;
  m_parameterMaxVerbergen = (options & 2u) != 0;
  m_leereBoxenVerbergen = (options & 4u) != 0;
  // Writing back what was just read also brings hideMaxNodes in line with bit 2 of the options.
  EinstellungenMerken();
}

void CInhaltsbaumPane::EinstellungenMelden() const {
  // Posting returns at once, so the main window handles the message after the command has finished
  // and the settings are stored.
  if (CWnd* target = MeldungsZiel(); target && target->GetSafeHwnd())
    target->PostMessage(kEinstellungenMeldung, 1, 0);
}

void CInhaltsbaumPane::OnStil(UINT id) {
  // The style is the distance from the first command id, so the ids of the range must stay
  // consecutive and in the order of the styles. Choosing the current style again neither rebuilds
  // nor notifies.
  const int style = static_cast<int>(id) - ID_BAUM_KLASSISCH;
  if (style == m_stil)
    return;
  m_stil = style;
  InhaltAktualisieren();
  EinstellungenMerken();
  EinstellungenMelden();
}

void CInhaltsbaumPane::OnKeineSensorKnoten() {
  m_keineSensorKnoten = !m_keineSensorKnoten;
  InhaltAktualisieren();
  EinstellungenMerken();
  EinstellungenMelden();
}

void CInhaltsbaumPane::OnParameterMaxVerbergen() {
  m_parameterMaxVerbergen = !m_parameterMaxVerbergen;
  // Set before the rebuild, so that the application's option and the pane's switch agree while the
  // tree is being built.
  if (CLumetraApp* app = LumetraApp())
    app->m_dataViewOptions.hideMaxNodes = m_parameterMaxVerbergen;
  InhaltAktualisieren();
  EinstellungenMerken();
  EinstellungenMelden();
}

void CInhaltsbaumPane::OnUpdateStil(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  // Uses the same distance as OnStil, so at most one entry of the range carries the check mark.
  pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID) - ID_BAUM_KLASSISCH == m_stil);
}

void CInhaltsbaumPane::OnUpdateKeineSensorKnoten(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_keineSensorKnoten);
}

void CInhaltsbaumPane::OnUpdateParameterMaxVerbergen(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_parameterMaxVerbergen);
}

void CInhaltsbaumPane::OnUpdateSchnellansicht(CCmdUI* pCmdUI) { pCmdUI->Enable(SchnellansichtMoeglich()); }

// ---------------------------------------------------------------- rebuilding

void CInhaltsbaumPane::BaumLeeren() {
  // Items go before nodes: their data pointers refer to the nodes, and a selection change raised
  // during emptying would still read them.
  if (m_wndBaum.GetSafeHwnd())
    m_wndBaum.ResetContent();
  KnotenFreigeben(&m_wurzel);
}

void CInhaltsbaumPane::EinzelnesItem(UINT textId) {
  m_wurzel.name = LumetraSupport::Text(textId);
  m_wurzel.image = 4;
  if (!m_wndBaum.GetSafeHwnd())
    return;
  // The root itself becomes the visible item here, while a filled tree hangs its nodes below it.
  // Its address is stable because it is a member of the pane. The tree must have been emptied
  // beforehand.
  m_wurzel.item = m_wndBaum.InsertTreeItem(m_wurzel.name, 4, 4, nullptr, m_wurzel.type, m_wurzel.id, TVI_LAST, -1);
  m_wndBaum.SetItemDataPtr(m_wurzel.item, &m_wurzel);
}

void CInhaltsbaumPane::InhaltAktualisieren() {
  ++m_aktualisierungen;
  BaumLeeren();
  // Fetched anew for each rebuild, since the pane keeps just a plain pointer and does not own the
  // collection.
  m_pSammlung = AktuelleSammlung();
  if (!m_pSammlung) {
    EinzelnesItem(IDS_KEINE_DATEN);
  } else if (m_pSammlung->IsEmpty()) {
    EinzelnesItem(IDS_KEINE_MESSUNGEN);
  } else {
    m_wurzel.name = LumetraSupport::Text(IDS_VERFUEGBARE_DATEN);
    m_wurzel.image = 0;
    KnotenbaumAufbauen(m_pSammlung);
    BaumFuellen();
  }
  // The list showed a node of the old tree, so it has to follow in all three cases.
  InfoListeFuellen();
}

void CInhaltsbaumPane::KeineDaten() {
  ++m_leerungen;
  BaumLeeren();
  // Unlike InhaltAktualisieren, this does not ask the application, so the pane drops its pointer
  // even if a collection is still set there.
  m_pSammlung = nullptr;
  EinzelnesItem(IDS_KEINE_DATEN);
  InfoListeFuellen();
}

// ---------------------------------------------------------------- boxes and the information list

CDatenReferenzBox* CInhaltsbaumPane::BoxZumKnoten(const CIbKnoten* node) const {
  // Nodes with type 0 or without a positive id stand for no box; a fresh node with -1 for both is
  // caught by its id. For type 1 the name is part of the search as well.
  if (!node || node->type == 0 || node->id <= 0 || !m_pSammlung)
    return nullptr;
  return m_pSammlung->DRefBoxenContainer().FindeBoxExakt(node->type, node->id, node->key,
                                                          node->type == 1 ? node->name.GetString() : nullptr);
}

CDatenReferenzBox* CInhaltsbaumPane::SelektierteBox() {
  if (!m_wndBaum.GetSafeHwnd())
    return nullptr;
  HTREEITEM item = m_wndBaum.GetSelectedItem();
  if (!item)
    return nullptr;
  return BoxZumKnoten(static_cast<const CIbKnoten*>(m_wndBaum.GetItemDataPtr(item)));
}

bool CInhaltsbaumPane::SchnellansichtMoeglich() {
  const CDatenReferenzBox* box = SelektierteBox();
  // A box of type 1 enables the command even when it is empty; Schnellansicht then answers with a
  // message instead of a view.
  return box && (box->BoxTyp() == 1 || box->Anzahl() > 0);
}

void CInhaltsbaumPane::Schnellansicht() {
  ++m_schnellansichten;
  CDatenReferenzBox* box = SelektierteBox();
  if (!box)
    return;
  if (box->Anzahl() == 0) {
    AfxMessageBox(LumetraSupport::Text(IDS_KEINE_DATEN), MB_ICONINFORMATION);
    return;
  }
  DatenansichtZeigen(box);
}

void CInhaltsbaumPane::ClavisAnzeigen(const CClavis& key) {
  ++m_clavisAnzeigen;
  m_letzterClavis = key;
  // The key is the one real criterion: type and id are -1 and there is no name. If nothing is
  // found, BoxZumKnoten turns the null node into a null box and no view opens, but the counter and
  // the last key are still recorded.
  const CIbKnoten* node = KnotenFinden(&m_wurzel, -1, -1, key, nullptr, true);
  if (CDatenReferenzBox* box = BoxZumKnoten(node))
    DatenansichtZeigen(box);
}

bool CInhaltsbaumPane::ZusammenfassungBilden(CIbKnoten* node) {
  node->summary.Empty();
  node->details.Empty();
  CDatenReferenzBox* box = node->box ? node->box : BoxZumKnoten(node);
  // Both texts are already empty at this point, so a failed call leaves no stale summary behind.
  // Beyond it n is at least 1, which makes DReferenz(0) and the division by n valid.
  if (!box || box->Anzahl() == 0)
    return false;
  const std::uint64_t n = box->Anzahl();
  if (box->BoxTyp() == 1) {
    const CString* texts[3] = {nullptr, nullptr, nullptr};
    bool more = false;
    for (std::uint64_t i = 0; i < n && !more; ++i) {
      const CString& text = box->DReferenz(i)->TextWert();
      // Collects up to three different texts in order of appearance; a fourth ends the loop. A, B,
      // A, C, D gives the summary A, B and C in the details, and then (...).
      int known = 0;
      while (known < 3 && texts[known] && *texts[known] != text)
        ++known;
      if (known == 3)
        more = true;
      else if (!texts[known])
        texts[known] = &text;
    }
    node->summary = *texts[0];
    if (texts[1])
      node->details = L" \n" + *texts[1];
    if (texts[2])
      node->details += L"\n \n" + *texts[2];
    if (more)
      node->details += L"\n \n(...)";
  }
  if (box->DatenTyp() != 3)
    return true;

  // Single precision, as the values are stored.
  float sum = 0, squares = 0;
  float smallest = box->DReferenz(0)->FWert(), largest = smallest;
  float lowLimit = box->DReferenz(0)->FGrenze(), highLimit = lowLimit;
  for (std::uint64_t i = 0; i < n; ++i) {
    const CDatenReferenz* reference = box->DReferenz(i);
    const float value = reference->FWert();
    const float limit = reference->FGrenze();
    sum += value;
    squares += value * value;
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
    lowLimit = std::min(lowLimit, limit);
    highLimit = std::max(highLimit, limit);
  }
  const float count = static_cast<float>(n);
  const float mean = sum / count;
  // Mean of the squares less the square of the mean: 1, 2, 3 give 14 / 3 - 4 = 0.667 and a sigma
  // of about 0.816. With nearly equal values, rounding can push the difference below zero, hence
  // the test before the root.
  const float variance = squares / count - mean * mean;
  const float sigma = variance > 0 ? std::sqrt(variance) : 0.0f;
  auto text = [](float v) { return Formatting::format(v, 3, 6); };
  const CString unit = box->Einheit().prefixunit(false);
  const CMessungReferenzSammlung* collection = m_pSammlung ? m_pSammlung : box->DieMRefSammlung();
  const CString limitWord = collection ? collection->Sondertext(2) : CString();
  CString limitText;
  if (lowLimit == highLimit)
    limitText.Format(L"%s %s", text(lowLimit).GetString(), unit.GetString());
  else
    limitText.Format(L"%s \x2026 %s %s", text(lowLimit).GetString(), text(highLimit).GetString(), unit.GetString());
  // Covers a single value as well as several equal ones; spread and range would say nothing then,
  // so sigma is left out.
  if (smallest == largest) {
    node->summary.Format(L"%s %s", text(mean).GetString(), unit.GetString());
    node->details = limitWord + L"\n" + limitText;
  } else {
    node->summary.Format(L"\x03BC = %s %s (%s \x2026 %s)", text(mean).GetString(), unit.GetString(),
                         text(smallest).GetString(), text(largest).GetString());
    node->details.Format(L" \n\x03C3 = %s\n%s\n%s", text(sigma).GetString(), limitWord.GetString(),
                         limitText.GetString());
  }
  return true;
}

void CInhaltsbaumPane::InfoListeFuellen() {
  if (!m_wndListe.GetSafeHwnd())
    return;
  m_wndListe.DeleteAllItems();
  if (!m_wndBaum.GetSafeHwnd())
    return;
  HTREEITEM item = m_wndBaum.GetSelectedItem();
  auto* node = item ? static_cast<CIbKnoten*>(m_wndBaum.GetItemDataPtr(item)) : nullptr;
  // The root starts with type -1 and has nothing to describe, so the list stays empty for it.
  if (!node || node->type < 0)
    return;
  const int row = m_wndListe.InsertItem(0, node->fullName.IsEmpty() ? node->name : node->fullName, node);
  if (!BoxZumKnoten(node)) {
    m_wndListe.SetItemText(row, 1, node->summary);
    m_wndListe.AutosizeColumnWidth(-1);
    return;
  }
  // The texts stay with the node, so a summary that is not empty is formed once and reused on
  // later selections.
  if (node->summary.IsEmpty() && !ZusammenfassungBilden(node))
    return;
  m_wndListe.SetItemText(row, 1, node->summary);
  int next = row + 1;
  bool second = false;
  int pos = 0;
  // Splits the details at line breaks and sets the pieces in pairs, first column then second. "
  // \nB\n \nC" gives two rows with B and C in the second column. Stepping to end + 1 ends the loop
  // for empty details too.
  while (pos <= node->details.GetLength()) {
    int end = node->details.Find(L'\n', pos);
    if (end < 0)
      end = node->details.GetLength();
    const CString piece = node->details.Mid(pos, end - pos);
    pos = end + 1;
    if (piece.IsEmpty())
      continue;
    if (!second) {
      m_wndListe.InsertItem(next, piece);
    } else {
      m_wndListe.SetItemText(next, 1, piece);
      // The row advances after its second column is filled, so both pieces of a pair share one
      // row.
      ++next;
    }
    second = !second;
  }
  m_wndListe.AutosizeColumnWidth(-1);
}
