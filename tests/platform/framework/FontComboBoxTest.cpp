// The font combo box of a report's options: the TrueType families of the
// default character set, each once and sorted, selection by face name, and
// every name drawn in its own face (with a picture of the open list).
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/PrintSupport.h"
#include "support/TestPicture.h"
#include "fixtures/EvaluationControlIds.h"
#include "support/DibCanvas.h"
#include "support/UiTestHelpers.h"

namespace fontcombo {

// The options dialog: the combo attached by data exchange and filled when
// the dialog opens.
class CFontOptionsDialog : public CDialog {
public:
  CFontOptionsDialog() : CDialog(IDD_FX_FONTS) {}
  CMFCFontComboBox m_fontBox;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FX_FONT_COMBO, m_fontBox);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_fontBox.Setup();
    return TRUE;
  }
};

struct SystemFamilies {
  std::set<std::wstring> trueType;  // families that report TRUETYPE_FONTTYPE
  std::set<std::wstring> other;     // families listed only as other types
};

int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM lParam) {
  auto* families = reinterpret_cast<SystemFamilies*>(lParam);
  if (font->lfFaceName[0] != L'@')
    (type & TRUETYPE_FONTTYPE ? families->trueType : families->other).insert(font->lfFaceName);
  return 1;
}

// The system's own answer for the default character set.
SystemFamilies ListSystemFamilies() {
  SystemFamilies families;
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, reinterpret_cast<FONTENUMPROCW>(&CollectFamily),
                      reinterpret_cast<LPARAM>(&families), 0);
  ReleaseDC(nullptr, screen);
  for (const std::wstring& name : families.trueType)
    families.other.erase(name);
  return families;
}

std::vector<std::wstring> Items(CComboBox& combo) {
  std::vector<std::wstring> items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    items.emplace_back(text.GetString());
  }
  return items;
}

// The face and height of the font selected whenever text was written into
// a metafile.
struct TextFaces {
  std::vector<std::wstring> created;  // by object index
  std::wstring current;
  std::vector<std::wstring> faces;
  std::vector<LONG> heights;
  std::vector<LONG> createdHeights;
  LONG currentHeight = 0;
};

int CALLBACK ReadRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM lParam) {
  auto* faces = reinterpret_cast<TextFaces*>(lParam);
  switch (record->iType) {
    case EMR_EXTCREATEFONTINDIRECTW: {
      const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
      if (faces->created.size() <= font->ihFont) {
        faces->created.resize(font->ihFont + 1);
        faces->createdHeights.resize(font->ihFont + 1);
      }
      faces->created[font->ihFont] = font->elfw.elfLogFont.lfFaceName;
      faces->createdHeights[font->ihFont] = font->elfw.elfLogFont.lfHeight;
      break;
    }
    case EMR_SELECTOBJECT: {
      const DWORD object = reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject;
      if (object < faces->created.size() && !faces->created[object].empty()) {
        faces->current = faces->created[object];
        faces->currentHeight = faces->createdHeights[object];
      }
      break;
    }
    case EMR_EXTTEXTOUTW:
      if (reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext.nChars == 0)
        break;  // a filled rectangle
      faces->faces.push_back(faces->current);
      faces->heights.push_back(faces->currentHeight);
      break;
    default:
      break;
  }
  return 1;
}

// The dialog's client area and the open list below the combo, drawn
// together; origin is the screen point of the canvas's top-left corner.
void PaintOpenList(CDialog& dialog, CComboBox& combo, DibCanvas& canvas, POINT origin) {
  COMBOBOXINFO info{};
  ASSERT_TRUE(combo.GetComboBoxInfo(&info));
  canvas.Fill(GetSysColor(COLOR_BTNFACE));
  DrawWindowInto(dialog.m_hWnd, canvas.dc.m_hDC, origin);
  DrawWindowInto(info.hwndList, canvas.dc.m_hDC, origin);
}

}  // namespace fontcombo

using namespace fontcombo;

// Each TrueType family of the system once, in order of their names; the
// families of other types (the system's bitmap fonts) are left out.
TEST(MFCFontComboBox, ListsEveryTrueTypeFamilyOnceSortedByName) {
  CFontOptionsDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_FONTS));
  const SystemFamilies system = ListSystemFamilies();
  ASSERT_FALSE(system.trueType.empty());

  const std::vector<std::wstring> items = Items(dialog.m_fontBox);
  EXPECT_EQ(items.size(), system.trueType.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_TRUE(system.trueType.count(items[i])) << "not a TrueType family: " << testing::PrintToString(items[i]);
    EXPECT_FALSE(system.other.count(items[i]));
    if (i > 0) {
      EXPECT_LT(_wcsicmp(items[i - 1].c_str(), items[i].c_str()), 0) << "unsorted or twice: "
                                                                     << testing::PrintToString(items[i]);
    }
  }
  EXPECT_EQ(dialog.m_fontBox.GetCurSel(), CB_ERR);
  EXPECT_EQ(dialog.m_fontBox.GetSelFont(), nullptr);
  dialog.DestroyWindow();
}

