/*
 * Shows numbered values as gauges spread over several windows, each a standalone frame or a docked
 * pane. An item in m_items holds a value's frame index and gauge id; m_frames holds the windows,
 * whose views lead to the gauge managers. Create reads the stored items, NewItem hands out ids,
 * Update matches the frames to the items, and UpdateItem passes values on to the gauges. A dragged
 * gauge ends in drag_callback, which moves its item and calls Update. A frame's name is the key of
 * its stored settings and follows its index.
 */
#include "scope/multiview/InstrumentMultiView.h"

#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <sivrane/DockableViewPane.h>
#include <sivrane/FensterManager.h>
#include <sivrane/StandaloneFrameMigrationHelper.h>

#include <algorithm>

#include "scope/gauges/AnalogAnzeigePane.h"
#include "scope/gauges/AnalogAnzeigeView.h"
#include "scope/gauges/AnalogAnzeiger.h"

template class CInstanceRegistry<InstrumentMultiView::CInstrumentMultiView>;

namespace {

// The gauge view of one frame. A plain left drag anywhere in it moves its
// frame window; a gauge is dragged with a modifier key held, so that the
// gauge gets the button itself.
class CMultiInstrumentView : public CAnalogAnzeigeView {
  DECLARE_DYNCREATE(CMultiInstrumentView)
public:
  CMultiInstrumentView() = default;
  ~CMultiInstrumentView() override = default;
  BOOL PreTranslateMessage(MSG* pMsg) override;

private:
  CPoint m_letzteMaus;
  CRect m_rahmen;
  bool m_bewegt = false;
};

IMPLEMENT_DYNCREATE(CMultiInstrumentView, CAnalogAnzeigeView)

BOOL CMultiInstrumentView::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
    return CAnalogAnzeigeView::PreTranslateMessage(pMsg);
  // The casts through short keep coordinates left of or above the window negative.
  CPoint bildschirm(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
  switch (pMsg->message) {
    case WM_LBUTTONDOWN: {
      // Equality, not a bit test: with Ctrl held wParam is MK_LBUTTON | MK_CONTROL = 9, and the
      // press goes on to the gauge.
      if (pMsg->wParam != MK_LBUTTON)
        break;
      CFrameWnd* rahmen = GetParentFrame();
      // Outside a standalone frame, or during a touch freeze, the press is swallowed and starts no
      // move.
      if (CStandaloneFrameWnd::IsInTouchFreeze() || !rahmen || !rahmen->IsKindOf(RUNTIME_CLASS(CStandaloneFrameWnd)))
        return TRUE;
      ::ClientToScreen(pMsg->hwnd, &bildschirm);
      SetCapture();
      m_letzteMaus = bildschirm;
      rahmen->GetWindowRect(&m_rahmen);
      if (HWND eltern = ::GetParent(rahmen->m_hWnd))
        ::MapWindowPoints(HWND_DESKTOP, eltern, reinterpret_cast<POINT*>(&m_rahmen), 2);
      m_bewegt = true;
      return TRUE;
    }
    case WM_MOUSEMOVE: {
      if (!m_bewegt)
        break;
      ::ClientToScreen(pMsg->hwnd, &bildschirm);
      // The frame moves by the distance since the last message. It is taken in screen coordinates,
      // because client coordinates shift with the moving window.
      m_rahmen.OffsetRect(bildschirm.x - m_letzteMaus.x, bildschirm.y - m_letzteMaus.y);
      m_letzteMaus = bildschirm;
      if (CFrameWnd* rahmen = GetParentFrame())
        rahmen->MoveWindow(&m_rahmen, TRUE);
      return TRUE;
    }
    case WM_LBUTTONUP:
      // A release that ends no move is left to the gauge, which needs it for its own drag.
      if (!m_bewegt)
        break;
      m_bewegt = false;
      if (GetCapture() == this)
        ReleaseCapture();
      return TRUE;
    default:
      break;
  }
  return CAnalogAnzeigeView::PreTranslateMessage(pMsg);
}

// Opens a view in a dockable pane the way every module does.
class CPaneOeffner : public CStandaloneFrameMigrationHelper {
public:
  static CView* Oeffnen(const wchar_t* name, int& id, CDockableViewPane*& pane) {
    return CreatePane(name, id, pane, RUNTIME_CLASS(CMultiInstrumentView));
  }
};

CResourceSea* Preference() { return CSeaBase::PreferenceSea(); }

}  // namespace

