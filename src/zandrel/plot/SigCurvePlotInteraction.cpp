// The curve plot's mouse and key handling: the rubber-band selection for
// registered users, the cursor position for the "Values" page, the Home key
// and the autoscale dialog, and the HTML export of the plotted data.
#include <elsket/AtomicFile.h>
#include <elsket/ExcelFileHelper.h>

#include <algorithm>

#include "undrava/SigCurve.h"
#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"
#include "zandrel/plot/SigCurvePlot.h"
#include "zandrel/plot/SigCurvePlotPages.h"
#include "zandrel/scale/Autoscaler.h"
#include "zandrel/scale/PlotAutoscaleDialog.h"

namespace {

CPoint CiModulePoint(CPoint point, CPoint corner) { return CPoint(point.x - corner.x, point.y - corner.y); }

}  // namespace

// Takes a point relative to the module and moves it into the plot area with the corner stored by
// the last DrawMe. A page point of 350 with the module at 100 arrives here as 250; with a corner
// of 200 it becomes 50.
bool CGSigCurvePlot::PlotValues(CPoint modulePoint, float& x, float& y) {
  return GetPosition(CiModulePoint(modulePoint, m_plotCorner), x, y) != 0;
}

// The rectangle is in page coordinates because the top module does the invalidating. Without a top
// module nothing happens.
void CGSigCurvePlot::InvalidateOwnRect() {
  const CRect rect(P(XPos()), P(YPos()), P(XPos() + Width()), P(YPos() + Height()));
  if (CGraphMod* top = TopGraphModule())
    top->InvalidateRect(&rect, 1);
}

void CGSigCurvePlot::RemoveCursorMarks() { InvalidateOwnRect(); }

void CGSigCurvePlot::SelektionAbgebrochen() {
  // Cleared before the redraw is requested, so that DrawMe leaves the band out.
  m_selecting = 0;
  InvalidateOwnRect();
}

void CGSigCurvePlot::OnBtnDown(UINT flags, CPoint point) {
  if (flags & MK_SHIFT) {
    if (!GraphModUsers().IsEmpty()) {
      m_selecting = 1;
      // Stored relative to the module, as DrawMe expects when it moves the window origin to the
      // module's corner. Both corners start at the same point.
      m_selectionStart = m_selectionCurrent = CiModulePoint(point, CPoint(P(XPos()), P(YPos())));
    }
  } else if (m_selecting) {
    SelektionAbgebrochen();
  }
}

// Shift must still be held when the button is released for the selection to be carried out;
// otherwise it is dropped.
void CGSigCurvePlot::OnBtnUp(UINT flags, CPoint) {
  if (flags & MK_SHIFT) {
    if (m_selecting)
      SelektionAusgefuehrt();
    else
      InvalidateOwnRect();
  } else if (m_selecting) {
    SelektionAbgebrochen();
  }
}

void CGSigCurvePlot::OnMouseMove(UINT flags, CPoint point) {
  const CPoint relative = CiModulePoint(point, CPoint(P(XPos()), P(YPos())));
  float x = 0, y = 0;
  PlotValues(relative, x, y);
  m_cursorPage->PositionSetzen(x, y);
  if (m_selecting) {
    if (!(flags & MK_SHIFT)) {
      SelektionAbgebrochen();
      return;
    }
    // The area to redraw covers the old band and the new mouse point, so it must be computed
    // before m_selectionCurrent changes. The point is given as a 1 by 1 rectangle because
    // UnionRect ignores empty ones. A band from (10,10) to (50,40) and a mouse at (60,30) give
    // (10,10) to (61,40), which is then moved to page coordinates and widened by one unit.
    CRect rect(m_selectionStart, m_selectionCurrent);
    rect.NormalizeRect();
    rect.UnionRect(rect, CRect(relative, relative + CSize(1, 1)));
    rect.OffsetRect(P(XPos()), P(YPos()));
    rect.InflateRect(1, 1);
    if (CGraphMod* top = TopGraphModule())
      top->InvalidateRect(&rect, 1);
    m_selectionCurrent = relative;
  } else if (m_cursorPage->m_pageActive) {
    // Without a selection the whole module is redrawn, so that the cursor lines follow the mouse.
    InvalidateOwnRect();
  }
}

void CGSigCurvePlot::OnMouseLeave(UINT) {
  if (m_selecting)
    SelektionAbgebrochen();
}

