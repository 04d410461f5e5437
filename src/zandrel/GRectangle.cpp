/*
 * Keeps a rectangle's members, its property page, its stored keys and the screen in step. Create
 * reads the keys and then fills the page. Later changes of place or size record the old values in
 * the Messages sea, repaint the old area, update the page's copy and repaint the new area; Revert
 * swaps the geometry with what was recorded. LookupParams reads or writes depending on its mode,
 * so loading, Save and the page's Apply share one set of keys. Hit tests, bounds, moves and
 * reverts recurse into sub-rectangles, whose coordinates have the same origin as their parent's.
 */
#include "zandrel/GRectangle.h"

#include <algorithm>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "resource.h"
#include "sivrane/Farbtabellen.h"
#include "zandrel/CommandNames.h"
#include "zandrel/EditDialogs.h"
#include "zandrel/GRectanglePP.h"
#include "zandrel/LibResources.h"
#include "zandrel/view/LayoutViewContainer.h"

// ---------------------------------------------------------------------------
// The registry: GUI thread only, so it takes no lock.

CRectangleRegistryEntry* CRectangleRegistryEntry::m_head = nullptr;
// Head and tail are both null when the list is empty and both set otherwise; the constructor and
// destructor rely on this to choose between patching a neighbour and patching an end.
CRectangleRegistryEntry* CRectangleRegistryEntry::m_tail = nullptr;
unsigned int CRectangleRegistryEntry::m_count = 0;

CRectangleRegistryEntry::CRectangleRegistryEntry(CGRectangle* rectangle)
    : m_previous(m_tail), m_rectangle(rectangle), m_runtimeClass(RUNTIME_CLASS(CGRectangle)), m_linked(true) {
  // m_previous already holds the old tail from the initializer list, so only the forward link or
  // the head is left to set. Appending at the tail keeps the list in order of construction.
  if (m_tail)
    m_tail->m_next = this;
  else
    m_head = this;
  m_tail = this;
  ++m_count;
}

CRectangleRegistryEntry::~CRectangleRegistryEntry() {
  // A default-constructed entry was never counted or linked, so it must not touch the neighbours,
  // the ends or the count.
  if (!m_linked)
    return;
  if (m_previous)
    m_previous->m_next = m_next;
  else
    m_head = m_next;
  if (m_next)
    m_next->m_previous = m_previous;
  else
    m_tail = m_previous;
  --m_count;
}

// m_linked is deliberately left out of the copy: a default-constructed entry can take over
// another's links and walk on from there, while its own destructor still leaves the list alone.
CRectangleRegistryEntry& CRectangleRegistryEntry::operator=(const CRectangleRegistryEntry& other) {
  m_previous = other.m_previous;
  m_next = other.m_next;
  m_rectangle = other.m_rectangle;
  m_runtimeClass = other.m_runtimeClass;
  return *this;
}

// ---------------------------------------------------------------------------
// CGRectangle

IMPLEMENT_DYNCREATE(CGRectangle, CGraphMod)

// The entry is made last: a constructor that throws before it leaves no
// entry behind, and one made is removed with the object.
CGRectangle::CGRectangle() : m_page(new CGRectanglePP), m_registryEntry(nullptr) {
  // The destructor does not run for an object whose constructor throws, so the page made in the
  // initializer list has to be deleted here.
  try {
    m_registryEntry = new CRectangleRegistryEntry(this);
  } catch (...) {
    delete m_page;
    throw;
  }
}

CGRectangle::~CGRectangle() {
  // The entry goes first, so the registry no longer offers this rectangle while the rest is taken
  // down. The page is taken out of the property pages before it is deleted, or a pointer to a dead
  // page would remain there.
  delete m_registryEntry;
  RemovePropPage(m_page);
  delete m_page;
}

// Null paired with false is a correct answer in itself, so IsRectangleClass needs no special case
// before the first question.
const CRuntimeClass* CGRectangle::s_lastClass = nullptr;
bool CGRectangle::s_lastAnswer = false;

