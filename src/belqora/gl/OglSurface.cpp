/*
 * Turns an array of curves into rows of vertices and draws neighbouring rows as strips, each
 * normally compiled into its own display list. SetOwner comes first, then SetData reserves list
 * names and row slots, and Render rebuilds the rows when m_dirty is set before Draw replays the
 * lists. A direct rendering emits the same rows without lists. The property page edits mode, step,
 * transparency and colour map, and marks the surface dirty where the compiled strips depend on
 * them.
 */
#include "belqora/gl/OglSurface.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "belqora/LibResources.h"
#include "belqora/gl/OglColorMaps.h"
#include "belqora/gl/OglOwner.h"
#include "dovrane/LibMgr.h"
#include "fannulo/ResourceSea.h"
#include "resource.h"
#include "undrava/SigCurveArray.h"

IMPLEMENT_DYNAMIC(COglSurface, CPropertyPage)

BEGIN_MESSAGE_MAP(COglSurface, CPropertyPage)
  ON_WM_SHOWWINDOW()
  ON_BN_CLICKED(IDC_OS_SURFACE, OnModeOrStepChanged)
  ON_BN_CLICKED(IDC_OS_LINES, OnModeOrStepChanged)
  ON_BN_CLICKED(IDC_OS_POINTS, OnModeOrStepChanged)
  ON_EN_CHANGE(IDC_OS_STEP, OnModeOrStepChanged)
  ON_EN_CHANGE(IDC_OS_TRANSPARENCY, OnModified)
  ON_BN_CLICKED(IDC_OS_NORMALS, OnModified)
  ON_CBN_SELCHANGE(IDC_OS_COLOR_MAP, OnModified)
END_MESSAGE_MAP()

namespace {

// The order must follow the Map enumeration, since a name's position in the combo box is used as
// the map number.
const wchar_t* const kColorMapNames[OglColorMaps::kMapCount] = {L"Standard", L"StandardHell", L"Gold",
                                                                L"Ocean",    L"Temperature",  L"Grayscale"};

// The samples of curve index, or null/0 when the array has no such curve.
const float* CurveSamples(const CSigCurveArray* array, int index, int& count) {
  count = 0;
  if (!array || index < 0 || static_cast<std::size_t>(index) >= array->ALen())
    return nullptr;
  const CSigCurveExt* curve = array->Kurve(static_cast<std::size_t>(index));
  if (!curve || curve->XLen() == 0)
    return nullptr;
  count = static_cast<int>(curve->XLen());
  return curve->FData();
}

float Reciprocal(float value) { return value != 0.0f ? 1.0f / value : 0.0f; }

}  // namespace

// The template comes from this library, whichever library's resources are
// current when a module is made.
COglSurface::COglSurface(bool limitSurface) : m_step(limitSurface ? 9 : 1), m_limitSurface(limitSurface) {
  // The switch must be alive while Construct runs, so the page is built in the body and not in the
  // initialiser list.
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(limitSurface ? IDD_OGL_LIMIT_SURFACE_PP : IDD_OGL_SURFACE_PP);
}

COglSurface::~COglSurface() { ReleaseData(); }

// Must precede SetData, which reserves nothing without an owner.
void COglSurface::SetOwner(IOglOwner* owner) {
  m_owner = owner;
  m_sea = owner ? owner->Sea() : nullptr;
  LookupParams(1);
}

// Transparency in percent becomes opacity in a byte: 0 gives 255, 50 gives 127, 100 gives 0.
void COglSurface::ComputeAlpha() { m_alpha = static_cast<BYTE>(static_cast<int>((1.0f - m_transparency / 100.0f) * 255)); }

