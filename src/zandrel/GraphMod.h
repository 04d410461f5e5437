// The graphic module base: every module placed on a layout page (drawing
// elements, text boxes, plots, the page itself) is a CGraphMod. It keeps its
// parameters in its sea, owns a property sheet, answers graphic commands
// passed down the module tree, converts layout units into logical units,
// draws its tree and exports its picture. CGraphModUser is the base of the
// outside objects that hold a pointer to a graphic module.
#pragma once

#include <framework/FrameworkWindows.h>

#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/Module.h"

namespace Gdiplus {
class Graphics;
}
class CGModPropSheet;
class CGraphMod;
class CResourceSea;

// The record of one graphic command: filled by the sender, read and written
// by the modules it passes.
struct CGraphModCommand {
  wchar_t Name[40] = {};
  // Set to zero by every sender; its second half is the coloured bars'
  // failure flag.
  unsigned long long Reserved = 0;
  int IntValue = 0;
  void* Data = nullptr;
  int Index = 0;
  double Values[3] = {};

  CGraphModCommand() = default;
  // A record with the name (cut to 39 characters) and every other field 0.
  explicit CGraphModCommand(const wchar_t* name) {
    for (int i = 0; name && i < 39 && name[i]; ++i)
      Name[i] = name[i];
  }
  // Names are compared exactly, letter case included.
  bool Is(const wchar_t* name) const { return name && std::wcscmp(Name, name) == 0; }
};

class ZANDREL_API CGraphModUser {
public:
  CGraphModUser();
  explicit CGraphModUser(const CString& name);
  CGraphModUser(const CGraphModUser& other);
  virtual ~CGraphModUser();
  CGraphModUser& operator=(const CGraphModUser& other);

  virtual void OnGraphModDestruction(CGraphMod* module);
  virtual long OnMessageFromGraphMod(unsigned long code, void* data, const wchar_t* text, CGraphMod* sender);

  const CString& UserName() const { return m_userName; }
  void SetUserName(const CString& name) { m_userName = name; }

private:
  CString m_userName;
};

class ZANDREL_API CGraphMod : public CModule, public CCommandDispatcherClient {
  DECLARE_DYNAMIC(CGraphMod)

public:
  // Logical units per layout unit.
  static float s_globalScaleFactor;