// GUI thread only, as the module tree itself.
bool CGRectangle::LookUpRectangleClass(const CRuntimeClass* cls) {
  struct Known {
    const CRuntimeClass* cls;
    bool rectangle;
  };
  // Eight answers are kept and replaced in turn: the ninth new class overwrites slot 0. Empty
  // slots hold null and false, which is also the right answer for a null class.
  static Known known[8] = {};
  static unsigned next = 0;
  // Each return below sets s_lastAnswer as well, so the pair that IsRectangleClass tests inline
  // always belongs together.
  s_lastClass = cls;
  for (const Known& entry : known) {
    if (entry.cls == cls)
      return s_lastAnswer = entry.rectangle;
  }
  // Walks up the chain of base classes, which is the cost the two caches avoid. A null class
  // counts as no rectangle.
  const bool rectangle = cls && cls->IsDerivedFrom(RUNTIME_CLASS(CGRectangle));
  known[next] = {cls, rectangle};
  next = (next + 1) % 8;
  return s_lastAnswer = rectangle;
}

// An instance named "Box" asked for L"CGRectangle_RGB" gets "Box_CGRectangle_RGB". Stored settings
// are found by this text, so changing a suffix or the separator loses them.
CString CGRectangle::Key(const wchar_t* suffix) const {
  CString key = Name();
  key += L"_";
  key += suffix;
  return key;
}

void CGRectangle::Create(const CString& instanceName, CModule* parent) {
  // The base is handed the instance name first, because the keys read next are built from Name().
  CGraphMod::Create(instanceName, parent);
  LookupParams(1);
  // The page ignores a refresh until it is connected, and the refresh must follow the lookup to
  // show the stored values instead of the defaults.
  m_page->Connect(this);
  m_page->RefreshFromRectangle();
  m_page->SetTooltipText(FormatZandrelString(IDS_GM_MODULE_INSTANCE, Name()));
  EnableTransparent(0);
  AddPropPage(m_page);
}

// Copies come with the sub-module management.
// A rectangle the user may not pick may not be copied either.
CGraphMod* CGRectangle::Klonen(CGraphMod* target) { return HitAllowed() ? CGraphMod::Klonen(target) : nullptr; }

CString CGRectangle::ModuleName() { return L"CGRectangle"; }

// The page with its own window clears its reference to a leaving rectangle;
// until it exists there is nobody to tell.
// The layout's view forgets the module under the mouse when it goes.
void CGRectangle::PreDestroy() {
  if (CLayoutViewContainer* layout = LayoutViewContainer())
    layout->ObjectLeaves(this);
  CGraphMod::PreDestroy();
}

CLayoutViewContainer* CGRectangle::LayoutViewContainer() const {
  // The top module may be of another kind, so its class is checked before the cast; callers have
  // to expect null.
  CGraphMod* top = TopGraphModule();
  return top && top->IsKindOf(RUNTIME_CLASS(CLayoutViewContainer)) ? static_cast<CLayoutViewContainer*>(top)
                                                                    : nullptr;
}

bool CGRectangle::SaveScalingSettings() const {
  const CLayoutViewContainer* layout = LayoutViewContainer();
  return layout && layout->SaveScalingPrefs();
}

void CGRectangle::Save() {
  CGraphMod::Save();
  LookupParams(2);
}

void CGRectangle::RemoveParams() {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  // These are the four keys LookupParams uses; a key added there has to be deleted here too.
  sea->Delete(Key(L"CGRectangle"));
  sea->Delete(Key(L"CGRectangle_ParentBg"));
  sea->Delete(Key(L"CGRectangle_Ignorant"));
  sea->Delete(Key(L"CGRectangle_RGB"));
}

void CGRectangle::LoadSettings(CResourceSea* sea) {
  LookupParams(1);
  CGraphMod::LoadSettings(sea);
}

void CGRectangle::SetDialogData() { m_page->RefreshFromRectangle(); }

