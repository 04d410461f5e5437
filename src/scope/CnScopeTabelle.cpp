// Table export of a scope's curves and of single data items as the
// spreadsheet's HTML.
#include <algorithm>
#include <vector>

#include "elsket/AtomicFile.h"
#include "elsket/ExcelFileHelper.h"
#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScopeStrings.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

namespace {

const wchar_t kZeileAnfang[] = L"<tr>";
const wchar_t kZeileEnde[] = L"</tr>";
const wchar_t kZeileAnfangAbstand[] = L"<tr> ";
const wchar_t kZeileEndeAbstand[] = L" </tr>";
const wchar_t kZeileEndeUmbruch[] = L"\r\n</tr>";
const wchar_t kEckzeile[] = L"<tr> <td></td>";
const wchar_t kBlaueZeile[] = L"<tr bgcolor=\"#c0c0FF\">";
const wchar_t kGraueZeile[] = L"<tr bgcolor=\"#d8d8d8\"> ";
const wchar_t kBreitZentriert[] = L"width=\"100\", align=\"center\"";
const wchar_t kZentriert[] = L"align=\"center\"";
const wchar_t kRechts[] = L"align=\"right\"";
const wchar_t kGrau[] = L"bgcolor=\"#d8d8d8\"";
const wchar_t kHellblau[] = L"bgcolor=\"#d8d8ff\"";
const wchar_t kLeer[] = L" ";

// Rows of the curves export when its x step had to be made up.
constexpr std::uint64_t kMaxZeilen = 1u << 20;

// Both kinds are later cast to CVisData3dObject without a further check, so this test is what
// makes those casts valid.
bool IstMatrix(const CVisDataItem* item) { return item->DtIsArray() || item->DtIsGrid(); }

CString Einheit(const CMeasuringUnit& einheit) { return einheit.prefixunit(false); }

// Bit 1 of flags selects a chapter header instead of the standard one. Fuss tests the same bit, so
// both need the same flags; then a standard footer is written exactly when a standard header was.
void Kopf(CExcelFileHelper& w, const wchar_t* titel, int flags) {
  if (flags & 1)
    w.WriteChapterHeader(titel, 2);
  else
    w.WriteStandardHeader(titel, nullptr);
}

void Fuss(CExcelFileHelper& w, int flags) {
  if (!(flags & 1))
    w.WriteStandardFooter();
}

// The column positions of a matrix: n steps from start towards end.
void Spaltenpositionen(CExcelFileHelper& w, std::uint64_t n, const CVisDataItem::Range_t& bereich,
                       const wchar_t* attribute) {
  for (std::uint64_t i = 0; i < n; ++i) {
    // The end itself is not reached: a range of 0 to 10 with n = 5 gives 0, 2, 4, 6, 8. With n = 0
    // the loop does not run, so nothing is divided by zero.
    const float x = bereich.first + static_cast<float>(i) * (bereich.second - bereich.first) / static_cast<float>(n);
    if (attribute)
      w.WriteTableCell(x, attribute);
    else
      w.WriteTableCell(x);
  }
}

// One row per matrix line: its position, then its n values.
void MatrixZeilen(CExcelFileHelper& w, const CVisData3dObject* matrix, std::uint64_t zeilen, std::uint64_t n,
                  const wchar_t* positionAttribute) {
  // The caller picks n to match the length of one stored line. Nothing here checks it, and a
  // larger n would read past the data that Vector returns.
  for (std::uint64_t r = 0; r < zeilen; ++r) {
    w.WriteText(kZeileAnfangAbstand);
    if (positionAttribute)
      w.WriteTableCell(matrix->Position(r), positionAttribute);
    else
      w.WriteTableCell(matrix->Position(r));
    const float* werte = matrix->Vector(r);
    for (std::uint64_t i = 0; i < n; ++i)
      w.WriteTableCell(werte[i]);
    w.WriteLine(kZeileEndeAbstand);
  }
}

}  // namespace

void CnScope::JsonTextExport(CUnicodeFile& /*file*/, int /*pane*/, int /*flags*/) {}

