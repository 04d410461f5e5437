// The result browser's navigation tree, its mosaic and the values of the
// tiles.
#include "tobrekk/windows/DiggerWindow.h"

#include <cadrimo/CommandDispatcher.h>
#include <dovrane/Formatting.h>
#include <gervanti/XTreeView.h>
#include <scope/CnScope.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>

#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/windows/DiggerWindowTexts.h"
#include "tobrekk/windows/LibResources.h"

using namespace diggerwindow;

namespace {

// Cuts text that doesn't fit and writes the terminator itself, because wcsncpy leaves none when
// the source fills the count. size must be at least 1: with 0, size - 1 would wrap to a huge
// count.
void CopyText(wchar_t* target, std::size_t size, const wchar_t* text) {
  std::wcsncpy(target, Text(text), size - 1);
  target[size - 1] = 0;
}
// Takes the capacity from the array type, so it suits the fixed text arrays of a tile. A plain
// pointer needs the form with an explicit size.
template <std::size_t N>
void CopyText(wchar_t (&target)[N], const wchar_t* text) {
  CopyText(target, N, text);
}

// elements must point to at least six ints; the result is a copy that stays valid when a tile or
// tree item changes afterwards.
QClavis KeyOf(const int* elements) {
  QClavis key;
  std::copy(elements, elements + 6, key.idx);
  return key;
}

// An element of -1 means "not set". UpdateMosaicTiles uses this test to tell that no tile has the
// focus.
bool IsAllUnset(const QClavis& key) {
  return std::all_of(key.idx, key.idx + 6, [](int e) { return e == -1; });
}

CString Formatted(double value) { return Formatting::format(value, 3, 6); }

// The worst point of a track and its position on the trigger axis; a track
// whose trigger has no interval still tells its point (position 0).
bool WorstTrackPoint(const CTobrekkTrackScalarStore& tracks, const QClavis& key, float& margin, float& position,
                     CMeasuringResultLimitScalar& point) {
  position = 0;
  return tracks.FindMaximum(key, 1, margin, &position, &point) || tracks.FindMaximum(key, 1, margin, nullptr, &point);
}

}  // namespace

// ---------------------------------------------------------------------------
// Keys, levels and distances

bool CDiggerWindowModule::ClavisMatches(const QClavis& a, const QClavis& b) {
  // -1 on either side matches anything, so the test is symmetric but not transitive: a key with
  // only mode 3 set matches both mode 3, instrument 5 and mode 3, instrument 7, which do not match
  // each other.
  for (int i = 0; i < 6; ++i)
    if (a.idx[i] != -1 && b.idx[i] != -1 && a.idx[i] != b.idx[i])
      return false;
  return true;
}

// Overwrites only the elements that belong to the level and leaves the rest of the target as it
// was. Applying it level by level from the root therefore builds up the key of a tree path; a
// separator or unknown kind adds nothing.
void CDiggerWindowModule::TakeLevelElements(int kind, const QClavis& from, QClavis& to) {
  switch (kind) {
    case level_mode:
    case level_phys_mode:
    case level_control_1:
    case level_control_2:
    case level_control_3:
      to.Mode(from.Mode());
      break;
    case level_rotor:
      to.Channel(from.Channel());
      to.Location(from.Location());
      break;
    case level_instrument:
      to.Instrument(from.Instrument());
      to.Parameter(from.Parameter());
      break;
    case level_sensor:
      to.ApplicationSignal(from.ApplicationSignal());
      break;
    default:
      break;
  }
}

// The levels end at the first separator, at m_levelCount or at kLevels, whichever comes first; the
// clamp keeps the loop inside m_levels. The size of the result is the depth of every branch that
// BuildTree creates.
std::vector<int> CDiggerWindowModule::LevelsInUse() const {
  std::vector<int> levels;
  for (unsigned i = 0; i < std::min(m_levelCount, kLevels) && m_levels[i] != level_separator; ++i)
    levels.push_back(m_levels[i]);
  return levels;
}

// Yields the number that identifies an item among its siblings, plus its caption if text is given.
// A result of -1 tells UpdateMosaicTiles that the kind has no caption of its own, so the tile's
// first text is left alone.
int CDiggerWindowModule::LevelKeyAndText(int kind, const QClavis& key, CString* text) const {
  CString name;
  int itemKey = -1;
  switch (kind) {
    case level_mode:
      itemKey = key.Mode();
      name = Text(m_params.ModeName(itemKey));
      break;
    // Modes with the same physical mode get the same item key and so share one tree item. A mode
    // without a property row keeps -1 and an empty name.
    case level_phys_mode: {
      const auto& properties = m_params.ModeProperty();
      const auto row = properties.find(QIdx1(key.Mode()));
      if (row != properties.end()) {
        itemKey = row->second.phys_mode;
        name = Text(m_params.PhysModeName(itemKey));
      }
      break;
    }
    case level_rotor:
      // Packs two elements into one int: channel 2 and location 3 give 2 * 65536 + 3 = 131075. Two
      // pairs stay distinct as long as the low part lies in 0 to 65535; the instrument level below
      // packs its pair in the same way.
      itemKey = key.Channel() * 65536 + key.Location();
      name.Format(L"%s %s", Text(m_params.LocationName(key.Location())), Text(m_params.ChannelName(key.Channel())));
      break;
    case level_instrument: {
      itemKey = key.Parameter() * 65536 + key.Instrument();
      name = Text(m_params.InstrumentName(key.Instrument()));
      const auto& parameters = m_params.InstrumentParam();
      const auto entries = std::count_if(parameters.begin(), parameters.end(),
                                         [&](const auto& p) { return p.second.instrument == key.Instrument(); });
      // The parameter name is added only when the table holds at least two entries for this
      // instrument; with a single one the instrument name is enough to tell the items apart.
      if (entries >= 2)
        name.Format(L"%s %s", Text(m_params.InstrumentName(key.Instrument())),
                    Text(m_params.InstrumentParamName(key.Parameter())));
      break;
    }
    case level_sensor:
      itemKey = key.ApplicationSignal();
      name = Text(m_params.ApplicationSignalName(itemKey));
      break;
    default:  // the control-value levels have no names; the separator no items
      break;
  }
  if (text)
    *text = name.Left(199);
  return itemKey;
}