// Height comes before width in the first key: a stored format.
void CGRectangle::LookupParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  // Mode 1 reads the keys into the members and mode 2 writes the members out. The last argument is
  // the position within the entry, so the indices are part of the stored format and must not be
  // renumbered.
  const auto how = static_cast<lookup::mode>(mode);
  const CString geometry = Key(L"CGRectangle");
  sea->LookupFloat(how, geometry, m_x, 0);
  sea->LookupFloat(how, geometry, m_y, 1);
  sea->LookupFloat(how, geometry, m_height, 2);
  sea->LookupFloat(how, geometry, m_width, 3);
  sea->LookupInt(how, geometry, m_transparent, 4);
  const CString background = Key(L"CGRectangle_ParentBg");
  sea->LookupInt(how, background, m_noBackground, 0);
  sea->LookupInt(how, background, m_moveAlong, 1);
  sea->LookupInt(how, Key(L"CGRectangle_Ignorant"), m_ignorant, 0);
  sea->LookupRgbColor(how, Key(L"CGRectangle_RGB"), m_color, 0);
}

// Unlike the base, no drawing-flag test: the page decides whether its
// window is invalidated. One unit more on the right and bottom covers the
// last row and column.
void CGRectangle::Invalidate(int erase) {
  CGraphMod* top = TopGraphModule();
  if (!top)
    return;
  const CRect area(P(m_x), P(m_y), P(m_x) + P(m_width) + 1, P(m_y) + P(m_height) + 1);
  top->InvalidateRect(&area, erase);
}

long CGRectangle::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  // The two geometry queries are answered with position, extent and a zero, and 1 as the result.
  // Anything else, a null command included, goes to the base.
  if (command && command->Is(GraphModCommands::GetXPosWidth)) {
    command->Values[0] = m_x;
    command->Values[1] = m_width;
    command->Values[2] = 0;
    return 1;
  }
  if (command && command->Is(GraphModCommands::GetYPosHeight)) {
    command->Values[0] = m_y;
    command->Values[1] = m_height;
    command->Values[2] = 0;
    return 1;
  }
  return CGraphMod::ProcessGMCommand(command, text);
}

void CGRectangle::ParentWillBeDrawn(CDC* dc) {
  // Taking the area out of the clip region keeps the parent's painting off it, so what is already
  // on the screen there stays.
  if (m_noBackground)
    dc->ExcludeClipRect(P(m_x), P(m_y), P(m_x) + P(m_width), P(m_y) + P(m_height));
}

void CGRectangle::DrawMe(CDC* dc) {
  // RedrawNeeded puts the origin back, so it is set again below. That one stays in force on
  // return, which lets further drawing use coordinates relative to the rectangle's top left
  // corner.
  if (!RedrawNeeded(dc))
    return;
  dc->SetWindowOrg(P(-m_x), P(-m_y));
  if (!m_transparent)
    dc->FillSolidRect(CRect(0, 0, P(m_width), P(m_height)), m_color);
}

CRect CGRectangle::GetUsableRect() { return CRect(0, 0, P(m_width), P(m_height)); }

int CGRectangle::RedrawNeeded(CDC* dc) {
  // The area is tested in the rectangle's own coordinates, and the previous origin is restored so
  // that asking has no side effect on the device context.
  const CPoint previous = dc->SetWindowOrg(P(-m_x), P(-m_y));
  const CRect area(0, 0, P(m_width), P(m_height));
  const int visible = dc->RectVisible(&area) ? 1 : 0;
  dc->SetWindowOrg(previous);
  return visible;
}

bool CGRectangle::IsInside(float x, float y) const {
  // All four edges count as inside: with x 0.5 and width 1.5 both 0.5 and 2.0 are hits, so a point
  // on a shared edge belongs to both neighbours.
  return x >= m_x && x <= m_x + m_width && y >= m_y && y <= m_y + m_height;
}