namespace InstrumentMultiView {

// ---------------------------------------------------------------- frame items

CFrameItem::CFrameItem(const CFrameItem& other) : CFrameItem(other, OhneAnmeldung{}) { Anmelden(); }

// The tag keeps the copy from registering with the window, which goes on reporting to the item it
// knew.
CFrameItem::CFrameItem(const CFrameItem& other, OhneAnmeldung) : CStandaloneFrameUser(other) { Uebernehmen(other); }

CFrameItem& CFrameItem::operator=(const CFrameItem& other) {
  if (this == &other)
    return *this;
  CStandaloneFrameUser::operator=(other);
  Uebernehmen(other);
  // The window is told the new address. m_frames relies on this when growing or erasing puts items
  // elsewhere.
  Anmelden();
  return *this;
}

// frameGone is copied with the object it captured: right inside one view, but a copy for another
// view has to clear it.
void CFrameItem::Uebernehmen(const CFrameItem& other) {
  name = other.name;
  frame = other.frame;
  frameGone = other.frameGone;
  pane = other.pane;
  paneId = other.paneId;
}

void CFrameItem::Anmelden() {
  if (frame && HatFrame())
    frame->BitteUmNachricht(this);
}

// Ends both directions: the window no longer reports, and the empty frameGone marks the item as
// unregistered for FramesAbkoppeln.
void CFrameItem::Abkoppeln() {
  if (frame && HatFrame())
    frame->BitteUmNachricht(nullptr);
  frameGone = nullptr;
}

CStandaloneFrameWnd* CFrameItem::Oeffnen(const wchar_t* title, CRuntimeClass* viewClass) {
  return FrameErzeugen(title, viewClass);
}

void CFrameItem::BeiFrameAbleben() {
  // The callback stores the gauges' settings through the window, so it runs before the pointer and
  // the base class's state are dropped.
  if (frameGone)
    frameGone(*this);
  frame = nullptr;
  CStandaloneFrameUser::BeiFrameAbleben();
}

// ---------------------------------------------------------------- the view

CInstrumentMultiView::CInstrumentMultiView() = default;

CInstrumentMultiView::CInstrumentMultiView(const CInstrumentMultiView& other)
    : CInstanceRegistryObjectBase<CInstrumentMultiView>(other) {
  Uebernehmen(other);
}

// The frames this object had go on without it.
CInstrumentMultiView& CInstrumentMultiView::operator=(const CInstrumentMultiView& other) {
  if (this == &other)
    return *this;
  FramesAbkoppeln();
  Uebernehmen(other);
  return *this;
}

// The frame items are copied without their windows' notifications, and
// unbound: only the original's items are registered with the windows.
void CInstrumentMultiView::Uebernehmen(const CInstrumentMultiView& other) {
  m_draggable = other.m_draggable;
  m_docked = other.m_docked;
  m_buffer = other.m_buffer;
  m_items = other.m_items;
  m_source = other.m_source;
  m_name = other.m_name;
  m_frames.clear();
  // Room for the whole list beforehand: growing could pass the items through the registering copy
  // constructor, and the original's windows would then report to the copy.
  m_frames.reserve(other.m_frames.size());
  for (const CFrameItem& frame : other.m_frames) {
    m_frames.emplace_back(frame, CFrameItem::OhneAnmeldung{});
    m_frames.back().frameGone = nullptr;
  }
}

CInstrumentMultiView::~CInstrumentMultiView() { FramesAbkoppeln(); }

// Only the frames this object registered with report to it: a copy's
// frame items never did.
void CInstrumentMultiView::FramesAbkoppeln() {
  for (std::size_t i = 0; i < m_frames.size(); ++i) {
    CFrameItem& frame = m_frames[i];
    if (!frame.frameGone)
      continue;
    // The drag callback holds this object's address, so it is withdrawn while the manager can
    // still be reached; whether the gauges can be dragged stays as it was.
    if (CAnalogAnzeiger* manager = Anzeiger(static_cast<std::int64_t>(i)))
      manager->SetDraggable(m_draggable, nullptr);
    frame.Abkoppeln();
  }
}

bool CInstrumentMultiView::Visible() const {
  return std::any_of(m_items.begin(), m_items.end(), [](const auto& item) { return item.second.inUse; });
}

CString CInstrumentMultiView::frame_name(std::int64_t index) const {
  CString name;
  name.Format(L"%s-%I64d", m_name.GetString(), index);
  return name;
}

// Null for an index without a frame item, such as -1, for a frame without a window and for a view
// of another class. Callers can therefore pass an item's frame index unchecked.
CAnalogAnzeigeView* CInstrumentMultiView::View(std::int64_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_frames.size())
    return nullptr;
  const CFrameItem& frame = m_frames[static_cast<std::size_t>(index)];
  if (!frame.HatFrame())
    return nullptr;
  CView* view = nullptr;
  if (frame.frame && frame.frame->GetSafeHwnd())
    view = frame.frame->GetActiveView();
  else if (frame.pane && frame.pane->GetSafeHwnd())
    view = frame.pane->View();
  return view && view->IsKindOf(RUNTIME_CLASS(CAnalogAnzeigeView)) ? static_cast<CAnalogAnzeigeView*>(view) : nullptr;
}