// Scales the gap to the limit by the gap between limit and learned mean: 1 at the mean, 0 at the
// limit, negative beyond it. Upper limit 10 and mean 4 give 0.5 for value 7 and -0.5 for 13; lower
// limit 2 and mean 6 give 0.5 for value 4, as both differences change sign.
double CDiggerWindowModule::ScalarDistance(const CMeasuringResultLimitScalar& value) {
  if (value.StdLimitType() == QVLimitBase::no_direction)
    return 0.0;
  const double limit = value.StdLimit();
  const double mean = value.Average();
  // Equal limit and mean would make the divisor below zero, so the value counts as lying on the
  // limit. The limit type is tested before this because an entry without a direction has no
  // distance to measure.
  if (limit == mean)
    return 0.0;
  // A lower limit above the learned mean measures the plain distance.
  if (value.StdLimitType() == QVLimitBase::lower_limit && limit - mean > 0)
    return value.Value() - limit;
  // The lower limit above the mean had to be dealt with before: with limit 5, mean 3 and value 6
  // this quotient would be -0.5 although the value keeps the limit, while the plain distance is 1.
  return (limit - value.Value()) / (limit - mean);
}

// A distance that is not a number (sensitivity 0) counts as far beyond.
int CDiggerWindowModule::TileState(double distance) {
  // Turns a distance into a colour number from 0 to 31. 1 or more gives 0, 0.5 gives 24 - 12 = 12,
  // -0.5 gives 31 - 4 = 27, and -1 or less gives 31. The non-finite case must leave first, since
  // converting such a number to int is undefined.
  if (!std::isfinite(distance))
    return 31;
  if (distance <= 0)
    return 31 - static_cast<int>(8 * std::max(distance + 1, 0.0));
  return 24 - static_cast<int>(24 * std::min(distance, 1.0));
}

// -1 in the set stands for "all instruments". An empty set lets none pass.
bool CDiggerWindowModule::InstrumentPasses(int instrument) const {
  const std::set<int>& set = m_selections[1];
  return set.count(-1) != 0 || set.count(instrument) != 0;
}

// Writes the elements in a fixed order with "x" for each unset one, so the position of a name
// tells which element it is. The cut to 79 characters applies here, before CopyText fits the text
// to its target.
CString CDiggerWindowModule::ClavisTooltipText(const QClavis& key) const {
  CString text;
  auto add = [&](int element, const wchar_t* name) {
    if (element == -1)
      text += L"x  ";
    else
      text += CString(Text(name)) + L"  ";
  };
  add(key.Mode(), m_params.ModeName(key.Mode()));
  add(key.Instrument(), m_params.InstrumentName(key.Instrument()));
  add(key.Parameter(), m_params.InstrumentParamName(key.Parameter()));
  add(key.Location(), m_params.LocationName(key.Location()));
  add(key.Channel(), m_params.ChannelName(key.Channel()));
  if (key.ApplicationSignal() == -1)
    text += L"x";
  else
    text += Text(m_params.ApplicationSignalName(key.ApplicationSignal()));
  return text.Left(79);
}

// ---------------------------------------------------------------------------
// The tree