void COglSurface::LookupParams(int mode) {
  if (!m_sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  m_sea->LookupInt(lookupMode, m_keyPrefix + L"_SurfaceMode", m_surfaceMode);
  // Alpha is derived again straight after this lookup, so that it matches the transparency the
  // lookup leaves.
  m_sea->LookupFloat(lookupMode, m_keyPrefix + L"_Transparency", m_transparency);
  ComputeAlpha();
  m_sea->LookupInt(lookupMode, m_keyPrefix + L"_ColorMap", m_colorMap);
  m_sea->LookupInt(lookupMode, m_keyPrefix + L"_Genauigkeit", m_step);
}

void COglSurface::MarkDirty() {
  if (m_array)
    m_dirty = 1;
}

// ---- Data and list names -------------------------------------------------------

void COglSurface::ReleaseData() {
  // glDeleteLists acts on the current context, so the context that made the lists has to be
  // current here. The members are reset afterwards, which makes a second call do nothing.
  for (int k = 0; k < m_listNameCount; ++k)
    if (m_listNames[k])
      ::glDeleteLists(m_listNames[k], 1);
  delete[] m_listNames;
  m_listNames = nullptr;
  m_listNameCount = 0;
  if (m_rows) {
    // The array holds CObject pointers, and CObject is the second base of CGridVertex. The
    // static_cast shifts the pointer back to the start of the block, which delete[] needs.
    for (INT_PTR i = 0; i < m_rows->GetSize(); ++i)
      delete[] static_cast<CGridVertex*>(m_rows->GetAt(i));
    delete m_rows;
    m_rows = nullptr;
  }
  m_pointsPerRow = 0;
  m_rowCount = 0;
}

// Returns 0 only when the list names run out; a missing array or owner counts as success with no
// rows.
int COglSurface::SetData(CSigCurveArray* array) {
  ReleaseData();
  m_array = array;
  m_dirty = 1;
  if (!array || !m_owner)
    return 1;
  m_pointsPerRow = m_owner->PointsPerCurve();
  m_rowCount = m_owner->Kurvenzahl();
  if (m_pointsPerRow < 0)
    m_pointsPerRow = 0;
  if (m_rowCount < 0)
    m_rowCount = 0;
  m_listNames = new unsigned[static_cast<std::size_t>(m_rowCount)]();
  for (int k = 0; k < m_rowCount; ++k) {
    // The loop merely finds out whether a name in the range is still free; the name used comes
    // from glGenLists. On failure m_rows is still null, so Render does nothing.
    if (::glIsList(kFirstListName)) {
      unsigned probe = kFirstListName + 1;
      while (::glIsList(probe) && probe <= kLastListName)
        ++probe;
      if (probe > kLastListName) {
        AfxMessageBox(L"Alle OpenGl CallLists belegt!", MB_OK);
        return 0;
      }
    }
    m_listNames[k] = ::glGenLists(1);
    // Counted one at a time, so that ReleaseData after an early exit deletes just the names made.
    m_listNameCount = k + 1;
  }
  m_rows = new CObArray;
  // Strip k joins rows k and k + 1, so three curves need four rows for their three strips.
  m_rows->SetSize(m_rowCount + 1);
  return 1;
}

// Null means either an index out of range or a row not built.
CGridVertex* COglSurface::RowSlot(int i) const {
  if (!m_rows || i < 0 || i >= m_rows->GetSize())
    return nullptr;
  return static_cast<CGridVertex*>(m_rows->GetAt(i));
}

const CGridVertex* COglSurface::Row(int i) const { return RowSlot(i); }

unsigned COglSurface::ListName(int k) const { return (k >= 0 && k < m_listNameCount) ? m_listNames[k] : 0; }

// ---- Rows ------------------------------------------------------------------------

void COglSurface::BuildRow(int i) {
  if (!m_array || !m_rows || !m_owner || m_rowCount < 1)
    return;
  if (i < 0 || i >= m_rows->GetSize())
    AfxThrowInvalidArgException();
  // Row i shows curve i - 1 and looks back to curve i - 2: row 3 uses curves 2 and 1. Rows 0 and 1
  // both use curve 0 for the two roles.
  const int cIndex = i == 0 ? 0 : i - 1;
  const int bIndex = i - 2 < 0 ? cIndex : i - 2;
  int cCount = 0;
  int bCount = 0;
  const float* cSamples = CurveSamples(m_array, cIndex, cCount);
  const float* bSamples = CurveSamples(m_array, bIndex, bCount);
  const int n = m_pointsPerRow;
  if (!cSamples || n < 1) {
    // Emptying the slot makes EmitStrip leave out the strips on both sides of this row.
    delete[] RowSlot(i);
    m_rows->SetAt(i, nullptr);
  } else {
    CGridVertex* row = RowSlot(i);
    if (!row) {
      row = new CGridVertex[static_cast<std::size_t>(n)];
      m_rows->SetAt(i, row);
    }
    if (bSamples) {
      const float yMin = m_owner->YMinWnd();
      // Heights of the curve and of the one before, padded by one repeated
      // sample at each end so that every column has two neighbours.
      std::vector<float> h(static_cast<std::size_t>(n) + 2, 0.0f);
      std::vector<float> b(static_cast<std::size_t>(n) + 2, 0.0f);
      // Maps the zoom window to 0 ... 1 and clamps: with a minimum of 2 and a scale of 0.1, a
      // value of 7 becomes 0.5. A NaN sample becomes 0, since fmax prefers the number.
      const auto height = [&](float v) { return std::fmin(1.0f, std::fmax(0.0f, v - yMin) * m_scaleY); };
      for (int j = 0; j < n; ++j) {
        // Columns past the end of a shorter curve take the value 0, which is then mapped like any
        // sample.
        h[j + 1] = height(j < cCount ? cSamples[j] : 0.0f);
        b[j + 1] = height(j < bCount ? bSamples[j] : 0.0f);
      }
      h[0] = h[1];
      b[0] = b[1];
      h[n + 1] = h[n];
      b[n + 1] = b[n];

      const float xStart = m_owner->XStart();
      const float xEnd = m_owner->XEnd();
      const int pointsPerCurve = m_owner->PointsPerCurve();
      const float xStart0 = (xStart - m_owner->XMinWnd()) * m_scaleX;
      const float columnStep = pointsPerCurve > 0 ? (xEnd - xStart) / pointsPerCurve * m_scaleX : 0.0f;
      const float tStart = m_owner->TStart();
      const float tStart0 = (tStart - m_owner->ZMinWnd()) * m_scaleZ;
      const int curves = m_owner->Kurvenzahl();
      // One curve: rows 0 and 1 lie one z tick apart.
      const float rowStep = curves > 1 ? (m_owner->TEnd() - tStart) * m_scaleZ / static_cast<float>(curves - 1)
                                       : Reciprocal(static_cast<float>(m_owner->ZTicks()));
      // Row 1 lies at TStart and row 0 one step before it. For T from 0 to 4 with five curves and
      // a scale of 0.25, row 1 is at 0, row 5 at 1 and row 0 at -0.25.
      const float z = static_cast<float>(i - 1) * rowStep + tStart0;
      for (int j = 1; j <= n; ++j) {
        CGridVertex& v = row[j - 1];
        v.x = static_cast<float>(j - 1) * columnStep + xStart0;
        v.y = m_flat ? 0.0f : h[j];
        v.z = z;
        v.behind = m_flat ? 0.0f : b[j];
        v.right = h[j + 1];
        v.left = h[j - 1];
        // The normal leans away from the higher neighbour. The fixed 4 in ny keeps the length at 4
        // or more, so the divisions below cannot meet zero.
        float nx = -2.0f * (v.right - v.left);
        float ny = 4.0f;
        float nz = -2.0f * (v.front - v.behind);
        const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
        v.normal[0] = nx / length;
        v.normal[1] = ny / length;
        v.normal[2] = nz / length;
        // The colour comes from the real height even when m_flat sets y to 0, so a flat surface
        // still shows the values. SurfaceColour fills three bytes; the alpha is set separately.
        OglColorMaps::SurfaceColour(m_colorMap, std::fmin(1.0f, h[j]), v.colour);
        v.colour[3] = m_alpha;
      }
    }
  }
  // Row i completes the strip between rows i - 1 and i, so rows must be built in ascending order
  // for a list to hold fresh data on both sides.
  if (i >= 1 && !m_compileSuppressed)
    CompileStrip(i - 1, 0);
}

// ---- Strips ----------------------------------------------------------------------

void COglSurface::EmitStrip(int k) {
  if (!m_rows || k < 0 || k + 1 >= m_rows->GetSize())
    AfxThrowInvalidArgException();
  // Vertices alternate between the upper and lower row; the same sequence therefore serves as
  // triangles, a zigzag line or points.
  const GLenum primitive =
      m_surfaceMode == PointsMode ? GL_POINTS : (m_surfaceMode == LinesMode ? GL_LINE_STRIP : GL_TRIANGLE_STRIP);
  // A step of 0 would never end the column loops, so the member is corrected before use.
  if (m_step < 1)
    m_step = 1;
  if (m_step > kMaxStep)
    m_step = kMaxStep;
  const CGridVertex* lowerRow = RowSlot(k);
  const CGridVertex* upperRow = RowSlot(k + 1);
  // The rows hold m_pointsPerRow vertices, which caps the end column.
  const int end = m_endColumn < m_pointsPerRow ? m_endColumn : m_pointsPerRow;
  ::glBegin(primitive);
  if (lowerRow && upperRow) {
    for (int c = m_firstColumn; c < end; c += m_step) {
      ::glColor4ubv(upperRow[c].colour);
      ::glNormal3fv(upperRow[c].normal);
      ::glVertex3fv(upperRow[c].Position());
      ::glColor4ubv(lowerRow[c].colour);
      ::glNormal3fv(lowerRow[c].normal);
      ::glVertex3fv(lowerRow[c].Position());
    }
  }
  ::glEnd();
  if (m_showNormals && lowerRow && upperRow) {
    ::glColor3f(0.0f, 1.0f, 0.0f);
    ::glDisable(GL_LIGHTING);
    ::glBegin(GL_LINES);
    for (int c = m_firstColumn; c < end; c += m_step) {
      for (const CGridVertex* v : {&upperRow[c], &lowerRow[c]}) {
        ::glVertex3fv(v->Position());
        ::glVertex3f(v->x + 0.1f * v->normal[0], v->y + 0.1f * v->normal[1], v->z + 0.1f * v->normal[2]);
      }
    }
    ::glEnd();
    ::glEnable(GL_LIGHTING);
  }
}

void COglSurface::CompileStrip(int k, int direct) {
  if (!m_rows || k < 0 || k + 1 >= m_rows->GetSize())
    AfxThrowInvalidArgException();
  // The direct path needs no list name and issues the strip into the current context at once.
  if (direct) {
    EmitStrip(k);
    return;
  }
  const unsigned name = ListName(k);
  if (!name)
    return;  // no list to compile into; drawing it at once would be wrong
  ::glNewList(name, GL_COMPILE);
  EmitStrip(k);
  ::glEndList();
}

void COglSurface::Render(int direct) {
  if (!m_array || !m_rows || !m_owner)
    return;
  // A clean surface skips to Draw and replays its lists; all ranges, scales and rows below are
  // worked out only after a change.
  if (m_dirty) {
    const float xStart = m_owner->XStart();
    const int pointsPerCurve = m_owner->PointsPerCurve();
    const float dx = pointsPerCurve > 0 ? (m_owner->XEnd() - xStart) / pointsPerCurve : 0.0f;
    m_endColumn = m_pointsPerRow;
    m_firstColumn = 0;
    if (dx != 0.0f) {
      // Columns are cut to the zoom window. With XStart 0, dx 0.5 and a window from 2 to 5, the
      // first column is 4 and the exclusive end 11, covering x = 2 to 5. Comparing as floats first
      // keeps huge quotients away from the conversion to int.
      const float endAt = (m_owner->XMaxWnd() - xStart) / dx + 1;
      if (endAt < static_cast<float>(m_pointsPerRow))
        m_endColumn = static_cast<int>(endAt);
      const float firstAt = (m_owner->XMinWnd() - xStart) / dx;
      if (firstAt > 0)
        m_firstColumn = firstAt < static_cast<float>(m_pointsPerRow) ? static_cast<int>(firstAt) : m_pointsPerRow;
    }
    // Strip 0 spans two rows made from the same curve, a ribbon that gives a lone curve some
    // width. Several curves in relief begin with strip 1, between the first two.
    const bool single = m_rowCount == 1 || m_flat;
    m_firstRow = single ? 0 : 1;
    m_lastRow = m_rowCount;
    const float dz = m_owner->DZ();
    if (dz != 0.0f) {
      const float tStart = m_owner->TStart();
      // The strips are cut likewise: TStart 0, DZ 2 and a window from 6 to 15 select strips 3 to
      // 6.
      const float firstAt = (m_owner->ZMinWnd() - tStart) / dz;
      if (firstAt > static_cast<float>(m_firstRow))
        m_firstRow = firstAt < static_cast<float>(m_rowCount) ? static_cast<int>(firstAt) : m_rowCount;
      const float lastAt = (m_owner->ZMaxWnd() - tStart) / dz;
      if (lastAt < static_cast<float>(m_lastRow))
        m_lastRow = lastAt > -1.0f ? static_cast<int>(lastAt) : 0;
    }
    // Ticks times step is the window's width: five ticks of 2 give a scale of 0.1. A zero width
    // gives scale 0 instead of a division by zero.
    m_scaleX = Reciprocal(static_cast<float>(m_owner->XTicks()) * m_owner->XStep());
    m_scaleY = Reciprocal(static_cast<float>(m_owner->YTicks()) * m_owner->YStep());
    m_scaleZ = Reciprocal(static_cast<float>(m_owner->ZTicks()) * m_owner->ZStep());
    // A direct rendering (off screen, with another context current) builds
    // the rows but compiles nothing: the lists belong to the window's
    // context, which recompiles them at its next frame.
    m_compileSuppressed = direct != 0;
    // Row 0 has to exist before BuildRow(1) compiles strip 0.
    if (single)
      BuildRow(0);
    for (int i = 1; i <= m_rowCount; ++i)
      BuildRow(i);
    m_compileSuppressed = false;
    if (!direct)
      m_dirty = 0;
  }
  Draw(direct);
}

void COglSurface::Draw(int direct) {
  if (!m_rows)
    return;
  ::glShadeModel(GL_SMOOTH);
  // Blending is switched on for this surface alone and off again after its strips.
  const bool transparent = m_transparency > 0.1f;
  if (transparent) {
    ::glEnable(GL_COLOR_MATERIAL);
    ::glEnable(GL_BLEND);
    ::glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  for (int k = m_firstRow < 0 ? 0 : m_firstRow; k < m_lastRow && k < m_rowCount; ++k) {
    // Direct drawing works from the rows and so does not need the window's lists; on the other
    // path a strip without a name is passed over.
    if (direct)
      EmitStrip(k);
    else if (const unsigned name = ListName(k))
      ::glCallList(name);
  }
  if (transparent) {
    ::glDisable(GL_BLEND);
    ::glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  }
}

// ---- The page ----------------------------------------------------------------------

void COglSurface::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_OS_COLOR_MAP, m_colorMapCombo);
  DDX_Radio(pDX, IDC_OS_SURFACE, m_surfaceMode);
  // MFC ties a range check to the control exchanged last, so each DDV call must directly follow
  // its DDX call.
  DDX_Text(pDX, IDC_OS_TRANSPARENCY, m_transparency);
  DDV_MinMaxFloat(pDX, m_transparency, 0.0f, 100.0f);
  DDX_Check(pDX, IDC_OS_NORMALS, m_showNormals);
  DDX_Text(pDX, IDC_OS_STEP, m_step);
  DDV_MinMaxInt(pDX, m_step, 1, kMaxStep);
}