CAnalogAnzeiger* CInstrumentMultiView::Anzeiger(std::int64_t index) const {
  CAnalogAnzeigeView* view = View(index);
  return view ? &view->Anzeiger() : nullptr;
}

void CInstrumentMultiView::EinstellungenSpeichern(std::int64_t index) const {
  if (CAnalogAnzeiger* manager = Anzeiger(index))
    manager->WriteSettings(Preference(), m_frames[static_cast<std::size_t>(index)].name.GetString());
}

void CInstrumentMultiView::Verbinden(CFrameItem& frame) {
  frame.frameGone = [this](CFrameItem& item) { frame_gone(item); };
}

// ---------------------------------------------------------------- creating

void CInstrumentMultiView::Create(const CString& name) {
  m_name = name;
  m_source.ListenNameSetzen(name + L"-ViewItems");
  m_buffer.clear();
  // Also needed when nothing is stored yet: a source that never read does not write either.
  m_source.Read(m_buffer);

  // The first item read for a pair of frame and gauge id keeps it, so that two values do not feed
  // one gauge.
  std::set<std::pair<std::int64_t, int>> belegt;
  for (const auto& [id, item] : m_buffer) {
    if (!belegt.insert({item.frame, item.pane}).second) {
      PrWin::Output(PrWin::General, PrWin::Plain,
                    L"CInstrumentMultiView::Create(): dismissing duplicate view_item (view id %u, frame id %I64d, "
                    L"pane id %d)\n",
                    id, item.frame, item.pane);
      continue;
    }
    m_items.emplace(id, item);
  }

  std::set<std::int64_t> frames;
  for (const auto& [id, item] : m_items)
    if (item.frame >= 0)
      frames.insert(item.frame);
  m_frames.resize(frames.size());

  if (const CResourceEntry* dock = CSeaBase::MessagesSea() ? CSeaBase::MessagesSea()->FindEntry(L"GlobalDockViews") : nullptr)
    m_docked = const_cast<CResourceEntry*>(dock)->GetBoolFb(0, false);

  for (std::size_t i = 0; i < m_frames.size(); ++i) {
    CFrameItem& frame = m_frames[i];
    frame.name = frame_name(static_cast<std::int64_t>(i));
    if (CResourceEntry* rsc = Preference() ? Preference()->FindEntry(frame.name + L"-rsc_id") : nullptr)
      frame.paneId = rsc->GetIntFb(0, frame.paneId);
    if (m_docked || CFensterManager::OpenInitially(frame.name))
      show_frame(static_cast<std::int64_t>(i));
  }
}