bool CDiggerWindowModule::BuildTree(bool full) {
  if (!m_tree)
    return false;
  // A full build starts from an empty tree, and it stays empty if there are no rows. Otherwise the
  // existing items are kept and only missing ones are added, so the result tells whether the tree
  // has grown.
  if (full)
    m_tree->ResetTreeView();
  const auto& rows = m_params.IpParamAndStore();
  if (rows.empty())
    return false;
  const std::vector<int> levels = LevelsInUse();
  // A selection filters only while its level is part of the tree; without an instrument level, for
  // example, the instrument selection does not restrict the rows. -1 in a set lets everything
  // pass.
  auto passes = [&](const QClavis& key) {
    for (int kind : levels) {
      const std::set<int>* set = nullptr;
      int element = -1;
      if (kind == level_mode) {
        set = &m_selections[0];
        element = key.Mode();
      } else if (kind == level_instrument) {
        set = &m_selections[1];
        element = key.Instrument();
      } else if (kind == level_rotor) {
        set = &m_selections[2];
        element = key.Location();
      }
      if (set && !set->count(-1) && !set->count(element))
        return false;
    }
    return true;
  };
  bool added = false;
  CString text;
  for (const auto& [key, row] : rows) {
    // A partial build looks only at rows of the current mode and the base mode.
    if (!full && key.Mode() != m_mode && key.Mode() != m_baseMode)
      continue;
    if (!passes(key))
      continue;
    // Each row is walked from the root down, gaining the elements of one level per step. Rows that
    // agree in the upper levels reuse the same items: two rows with equal mode but different
    // instruments share the mode item and part below it.
    QClavis accumulated;
    HTREEITEM parent = nullptr;
    for (int kind : levels) {
      TakeLevelElements(kind, key, accumulated);
      const int itemKey = LevelKeyAndText(kind, accumulated, &text);
      HTREEITEM item = FindTreeChild(kind, accumulated, parent);
      if (!item) {
        item = m_tree->CreateTreeItem(text, parent, kind, kind + 1);
        // The item stores the key of its path so far, not the whole row key. FindTreeChild later
        // compares the kind and item key, and the mosaic takes its cell keys from the stored
        // elements. An item shared by several rows keeps the key of the row that created it.
        m_tree->SetItemData(item, kind, itemKey, accumulated.idx);
        added = true;
      }
      parent = item;
    }
  }
  return added;
}

// A null parent searches the top level. Only kind and item key are compared, both produced by the
// same LevelKeyAndText that BuildTree stored, so a change to the packing there takes effect on
// both sides together.
HTREEITEM CDiggerWindowModule::FindTreeChild(int kind, const QClavis& key, HTREEITEM parent) const {
  if (!m_tree)
    return nullptr;
  CTreeCtrl& tree = m_tree->GetTreeCtrl();
  const int itemKey = LevelKeyAndText(kind, key, nullptr);
  for (HTREEITEM child = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); child;
       child = tree.GetNextSiblingItem(child)) {
    const CXTreeView::ItemData* data = m_tree->GetItemData(child);
    if (data && data->Typ == kind && data->Id == itemKey)
      return child;
  }
  return nullptr;
}

// Descends along the key and stops two levels above the given kind. With levels mode, rotor,
// instrument, sensor, a tile of kind sensor leads to the rotor item, whose grid has instruments
// and sensors as its axes. The separator kind leads down to the leaf; any missing item on the way
// gives null.
HTREEITEM CDiggerWindowModule::FindTreeItem(int kind, const QClavis& key) const {
  const std::vector<int> levels = LevelsInUse();
  HTREEITEM current = nullptr;
  for (std::size_t j = 0; j < levels.size(); ++j) {
    HTREEITEM found = FindTreeChild(levels[j], key, current);
    if (!found)
      return nullptr;
    current = found;
    // A tile carries the kind of the level below the grandchildren.
    if (kind != level_separator && j + 2 < kLevels && m_levels[j + 2] == kind)
      return current;
  }
  return kind == level_separator ? current : nullptr;
}

// Null means back to the top: no selection, collapsed top-level items and no remembered focus.
// Selecting an item leaves m_focus alone, so a tile clicked before can be focused again in the
// next grid.
void CDiggerWindowModule::SelectTreeItem(HTREEITEM item) {
  if (!m_tree)
    return;
  HWND tree = m_tree->m_hWnd;
  if (item) {
    TreeView_SelectItem(tree, item);
    TreeView_EnsureVisible(tree, item);
    return;
  }
  // The focus is cleared before the selection changes, because the tree control sends its
  // selection notification from within TreeView_SelectItem.
  m_focus = QClavis();
  TreeView_SelectItem(tree, nullptr);
  for (HTREEITEM top = TreeView_GetRoot(tree); top; top = TreeView_GetNextSibling(tree, top))
    TreeView_Expand(tree, top, TVE_COLLAPSE);
}

void CDiggerWindowModule::ResetToTop() { SelectTreeItem(nullptr); }

// The path "ancestor / descendant" of an item.
int CDiggerWindowModule::TitleDepth(HTREEITEM item, CString& path) const {
  CTreeCtrl& tree = m_tree->GetTreeCtrl();
  int depth = 0;
  path.Empty();
  // Climbs from the item to the root and puts each caption in front of the path; a null item gives
  // an empty path and depth 0. Format reads from a copy of path because it writes its result into
  // the same string.
  for (HTREEITEM at = item; at; at = tree.GetParentItem(at), ++depth) {
    const CString text = tree.GetItemText(at);
    if (path.IsEmpty())
      path = text;
    else
      path.Format(L"%s / %s", text.GetString(), CString(path).GetString());
  }
  return depth;
}

// ---------------------------------------------------------------------------
// The mosaic

