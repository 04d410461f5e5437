// The layout page's list of loaded layout pages: each entry keeps the page's
// file (relative to the project folder) and a number that is never given
// twice while the list lives. Names are compared exactly.
#pragma once

#include <framework/framework.h>

class CLayoutViewContainer;

class ORVANEL_API CNamedPointer : public CObject {
public:
  CNamedPointer(const CString& name, int number, CLayoutViewContainer* pointer)
      : m_name(name), m_number(number), m_pointer(pointer) {}

  CString m_name;
  int m_number;
  CLayoutViewContainer* m_pointer;
};

class ORVANEL_API CNamedPointerList : public CObList {
public:
  CNamedPointerList() : CObList(10) {}
  ~CNamedPointerList() override;
  CNamedPointerList(const CNamedPointerList&) = delete;
  CNamedPointerList& operator=(const CNamedPointerList&) = delete;

  // The number the entry got.
  int Hinzufuegen(const CString& name, CLayoutViewContainer* pointer);
  void AlleLoeschen();
  CNamedPointer* Finden(const CString& name) const;
  int NummerVon(const CString& name) const;
  CNamedPointer* FindenNachNummer(int number) const;
  CString NameVon(const CLayoutViewContainer* pointer) const;
  CLayoutViewContainer* ZeigerVon(const CString& name, int* number = nullptr) const;
  CLayoutViewContainer* ZeigerNachNummer(int number) const;
  void EntfernenNachName(const CString& name);
  void EntfernenNachZeiger(const CLayoutViewContainer* pointer);
  bool Umbenennen(const CLayoutViewContainer* pointer, const CString& name);
  bool ZeigerSetzen(const CString& name, CLayoutViewContainer* pointer);

  // The entry at a list position (0 first), or none.
  CNamedPointer* AnPosition(INT_PTR position) const;
  int NaechsteNummer() const { return m_naechsteNummer; }

private:
  template <class Test>
  void EntfernenWenn(Test test);

  int m_naechsteNummer = 1;
};
