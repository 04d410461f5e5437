// The multi-instrument view: a host's measured values (view items) shown as
// gauges spread over one or more frames, each frame a gauge view in a
// stand-alone frame or, with "GlobalDockViews", in a dockable pane of the
// main frame. The user drags gauges between frames or out of them (a new
// frame); which item sits in which frame and gauge is kept in the
// Preference sea under the view's name, each frame's gauges under the
// frame's name (the view's name, "-" and the frame's index).
#pragma once

#include <framework/framework.h>

#include <sivrane/StandaloneFrame.h>
#include <undrava/MeasuringUnit.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "scope/gauges/DataSource.h"
#include "dovrane/InstanceRegistry.h"

class CAnalogAnzeigePane;
class CAnalogAnzeigeView;
class CAnalogAnzeiger;
class CDockableViewPane;

namespace InstrumentMultiView {

// What a host passes for a new item.
struct SCOPE_API CValueItem {
  CString caption;
  CMeasuringUnit unit;
};

struct SCOPE_API CViewItem {
  bool inUse = false;
  std::int64_t frame = -1;  // index into the frames; -1: none yet
  int pane = -1;            // the gauge's id in its frame's manager
  CString caption;
  CMeasuringUnit unit;
};

using ViewItemList = std::vector<std::pair<unsigned int, CViewItem>>;

// One stored line: "view-id frame pane". Reading keeps the defaults of the
// fields from the first one that does not parse on (always an element);
// only items in use with frame and pane are written.
SCOPE_API void ViewItemLesen(const wchar_t* text, std::pair<unsigned int, CViewItem>& element);
SCOPE_API bool ViewItemText(const std::pair<unsigned int, CViewItem>& element, CString& text);

class CInstrumentMultiView;

}  // namespace InstrumentMultiView

// The one registry of the process lives in this library.
extern template class SCOPE_API CInstanceRegistry<InstrumentMultiView::CInstrumentMultiView>;

namespace InstrumentMultiView {

// One frame of the view and the receiver of its window's notifications.
class SCOPE_API CFrameItem : public CStandaloneFrameUser {
public:
  using FrameGone = std::function<void(CFrameItem&)>;

  CFrameItem() = default;
  // Copies take over the window's notifications: the frames vector moves
  // its items when it grows or loses one.
  CFrameItem(const CFrameItem& other);
  CFrameItem& operator=(const CFrameItem& other);
  // A copy that leaves the window's notifications where they are.
  struct OhneAnmeldung {};
  CFrameItem(const CFrameItem& other, OhneAnmeldung);
  ~CFrameItem() override = default;

  void BeiFrameAbleben() override;

  // Has a window (stand-alone frame or dockable pane).
  bool HatFrame() const { return FrameLebt(); }
  // Nothing reaches this item from its window any more.
  void Abkoppeln();

  CString name;
  CStandaloneFrameWnd* frame = nullptr;
  FrameGone frameGone;
  CDockableViewPane* pane = nullptr;
  int paneId = -1;

private:
  friend class CInstrumentMultiView;
  void Anmelden();
  void Uebernehmen(const CFrameItem& other);
  CStandaloneFrameWnd* Oeffnen(const wchar_t* title, CRuntimeClass* viewClass);
};

class SCOPE_API CInstrumentMultiView : public CInstanceRegistryObjectBase<CInstrumentMultiView> {
public:
  CInstrumentMultiView();
  // A copy has the state but not the windows: they stay with the original.
  CInstrumentMultiView(const CInstrumentMultiView& other);
  CInstrumentMultiView& operator=(const CInstrumentMultiView& other);
  // Leaves open frames open, but detached: they never reach this object.
  ~CInstrumentMultiView() override;

  void Create(const CString& name);
  unsigned NewItem(const CValueItem& value);
  void SetCaptions(unsigned id, const CString& caption, const CMeasuringUnit& unit);
  bool UpdateItem(unsigned id, float value, bool valid);
  void SetSimState(unsigned id, bool simulated);
  bool DeleteItem(unsigned id);
  void DeleteComplement(const std::set<int>& keep);
  void DeleteAll();
  void Update();
  bool Display();
  void Close();
  void Draggable(bool draggable);
  void WriteParams() const;

  const CString& Name() const { return m_name; }
  // Entries of the items map, unused ones included.
  std::size_t Size() const { return m_items.size(); }
  // Some item is in use.
  bool Visible() const;

  // ---- state, for hosts and tests
  const std::map<unsigned int, CViewItem>& Items() const { return m_items; }
  const std::vector<CFrameItem>& Frames() const { return m_frames; }
  bool Docked() const { return m_docked; }
  // The gauge manager of frame i (null without a window).
  CAnalogAnzeiger* Anzeiger(std::int64_t index) const;
  CAnalogAnzeigeView* View(std::int64_t index) const;

protected:
  CFrameItem* get_frame(std::int64_t index);
  void show_frame(std::int64_t index);
  void release_frame(std::int64_t index);
  CString frame_name(std::int64_t index) const;
  void frame_gone(CFrameItem& frame);
  void drag_callback(CAnalogAnzeigePane* dragged, CWnd* drop, const CPoint& point);
  void set_captions(CAnalogAnzeiger& manager, std::int64_t index);

private:
  void Uebernehmen(const CInstrumentMultiView& other);
  void Umbenennen(CFrameItem& frame);
  void EinstellungenSpeichern(std::int64_t index) const;
  void Verbinden(CFrameItem& frame);
  void FramesAbkoppeln();
  std::int64_t FrameVonView(const CWnd* view) const;

  bool m_draggable = true;
  bool m_docked = false;
  std::vector<CFrameItem> m_frames;
  mutable ViewItemList m_buffer;
  std::map<unsigned int, CViewItem> m_items;
  mutable DataSource::CPreferenceSeaContainerDataSource<ViewItemList> m_source;
  CString m_name;
};

}  // namespace InstrumentMultiView

namespace DataSource {

template <>
struct CZeilenRegel<std::pair<unsigned int, InstrumentMultiView::CViewItem>> {
  static bool Lesen(const wchar_t* text, std::pair<unsigned int, InstrumentMultiView::CViewItem>& element) {
    InstrumentMultiView::ViewItemLesen(text, element);
    return true;
  }
  static bool Schreiben(const std::pair<unsigned int, InstrumentMultiView::CViewItem>& element, CString& text) {
    return InstrumentMultiView::ViewItemText(element, text);
  }
};

}  // namespace DataSource
