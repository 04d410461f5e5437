// The scope host: a framed graphic module that puts a complete curve display
// (a scope in its container window) on a layout page. Data boxes register
// numbered sources and enter signals under them; each signal becomes a
// display item that the module owns and registers with the scope when it
// next draws. On screen the container window lies over the module; printing
// and picture export let the scope draw itself into the page's DC.
#pragma once

#include <framework/FrameworkWindows.h>

#include <list>

#include "scope/ScopeHosts.h"
#include "zandrel/GFrame.h"

class CnScope;
class CSignal;
class CVisDataItem;

class BELQORA_API CGnScope : public CGFrame, public CnScopeContainerUser {
  DECLARE_DYNCREATE(CGnScope)

public:
  // Source numbers 1 ... 63; 0 is never handed out.
  static constexpr int kSources = 64;
  // The container window's control id on the page.
  static constexpr UINT kContainerId = 77;

  // One signal entered: its source, its curve id in the scope (-1 while not
  // registered) and its display item (owned; null for kinds without one).
  struct Entry {
    int source = 0;
    int curveId = -1;
    CVisDataItem* item = nullptr;
  };

  CGnScope();
  ~CGnScope() override;
  CGnScope(const CGnScope&) = delete;
  CGnScope& operator=(const CGnScope&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void DrawUpdate(CDC* dc) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  void InitialUpdate() override;

  void OnScopeDestruction() override;
  void OnDblClick(UINT flags, CPoint point) override;
  void OnRButtonDownCtrl(CPoint screenPoint) override;

  // The data page's interface.
  int RegisterSource();
  void CancelSource(int& source);
  void ResetContent(int source);
  void EnterCurveDirect(CSignal* signal, int source);
  void EnterCurve(CSignal* signal, int source);
  void CreateScope();

  // The module keeps no settings of its own.
  void Informieren(int /*mode*/) {}

  CnScope* Scope() const { return m_scope; }
  CnScopeContainerWindow* ContainerWindow() const { return m_container; }
  const std::list<Entry>& Entries() const { return m_entries; }
  bool SourceUsed(int source) const { return source > 0 && source < kSources && m_sourceUsed[source]; }
  const CRect& WindowRect() const { return m_windowRect; }

private:
  void RegisterPendingCurves();
  void RemoveAllEntries();
  static bool ValidSource(int source) { return source >= 0 && source < kSources; }

  CnScope* m_scope = nullptr;
  CnScopeContainerWindow* m_container = nullptr;
  CWnd* m_pageWindow = nullptr;
  CRect m_windowRect{0, 0, 120, 80};
  bool m_sourceUsed[kSources] = {};
  std::list<Entry> m_entries;
};