// A listed face is selected (letter case aside); one the system does not
// list leaves no selection, also after an earlier one.
TEST(MFCFontComboBox, SelectsListedFacesOnly) {
  CFontOptionsDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_FONTS));
  const SystemFamilies system = ListSystemFamilies();
  ASSERT_TRUE(system.trueType.count(L"Liberation Sans"));

  struct Case {
    const wchar_t* name;
    bool listed;
  };
  const Case cases[] = {
      {L"Liberation Sans", true},
      {L"liberation sans", true},
      {L"No Such Family", false},
      {L"Liberation Sans", true},
      {L"Microsoft Sans Serif", system.trueType.count(L"Microsoft Sans Serif") > 0},
      {L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    EXPECT_EQ(dialog.m_fontBox.SelectFont(c.name), c.listed ? TRUE : FALSE);
    CMFCFontInfo* selected = dialog.m_fontBox.GetSelFont();
    if (c.listed) {
      ASSERT_NE(selected, nullptr);
      EXPECT_EQ(selected->m_strName.CompareNoCase(c.name), 0);
      CString shown;
      dialog.m_fontBox.GetLBText(dialog.m_fontBox.GetCurSel(), shown);
      EXPECT_EQ(shown, selected->m_strName);
      EXPECT_TRUE(selected->m_nType & TRUETYPE_FONTTYPE);
    } else {
      EXPECT_EQ(selected, nullptr);
      EXPECT_EQ(dialog.m_fontBox.GetCurSel(), CB_ERR);
    }
  }
  dialog.m_fontBox.SelectFont(L"Liberation Sans");
  EXPECT_EQ(dialog.m_fontBox.GetSelFont()->m_strName, L"Liberation Sans");
  dialog.DestroyWindow();
}

// The item's face is selected into the item's context while its name is
// written, at the height of the combo's font; the open list, drawn through
// the system's own painting, shows the names.
TEST(MFCFontComboBox, DrawsEveryNameInItsOwnFace) {
  CFontOptionsDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_FONTS));
  dialog.ShowWindow(SW_SHOW);
  CMFCFontComboBox& box = dialog.m_fontBox;
  LOGFONTW comboFont{};
  ASSERT_TRUE(GetObjectW(reinterpret_cast<HGDIOBJ>(box.SendMessage(WM_GETFONT)), sizeof comboFont, &comboFont));

  for (const wchar_t* face : {L"Liberation Serif", L"Liberation Mono", L"Liberation Sans"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(face)));
    const int index = box.FindStringExact(-1, face);
    ASSERT_GE(index, 0);
    HDC metafile = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(metafile, nullptr);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = IDC_FX_FONT_COMBO;
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = box.m_hWnd;
    item.hDC = metafile;
    item.rcItem = {0, 0, 200, 20};
    dialog.SendMessage(WM_DRAWITEM, IDC_FX_FONT_COMBO, reinterpret_cast<LPARAM>(&item));
    HENHMETAFILE drawn = CloseEnhMetaFile(metafile);
    TextFaces faces;
    EnumEnhMetaFile(nullptr, drawn, &ReadRecord, &faces, nullptr);
    DeleteEnhMetaFile(drawn);
    ASSERT_FALSE(faces.faces.empty()) << "no text written";
    for (size_t i = 0; i < faces.faces.size(); ++i) {
      EXPECT_EQ(faces.faces[i], face);
      EXPECT_EQ(faces.heights[i], comboFont.lfHeight);
    }
  }

  // The list open below the combo with "Liberation Sans" selected.
  ASSERT_TRUE(box.SelectFont(L"Liberation Sans"));
  box.ShowDropDown(TRUE);
  box.SetTopIndex(std::max(0, box.GetCurSel() - 3));
  uitest::PumpPending();
  ASSERT_TRUE(box.GetDroppedState());
  CRect window;
  dialog.GetClientRect(&window);
  dialog.ClientToScreen(&window);
  CRect list;
  box.GetDroppedControlRect(&list);
  DibCanvas canvas(window.Width(), std::max<int>(window.Height(), list.bottom - window.top + 4));
  PaintOpenList(dialog, box, canvas, window.TopLeft());
  // Names are written into the list (more than its background there).
  const CRect inList(list.left - window.left + 4, list.top - window.top + 2, list.right - window.left - 20,
                     list.bottom - window.top - 2);
  EXPECT_GT(canvas.CountOther(inList.left, inList.top, inList.right, inList.bottom, GetSysColor(COLOR_WINDOW)),
            200);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"font-combo-open.png"));
  box.ShowDropDown(FALSE);
  dialog.DestroyWindow();
}