void CDiggerWindowModule::ShowTreeSelection() {
  if (!m_tree || !m_mosaic)
    return;
  CTreeCtrl& tree = m_tree->GetTreeCtrl();
  HTREEITEM selection = tree.GetSelectedItem();
  // An item without children is a leaf and gets the detail display instead of a grid.
  if (selection && !tree.GetChildItem(selection)) {
    ShowLeafDetails();
    return;
  }
  if (selection) {
    // A grid needs children and grandchildren for its two axes. If the children are leaves, the
    // selection moves up one level, or to the top, and this call ends without drawing. Testing the
    // first child is enough, since BuildTree makes all branches equally deep.
    HTREEITEM first = tree.GetChildItem(selection);
    if (first && !tree.GetChildItem(first)) {
      // Leaves are shown as tiles of their parent's grid.
      if (HTREEITEM parent = tree.GetParentItem(selection))
        SelectTreeItem(parent);
      else
        SelectTreeItem(nullptr);
      return;
    }
  }
  // The curves and the scope's tile are released before the tiles are given back. ShowLeafDetails
  // clears the mosaic in the same order.
  if (CnScope* scope = m_mosaic->DasScope())
    scope->AlleKurvenAbmelden();
  m_mosaic->ScopeSteinSetzen(nullptr);
  m_mosaic->AlleSteineInDenVorrat();

  QClavis selectionKey;
  // The title sits at column 0, row 0. UpdateMosaicTiles skips that place, and event 1 on it leads
  // one level up. Without a selection there is no title and selectionKey keeps its default.
  if (selection) {
    CString path;
    TitleDepth(selection, path);
    int kind = 0;
    int id = 0;
    const int* key = m_tree->GetItemClavis(selection, kind, id);
    if (key)
      selectionKey = KeyOf(key);
    CMosaicView::Mosaikstein* title = m_mosaic->NeuenSteinSetzen(0, 0, path, L"", kind, 0, selectionKey.idx);
    title->Farbe = state_title;
  }

  // Layout 0 puts the children of the selection across the columns and the grandchildren down the
  // rows; any other value swaps the axes.
  const bool columnsFirst = m_dialog->m_layout == 0;
  std::vector<CMosaicView::Mosaikstein*> first;
  std::vector<CMosaicView::Mosaikstein*> second;
  int grandchildKind = 0;
  // Positions count from 1, as row 0 and column 0 hold the headers. The key gets only the
  // selection's elements and those of the item's own level, so a grandchild header says nothing
  // about the child it was found under and can serve all of them.
  auto header = [&](HTREEITEM item, int position, bool onFirstAxis) {
    const CXTreeView::ItemData* data = m_tree->GetItemData(item);
    QClavis key = selectionKey;
    if (data)
      TakeLevelElements(data->Typ, KeyOf(data->Clavis), key);
    const bool column = onFirstAxis == columnsFirst;
    CMosaicView::Mosaikstein* tile =
        m_mosaic->NeuenSteinSetzen(column ? position : 0, column ? 0 : position, tree.GetItemText(item), L"",
                                   data ? data->Typ : 0, data ? data->Id : 0, key.idx);
    // Locked tiles are passed over by UpdateMosaicTiles, so a header keeps its caption and colour.
    tile->Gesperrt = true;
    tile->Farbe = state_header;
    CopyText(tile->Tooltip, ClavisTooltipText(key));
    return tile;
  };
  for (HTREEITEM child = selection ? tree.GetChildItem(selection) : tree.GetRootItem(); child;
       child = tree.GetNextSiblingItem(child)) {
    first.push_back(header(child, static_cast<int>(first.size()) + 1, true));
    for (HTREEITEM grandchild = tree.GetChildItem(child); grandchild; grandchild = tree.GetNextSiblingItem(grandchild)) {
      const CXTreeView::ItemData* data = m_tree->GetItemData(grandchild);
      const int itemKey = data ? data->Id : 0;
      if (data)
        grandchildKind = data->Typ;
      // Equal grandchildren under different children share one header.
      const bool known = std::any_of(second.begin(), second.end(),
                                     [&](const CMosaicView::Mosaikstein* s) { return s->Wert2 == itemKey; });
      if (!known)
        second.push_back(header(grandchild, static_cast<int>(second.size()) + 1, false));
    }
  }

  // Value tiles carry the kind of the level below the grandchildren, which FindTreeItem needs to
  // find the next grid. If the grandchildren are on the last level, or there are none, the
  // separator stays and marks the tile as standing for a leaf.
  int valueKind = level_separator;
  if (!second.empty()) {
    const int* at = std::find(m_levels, m_levels + std::min(m_levelCount, kLevels), grandchildKind);
    if (at + 1 < m_levels + std::min(m_levelCount, kLevels))
      valueKind = at[1];
  }

  const auto& rows = m_params.IpParamAndStore();
  // The first parameterised row under the cell key, if any.
  auto findRow = [&](const QClavis& cell) -> const QClavis* {
    // The scan goes on to the end because matches need not be adjacent: a cell with an unset mode
    // and instrument 4 can match rows under several modes. Rows that sort before the cell key are
    // not looked at.
    for (auto row = rows.lower_bound(cell); row != rows.end(); ++row)
      if (ClavisMatches(row->first, cell))
        return &row->first;
    return nullptr;
  };
  auto valueTile = [&](int column, int row, const QClavis& cell, const QClavis& tooltipKey) {
    CMosaicView::Mosaikstein* tile = m_mosaic->NeuenSteinVorbereiten(column, row, valueKind, 0, cell.idx);
    tile->Farbe = state_empty;
    CopyText(tile->Tooltip, ClavisTooltipText(tooltipKey));
  };
  if (!first.empty() && !second.empty()) {
    const auto& columns = columnsFirst ? first : second;
    const auto& rowHeaders = columnsFirst ? second : first;
    for (const CMosaicView::Mosaikstein* r : rowHeaders)
      for (const CMosaicView::Mosaikstein* c : columns) {
        // The cell key joins the selection, the row header and the column header. A combination
        // without a parameterised row gets no tile, so the grid can have gaps.
        QClavis cell = selectionKey;
        TakeLevelElements(r->Wert1, KeyOf(r->Clavis), cell);
        TakeLevelElements(c->Wert1, KeyOf(c->Clavis), cell);
        if (findRow(cell))
          valueTile(c->Spalte, r->Zeile, cell, cell);
      }
  } else {
    // With a single tree level there is no second axis: each child gets one value tile beside or
    // below its header. The tooltip names the row that was found, which can have more elements set
    // than the cell.
    for (const CMosaicView::Mosaikstein* h : first) {
      QClavis cell = selectionKey;
      TakeLevelElements(h->Wert1, KeyOf(h->Clavis), cell);
      if (const QClavis* found = findRow(cell))
        valueTile(columnsFirst ? h->Spalte : 1, columnsFirst ? 1 : h->Zeile, cell, *found);
    }
  }
  m_mosaic->LayoutErneuern();
  m_mosaic->Invalidate();
  // The value tiles are still empty here; this call fills in texts, colours and the focus.
  UpdateMosaicTiles();
}