CFrameItem* CInstrumentMultiView::get_frame(std::int64_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_frames.size())
    return nullptr;
  CFrameItem& frame = m_frames[static_cast<std::size_t>(index)];
  // Named anew on each call, because a frame's index falls when one before it is erased.
  frame.name = frame_name(index);
  if (frame.HatFrame()) {
    Umbenennen(frame);
    return &frame;
  }
  if (m_docked) {
    CView* view = CPaneOeffner::Oeffnen(frame.name, frame.paneId, frame.pane);
    // A docked pane has no frame object to report for it, so its state is set by hand.
    frame.FrameLebtSetzen(view != nullptr);
  } else {
    frame.frame = frame.Oeffnen(frame.name, RUNTIME_CLASS(CMultiInstrumentView));
    if (!frame.frame)
      return nullptr;
    Verbinden(frame);
    frame.frame->BitteUmNachricht(&frame);
  }
  CAnalogAnzeiger* manager = Anzeiger(index);
  if (!manager)
    return nullptr;
  // A docked pane knows nothing of its user: only the view's notifications
  // reach this object, and the destructor takes those back.
  if (m_docked)
    Verbinden(frame);
  manager->SetDraggable(m_draggable, [this](CAnalogAnzeigePane* p, CWnd* d, const CPoint& q) { drag_callback(p, d, q); });
  return &frame;
}

void CInstrumentMultiView::Umbenennen(CFrameItem& frame) {
  if (frame.frame && frame.frame->GetSafeHwnd()) {
    frame.frame->SetWindowText(frame.name);
    frame.frame->FensterManager().WhoAmI(frame.name);
  }
  if (frame.pane && frame.pane->GetSafeHwnd())
    frame.pane->SetWindowText(frame.name);
}

void CInstrumentMultiView::show_frame(std::int64_t index) {
  CFrameItem* frame = get_frame(index);
  CAnalogAnzeiger* manager = frame && frame->HatFrame() ? Anzeiger(index) : nullptr;
  if (!manager)
    return;
  // The stored gauges have to exist before the items sign in to them by id.
  manager->ReadSettings(Preference(), frame->name.GetString());
  for (auto& [id, item] : m_items) {
    if (!item.inUse || item.frame != index)
      continue;
    // An item keeps its gauge if the manager accepts the id; otherwise it gets a new digital one
    // and remembers the new id.
    if (item.pane < 0 || !manager->QuelleAnmelden(item.pane))
      item.pane = manager->QuelleAnmelden(CAnalogAnzeigePane::dtDigital, true, true, true);
  }
  // After the sign-in, since NameSetzen and EinheitSetzen refuse an unoccupied id.
  set_captions(*manager, index);
}

void CInstrumentMultiView::set_captions(CAnalogAnzeiger& manager, std::int64_t index) {
  for (const auto& [id, item] : m_items) {
    // An item without a caption leaves the gauge with its own name and unit.
    if (item.frame != index || item.caption.IsEmpty())
      continue;
    manager.NameSetzen(item.caption, item.pane);
    manager.EinheitSetzen(item.unit, item.pane);
  }
}

// ---------------------------------------------------------------- items

unsigned CInstrumentMultiView::NewItem(const CValueItem& value) {
  // A free item is taken with its frame and gauge id unchanged, so that a value can return to a
  // place stored for it. The window side follows in Update or Display.
  for (auto& [id, item] : m_items) {
    if (item.inUse)
      continue;
    item.caption = value.caption;
    item.unit = value.unit;
    item.inUse = true;
    return id;
  }
  // Finds the lowest gap in the ordered ids: with 0, 1 and 3 taken the candidate goes 0, 1, 2 and
  // stops at 3, giving 2.
  unsigned kandidat = 0;
  for (const auto& [id, item] : m_items) {
    if (id > kandidat)
      break;
    kandidat = id + 1;
  }
  CViewItem item;
  item.inUse = true;
  item.caption = value.caption;
  item.unit = value.unit;
  m_items.emplace(kandidat, item);
  return kandidat;
}

// Changes the item only; the gauge gets the texts when show_frame runs next.
void CInstrumentMultiView::SetCaptions(unsigned id, const CString& caption, const CMeasuringUnit& unit) {
  auto it = m_items.find(id);
  if (it == m_items.end() || !it->second.inUse)
    return;
  it->second.caption = caption;
  it->second.unit = unit;
}

