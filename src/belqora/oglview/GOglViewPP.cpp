/*
 * Keeps the 3-D view's values in step between the page's controls, the owner module and the stored
 * keys. SetOwner reads the keys and pushes the values into the module; from then on ReadFromView
 * carries the module's values back to the page and writes the keys when they differ from the last
 * stored set. Edits only mark the page as modified until OnApply passes them on through
 * ApplyToView. Without an owner the transfers do nothing.
 */
#include "belqora/oglview/GOglViewPP.h"

#include "belqora/LibResources.h"
#include "belqora/oglview/OglContainer.h"
#include "dovrane/LibMgr.h"
#include "fannulo/ResourceSea.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGOglViewPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGOglViewPP, CPropertyPage)
  ON_BN_CLICKED(IDC_OV_RESET, OnResetButton)
  ON_BN_CLICKED(IDC_OV_DOWN_TOP, OnModified)
  ON_BN_CLICKED(IDC_OV_LEFT_RIGHT, OnModified)
  ON_BN_CLICKED(IDC_OV_PLANE_X_BOTTOM, OnModified)
  ON_BN_CLICKED(IDC_OV_PLANE_X_TOP, OnModified)
  ON_BN_CLICKED(IDC_OV_PLANE_Y_BOTTOM, OnModified)
  ON_BN_CLICKED(IDC_OV_PLANE_Y_TOP, OnModified)
  ON_BN_CLICKED(IDC_OV_PLANE_Z_BOTTOM, OnModified)
  ON_BN_CLICKED(IDC_OV_PLANE_Z_TOP, OnModified)
  ON_EN_CHANGE(IDC_OV_POS_X, OnModified)
  ON_EN_CHANGE(IDC_OV_POS_Y, OnModified)
  ON_EN_CHANGE(IDC_OV_POS_Z, OnModified)
  ON_EN_CHANGE(IDC_OV_ROT_X, OnModified)
  ON_EN_CHANGE(IDC_OV_ROT_Y, OnModified)
  ON_EN_CHANGE(IDC_OV_ROT_Z, OnModified)
  ON_EN_CHANGE(IDC_OV_DIST_X, OnModified)
  ON_EN_CHANGE(IDC_OV_DIST_Y, OnModified)
  ON_EN_CHANGE(IDC_OV_DIST_Z, OnModified)
END_MESSAGE_MAP()

CGOglViewPP::CGOglViewPP() {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(IDD_BQ_OGL_VIEW_PP);
}

CGOglViewPP::~CGOglViewPP() = default;

// The sea and the key prefix must be set before LookupParams uses them, and the values must be
// read before ApplyToView, which ends by copying the module's values back over them. With a null
// owner both calls return at once.
void CGOglViewPP::SetOwner(COglContainer* owner) {
  m_owner = owner;
  m_sea = owner ? owner->Sea() : nullptr;
  m_keyPrefix = owner ? owner->Name() : CString();
  LookupParams(1);
  ApplyToView();
}