// Shows the selected leaf from the first source that has a result: a single value as four rows,
// else a curve, else a track, the latter two in the scope. Does nothing without a selection.
void CDiggerWindowModule::ShowLeafDetails() {
  if (!m_tree || !m_mosaic)
    return;
  CTreeCtrl& tree = m_tree->GetTreeCtrl();
  HTREEITEM leaf = tree.GetSelectedItem();
  if (!leaf)
    return;
  CnScope* scope = m_mosaic->DasScope();
  if (scope)
    scope->AlleKurvenAbmelden();
  m_mosaic->ScopeSteinSetzen(nullptr);
  m_mosaic->AlleSteineInDenVorrat();

  CString path;
  TitleDepth(leaf, path);
  int kind = 0;
  int id = 0;
  const int* elements = m_tree->GetItemClavis(leaf, kind, id);
  const QClavis key = elements ? KeyOf(elements) : QClavis();
  CMosaicView::Mosaikstein* title =
      m_mosaic->NeuenSteinSetzen(0, 0, path, LoadLibString(kDetails), kind, 0, key.idx);
  title->Farbe = state_header;
  CopyText(title->Tooltip, ClavisTooltipText(key));

  // Both tiles have their own column, 0 for the heading and 1 for the value. A tileKind of 0 keeps
  // UpdateMosaicTiles and the zoom click away from the value tile.
  auto detailRow = [&](int row, UINT heading, const CString& value, int tileKind) {
    CMosaicView::Mosaikstein* h = m_mosaic->NeuenSteinSetzen(0, row, LoadLibString(heading), L"", 0, 0, key.idx);
    h->Gesperrt = true;
    CMosaicView::Mosaikstein* v = m_mosaic->NeuenSteinSetzen(1, row, value, L"", tileKind, 0, key.idx);
    v->Farbe = state_header;
  };
  // The one entry of a map under the key: the exact one, else the only match.
  auto single = [&](const auto& map, auto takesPart) -> decltype(&map.begin()->second) {
    // An exact hit is returned without asking takesPart. Otherwise a second match yields null, as
    // the key then does not name one entry. The pointer refers into the map and is valid only
    // while that entry exists.
    const auto exact = map.find(key);
    if (exact != map.end())
      return &exact->second;
    decltype(&map.begin()->second) found = nullptr;
    for (auto at = map.lower_bound(key); at != map.end(); ++at) {
      if (!ClavisMatches(at->first, key) || !takesPart(at->first, at->second))
        continue;
      if (found)
        return nullptr;
      found = &at->second;
    }
    return found;
  };
  // The title's second text gives way to the curve. The locked tile at row 0 holds the figures,
  // and the tile below it becomes the place of the scope.
  auto curveTiles = [&](const CString& text) {
    title->Text2[0] = 0;
    CMosaicView::Mosaikstein* top = m_mosaic->NeuenSteinSetzen(1, 0, text, L"", level_separator, 0, key.idx);
    top->Gesperrt = true;
    CMosaicView::Mosaikstein* host = m_mosaic->NeuenSteinSetzen(1, 1, text, L"", 0, 0, key.idx);
    host->Farbe = state_header;
    m_mosaic->ScopeSteinSetzen(host);
  };
  auto show = [&](const CVisDataItem& values, const CVisDataItem& limits) {
    // The instrument can be -1 for "not set"; the clamp to 0 keeps it from becoming a huge number
    // in the conversion to unsigned.
    m_mosaic->SelectScopePrefs(static_cast<unsigned>(std::max(key.Instrument(), 0)));
    if (!scope)
      return;
    try {
      scope->NeueKurveAnmelden(&values, false, 11, 0, -1);
      scope->NeueKurveAnmelden(&limits, false, 10, 0, -1);
    } catch (...) {
      // An empty curve is not shown; the tiles still tell its values.
    }
  };

  bool shown = false;
  if (m_values) {
    const auto* scalar = single(m_values->SingleValueMap(),
                                [&](const QClavis& k, const auto&) { return InstrumentPasses(k.Instrument()); });
    if (scalar) {
      CString text;
      text.Format(L"%g", scalar->Value());
      detailRow(1, kValue, text, level_separator);
      // Only the value tile has a kind: it is coloured like a value tile.
      detailRow(2, kLimit, Formatted(scalar->StdLimit()) + L" " + UnitText(key), 0);
      detailRow(3, kLearnedMean, Formatted(scalar->Average()) + L" " + UnitText(key), 0);
      text.Format(L"%g", scalar->StdPos());
      detailRow(4, kPosition, text, 0);
      shown = true;
    }
    const auto* curve = scalar ? nullptr
                               : single(m_values->SigCurveLimitMap(), [](const QClavis&, const auto& c) {
                                   return !c.Limit().empty() && c.Limit().front().DistanceSet();
                                 });
    // The emptiness test is needed again because an exact hit in single bypasses the filter that
    // demands a limit; front() on an empty list would be undefined.
    if (curve && !curve->Limit().empty()) {
      const auto& limit = curve->Limit().front();
      const std::uint64_t i = limit.DistanceIndex();
      const auto& d = curve->description();
      const float step = d.X(0).Delta();
      // The index is used on both curves, so both need samples and must be long enough. If not,
      // the text leaves out value and limit but still tells the position.
      const bool inside = i < curve->elements() && curve->begin() && i < limit.Curve().elements() &&
                          limit.Curve().begin();
      CString text = LoadLibString(kValue) + L" / " + LoadLibString(kLimit) + L": ";
      if (inside)
        text += Formatted(curve->begin()[i]) + L" / " + Formatted(limit.Curve().begin()[i]);
      // The position is the sample index times the step: index 12 with step 0.5 gives 6.
      text += L" " + d.Y(0).Unit().prefixunit(false) + L" @ " + Formatted(step * static_cast<double>(i)) + L" " +
              d.X(0).Unit().prefixunit(false);
      curveTiles(text);
      const auto n = curve->elements();
      // The samples go into members, whose addresses remain valid after this method returns,
      // unlike those of locals. Both curves are given start 0 and the same step, so equal indices
      // lie at the same position.
      if (curve->begin())
        m_measuredCurve.CopyCurve(curve->begin(), n, 0.0f, step);
      m_measuredCurve.XUnit() = CMeasuringUnit(d.X(0).Unit());
      m_measuredCurve.YUnit() = CMeasuringUnit(d.Y(0).Unit());
      if (limit.Curve().begin())
        m_limitCurve.CopyCurve(limit.Curve().begin(), limit.Curve().elements(), 0.0f, step);
      m_limitCurve.XUnit() = m_measuredCurve.XUnit();
      m_limitCurve.YUnit() = m_measuredCurve.YUnit();
      show(m_measuredCurve, m_limitCurve);
      shown = true;
    }
    const CTobrekkTrackScalarStore& tracks = m_values->TrackScalarStore();
    const QIdx1& trackKey = tracks.KeyOfPalvorn(key);
    const auto track = tracks.ValueMap().find(trackKey);
    // Tracks come last and are used only when neither a single value nor a curve was shown.
    if (!shown && track != tracks.ValueMap().end()) {
      float margin = 0;
      float position = 0;
      CMeasuringResultLimitScalar point;
      CString text = LoadLibString(kValue) + L" / " + LoadLibString(kLimit) + L": ";
      if (WorstTrackPoint(tracks, key, margin, position, point))
        text += Formatted(point.Value()) + L" / " + Formatted(point.StdLimit());
      text += L" " + track->second.ValueUnit().prefixunit(false) + L" @ " + Formatted(position) + L" " +
              track->second.PositionUnit().prefixunit(false);
      curveTiles(text);
      tracks.GeneratePolygonData(key, 0, m_trackValues);
      tracks.GeneratePolygonData(key, 1, m_trackLimits);
      show(m_trackValues, m_trackLimits);
      shown = true;
    }
  }
  // Also reached when there is no value store at all; the message replaces the details caption set
  // with the title.
  if (!shown)
    CopyText(title->Text2, FormatLibString(kNotFound, ClavisTooltipText(key)));
  m_mosaic->Invalidate();
}

