#include "zandrel/elements/QornViewValueGen.h"

#include "cadrimo/ModuleWire.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/SeaBase.h"
#include "resource.h"
#include "zandrel/ZandrelModule.h"
#include "zandrel/elements/GColoredBar.h"
#include "zandrel/text/GTextBox.h"

IMPLEMENT_DYNCREATE(CQornViewValueGen, CModuleDialog)

BEGIN_MESSAGE_MAP(CQornViewValueGen, CDialog3d)
  ON_WM_HSCROLL()
  ON_BN_CLICKED(IDC_VG_APPLY, OnApply)
END_MESSAGE_MAP()

CQornViewValueGen::CQornViewValueGen() : CModuleDialog(ZandrelDLL, IDD_VALUE_GENERATOR) {}

CQornViewValueGen::~CQornViewValueGen() = default;

double CQornViewValueGen::ValueAt(double minimum, double maximum, int position) {
  return minimum + (maximum - minimum) * position / 100.0;
}

// A receiver line naming no module leaves its slot empty; the slot ends the
// receivers for every value sent later, so the lines after it have no
// effect either.
void CQornViewValueGen::PostCreate() {
  CModuleDialog::PostCreate();
  if (!m_boundModule)
    return;
  CModule* top = m_boundModule->TopModule() ? m_boundModule->TopModule() : m_boundModule;
  if (CResourceSea* sea = CSeaBase::ApplicationSea()) {
    CResourceList list(static_cast<const CResourceSea*>(sea), L"QornView-ValueReceivers");
    int slot = 0;
    for (bool more = list.GotoHead(); more && slot < kMaxReceivers; more = list.GotoNext()) {
      const CString name = list.GetCurrentLine()->GetString(0);
      m_receivers[slot++] = name.IsEmpty() ? nullptr : top->FindModule(name, nullptr, -1);
    }
  }
  m_floatWire = CModuleOutputWire::FindAndConnectOutWire(m_boundModule, L"floatOut", true);
  m_doubleWire = CModuleOutputWire::FindAndConnectOutWire(m_boundModule, L"doubleOut", true);
}

void CQornViewValueGen::OpenDialog() { DisplayDialog(ZandrelDLL, IDD_VALUE_GENERATOR); }

void CQornViewValueGen::DoDataExchange(CDataExchange* pDX) {
  CModuleDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VG_SLIDER, m_slider);
  DDX_Text(pDX, IDC_VG_MAX, m_maximum);
  DDX_Text(pDX, IDC_VG_MIN, m_minimum);
}

BOOL CQornViewValueGen::OnInitDialog() {
  CModuleDialog::OnInitDialog();
  m_slider.SetRange(0, 100);
  return TRUE;
}

void CQornViewValueGen::SendValue() {
  const int position = m_slider.GetSafeHwnd() ? m_slider.GetPos() : 0;
  double value = ValueAt(m_minimum, m_maximum, position);
  for (CModule* receiver : m_receivers) {
    if (!receiver)
      break;
    if (auto* bar = dynamic_cast<CGColoredBar*>(receiver)) {
      bar->SetBarValue(value);
    } else if (auto* box = dynamic_cast<CGTextBox*>(receiver)) {
      CString text;
      text.Format(L"%.1lf", value);
      box->SetTextStr(text);
    }
  }
  if (m_floatWire) {
    float single = static_cast<float>(value);
    m_floatWire->SendData(&single, 0, nullptr);
  }
  if (m_doubleWire)
    m_doubleWire->SendData(&value, 0, nullptr);
}

void CQornViewValueGen::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar) {
  SendValue();
  CDialog3d::OnHScroll(code, position, scrollBar);
}

// A limit that is not a number is reported by the data exchange; the value
// goes out all the same, with the limits read up to that edit.
void CQornViewValueGen::OnApply() {
  UpdateData(TRUE);
  SendValue();
}
