#include "lumetra/RibbonAccessor.h"

#include <cstdio>

#include "lumetra/RibbonInhalt.h"
#include "resource.h"

static_assert(CRibbonAccessor::kRapportStartBild == RibbonInhalt::kRapportStarten);
static_assert(CRibbonAccessor::kRapportAbbruchBild == RibbonInhalt::kRapportAbbrechen);
static_assert(CRibbonAccessor::kOffenBild == RibbonInhalt::kOffen);
static_assert(CRibbonAccessor::kGesperrtBild == RibbonInhalt::kGesperrt);
static_assert(CRibbonAccessor::kGeaendertGrossBild == RibbonInhalt::kGespeichertGeaendert);
static_assert(CRibbonAccessor::kGeaendertKleinBild == RibbonInhalt::kGeaendertKlein);
static_assert(CRibbonAccessor::kGespeichertBild == RibbonInhalt::kSpeichern);

void CRibbonAccessor::Attach(CMFCRibbonBar* ribbon) {
  m_pRibbon = ribbon;
  m_categoryOffset = 0;
  if (!ribbon)
    return;
  CMFCRibbonCategory* second = ribbon->GetCategory(1);
  m_categoryOffset = second && second->FindByID(IDC_OPEN_ARLU_DIALOG) ? 0 : -1;
}

CMFCRibbonPanel* CRibbonAccessor::GetPanel(int category, int panel) {
  if (!m_pRibbon || !::IsWindow(m_pRibbon->GetSafeHwnd()))
    return nullptr;
  const int shifted = category + m_categoryOffset;
  if (shifted < 0 || shifted >= m_pRibbon->GetCategoryCount())
    return nullptr;
  CMFCRibbonCategory* found = m_pRibbon->GetCategory(shifted);
  if (!found || panel < 0 || panel >= found->GetPanelCount())
    return nullptr;
  return found->GetPanel(panel);
}

CMFCRibbonBaseElement* CRibbonAccessor::FindElement(UINT id) {
  if (!m_pRibbon)
    return nullptr;
  m_pRibbon->GetElementsByID(id, m_found);
  return m_found.GetSize() > 0 ? m_found[0] : nullptr;
}

CMFCRibbonEdit* CRibbonAccessor::FindEdit(UINT id) {
  CMFCRibbonBaseElement* element = FindElement(id);
  return element && element->IsKindOf(RUNTIME_CLASS(CMFCRibbonEdit)) ? static_cast<CMFCRibbonEdit*>(element)
                                                                      : nullptr;
}

CMFCRibbonComboBox* CRibbonAccessor::FindComboBox(UINT id) {
  CMFCRibbonBaseElement* element = FindElement(id);
  return element && element->IsKindOf(RUNTIME_CLASS(CMFCRibbonComboBox))
             ? static_cast<CMFCRibbonComboBox*>(element)
             : nullptr;
}

CMFCRibbonButton* CRibbonAccessor::FindButton(UINT id) {
  CMFCRibbonBaseElement* element = FindElement(id);
  return element && element->IsKindOf(RUNTIME_CLASS(CMFCRibbonButton)) ? static_cast<CMFCRibbonButton*>(element)
                                                                        : nullptr;
}

int CRibbonAccessor::GetComboSelection(UINT id) {
  CMFCRibbonComboBox* box = FindComboBox(id);
  if (!box || box->GetCurSel() < 0)
    return -1;
  return static_cast<int>(static_cast<std::int32_t>(box->GetItemData(box->GetCurSel())));
}

float CRibbonAccessor::GetEditValue(UINT id, float current) {
  CMFCRibbonEdit* edit = FindEdit(id);
  if (!edit)
    return current;
  CString text = edit->GetEditText();
  if (text.IsEmpty())
    return current;
  text.Replace(L',', L'.');
  float value = current;
  if (std::swscanf(text.GetString(), L"%f", &value) != 1)
    return current;
  return value;
}

bool CRibbonAccessor::SetEditValue(UINT id, double value) {
  CMFCRibbonEdit* edit = FindEdit(id);
  if (!edit)
    return false;
  CString text;
  text.Format(L"%g", value);
  edit->SetEditText(text);
  return true;
}

UINT CRibbonAccessor::DistributionEdit(int selector) {
  switch (selector) {
    case 0:
      return ID_DATAVIEW_SEVAL_XMIN;
    case 1:
      return ID_DATAVIEW_SEVAL_XMAX;
    case 2:
      return ID_DATAVIEW_SEVAL_BIN_WIDTH;
    default:
      return 0;
  }
}

float CRibbonAccessor::GetDistributionValue(int selector, float current) {
  const UINT id = DistributionEdit(selector);
  return id ? GetEditValue(id, current) : current;
}

bool CRibbonAccessor::SetDistributionValue(int selector, double value) {
  const UINT id = DistributionEdit(selector);
  return id && SetEditValue(id, value);
}

void CRibbonAccessor::Relayout() {
  if (m_pRibbon && ::IsWindow(m_pRibbon->GetSafeHwnd()))
    m_pRibbon->RecalcLayout();
}

bool CRibbonAccessor::SetRapportRunning(bool running) {
  CMFCRibbonButton* button = FindButton(IDC_RAPPORT_STARTEN);
  if (!button)
    return false;
  // Fixed English texts, as every element text of the ribbon.
  button->SetImageIndex(running ? kRapportAbbruchBild : kRapportStartBild, TRUE);
  button->SetText(running ? L"Cancel Rapport" : L"Start Rapport");
  button->Redraw();
  return true;
}

bool CRibbonAccessor::SetWriteProtected(bool protectedProject) {
  CMFCRibbonButton* button = FindButton(IDC_SPERRUNGEN);
  if (!button)
    return false;
  button->SetImageIndex(protectedProject ? kGesperrtBild : kOffenBild, FALSE);
  button->Redraw();
  Relayout();
  return true;
}

bool CRibbonAccessor::SetProjectModified(bool modified) {
  CMFCRibbonButton* button = FindButton(ID_LUMETRA_FILE_SAVE);
  if (!button)
    return false;
  button->SetImageIndex(modified ? kGeaendertGrossBild : kGespeichertBild, TRUE);
  button->SetImageIndex(modified ? kGeaendertKleinBild : kGespeichertBild, FALSE);
  button->Redraw();
  Relayout();
  return true;
}

void CRibbonAccessor::ShowDataViewContext(bool show) {
  if (!m_pRibbon || !::IsWindow(m_pRibbon->GetSafeHwnd()))
    return;
  m_pRibbon->ShowContextCategories(RibbonInhalt::kDatenansichtKontext, show);
  m_pRibbon->RecalcLayout();
  m_pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  if (show)
    m_pRibbon->ActivateContextCategory(RibbonInhalt::kDatenansichtKontext);
}