bool CGSigCurvePlot::KurveIstSelektiert(const CSignal* signal, float xlo, float xhi, float ylo, float yhi) const {
  if (signal->IsSigCurveExt()) {
    const auto* curve = static_cast<const CSigCurveExt*>(signal);
    if (!curve->IsValid() || xlo > curve->VMax() || xhi < curve->VMin())
      return false;
    float f = curve->ScaleFactor();
    if (f == 0)
      f = 1;
    float lo = 0, hi = 0;
    curve->GetYRangeX(lo, hi, xlo / f, xhi / f);
    // Two ranges overlap when each begins before the other ends: samples from 1 to 3 meet a
    // selection from 2 to 5. Ranges that merely touch do not count here, while the pair test below
    // includes the border.
    return hi > ylo && lo < yhi;
  }
  if (signal->IsSigPairs()) {
    const auto* pairs = static_cast<const CSigPairs*>(signal);
    const std::size_t n = pairs->NPaare();
    auto inside = [&](float x, float y) { return x >= xlo && x <= xhi && y >= ylo && y <= yhi; };
    for (std::size_t i = 0; i < n; ++i)
      if (inside(pairs->Punkt(i), pairs->Wert(i)))
        return true;
    // A selection may lie between two pairs without holding either, so for sorted lists the middle
    // of each segment is tested too. For points at x = 0 and 10 that is x = 5 with the value from
    // WertBei. A segment that crosses the selection away from its middle is not found.
    if (pairs->IstSortiert() || pairs->IstInversSortiert()) {
      for (std::size_t i = 0; i + 1 < n; ++i) {
        const float x = (pairs->Punkt(i) + pairs->Punkt(i + 1)) * 0.5f;
        if (inside(x, pairs->WertBei(x)))
          return true;
      }
    }
  }
  return false;
}

void CGSigCurvePlot::SelektionAusgefuehrt() {
  m_selecting = 0;
  CPoint a = m_selectionStart;
  CPoint b = m_selectionCurrent;
  // Puts each pair of coordinates in order and widens an equal pair by one unit, so that a click
  // without a drag still spans an area.
  auto order = [](LONG& lo, LONG& hi) {
    if (lo == hi)
      ++hi;
    else if (lo > hi)
      std::swap(lo, hi);
  };
  order(a.x, b.x);
  order(a.y, b.y);
  // a is the upper left corner on the screen, b the lower right.
  float x1 = 0, yTop = 0, x2 = 0, yBottom = 0;
  PlotValues(a, x1, yTop);
  PlotValues(b, x2, yBottom);
  // On a mirrored axis the left corner has the larger x, so the values are swapped to keep x1 as
  // the lower bound in the range and in the curve test.
  if (MirrorX())
    std::swap(x1, x2);
  double range[4] = {x1, x2, yBottom, yTop};
  const CPtrList& users = GraphModUsers();
  unsigned long i = 0;
  // Users get a fixed sequence: one begin message with the bounds as x low, x high, y low, y high,
  // one message for each selected curve, and one end message. The bounds are a local array, so a
  // user that needs them later must copy them during the call.
  for (POSITION position = users.GetHeadPosition(); position; ++i)
    static_cast<CGraphModUser*>(users.GetNext(position))
        ->OnMessageFromGraphMod(i, range, L"BeginnKurvenPlotSelektion", this);
  if (!users.IsEmpty()) {
    for (int s = 0; s < kSources; ++s) {
      if (!SourceInUse(s))
        continue;
      for (CSignal* curve : m_curves[s]) {
        if (!curve || !KurveIstSelektiert(curve, x1, x2, yBottom, yTop))
          continue;
        // Here the first argument is the curve's source number, while in the begin and end
        // messages it is the user's position in the list.
        for (POSITION position = users.GetHeadPosition(); position;)
          static_cast<CGraphModUser*>(users.GetNext(position))
              ->OnMessageFromGraphMod(static_cast<unsigned long>(s), curve, L"KurvenPlotSelektion", this);
      }
    }
  }
  i = 0;
  for (POSITION position = users.GetHeadPosition(); position; ++i)
    static_cast<CGraphModUser*>(users.GetNext(position))
        ->OnMessageFromGraphMod(i, nullptr, L"EndeKurvenPlotSelektion", this);
  InvalidateOwnRect();
}

// ---------------------------------------------------------------------------
// Home key and the autoscale dialog

bool CGSigCurvePlot::OnArrowKey(UINT key, UINT flags) {
  if (key != VK_HOME)
    return CGScaleGrid::OnArrowKey(key, flags);
  float lo = 0, hi = 0;
  // An axis with a partner is left alone, as is one for which no data range is found. The key
  // still counts as handled.
  if (!XPartner() && FindeXBereich(lo, hi)) {
    float step = 0, from = 0, to = 0;
    CGAutoscaler::SetFinerAreaAndScaling(lo, hi, step, from, to);
    if (MirrorX())
      SetXScaling(to, from, step);
    else
      SetXScaling(from, to, step);
  }
  if (!YPartner() && FindeYBereich(lo, hi)) {
    float step = 0, from = 0, to = 0;
    CGAutoscaler::SetAreaAndScaling(lo, hi, step, from, to);
    SetYScaling(from, to, step);
  }
  Invalidate(1);
  CallUpdateAttachedScales();
  return true;
}