// The result tells whether the id is in use, not whether a gauge was reached: without an open
// frame the value is dropped and true returned.
bool CInstrumentMultiView::UpdateItem(unsigned id, float value, bool valid) {
  auto it = m_items.find(id);
  if (it == m_items.end() || !it->second.inUse)
    return false;
  const CViewItem& item = it->second;
  CAnalogAnzeiger* manager = item.frame >= 0 ? Anzeiger(item.frame) : nullptr;
  if (!manager)
    return true;
  // An invalid value clears an instant display, and that only while it still holds a valid one;
  // other displays keep their last value.
  if (valid)
    manager->NeueDaten(value, item.pane);
  else if (manager->IsInstantDisplay(item.pane) && manager->WertOK(item.pane))
    manager->KeineDaten(item.pane);
  return true;
}

void CInstrumentMultiView::SetSimState(unsigned id, bool simulated) {
  auto it = m_items.find(id);
  if (it == m_items.end() || !it->second.inUse || it->second.frame < 0)
    return;
  if (CAnalogAnzeiger* manager = Anzeiger(it->second.frame))
    manager->SimulationSetzen(simulated, it->second.pane);
}

bool CInstrumentMultiView::DeleteItem(unsigned id) {
  auto it = m_items.find(id);
  if (it == m_items.end())
    return false;
  CViewItem& item = it->second;
  if (item.frame >= 0 && item.pane >= 0) {
    if (CAnalogAnzeiger* manager = Anzeiger(item.frame)) {
      manager->QuelleAbmelden(item.pane);
      EinstellungenSpeichern(item.frame);
    }
  }
  // Emptied but left in the map, so that the id can be given out again and loops over m_items, as
  // in DeleteAll, stay valid. The frame is kept until Update finds it unused.
  item = CViewItem{};
  return true;
}

void CInstrumentMultiView::DeleteComplement(const std::set<int>& keep) {
  std::vector<unsigned> weg;
  for (const auto& [id, item] : m_items)
    if (!keep.count(static_cast<int>(id)))
      weg.push_back(id);
  for (unsigned id : weg)
    DeleteItem(id);
}

void CInstrumentMultiView::DeleteAll() {
  for (auto& [id, item] : m_items)
    DeleteItem(id);
  m_items.clear();
}

// ---------------------------------------------------------------- frames

void CInstrumentMultiView::Update() {
  std::vector<bool> benutzt(m_frames.size(), false);
  for (auto& [id, item] : m_items) {
    if (!item.inUse)
      continue;
    if (item.frame < 0)
      item.frame = 0;
    // An item in frame 3 with one frame so far makes four entries; the gaps stay false and are
    // dropped below.
    if (static_cast<std::size_t>(item.frame) >= benutzt.size())
      benutzt.resize(static_cast<std::size_t>(item.frame) + 1, false);
    benutzt[static_cast<std::size_t>(item.frame)] = true;
  }
  m_frames.resize(benutzt.size());
  for (std::size_t i = 0; i < benutzt.size();) {
    if (!benutzt[i]) {
      release_frame(static_cast<std::int64_t>(i));
      m_frames.erase(m_frames.begin() + static_cast<std::ptrdiff_t>(i));
      benutzt.erase(benutzt.begin() + static_cast<std::ptrdiff_t>(i));
      // i stays, because erasing moved the next frame here. With frame 1 of three unused, the
      // items of frame 2 now carry index 1 as well.
      continue;
    }
    if (m_docked || CFensterManager::OpenInitially(m_frames[i].name))
      show_frame(static_cast<std::int64_t>(i));
    ++i;
  }
}

void CInstrumentMultiView::release_frame(std::int64_t index) {
  // The item indices are lowered ahead of the erase, so the caller has to erase this entry before
  // items are matched to frames again.
  for (auto& [id, item] : m_items) {
    if (!item.inUse)
      continue;
    if (item.frame == index) {
      item.frame = -1;
      item.pane = -1;
    } else if (item.frame > index) {
      --item.frame;
    }
  }
  CFrameItem& frame = m_frames[static_cast<std::size_t>(index)];
  if (!frame.HatFrame())
    return;
  EinstellungenSpeichern(index);
  // Its settings are stored: the window goes without calling back.
  frame.Abkoppeln();
  if (frame.frame && frame.frame->GetSafeHwnd())
    frame.frame->MDIDestroy();
  if (frame.pane && frame.pane->GetSafeHwnd())
    frame.pane->DestroyWindow();
  // No notification comes any more, so the state is cleared by hand.
  frame.frame = nullptr;
  frame.pane = nullptr;
  frame.FrameLebtSetzen(false);

  // The names move up to the later windows, as they are the keys of the stored settings. After
  // frame 0 goes, the swap gives frame 1 the name "X-0" and carries "X-1" on to frame 2; saving
  // then stores their gauges under the new keys.
  CString name = frame.name;
  for (std::size_t j = static_cast<std::size_t>(index) + 1; j < m_frames.size(); ++j) {
    CFrameItem& spaeter = m_frames[j];
    if (!spaeter.HatFrame())
      continue;
    std::swap(name, spaeter.name);
    Umbenennen(spaeter);
    EinstellungenSpeichern(static_cast<std::int64_t>(j));
  }
}