// Setting 2 puts the value in the second text of each tile, setting 1 only when notOk is set.
// Otherwise the second text is cleared, and only a tile of separator kind shows the value, in its
// first text, because the other kinds have the level's name there.
void CDiggerWindowModule::PlaceTileText(CMosaicView::Mosaikstein& tile, const CString& text, bool notOk) {
  const int show = m_dialog->m_showValues;
  if (show == 2 || (show == 1 && notOk)) {
    CopyText(tile.Text2, text);
  } else {
    tile.Text2[0] = 0;
    if (tile.Wert1 == level_separator)
      CopyText(tile.Text1, text);
  }
}

void CDiggerWindowModule::UpdateMosaicTiles() {
  if (!m_mosaic)
    return;
  CString text;
  for (CMosaicView::Mosaikstein* tile : m_mosaic->Mosaiksteine()) {
    // Leaves out headers, tiles without a kind and the title, as their texts are not measured
    // values.
    if (tile->Gesperrt || tile->Wert1 == 0 || (tile->Spalte == 0 && tile->Zeile == 0))
      continue;
    // With the restriction on, tiles of other modes keep what they show instead of being emptied.
    if (m_modeRestricted && tile->Clavis[0] != m_mode && tile->Clavis[0] != m_baseMode)
      continue;
    QClavis shown;
    // The sources are tried in the order single value, curve, track, and the first that succeeds
    // has already set the tile's text, colour and tooltip. It also fills shown with the key of the
    // entry it chose.
    if (ScalarTileValue(*tile, shown) || CurveTileValue(*tile, shown) || TrackTileValue(*tile, shown)) {
      // The tile takes over the key of the entry shown, so a click, the focus or the inspector
      // refers to that entry and not to the wider cell.
      std::copy(shown.idx, shown.idx + 6, tile->Clavis);
      // Must come after the value methods: it writes the level's name into the first text. For the
      // separator kind the result is -1, so a value that PlaceTileText put there survives.
      if (LevelKeyAndText(tile->Wert1, shown, &text) != -1)
        CopyText(tile->Text1, text);
      if (!IsAllUnset(m_focus) && ClavisMatches(m_focus, shown))
        m_mosaic->MosaiksteinFokus(tile);
    } else {
      tile->Text1[0] = 0;
      tile->Text2[0] = 0;
      tile->Farbe = state_empty;
    }
  }
  m_mosaic->Invalidate();
}