CRect CGRectangle::BoundingRect(bool withChildren) {
  CRect bounds(P(m_x), P(m_y), P(m_x + m_width), P(m_y + m_height));
  if (withChildren) {
    // Each child brings its own descendants. No offset is added, since children are placed in page
    // coordinates, and UnionRect ignores an empty rectangle.
    ForEachSubRectangle([&bounds](CGRectangle* rectangle) {
      const CRect sub = rectangle->BoundingRect(true);
      bounds.UnionRect(&bounds, &sub);
    });
  }
  return bounds;
}

// Only the double click does something here; the handlers after it are empty slots for derived
// classes to override.
void CGRectangle::OnDlbClick(UINT /*flags*/, CPoint /*point*/) { OnPopupDialog(); }
void CGRectangle::OnBtnDown(UINT /*flags*/, CPoint /*point*/) {}
void CGRectangle::OnBtnUp(UINT /*flags*/, CPoint /*point*/) {}
void CGRectangle::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {}
void CGRectangle::OnMouseEnter(UINT /*flags*/) {}
void CGRectangle::OnMouseLeave(UINT /*flags*/) {}
int CGRectangle::OnMouseWheel(UINT /*flags*/, short /*delta*/, CPoint /*point*/) { return 0; }
bool CGRectangle::OnArrowKey(UINT /*key*/, UINT /*flags*/) { return false; }
bool CGRectangle::OnKeyDown(UINT /*key*/, UINT /*flags*/) { return false; }
// A plain rectangle has no special action.
void CGRectangle::OnSpecial(CPoint /*point*/) { MessageBeep(MB_ICONEXCLAMATION); }
bool CGRectangle::ExportDatenAlsHtmlAusfuehren() { return false; }
bool CGRectangle::ExportDatenAlsHtmlVerfuegbar() { return false; }

void CGRectangle::UpdatePageControls() {
  // UpdateData needs a window. Before the page has one, its members alone are current, and they
  // are shown when the dialog is initialised.
  if (m_page->GetSafeHwnd())
    m_page->UpdateData(FALSE);
}

// Every move records the position before it in the Messages sea, which
// lasts only while the program runs, for the undo.
void CGRectangle::ShiftPos(float dx, float dy, bool fromPage) {
  // Recorded even for a zero shift: Apply calls ShiftPos and SetSize one after the other, so both
  // keys then describe the same earlier state.
  if (CResourceSea* messages = CSeaBase::MessagesSea()) {
    const CString key = Key(L"PreviousPosition");
    messages->LookupSetFloat(key, m_x, 0);
    messages->LookupSetFloat(key, m_y, 1);
  }
  // The old area has to be invalidated before the members change and the new one after, or a trace
  // of the rectangle would stay behind.
  const bool moved = dx != 0 || dy != 0;
  if (moved)
    Invalidate(1);
  m_x += dx;
  m_y += dy;
  m_page->SetPosition(m_x, m_y);
  if (moved)
    SetLayoutModified();
  // When the page itself asked for the move, its controls already show the values and are not
  // written again.
  if (!fromPage)
    UpdatePageControls();
  if (moved)
    Invalidate(1);
  // Children get the same shift and record their own previous positions. They pass false, since
  // the request did not come from their pages.
  if (m_moveAlong)
    ForEachSubRectangle([dx, dy](CGRectangle* rectangle) { rectangle->ShiftPos(dx, dy, false); });
}

// Expressed as a shift so that children keep their distance: moving from x 0.5 to 2.0 gives dx
// 1.5, and a child at 1.0 ends at 2.5.
void CGRectangle::SetPos(float x, float y, bool fromPage) { ShiftPos(x - m_x, y - m_y, fromPage); }

// Sub-rectangles keep their size.
void CGRectangle::SetSize(float width, float height, bool fromPage) {
  const bool changed = width != m_width || height != m_height;
  if (CResourceSea* messages = CSeaBase::MessagesSea()) {
    // Height is stored before width, the order in which Revert reads the pair back.
    const CString key = Key(L"PreviousSize");
    messages->LookupSetFloat(key, m_height, 0);
    messages->LookupSetFloat(key, m_width, 1);
  }
  if (changed)
    Invalidate(1);
  m_width = width;
  m_height = height;
  m_page->SetSizeValues(m_width, m_height);
  if (changed)
    SetLayoutModified();
  if (!fromPage)
    UpdatePageControls();
  if (changed)
    Invalidate(1);
}