// Works in two passes: the first collects the visible curves and their common x range, the second
// writes the table. A negative pane takes the curves of all panes. As soon as one matrix is among
// the curves, only the first matrix is written and the other curves are left out, because the two
// table layouts cannot be mixed.
void CnScope::ExcelHtmlExport(FileIO::CAtomicTextFile& file, int pane, int flags) {
  CExcelFileHelper w(file);
  Kopf(w, m_titel, flags);
  CString zeile;
  for (const CString* u : {&m_untertitel1, &m_untertitel2})
    if (!u->IsEmpty()) {
      // Each subtitle is cut to 1000 characters before it is formatted, which bounds the length of
      // the heading line.
      zeile.Format(L"<h3>%s</h3>", u->Left(1000).GetString());
      w.WriteLine(zeile);
    }

  // Every curve keeps its own range beside the common one, so that the sampling below can tell
  // where this curve has no value.
  struct Spalte {
    const CVisDataItem* item;
    CVisDataItem::Range_t x;
  };
  std::vector<Spalte> spalten;
  const CVisDataItem* matrix = nullptr;
  const CVisDataVector* vektor = nullptr;
  const CVisDataPolygon* polygon = nullptr;
  float minimum = 0.0f;
  float maximum = 0.0f;
  for (POSITION pos = m_kurven->GetHeadPosition(); pos;) {
    const auto* kurve = static_cast<const CnScopeCurve*>(m_kurven->GetNext(pos));
    // The cast to unsigned is reached only for pane >= 0, so a negative pane never turns into a
    // large number.
    if (!kurve->m_sichtbar || !kurve->m_pDaten || (pane >= 0 && kurve->m_pane != static_cast<unsigned>(pane)))
      continue;
    const CVisDataItem* item = kurve->m_pDaten;
    const CVisDataItem::Range_t x = IstMatrix(item) ? item->YRange() : item->XRange();
    // The first curve sets both limits. Starting from the initial zeros would pull 0 into the
    // range: a single curve from 50 to 80 would be sampled from 0.
    if (spalten.empty()) {
      minimum = x.first;
      maximum = x.second;
    } else {
      minimum = std::min(minimum, x.first);
      maximum = std::max(maximum, x.second);
    }
    spalten.push_back({item, x});
    // The first item of each kind is remembered, in list order. The matrix decides the layout, the
    // vector or polygon the x step.
    if (!matrix && IstMatrix(item))
      matrix = item;
    if (!vektor && item->DtIsVector())
      vektor = static_cast<const CVisDataVector*>(item);
    if (!polygon && item->DtIsPolygon())
      polygon = static_cast<const CVisDataPolygon*>(item);
  }
  if (spalten.empty()) {
    // Without curves the document still gets its footer, so header and footer stay paired, but no
    // table is opened.
    Fuss(w, flags);
    return;
  }

  w.WriteTableStart();
  w.WriteLine(kBlaueZeile);
  w.WriteTableCell(L"x", kBreitZentriert);
  if (matrix) {
    const auto* m = static_cast<const CVisData3dObject*>(matrix);
    w.WriteTableCell(m->Name(), kBreitZentriert);
    w.WriteLine(kZeileEndeUmbruch);
    w.WriteText(kGraueZeile);
    w.WriteTableCell(Einheit(m->YUnit()), kZentriert);
    w.WriteTableCell(Einheit(m->XUnit()), kZentriert);
    w.WriteTableCell(Einheit(m->ZUnit()), kRechts);
    w.WriteLine(kZeileEndeUmbruch);
    w.WriteText(kEckzeile);
    const std::uint64_t n = m->XLen();
    Spaltenpositionen(w, n, m->XFirst() ? m->XRange() : m->YRange(), nullptr);
    w.WriteLine(kZeileEndeAbstand);
    MatrixZeilen(w, m, m->YLen(), n, nullptr);
  } else {
    for (const Spalte& s : spalten)
      w.WriteTableCell(s.item->Name(), kBreitZentriert);
    w.WriteLine(kZeileEndeUmbruch);
    w.WriteText(kGraueZeile);
    w.WriteTableCell(Einheit(m_xEinheit), kRechts);
    for (const Spalte& s : spalten)
      w.WriteTableCell(Einheit(s.item->YUnit()), kRechts);
    w.WriteLine(kZeileEndeUmbruch);

    // A polygon on its own is written at its own points and values. Once several curves share the
    // x column, they are all sampled on one even grid instead.
    if (spalten.size() == 1 && polygon) {
      for (std::uint64_t i = 0; i < polygon->NPoints(); ++i) {
        w.WriteText(kZeileAnfangAbstand);
        w.WriteTableCell(polygon->Point(i));
        w.WriteTableCell(polygon->Value(i));
        w.WriteLine(kZeileEndeAbstand);
      }
    } else {
      // The first vector gives its own sample distance, even if a polygon stands before it. Next
      // comes a polygon with more than 10 points, and failing both the range is split into 360
      // parts: 0 to 720 gives a step of 2.
      float schritt = 0.0f;
      if (vektor)
        schritt = vektor->XDelta();
      else if (polygon && polygon->NPoints() > 10)
        schritt = polygon->StepSize(3);
      else
        schritt = (maximum - minimum) / 360.0f;
      // A step that does not advance would never reach the maximum.
      if (!(schritt > 0.0f))
        schritt = (maximum - minimum) / 360.0f;
      for (std::uint64_t i = 0; i < kMaxZeilen; ++i) {
        // x is computed from the row index rather than summed up, so rounding errors do not grow
        // from row to row.
        const float x = minimum + static_cast<float>(i) * schritt;
        // The maximum itself gets no row, and a range of zero width gives no rows at all. Written
        // as a negation, the test also ends the loop when x is not a number.
        if (!(x < maximum))
          break;
        w.WriteText(kZeileAnfangAbstand);
        w.WriteTableCell(x);
        for (const Spalte& s : spalten) {
          // The range is half open, like the loop: a curve from 0 to 5 sampled at step 1 has
          // values at 0 to 4 and blanks from 5 on. The blank cell is needed to keep the following
          // curves in their columns.
          if (s.x.first <= x && x < s.x.second)
            w.WriteTableCell(s.item->GetValue(x));
          else
            w.WriteTableCell(kLeer);
        }
        w.WriteLine(kZeileEndeAbstand);
        // If even the fallback step is not positive, each further row would repeat the same x, so
        // one row is enough.
        if (!(schritt > 0.0f))
          break;
      }
    }
  }
  w.WriteTableEnd();
  Fuss(w, flags);
}