// Works as a switch: with all windows open it closes them, otherwise it opens the missing ones.
bool CInstrumentMultiView::Display() {
  // all_of is true for an empty list, so without a first frame Display would close instead of
  // open.
  if (m_frames.empty())
    m_frames.resize(1);
  if (std::all_of(m_frames.begin(), m_frames.end(), [](const CFrameItem& f) { return f.HatFrame(); })) {
    Close();
    return false;
  }
  for (std::size_t i = 0; i < m_frames.size(); ++i)
    show_frame(static_cast<std::int64_t>(i));
  return true;
}

// Each frame's end stores its settings and clears its item (BeiFrameAbleben).
void CInstrumentMultiView::Close() {
  // BeiFrameAbleben clears the item but leaves m_frames its size, so the loop stays valid. Docked
  // panes have no frame pointer and are passed over.
  for (CFrameItem& frame : m_frames)
    if (frame.frame && frame.frame->GetSafeHwnd())
      frame.frame->MDIDestroy();
}

void CInstrumentMultiView::Draggable(bool draggable) {
  m_draggable = draggable;
  for (std::size_t i = 0; i < m_frames.size(); ++i)
    if (CAnalogAnzeiger* manager = Anzeiger(static_cast<std::int64_t>(i)))
      manager->SetDraggable(draggable, [this](CAnalogAnzeigePane* p, CWnd* d, const CPoint& q) { drag_callback(p, d, q); });
}

void CInstrumentMultiView::WriteParams() const {
  m_buffer.assign(m_items.begin(), m_items.end());
  m_source.Write(m_buffer);
  CResourceSea* sea = Preference();
  if (!sea)
    return;
  // At program end the pane ids stored before are kept, and in docked mode the gauges' settings as
  // well.
  const bool schluss = CFensterManager::NowExit();
  if (!schluss) {
    for (const CFrameItem& frame : m_frames) {
      if (!frame.pane || !frame.pane->GetSafeHwnd())
        continue;
      sea->LookupSetString(frame.name + L"-rsc_id", CString(std::to_wstring(frame.pane->GetDlgCtrlID()).c_str()));
    }
  }
  if (m_docked && schluss)
    return;
  for (std::size_t i = 0; i < m_frames.size(); ++i)
    if (m_frames[i].HatFrame())
      EinstellungenSpeichern(static_cast<std::int64_t>(i));
}

void CInstrumentMultiView::frame_gone(CFrameItem& frame) {
  for (std::size_t i = 0; i < m_frames.size(); ++i)
    if (&m_frames[i] == &frame && frame.HatFrame())
      EinstellungenSpeichern(static_cast<std::int64_t>(i));
}

std::int64_t CInstrumentMultiView::FrameVonView(const CWnd* view) const {
  if (!view)
    return -1;
  // Handles are compared, since MFC can have a temporary CWnd for the same window.
  for (std::size_t i = 0; i < m_frames.size(); ++i)
    if (CAnalogAnzeigeView* eigene = View(static_cast<std::int64_t>(i)); eigene && eigene->m_hWnd == view->m_hWnd)
      return static_cast<std::int64_t>(i);
  return -1;
}

