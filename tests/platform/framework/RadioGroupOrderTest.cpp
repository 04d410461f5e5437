// A radio group whose ids do not follow each other: DDX_Radio counts the
// buttons in the order of the template, from the first button to the next
// control that starts a group, whatever their ids.
#include <framework/framework.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ids of a sort group as a dialog template may hold them: 1066 sits between
// 1058 and 1059, 1067 after 1060.
const WORD kRadioOrderIds[] = {1057, 1058, 1066, 1059, 1060, 1067};
constexpr WORD kRadioOrderAfter = 1099;

void RadioOrderAlign(std::vector<WORD>& words) {
  if (words.size() % 2)
    words.push_back(0);
}

void RadioOrderDword(std::vector<WORD>& words, DWORD value) {
  words.push_back(LOWORD(value));
  words.push_back(HIWORD(value));
}

// A button item of an in-memory template.
void RadioOrderButton(std::vector<WORD>& words, WORD id, DWORD style, short y) {
  RadioOrderAlign(words);
  RadioOrderDword(words, WS_CHILD | WS_VISIBLE | style);
  RadioOrderDword(words, 0);
  for (short value : {short(7), y, short(80), short(10)})
    words.push_back(static_cast<WORD>(value));
  words.push_back(id);
  words.push_back(0xFFFF);
  words.push_back(0x0080);  // button
  words.push_back(0);       // no title
  words.push_back(0);       // no creation data
}

std::vector<WORD> RadioOrderTemplate() {
  std::vector<WORD> words;
  RadioOrderDword(words, WS_POPUP);
  RadioOrderDword(words, 0);
  words.push_back(static_cast<WORD>(std::size(kRadioOrderIds) + 2));
  for (short value : {short(0), short(0), short(100), short(120)})
    words.push_back(static_cast<WORD>(value));
  words.push_back(0);  // no menu
  words.push_back(0);  // standard class
  words.push_back(0);  // no title
  short y = 5;
  bool first = true;
  for (WORD id : kRadioOrderIds) {
    RadioOrderButton(words, id, BS_AUTORADIOBUTTON | (first ? WS_GROUP : 0), y);
    first = false;
    y += 12;
  }
  RadioOrderButton(words, IDOK, BS_PUSHBUTTON | WS_GROUP, y);
  RadioOrderButton(words, kRadioOrderAfter, BS_AUTORADIOBUTTON | WS_GROUP, static_cast<short>(y + 12));
  return words;
}

class CRadioOrderDialog : public CDialog {
public:
  int m_choice = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, kRadioOrderIds[0], m_choice); }
};

}  // namespace

TEST(RadioGroupOrder, ButtonsCountInTemplateOrderNotByTheirIds) {
  const std::vector<WORD> words = RadioOrderTemplate();
  CRadioOrderDialog dialog;
  dialog.m_choice = 2;
  ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(words.data())));
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  for (std::size_t i = 0; i < std::size(kRadioOrderIds); ++i)
    EXPECT_EQ(dialog.IsDlgButtonChecked(kRadioOrderIds[i]), i == 2 ? 1u : 0u) << kRadioOrderIds[i];

  // Each button read back gives its place in the template.
  for (std::size_t i = 0; i < std::size(kRadioOrderIds); ++i) {
    for (WORD id : kRadioOrderIds)
      dialog.CheckDlgButton(id, id == kRadioOrderIds[i] ? BST_CHECKED : BST_UNCHECKED);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_choice, static_cast<int>(i)) << kRadioOrderIds[i];
  }

  // The group ends at the next control that starts one: the radio button
  // behind it is no member, and none checked reads as -1.
  for (WORD id : kRadioOrderIds)
    dialog.CheckDlgButton(id, BST_UNCHECKED);
  dialog.CheckDlgButton(kRadioOrderAfter, BST_CHECKED);
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_choice, -1);
  dialog.m_choice = 6;
  ASSERT_TRUE(dialog.UpdateData(FALSE));
  EXPECT_EQ(dialog.IsDlgButtonChecked(kRadioOrderAfter), 1u);
  for (WORD id : kRadioOrderIds)
    EXPECT_EQ(dialog.IsDlgButtonChecked(id), 0u) << id;
  dialog.DestroyWindow();
}