// Bit 1 of flags selects the header form, bit 2 adds the block of ranges, bit 4 the block with the
// key numbers and the id; the data table is written in any case. A null item writes nothing, not
// even a header.
void CnScope::VisDataExcelExport(const CVisDataItem* item, CExcelFileHelper& w, int flags) {
  if (!item)
    return;
  Kopf(w, item->Name(), flags);
  if (!item->ExtName().IsEmpty())
    w.WriteLine(item->ExtName());
  // From here on a null pointer means that the item is not of that kind. If all three are null,
  // the data table stays empty.
  const auto* matrix = IstMatrix(item) ? static_cast<const CVisData3dObject*>(item) : nullptr;
  const auto* vektor = item->DtIsVector() ? static_cast<const CVisDataVector*>(item) : nullptr;
  const auto* polygon = item->DtIsPolygon() ? static_cast<const CVisDataPolygon*>(item) : nullptr;
  CString zeile;

  if (flags & 2) {
    zeile = L"<h3>" + ScopeStringLaden(IDS_SCOPE_WERTEBEREICHE) + L"</h3><br/>";
    w.WriteLine(zeile);
    w.WriteTableStart();
    auto paar = [&](float a, float b) {
      w.WriteText(kZeileAnfang);
      w.WriteTableCell(a);
      w.WriteTableCell(b);
      w.WriteLine(kZeileEnde);
    };
    auto ueberschrift = [&](UINT id) {
      w.WriteText(kZeileAnfang);
      w.WriteTableCell(ScopeStringLaden(id), kGrau);
      w.WriteTableCell(kLeer);
      w.WriteLine(kZeileEnde);
    };
    ueberschrift(IDS_SCOPE_X_BEREICH);
    paar(item->XRange().first, item->XRange().second);
    // Counts the values along x, shown as the pair 0 and count below the x range. For a matrix
    // this is the length of one stored line, which runs along x only when XFirst is true. An item
    // of another kind shows 0.
    std::uint64_t anzahl = 0;
    if (polygon)
      anzahl = polygon->NPoints();
    else if (vektor)
      anzahl = vektor->DLen();
    else if (matrix)
      anzahl = matrix->XFirst() ? matrix->XLen() : matrix->YLen();
    w.WriteText(kZeileAnfang);
    w.WriteTableCellInt(0);
    w.WriteTableCellInt(static_cast<int>(anzahl));
    w.WriteLine(kZeileEnde);
    ueberschrift(IDS_SCOPE_Y_BEREICH);
    paar(item->YRange().first, item->YRange().second);
    if (polygon || vektor) {
      CVisDataItem::Range_t lage;
      item->CalcYRangePos(lage);
      paar(lage.first, lage.second);
    } else if (matrix) {
      w.WriteText(kZeileAnfang);
      w.WriteTableCellInt(0);
      w.WriteTableCellInt(static_cast<int>(matrix->YLen()));
      w.WriteLine(kZeileEnde);
      ueberschrift(IDS_SCOPE_Z_BEREICH);
      paar(item->ZRange().first, item->ZRange().second);
    }
    w.WriteTableEnd();
    // A factor of exactly 1 changes nothing and is not mentioned.
    if (item->ScaleFactor() != 1.0f) {
      zeile.Format(L"%s%g", ScopeStringLaden(IDS_SCOPE_SKALIERFAKTOR).GetString(),
                   static_cast<double>(item->ScaleFactor()));
      w.WriteLine(zeile);
    }
    w.WriteLine(L"<br/>");
  }

  if (flags & 4) {
    w.WriteLine(L"<h3>Clavis</h3>");
    w.WriteTableStart();
    w.WriteText(kZeileAnfang);
    // The count is fixed, so ClavisData has to provide at least eight entries.
    for (int i = 0; i < 8; ++i)
      w.WriteTableCellInt(item->ClavisData()[i]);
    w.WriteLine(kZeileEnde);
    w.WriteTableEnd();
    zeile.Format(L"Item-Id: %d", item->ItemId());
    w.WriteLine(zeile);
    w.WriteLine(L"<br/>");
  }

  // 6 is 2 or 4: the data table needs its own heading only when one of the blocks above precedes
  // it.
  if (flags & 6) {
    zeile = L"<h3>" + ScopeStringLaden(IDS_SCOPE_KURVENDATEN) + L"</h3>";
    w.WriteLine(zeile);
  }

  w.WriteTableStart();
  if (polygon || vektor) {
    w.WriteText(kGraueZeile);
    w.WriteTableCell(L"n", kRechts);
    w.WriteTableCell(Einheit(item->XUnit()), kRechts);
    w.WriteTableCell(Einheit(item->YUnit()), kRechts);
    w.WriteLine(kZeileEnde);
    const std::uint64_t n = polygon ? polygon->NPoints() : vektor->DLen();
    for (std::uint64_t i = 0; i < n; ++i) {
      w.WriteText(kZeileAnfangAbstand);
      w.WriteTableCellInt(static_cast<int>(i));
      if (polygon) {
        w.WriteTableCell(polygon->Point(i));
        w.WriteTableCell(polygon->Value(i));
      } else {
        // A vector stores no x values, so they are derived: a start of 10 and a step of 0.5 give
        // 11.5 at index 3.
        w.WriteTableCell(item->XRange().first + static_cast<float>(i) * vektor->XDelta());
        w.WriteTableCell((*vektor)[i]);
      }
      w.WriteLine(kZeileEndeAbstand);
    }
  } else if (matrix) {
    w.WriteText(kGraueZeile);
    w.WriteTableCell(Einheit(item->YUnit()), kRechts);
    w.WriteTableCell(Einheit(item->XUnit()), kRechts);
    w.WriteTableCell(Einheit(item->ZUnit()), kRechts);
    w.WriteLine(kZeileEndeUmbruch);
    w.WriteText(kEckzeile);
    // Column count, column range and row count have to switch together. With 100 x and 20 y
    // positions, XFirst gives 100 columns in 20 rows, otherwise it is 20 columns in 100 rows.
    // Mixing them would read beyond the end of a stored line.
    const bool xZuerst = matrix->XFirst();
    const std::uint64_t n = xZuerst ? matrix->XLen() : matrix->YLen();
    Spaltenpositionen(w, n, xZuerst ? item->XRange() : item->YRange(), kHellblau);
    w.WriteLine(kZeileEndeAbstand);
    MatrixZeilen(w, matrix, xZuerst ? matrix->YLen() : matrix->XLen(), n, kHellblau);
  }
  w.WriteTableEnd();
  Fuss(w, flags);
}