void CGOglViewPP::LookupParams(int mode) {
  if (!m_sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  for (std::size_t i = 0; i < 3; ++i) {
    m_sea->LookupFloat(lookupMode, m_keyPrefix + L"_3D-Scaling", m_distortion[i], i);
    m_sea->LookupFloat(lookupMode, m_keyPrefix + L"_3D-Viewpoint", m_position[i], i);
    m_sea->LookupInt(lookupMode, m_keyPrefix + L"_3D-Rotation", m_rotation[i], i);
  }
  m_sea->LookupInt(lookupMode, m_keyPrefix + L"_3D-Orientation", m_orientation, 0);
  for (std::size_t i = 0; i < 3; ++i)
    m_sea->LookupInt(lookupMode, m_keyPrefix + L"_3D-AxisPosition", m_labelPlane[i], i);
  // After a read as after a write, the current values become the set that ReadFromView compares
  // with.
  if (mode == 2 || mode == 1) {
    m_stored = true;
    for (int i = 0; i < 3; ++i) {
      m_storedDistortion[i] = m_distortion[i];
      m_storedPosition[i] = m_position[i];
      m_storedRotation[i] = m_rotation[i];
      m_storedLabelPlane[i] = m_labelPlane[i];
    }
    m_storedOrientation = m_orientation;
  }
}

// Handles several turns at once: 725 gives 5. For -30 the turns are (30 + 359) / 360 = 1, giving
// 330; -360 also needs one turn and gives 0, not 360.
int CGOglViewPP::NormalAngle(int degrees) {
  if (degrees > 359)
    return degrees % 360;
  if (degrees < 0) {
    const int turns = (-degrees + 359) / 360;  // whole turns to add
    return degrees + 360 * turns;
  }
  return degrees;
}

void CGOglViewPP::ApplyToView() {
  if (!m_owner)
    return;
  // The module gets angles in 0 ... 359 and no negative scale: a distortion of -1.5 becomes 1.5.
  // If 390 was read as a rotation it becomes 30 here, and as the stored copy still says 390,
  // ReadFromView writes the 30 back.
  for (int i = 0; i < 3; ++i) {
    m_rotation[i] = NormalAngle(m_rotation[i]);
    if (m_distortion[i] < 0)
      m_distortion[i] = -m_distortion[i];
  }
  m_owner->m_translationX = m_position[0];
  m_owner->m_translationY = m_position[1];
  m_owner->m_translationZ = m_position[2];
  m_owner->m_rotationX = m_rotation[0];
  m_owner->m_rotationY = m_rotation[1];
  m_owner->m_rotationZ = m_rotation[2];
  m_owner->m_scaleX = m_distortion[0];
  m_owner->m_scaleY = m_distortion[1];
  m_owner->m_scaleZ = m_distortion[2];
  m_owner->m_labelPlaneX = m_labelPlane[0];
  m_owner->m_labelPlaneY = m_labelPlane[1];
  m_owner->m_labelPlaneZ = m_labelPlane[2];
  // A virtual call, not an assignment: COglContainer hands the orientation to its axis as well.
  m_owner->OrientLiRe(m_orientation);
  ReadFromView();
}

// Called after every frame: the view is written only when it changed, so the
// stored values are those of writing at every frame.
void CGOglViewPP::ReadFromView() {
  if (!m_owner)
    return;
  m_distortion[0] = m_owner->m_scaleX;
  m_distortion[1] = m_owner->m_scaleY;
  m_distortion[2] = m_owner->m_scaleZ;
  m_position[0] = m_owner->m_translationX;
  m_position[1] = m_owner->m_translationY;
  m_position[2] = m_owner->m_translationZ;
  m_rotation[0] = m_owner->m_rotationX;
  m_rotation[1] = m_owner->m_rotationY;
  m_rotation[2] = m_owner->m_rotationZ;
  m_labelPlane[0] = m_owner->m_labelPlaneX;
  m_labelPlane[1] = m_owner->m_labelPlaneY;
  m_labelPlane[2] = m_owner->m_labelPlaneZ;
  m_orientation = m_owner->CGArrayVisualizer::Orientation();
  // Only the controls need a window; the comparison and the storing below also run for a page that
  // has not been opened.
  if (GetSafeHwnd()) {
    // Filling the edit fields sends EN_CHANGE while UpdateData runs, and without the flag
    // OnModified would take that for the user's edit.
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
  }
  bool same = m_stored && m_storedOrientation == m_orientation;
  for (int i = 0; same && i < 3; ++i)
    same = m_storedDistortion[i] == m_distortion[i] && m_storedPosition[i] == m_position[i] &&
           m_storedRotation[i] == m_rotation[i] && m_storedLabelPlane[i] == m_labelPlane[i];
  if (!same)
    LookupParams(2);
}

void CGOglViewPP::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_OV_POS_X, m_position[0]);
  DDX_Text(pDX, IDC_OV_POS_Y, m_position[1]);
  DDX_Text(pDX, IDC_OV_POS_Z, m_position[2]);
  DDX_Text(pDX, IDC_OV_ROT_X, m_rotation[0]);
  DDX_Text(pDX, IDC_OV_ROT_Y, m_rotation[1]);
  DDX_Text(pDX, IDC_OV_ROT_Z, m_rotation[2]);
  DDX_Text(pDX, IDC_OV_DIST_X, m_distortion[0]);
  DDX_Text(pDX, IDC_OV_DIST_Y, m_distortion[1]);
  DDX_Text(pDX, IDC_OV_DIST_Z, m_distortion[2]);
  // DDX_Radio counts from the named first button of the group, so the members hold a position in
  // the group, not a control id.
  DDX_Radio(pDX, IDC_OV_DOWN_TOP, m_orientation);
  DDX_Radio(pDX, IDC_OV_PLANE_X_BOTTOM, m_labelPlane[0]);
  DDX_Radio(pDX, IDC_OV_PLANE_Y_BOTTOM, m_labelPlane[1]);
  DDX_Radio(pDX, IDC_OV_PLANE_Z_BOTTOM, m_labelPlane[2]);
}

BOOL CGOglViewPP::OnApply() {
  // Text that is not a number makes UpdateData fail; returning here leaves the module's view as it
  // was.
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  ApplyToView();
  return CPropertyPage::OnApply();
}

void CGOglViewPP::OnReset() {
  if (!m_owner)
    return;
  m_owner->m_rotationX = 30;
  // The y angle follows the orientation, which the reset keeps along with the label planes. For
  // orientation 0 ApplyView adds 90, so 50 is drawn as 140.
  m_owner->m_rotationY = m_orientation != 0 ? 300 : 50;
  m_owner->m_rotationZ = 0;
  m_owner->m_scaleX = m_owner->m_scaleY = m_owner->m_scaleZ = 2.0f;
  m_owner->m_translationX = m_owner->m_translationY = m_owner->m_translationZ = 0.0f;
  // Stores and shows the new view even when there is no window for PaintWindow to paint.
  ReadFromView();
  m_owner->PaintWindow();
}

void CGOglViewPP::OnResetButton() { OnReset(); }

void CGOglViewPP::OnModified() {
  if (!m_filling)
    SetModified(TRUE);
}