bool CGRectangle::RevertAvailable() const {
  CResourceSea* messages = CSeaBase::MessagesSea();
  return messages && messages->HasEntry(Key(L"PreviousPosition"));
}

// Swaps the geometry with the one recorded before the last change, so two
// reverts in a row return to where the first started.
void CGRectangle::Revert() {
  CResourceSea* messages = CSeaBase::MessagesSea();
  // Starts as the current geometry, so whatever has no recorded value stays as it is. Each key
  // owns two neighbouring values: k * 2 + field gives 0 and 1 for the position, 2 and 3 for the
  // size.
  float values[4] = {m_x, m_y, m_height, m_width};
  const CString keys[2] = {Key(L"PreviousPosition"), Key(L"PreviousSize")};
  for (int k = 0; k < 2 && messages; ++k) {
    CResourceEntry* entry = messages->FindEntry(keys[k]);
    if (!entry)
      continue;
    for (std::size_t field = 0; field < 2; ++field) {
      float& value = values[k * 2 + field];
      if (entry->NValues() > field)
        value = entry->GetFloat(field);
      else if (entry->NValues() == field)
        entry->SetFloat(value, field);
    }
  }
  // The recorded values must all be read before this overwrites them. With x 2.0 and 0.5 recorded,
  // the key now gets 2.0 and m_x gets 0.5, so the next revert leads back to 2.0.
  if (messages) {
    messages->LookupSetFloat(keys[0], m_x, 0);
    messages->LookupSetFloat(keys[0], m_y, 1);
    messages->LookupSetFloat(keys[1], m_height, 0);
    messages->LookupSetFloat(keys[1], m_width, 1);
  }
  Invalidate(1);
  m_x = values[0];
  m_y = values[1];
  m_height = values[2];
  m_width = values[3];
  m_page->RefreshFromRectangle();
  UpdatePageControls();
  Invalidate(1);
  SetLayoutModified();
  // Each child swaps with its own recorded geometry instead of being shifted by the parent's
  // difference.
  if (m_moveAlong)
    ForEachSubRectangle([](CGRectangle* rectangle) { rectangle->Revert(); });
}

// The dialog moves and resizes the rectangle itself; the page follows.
void CGRectangle::DoAlign() {
  CAusrichtenDialog dialog(this);
  if (dialog.DoModal() != IDOK)
    return;
  m_page->RefreshFromRectangle();
  SetLayoutModified();
}

// A colour change is no layout change: the layout is not marked.
void CGRectangle::SetColor(COLORREF color) {
  if (color == m_color)
    return;
  m_color = color;
  Invalidate(1);
  // The refresh also invalidates the page's window, which repaints the colour swatch; no control
  // text changes, so UpdatePageControls is not needed.
  m_page->RefreshFromRectangle();
}

void CGRectangle::SetTransparent(int on) {
  if (on == m_transparent)
    return;
  m_transparent = on;
  // The page's copy has to be set before UpdatePageControls, which transfers that copy to the
  // check box.
  m_page->SetTransparentBox(on);
  SetLayoutModified();
  UpdatePageControls();
  Invalidate(1);
}

void CGRectangle::SetMitverschieben(int on) {
  m_moveAlong = on;
  m_page->SetMoveAlongBox(on);
  SetLayoutModified();
  UpdatePageControls();
}

void CGRectangle::EnableTransparent(int on) { m_page->EnableTransparent(on != 0); }
void CGRectangle::EnablePosition(int on) { m_page->EnablePosition(on != 0); }
void CGRectangle::EnableSize(int on) { m_page->EnableSize(on != 0); }