// Picks the worst entry under the tile's key. Evaluated entries with a limit come first, by
// smallest distance: with evaluated 0.6 and 0.2 and a non-evaluated -0.5, the 0.2 is shown.
// Without any of them the tile shows a reference value.
bool CDiggerWindowModule::ScalarTileValue(CMosaicView::Mosaikstein& tile, QClavis& shownKey) {
  if (!m_values)
    return false;
  const QClavis key = KeyOf(tile.Clavis);
  const auto& values = m_values->SingleValueMap();
  const auto& limits = m_params.LimSValue();
  const CMeasuringResultLimitScalar* shown = nullptr;
  bool g = false;  // the shown evaluated entry has a limit
  double h = 0;
  bool second = false;  // an entry that is not evaluated was seen
  double l = 0;
  for (auto at = values.lower_bound(key); at != values.end(); ++at) {
    if (!InstrumentPasses(at->first.Instrument()) || !ClavisMatches(at->first, key))
      continue;
    const CMeasuringResultLimitScalar& e = at->second;
    const auto row = limits.find(at->first);
    // An entry counts as evaluated only if the limit table has a row under exactly its key and
    // that row asks for limit evaluation.
    const bool evaluated = row != limits.end() && row->second.eval_on == QVLimitBase::eval_limit;
    const bool hasLimit = e.StdLimitType() != QVLimitBase::no_direction;
    const double c = ScalarDistance(e);
    if (evaluated) {
      // As long as g is false any evaluated entry is taken; once it is true, only an entry with a
      // limit and a smaller distance replaces the shown one.
      if (!g || (hasLimit && c < h)) {
        shown = &e;
        shownKey = at->first;
        g = hasLimit;
        h = c;
      }
    } else if (!second || (hasLimit && c < l)) {
      second = true;
      l = c;
      // h and l are kept apart, so a non-evaluated entry never displaces an evaluated one that has
      // a limit, whatever its distance.
      if (!g) {
        shown = &e;
        shownKey = at->first;
      }
    }
  }
  if (!shown)
    return false;
  CString text = Formatted(shown->Value()) + L" " + UnitText(shownKey);
  if (!g)
    text += L" (Ref)";
  // A reference value is not reported as violating, even if its own distance is negative, and it
  // gets the reference colour instead of a graded one.
  PlaceTileText(tile, text, g && h < 0);
  tile.Farbe = g ? TileState(h) : state_reference;
  CopyText(tile.Tooltip, ClavisTooltipText(key));
  return true;
}