void COglSurface::OnShowWindow(BOOL show, UINT status) {
  CPropertyPage::OnShowWindow(show, status);
  if (!m_colorMapCombo.GetSafeHwnd())
    return;
  // The names are added on the first showing only; later ones would duplicate them. The selection
  // equals the map number as long as the box keeps the order of insertion.
  if (m_colorMapCount == 0) {
    for (const wchar_t* name : kColorMapNames)
      m_colorMapCombo.AddString(name);
    m_colorMapCount = m_colorMapCombo.GetCount();
  }
  if (m_colorMap < 0 || m_colorMap >= m_colorMapCount)
    m_colorMap = 0;
  m_colorMapCombo.SetCurSel(m_colorMap);
}

BOOL COglSurface::OnInitDialog() {
  // Filling the edit fields sends change messages, and the flag keeps the handlers from taking
  // these for user input.
  m_filling = true;
  const BOOL result = CPropertyPage::OnInitDialog();
  m_filling = false;
  return result;
}

void COglSurface::OnModeOrStepChanged() {
  if (m_filling)
    return;
  // Mode and step are built into the compiled strips, so the lists have to be made again.
  MarkDirty();
  SetModified(TRUE);
}

void COglSurface::OnModified() {
  if (!m_filling)
    SetModified(TRUE);
}

BOOL COglSurface::OnApply() {
  if (!UpdateData(TRUE))
    return FALSE;
  // UpdateData has not touched m_alpha or m_colorMap, so these are still the values in use before
  // the change.
  const BYTE oldAlpha = m_alpha;
  const int oldMap = m_colorMap;
  if (m_colorMapCombo.GetSafeHwnd()) {
    const int selected = m_colorMapCombo.GetCurSel();
    if (selected >= 0)
      m_colorMap = selected;
  }
  ComputeAlpha();
  LookupParams(2);
  // Alpha and map are stored in each vertex, and a change to either calls for new rows, not just a
  // redraw.
  if (m_alpha != oldAlpha || m_colorMap != oldMap)
    m_dirty = 1;
  if (m_owner)
    m_owner->Invalidate(1);
  return CPropertyPage::OnApply();
}