void CGSigCurvePlot::OnSpecial(CPoint) {
  CPlotAutoscaleDialog dialog(PageWindow());
  FindeXBereich(dialog.m_xDataMin, dialog.m_xDataMax);
  FindeYBereich(dialog.m_yDataMin, dialog.m_yDataMax);
  const bool mirrored = MirrorX();
  // The dialog works with the smaller bound first. A mirrored axis from 10 to 0 is shown as 0 to
  // 10 and turned round again when the result is applied below.
  dialog.m_xMin = static_cast<float>(mirrored ? XMax() : XMin());
  dialog.m_xMax = static_cast<float>(mirrored ? XMin() : XMax());
  dialog.m_xStep = static_cast<float>(XStep());
  dialog.m_yMin = static_cast<float>(YMin());
  dialog.m_yMax = static_cast<float>(YMax());
  dialog.m_yStep = static_cast<float>(YStep());
  dialog.m_xLocked = XPartner() ? 1 : 0;
  dialog.m_yLocked = YPartner() ? 1 : 0;
  if (dialog.DoModal() != IDOK)
    return;
  if (mirrored)
    SetXYScaling(dialog.m_xMax, dialog.m_xMin, dialog.m_xStep, dialog.m_yMin, dialog.m_yMax, dialog.m_yStep);
  else
    SetXYScaling(dialog.m_xMin, dialog.m_xMax, dialog.m_xStep, dialog.m_yMin, dialog.m_yMax, dialog.m_yStep);
}

// ---------------------------------------------------------------------------
// HTML export

bool CGSigCurvePlot::ExportDatenAlsHtmlVerfuegbar() { return !GetMergedCurveList().empty(); }

bool CGSigCurvePlot::ExportDatenAlsHtmlAusfuehren() {
  CString path;
  CString proposal = UserIfName() + L".htm";
  if (proposal.GetLength() > 260)
    proposal = proposal.Left(260);
  if (!CExcelFileHelper::AskForHtmlFilename(path, proposal))
    return false;
  return ExportHtmlTo(path);
}

// Written in full or not at all; the result is that of the file's closing.
bool CGSigCurvePlot::ExportHtmlTo(const CString& path) {
  FileIO::CAtomicTextFile file;
  CExcelFileHelper excel(file);
  if (!excel.CreateExcelFile(path, UserIfName()))
    return false;
  int number = 0;
  CString title;
  for (CSignal* signal : GetMergedCurveList()) {
    // Counted before the filter, so an untitled curve is headed by its place in the merged list,
    // starting at 1, even when entries before it are skipped.
    ++number;
    if (!signal || !(signal->SigId() == skCurve || signal->IsSigPairs()))
      continue;
    title = signal->Name();
    // For pair curves a filled ExtName takes precedence over the name; the number is used when the
    // title is still empty.
    if (signal->IsSigPairs() && !signal->ExtName().IsEmpty())
      title = signal->ExtName();
    if (title.IsEmpty())
      title.Format(L"%d", number);
    excel.WriteChapterHeader(title, 2);
    excel.WriteTableStart();
    excel.WriteText(L"<tr bgcolor=\"#d8d8d8\"> ");
    excel.WriteTableCell(L"n", L"align=\"right\"");
    excel.WriteTableCell(signal->XUnit().prefixunit(false), L"align=\"right\"");
    excel.WriteTableCell(signal->YUnit().prefixunit(false), L"align=\"right\"");
    excel.WriteLine(L"</tr>");
    if (signal->IsSigPairs()) {
      const auto* pairs = static_cast<const CSigPairs*>(signal);
      const std::size_t n = pairs->NPaare();
      for (std::size_t i = 0; i < n; ++i) {
        excel.WriteText(L"<tr>");
        excel.WriteTableCellInt(static_cast<int>(i));
        excel.WriteTableCell(pairs->Punkt(i));
        excel.WriteTableCell(pairs->Wert(i));
        excel.WriteLine(L"</tr>");
      }
    } else {
      const auto* curve = static_cast<const CSigCurve*>(signal);
      const std::size_t n = curve->DLen();
      const float* samples = curve->FData();
      const float x0 = curve->XMin();
      const float span = curve->XMax() - curve->XMin();
      for (std::size_t i = 0; i < n; ++i) {
        excel.WriteText(L"<tr>");
        excel.WriteTableCellInt(static_cast<int>(i));
        // The span is divided by the number of samples, not by the number of gaps: 1000 samples
        // over 0 … 10 stand 0.01 apart and the last one is at 9.99.
        excel.WriteTableCell(x0 + static_cast<float>(i) * span / static_cast<float>(n));
        excel.WriteTableCell(samples[i]);
        excel.WriteLine(L"</tr>");
      }
    }
    excel.WriteTableEnd();
    excel.WriteLine(L"<br/>");
  }
  return excel.CloseExcelFile();
}