  CGraphMod();
  ~CGraphMod() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  void OnPopupDialog() override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int item) override;

  virtual CGraphMod* Klonen(CGraphMod* target);
  virtual CGraphMod* Duplizieren(CGraphMod* source, CGraphMod* targetParent);
  virtual CWnd* PageWindow();
  virtual CString ModuleName();
  virtual unsigned int SupportedDataSource();
  virtual void PreDestroy();
  virtual void Save();
  virtual void RemoveParams();
  virtual void LoadSettings(CResourceSea* sea);
  virtual void SetDialogData();
  virtual void Invalidate(int erase);
  virtual void InvalidateRect(const RECT* rect, int erase);
  virtual void OnInitialUpdate();
  virtual void OnDraw(CDC* dc);
  virtual void OnDrawPlus(Gdiplus::Graphics* graphics, float scale);
  virtual void DrawUpdate(CDC* dc);
  virtual std::size_t PrintCountPages();
  virtual void PrintGotoPage(std::size_t page);
  virtual long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text);
  virtual void ParentWillBeDrawn(CDC* dc);
  virtual void DrawMe(CDC* dc);
  virtual void DrawMePlus(Gdiplus::Graphics* graphics, float scale);
  virtual void UpdateGraphMod(CGraphMod* source);
  virtual void InitialUpdate();

  long ProcessGMCommand(CGraphModCommand* command) { return ProcessGMCommand(command, nullptr); }

  // Parameters.
  void SaveAll(bool withComments);
  void SaveAltName(CString name);
  void RemoveAllParams();

  // Property sheet.
  CGModPropSheet* ExportPropSheet() const { return m_propSheet; }
  CPropertySheet* ExportPropSheetBase() const;
  void AddPropPage(CPropertyPage* page);
  void AddPropPageFront(CPropertyPage* page);
  void RemovePropPage(CPropertyPage* page);

  // Data sources and users.
  bool SupportsDataSource(unsigned int mask);
  int RegisterGraphModUser(CGraphModUser* user);
  int UnRegisterGraphModUser(CGraphModUser* user);
  const CPtrList& GraphModUsers() const { return m_users; }

  // Sub-modules at the user's request (the tree, the tree view and the
  // layout sea are kept in step).
  CString MakeUniqueInstName(CString proposal);
  // The proposed name of a copy: the last digit counted up, a 9 becoming
  // "10", else a "2" appended.
  static CString CopyProposal(const CString& name);
  // A sub-module of the class under a unique form of the name, with this
  // module's seas; null when the class cannot be created.
  CGraphMod* CreateSubModule(const wchar_t* className, const CString& name, int bitmapId);
  // Asks for a type and a name and creates the sub-module; null when
  // cancelled or when creation fails.
  CGraphMod* NeuesSubmodul2();
  // The create/delete dialog, opened in delete mode.
  void NeuesSubmodul();
  // A sub-module of the class under a unique form of the proposed instance
  // name, with the title as user name.
  CGraphMod* CreateSubModule(const wchar_t* className, const CString& instanceProposal, const CString& title,
                             int bitmapId);
  // Lets the user pick a module of a sibling page and duplicates it below
  // this module; null when cancelled or without sibling pages.
  CGraphMod* GraphmodUebernehmen();
  void SubmodulLoeschen(CGraphMod* sub, bool noConfirm);
  // The copy under the new name: below target when given, else as own
  // sub-module or as sibling; with the sub-modules when recursive.
  CGraphMod* CloneAs(CGraphMod* target, const CString& name, bool asSubModule, bool recursive);
  void EindeutigeInstanznamen(CModule* root);

  // Coordinates: layout units into logical units.
  static int P(float v);
  CPoint Pp(float x, float y) const { return CPoint(P(x), P(y)); }
  int Pt(int points) const;
  static float Pos2PixelF(float v) { return v * s_globalScaleFactor; }

  void ExtUpdate() { UpdateGraphMod(this); }
  void SetLayoutModified();

  std::size_t PrintCountPagesAll();
  void PrintGotoPageAll(std::size_t page);

  // The tree.
  CGraphMod* TopGraphModule() const { return m_topGraphModule; }
  CResourceSea* TheSea() const { return m_sea; }
  void TheSea(CResourceSea* sea) { m_sea = sea; }
  CResourceSea* TheProjectSea() const { return m_projectSea; }
  void TheProjectSea(CResourceSea* sea) { m_projectSea = sea; }
  void FindGraphMods(unsigned int mask, CObList* out, int fromTop, CGraphMod* exclude);
  static int FillCombo(CComboBox& combo, CObList* modules, CGraphMod* current);
  int VerifyGraphMod(unsigned int mask, CGraphMod* candidate, int fromTop);

  int Loeschbar() const { return m_deletable; }
  int Loeschbar(int deletable) { return m_deletable = deletable; }
  unsigned int SpecialMenuTextIDS() const { return m_specialMenuTextId; }
  bool IsDrawing() const { return m_drawing; }

  // Picture export: format 0 an enhanced metafile, 1 a PNG picture; into a
  // file or onto the clipboard. True when the picture was written or taken.
  bool ExportAlsGrafikDatei(int format, bool toFile, const wchar_t* fileName);
  bool AskForPictureFilename(int format, const wchar_t* defaultName, CString& path);
  // Keeps the folder of a chosen export path as the next dialog's folder.
  static void RememberExportFolder(CResourceSea* projectSea, const CString& path);
  // The metafile description: the text, a zero, the top module's instance
  // name and two zeros.
  CString MetafileDescription(const CString& text) const;
  // The text of the context menu's "registered data sources" item.
  CString RegisteredUsersText() const;

protected:
  // The sub-modules that are graphic modules, in list order.
  template <class Visit>
  void ForEachGraphSubModule(Visit visit) {
    POSITION position = SubModules().GetHeadPosition();
    while (position) {
      CObject* object = SubModules().GetNext(position);
      if (object && object->IsKindOf(RUNTIME_CLASS(CGraphMod)))
        visit(static_cast<CGraphMod*>(object));
    }
  }

  unsigned int m_specialMenuTextId = 0;
  // Whether the module writes comment lines (set by SaveAll).
  bool WritesComments() const { return m_withComments; }

private:
  long OnGraphModCmd(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  void CollectGraphMods(unsigned int mask, CObList* out, CGraphMod* exclude);
  void ShowRegisteredUsers();
  void SendToTreeView(const wchar_t* command, CModule* module);
  void RedrawTopAfterTreeChange();

  CPtrList m_users;
  CResourceSea* m_sea;
  CResourceSea* m_projectSea;
  CGModPropSheet* m_propSheet = nullptr;
  CGraphMod* m_topGraphModule = nullptr;
  int m_deletable = 1;
  bool m_drawing = false;
  bool m_withComments = false;
};