// The last hit in drawing order wins: later siblings over earlier ones and
// children over their parent.
CGRectangle* CGRectangle::HitTest(float x, float y) {
  // A rectangle that may not be hit hides its whole subtree. Otherwise children are asked even
  // when the point lies outside this rectangle, since they may reach beyond it.
  if (!m_hitAllowed)
    return nullptr;
  CGRectangle* result = IsInside(x, y) ? this : nullptr;
  ForEachSubRectangle([&](CGRectangle* rectangle) {
    if (CGRectangle* hit = rectangle->HitTest(x, y))
      result = hit;
  });
  return result;
}

int CGRectangle::HitTestFindAll(float x, float y, CObList* out) {
  if (!m_hitAllowed)
    return 0;
  int count = 0;
  // An ignorant rectangle leaves out only itself; its children are still searched. Parents are
  // added before their children, and a null list gives the count alone.
  if (!m_ignorant && IsInside(x, y)) {
    if (out)
      out->AddTail(this);
    count = 1;
  }
  ForEachSubRectangle([&](CGRectangle* rectangle) { count += rectangle->HitTestFindAll(x, y, out); });
  return count;
}

void CGRectangle::LookupColorTable(CResourceSea* sea, COLORREF* colours, int* widths, UINT& count, UINT max,
                                   int mode) {
  if (!sea || !colours)
    return;
  CResourceList list(sea, L"CurveColors");
  // Modes 1 and 3 read, mode 2 writes. When reading, the arrays must hold max elements: 70 stored
  // lines with max 64 give 64.
  if (mode == 1 || mode == 3) {
    count = static_cast<UINT>(std::min<std::size_t>(list.NrElements(), max));
    UINT i = 0;
    for (bool more = list.GotoHead(); more && i < count; more = list.GotoNext(), ++i) {
      CResourceEntry* line = list.GetCurrentLine();
      colours[i] = RGB(static_cast<BYTE>(line->GetInt(0)), static_cast<BYTE>(line->GetInt(1)),
                       static_cast<BYTE>(line->GetInt(2)));
      if (widths)
        widths[i] = line->GetInt(3);
    }
    count = i;
    // With nothing stored, up to 33 built-in colours of width 1 are supplied, so max 64 gives 33
    // and max 10 gives 10.
    if (count == 0) {
      for (UINT n = 0; n < max && n < 33; ++n) {
        colours[n] = Farbtabellen::PersoltFarbe(static_cast<int>(n));
        if (widths)
          widths[n] = 1;
        count = n + 1;
      }
    } else {
      // The first four colours are the system's own, whatever the list says.
      for (UINT n = 0; n < 4 && n < count; ++n)
        colours[n] = Farbtabellen::PersoltFarbe(static_cast<int>(n));
    }
  } else if (mode == 2) {
    // The old lines are removed first, so a shorter table leaves no leftovers. Here count is an
    // input, and missing widths are stored as 1.
    list.RemoveAll();
    for (UINT i = 0; i < count; ++i) {
      CResourceEntry* line = list.AddLineTail();
      line->SetInt(GetRValue(colours[i]), 0);
      line->SetInt(GetGValue(colours[i]), 1);
      line->SetInt(GetBValue(colours[i]), 2);
      line->SetInt(widths ? widths[i] : 1, 3);
    }
  }
}

void CGRectangle::LookupColorTable(COLORREF* colours, int* widths, UINT& count) {
  // The arrays passed in need room for 64 elements.
  LookupColorTable(TheProjectSea(), colours, widths, count, 64, 3);
}