bool CDiggerWindowModule::CurveTileValue(CMosaicView::Mosaikstein& tile, QClavis& shownKey) {
  if (!m_values)
    return false;
  const QClavis key = KeyOf(tile.Clavis);
  const auto& curves = m_values->SigCurveLimitMap();
  const CMeasuringResultLimitCurve* shown = nullptr;
  for (auto at = curves.lower_bound(key); at != curves.end(); ++at) {
    const CMeasuringResultLimitCurve& c = at->second;
    if (c.Limit().empty() || !c.Limit().front().DistanceSet() || !ClavisMatches(at->first, key))
      continue;
    // An index beyond the samples cannot be shown.
    const auto& limit = c.Limit().front();
    // The indices are checked before the entry competes, so sample and limit can be read at the
    // index below without further tests.
    if (limit.DistanceIndex() >= c.elements() || limit.DistanceIndex() >= limit.Curve().elements() ||
        !c.begin() || !limit.Curve().begin())
      continue;
    // The smallest distance is the smallest C for every positive sensitivity.
    if (!shown || limit.Distance() < shown->Limit().front().Distance()) {
      shown = &c;
      shownKey = at->first;
    }
  }
  if (!shown)
    return false;
  const auto& limit = shown->Limit().front();
  const std::uint64_t i = limit.DistanceIndex();
  const float sample = shown->begin()[i];
  const float s = m_dialog->m_sensitivity;
  // Distance 0.25 with sensitivity 0.5 gives 0.5 and so colour 12. A sensitivity of 0 or less
  // gives NaN, which TileState turns into 31; the text's violation flag uses the undivided
  // distance and is not affected.
  const double c = s > 0 ? limit.Distance() / s : std::numeric_limits<double>::quiet_NaN();
  const auto& d = shown->description();
  PlaceTileText(tile, Formatted(sample) + L" " + d.Y(0).Unit().prefixunit(false), limit.Distance() < 0);
  tile.Farbe = TileState(c);
  CString tooltip;
  tooltip.Format(L"%5.2f / %5.2f @ %5.2f", sample, limit.Curve().begin()[i],
                 d.X(0).Delta() * static_cast<double>(i));
  CopyText(tile.Tooltip, tooltip);
  return true;
}

bool CDiggerWindowModule::TrackTileValue(CMosaicView::Mosaikstein& tile, QClavis& shownKey) {
  if (!m_values)
    return false;
  const QClavis key = KeyOf(tile.Clavis);
  const CTobrekkTrackScalarStore& tracks = m_values->TrackScalarStore();
  const CTobrekkTrackScalarStore::track_t* shown = nullptr;
  float best = 0;
  // Goes through all tracks because their map has its own key type; each key is translated back to
  // a six-element key before it can be matched.
  for (const auto& [trackKey, track] : tracks.ValueMap()) {
    const QClavis& k = tracks.PalvornOfKey(trackKey);
    if (!InstrumentPasses(k.Instrument()) || !ClavisMatches(k, key))
      continue;
    float margin = 0;
    if (!tracks.FindMaximum(k, 1, margin))
      continue;
    // The smallest margin is the worst, and a negative one marks a violation. Tracks for which no
    // margin can be found do not compete.
    if (!shown || margin < best) {
      shown = &track;
      shownKey = k;
      best = margin;
    }
  }
  if (!shown)
    return false;
  PlaceTileText(tile, Formatted(best) + L" " + shown->ValueUnit().prefixunit(false), best < 0);
  float margin = 0;
  float position = 0;
  CMeasuringResultLimitScalar point;
  // The loop asked only for margins; position and point are fetched once, for the winner.
  WorstTrackPoint(tracks, shownKey, margin, position, point);
  // The larger of the point's average and the sensitivity scales the margin: margin 2, average 4
  // and sensitivity 0.5 give 0.5, colour 12. If neither is positive the colour is 31.
  const double divisor = std::max(static_cast<double>(point.Average()), static_cast<double>(m_dialog->m_sensitivity));
  tile.Farbe = TileState(divisor > 0 ? margin / divisor : std::numeric_limits<double>::quiet_NaN());
  CString tooltip;
  tooltip.Format(L"%5.2f / %5.2f @ %6.1f", point.Value(), point.StdLimit(), position);
  CopyText(tile.Tooltip, tooltip);
  return true;
}

// ---------------------------------------------------------------------------
// Clicks on tiles

void CDiggerWindowModule::OnMosaiksteinEvent(CMosaicView::Mosaikstein* tile, unsigned event, unsigned flags) {
  if (!tile || !m_mosaic || !m_tree)
    return;
  if (event == 0) {
    // With Ctrl the tile's six key elements go to the inspector; without it, event 0 zooms, but
    // only on tiles that have a kind.
    if (flags & MK_CONTROL) {
      if (CCommandDispatcher* dispatcher = CommandDispatcher())
        dispatcher->ProcessCommand(kInspector, 1, tile->Clavis, nullptr);
    } else if (tile->Wert1 != 0) {
      m_mosaic->ZoomAufStein(tile);
    }
  } else if (event == 1) {
    CTreeCtrl& tree = m_tree->GetTreeCtrl();
    // The title leads to the parent of the selection, or to the top from a top-level item. At the
    // top there is nowhere to go.
    if (tile->Spalte == 0 && tile->Zeile == 0) {
      HTREEITEM selection = tree.GetSelectedItem();
      if (!selection)
        return;
      if (HTREEITEM parent = tree.GetParentItem(selection))
        SelectTreeItem(parent);
      else
        ResetToTop();
      return;
    }
    // The focus is set before the selection changes, so that the grid built for the new selection
    // can find the matching tile. If no tree item fits, ResetToTop clears it again.
    m_focus = KeyOf(tile->Clavis);
    if (HTREEITEM item = FindTreeItem(tile->Wert1, m_focus))
      SelectTreeItem(item);
    else
      ResetToTop();
  } else if (event == 2) {
    // Event 2 only remembers the tile for the next update and does not navigate; tiles in the
    // first row or column do not change the focus.
    if (tile->Spalte != 0 && tile->Zeile != 0)
      m_focus = KeyOf(tile->Clavis);
  }
}
