// Access to the elements of the main frame's ribbon by command id: the
// frame, the application object and the data views read and change the
// combo boxes, edits and buttons through it.
#pragma once

#include <framework/framework.h>

class CRibbonAccessor {
public:
  // Pictures of the buttons that change with the program's state.
  static constexpr int kRapportStartBild = 18;
  static constexpr int kRapportAbbruchBild = 20;
  static constexpr int kOffenBild = 22;
  static constexpr int kGesperrtBild = 26;
  static constexpr int kGeaendertGrossBild = 23;
  static constexpr int kGeaendertKleinBild = 29;
  static constexpr int kGespeichertBild = 2;

  CRibbonAccessor() = default;
  CRibbonAccessor(const CRibbonAccessor&) = delete;
  CRibbonAccessor& operator=(const CRibbonAccessor&) = delete;

  // Callers count categories as if the application menu were category 0,
  // whether or not the ribbon counts it: the offset is 0 when category 1
  // holds 3001, else -1.
  void Attach(CMFCRibbonBar* ribbon);
  CMFCRibbonBar* Ribbon() const { return m_pRibbon; }
  int CategoryOffset() const { return m_categoryOffset; }

  CMFCRibbonPanel* GetPanel(int category, int panel);
  CMFCRibbonBaseElement* FindElement(UINT id);
  CMFCRibbonEdit* FindEdit(UINT id);
  CMFCRibbonComboBox* FindComboBox(UINT id);
  CMFCRibbonButton* FindButton(UINT id);

  // The selected item's data, -1 when the box is missing or nothing is selected.
  int GetComboSelection(UINT id);
  // The edit's number (a comma counts as the decimal point); the current
  // value when the edit is missing or holds no number.
  float GetEditValue(UINT id, float current);
  bool SetEditValue(UINT id, double value);
  // Selector 0 is "x min" (3157), 1 "x max" (3158), 2 "x bin width" (3160).
  float GetDistributionValue(int selector, float current);
  bool SetDistributionValue(int selector, double value);

  bool SetRapportRunning(bool running);
  bool SetWriteProtected(bool protectedProject);
  bool SetProjectModified(bool modified);
  void ShowDataViewContext(bool show);

private:
  static UINT DistributionEdit(int selector);
  // The buttons outside the categories take their pictures at layout.
  void Relayout();

  CMFCRibbonBar* m_pRibbon = nullptr;
  int m_categoryOffset = 0;
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> m_found;
};