void CGRectangle::LookupLinewidthValues(CResourceSea* sea, float* widths, int* pointLimit, int mode) {
  // Set before the lookup, so a caller without a sea still gets usable widths in mode 3. The array
  // must hold three values.
  if (mode == 3 && widths) {
    widths[0] = 0.01f;
    widths[1] = 0.05f;
    widths[2] = 0.1f;
  }
  // The local stands in when the caller passes no limit; it shares the key with the widths, at
  // index 3.
  int limit = pointLimit ? *pointLimit : 4100;
  if (sea) {
    const auto how = static_cast<lookup::mode>(mode);
    if (widths) {
      sea->LookupFloat(how, L"LineWidthValues", widths[0], 0);
      sea->LookupFloat(how, L"LineWidthValues", widths[1], 1);
      sea->LookupFloat(how, L"LineWidthValues", widths[2], 2);
    }
    sea->LookupInt(how, L"LineWidthValues", limit, 3);
  }
  if (pointLimit)
    *pointLimit = limit;
}

void CGRectangle::GetPersoltColorTable(COLORREF* colours, UINT& count, UINT max) {
  // The order is the order in which curves get their colours. There are 22 entries, so a larger
  // max still yields 22 and a smaller one cuts the tail.
  static const int kScopeIndices[] = {0, 2, 23, 22, 8, 16, 25, 26, 7, 14, 29, 13, 11, 3, 12, 21, 30, 5, 17, 28, 10, 32};
  count = 0;
  for (int index : kScopeIndices) {
    if (count >= max)
      break;
    colours[count++] = Farbtabellen::ScopeFarbe(index);
  }
}

void CGRectangle::LookupFontParams(int mode, LOGFONTW& font, CString prefix) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  // A negative mode means deletion and must be caught before the cast to a lookup mode.
  if (mode < 0) {
    RemoveFontParams(prefix);
    return;
  }
  const auto how = static_cast<lookup::mode>(mode);
  // The prefix is used as given, without the instance name; a caller that wants keys per instance
  // has to put the name into it. RemoveFontParams deletes the same four keys.
  const CString sizes = prefix + L"_Sizes";
  sea->LookupInt(how, sizes, font.lfHeight, 0);
  sea->LookupInt(how, sizes, font.lfWidth, 1);
  sea->LookupInt(how, sizes, font.lfEscapement, 2);
  sea->LookupInt(how, sizes, font.lfOrientation, 3);
  const CString attributes = prefix + L"_Attrib";
  sea->LookupInt(how, attributes, font.lfWeight, 0);
  sea->LookupInt(how, attributes, font.lfItalic, 1);
  sea->LookupInt(how, attributes, font.lfUnderline, 2);
  sea->LookupInt(how, attributes, font.lfStrikeOut, 3);
  const CString parameters = prefix + L"_Param";
  sea->LookupInt(how, parameters, font.lfCharSet, 0);
  sea->LookupInt(how, parameters, font.lfOutPrecision, 1);
  sea->LookupInt(how, parameters, font.lfClipPrecision, 2);
  sea->LookupInt(how, parameters, font.lfQuality, 3);
  sea->LookupInt(how, parameters, font.lfPitchAndFamily, 4);
  sea->LookupText(how, prefix + L"_Name", font.lfFaceName, LF_FACESIZE, 0);
}

void CGRectangle::RemoveFontParams(CString prefix) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  sea->Delete(prefix + L"_Sizes");
  sea->Delete(prefix + L"_Attrib");
  sea->Delete(prefix + L"_Param");
  sea->Delete(prefix + L"_Name");
}

unsigned int CGRectangle::CollectAllRectanglesFromRegistry(CTypedPtrList<CObList, CGRectangle*>& out,
                                                           const CGraphMod* top, const CRuntimeClass* cls) {
  for (CRectangleRegistryEntry* entry = CRectangleRegistryEntry::m_head; entry; entry = entry->Next()) {
    CGRectangle* rectangle = entry->Rectangle();
    if (!rectangle)
      continue;
    // A null top or cls switches its filter off. The class test is for identity, so a class
    // derived from cls does not match.
    if (top && rectangle->TopGraphModule() != top)
      continue;
    if (cls && entry->RuntimeClassAtRegistration() != cls)
      continue;
    out.AddTail(rectangle);
  }
  // The list is not emptied first, so the result counts earlier elements too: two already there
  // and three found give 5.
  return static_cast<unsigned int>(out.GetCount());
}