// Runs on the dragged gauge's button-up: the source frame may go at the end
// (Update), so nothing of the gauge or its frame is touched after that.
void CInstrumentMultiView::drag_callback(CAnalogAnzeigePane* dragged, CWnd* drop, const CPoint& point) {
  if (!dragged || !dragged->GetSafeHwnd())
    return;
  const std::int64_t s = FrameVonView(dragged->GetParent());
  CAnalogAnzeiger* quelle = Anzeiger(s);
  if (!quelle)
    return;
  const int alteId = quelle->get_id(dragged);
  auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& e) {
    return e.second.inUse && e.second.frame == s && e.second.pane == alteId;
  });
  if (it == m_items.end()) {
    PrWin::Output(L"CInstrumentMultiView::drag_callback(): Unknown Pane dragged, dismissing it.\n", PrWin::General,
                  PrWin::Plain);
    quelle->QuelleAbmelden(alteId);
    Update();
    return;
  }
  CViewItem& item = it->second;

  std::int64_t t = -1;
  if (drop && drop->GetSafeHwnd()) {
    t = FrameVonView(drop);
    // The drop may have hit a gauge, whose parent is the view.
    if (t < 0)
      t = FrameVonView(drop->GetParent());
  }
  if (t < 0) {
    const auto imFrame = std::count_if(m_items.begin(), m_items.end(),
                                       [&](const auto& e) { return e.second.inUse && e.second.frame == s; });
    // Moving a frame's sole gauge out would only swap one frame for another.
    if (imFrame < 2)
      return;
    const auto n = static_cast<std::int64_t>(m_frames.size());
    // Can move the frame items in memory, so no pointer to one is held across it; item belongs to
    // the map and stays put.
    m_frames.emplace_back();
    CFrameItem* neu = get_frame(n);
    CAnalogAnzeigeView* view = View(n);
    if (!neu || !view)
      return;
    // The gauge's client area at the drop point: the frame's and the view's
    // borders go around it.
    CRect rect;
    dragged->GetWindowRect(&rect);
    rect.OffsetRect(point.x - rect.left, point.y - rect.top);
    // Widens r by the window's border on each side: a window at 100 with its client area at 108
    // moves the left edge out by 8.
    const auto rand = [](CWnd* w, CRect& r) {
      CRect fenster, client;
      w->GetWindowRect(&fenster);
      w->GetClientRect(&client);
      w->ClientToScreen(&client);
      r.left -= client.left - fenster.left;
      r.top -= client.top - fenster.top;
      r.right += fenster.right - client.right;
      r.bottom += fenster.bottom - client.bottom;
    };
    if (neu->frame) {
      rand(neu->frame, rect);
      rand(view, rect);
      if (HWND eltern = ::GetParent(neu->frame->m_hWnd))
        ::MapWindowPoints(HWND_DESKTOP, eltern, reinterpret_cast<POINT*>(&rect), 2);
      neu->frame->MoveWindow(&rect, TRUE);
    } else if (neu->pane) {
      if (CWnd* eltern = neu->pane->GetParent())
        rand(eltern, rect);
      rand(view, rect);
      neu->pane->Float(rect);
      neu->pane->ShowPane(TRUE, FALSE, TRUE);
    }
    CAnalogAnzeiger* ziel = Anzeiger(n);
    if (!ziel)
      return;
    // A manager writes its id list only after it has read one: without this
    // the new frame's gauge would be lost at the next start.
    ziel->ReadSettings(Preference(), neu->name.GetString());
    item.frame = n;
    item.pane = ziel->QuelleAnmelden(*dragged, -1);
    EinstellungenSpeichern(n);
  } else {
    CAnalogAnzeiger* ziel = Anzeiger(t);
    if (!ziel)
      return;
    // A gauge under the mouse gives the place for the insertion; on the bare view -1 stands for
    // none.
    const int vor = drop->IsKindOf(RUNTIME_CLASS(CAnalogAnzeigePane))
                        ? ziel->get_id(static_cast<CAnalogAnzeigePane*>(drop))
                        : -1;
    item.frame = t;
    item.pane = ziel->QuelleAnmelden(*dragged, vor);
    EinstellungenSpeichern(t);
  }
  // The old gauge served as the model for the new one, so it is signed off only now. The same
  // order holds within one frame, where the item has just changed to the new id.
  quelle->QuelleAbmelden(alteId);
  EinstellungenSpeichern(s);
  Update();
}

}  // namespace InstrumentMultiView
