// The continuous value generator: the receivers named in the Application sea
// (at most 32, a missing one ending the list), the value from the slider and
// the limits into bars and text boxes and out over both wires (float
// first), reversed limits, and an Apply whose limit is not a number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleTreeFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace valuegentest {

// A module listening to the generator's wires; it keeps what arrived, in
// order, as text.
class CWireListener : public CModule, public CCommandDispatcherClient {
public:
  long OnFloat(std::uint32_t, const void* data, const wchar_t*, const void*) {
    log.push_back(L"float " + std::to_wstring(*static_cast<const float*>(data)));
    return 0;
  }
  long OnDouble(std::uint32_t, const void* data, const wchar_t*, const void*) {
    log.push_back(L"double " + std::to_wstring(*static_cast<const double*>(data)));
    return 0;
  }
  std::vector<std::wstring> log;
};

class ValueGeneratorTest : public ModuleTreeTest {
protected:
  void SetUp() override {
    ModuleTreeTest::SetUp();
    AfxSetMessageBoxSuppressed(true);
  }
  void TearDown() override {
    if (generator)
      generator->CloseWindow();
    uitest::PumpPending();
    delete listener;
    AfxSetMessageBoxSuppressed(false);
    ModuleTreeTest::TearDown();
  }

  void Receivers(const std::vector<std::wstring>& names) {
    CResourceList list(&seas.Application(), L"QornView-ValueReceivers");
    for (const std::wstring& name : names)
      list.AddLineTail()->SetString(name.c_str(), 0);
  }

  // The generator below the page, with its two output wires, and a module
  // whose input wires listen to them; then the post-create phase.
  void Make(bool wires = true) {
    auto* module = top->Add<CDialogModule>(L"CDialogModule", L"CQornViewValueGen=Gen");
    ASSERT_NE(module, nullptr);
    generator = dynamic_cast<CQornViewValueGen*>(module->Dialog());
    ASSERT_NE(generator, nullptr);
    if (wires) {
      for (const wchar_t* name : {L"floatOut", L"doubleOut"}) {
        CModule* wire = CModuleMaker::CreateModule(L"CModuleOutputWire", name, name, L"", 12, module,
                                                   module->CommandDispatcher());
        module->AddModule(wire);
      }
      listener = new CWireListener;
      listener->ConnectCommandDispatcher(&dispatcher);
      listener->Create(L"Listener", nullptr);
      for (const wchar_t* name : {L"floatOut", L"doubleOut"}) {
        CModule* wire = CModuleMaker::CreateModule(L"CModuleInputWire", name, name, L"", 12, listener, &dispatcher);
        listener->AddModule(wire);
      }
      ASSERT_NE(CModuleInputWire::FindAndConnectInWire(listener, &CWireListener::OnFloat, L"floatOut", nullptr, false),
                nullptr);
      ASSERT_NE(
          CModuleInputWire::FindAndConnectInWire(listener, &CWireListener::OnDouble, L"doubleOut", nullptr, false),
          nullptr);
    }
    module->PostCreate();
  }

  void Open() {
    generator->OpenDialog();
    uitest::PumpPending();
    ASSERT_NE(generator->GetSafeHwnd(), nullptr);
  }

  // The slider moved to the position by the user.
  void Slide(int position) {
    generator->Slider().SetPos(position);
    ::SendMessageW(generator->GetSafeHwnd(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                   reinterpret_cast<LPARAM>(generator->Slider().GetSafeHwnd()));
  }

  void Apply(const wchar_t* minimum, const wchar_t* maximum) {
    ::SetDlgItemTextW(generator->GetSafeHwnd(), IDC_VG_MIN, minimum);
    ::SetDlgItemTextW(generator->GetSafeHwnd(), IDC_VG_MAX, maximum);
    uitest::PressButton(generator->GetSafeHwnd(), IDC_VG_APPLY);
    uitest::PumpPending();
  }

  CQornViewValueGen* generator = nullptr;
  CWireListener* listener = nullptr;
};

TEST_F(ValueGeneratorTest, TheSliderSendsItsValueToBarsTextsAndBothWires) {
  auto* bar = top->Add<CGColoredBar>(L"CGColoredBar", L"Bar");
  auto* text = top->Add<CGTextBox>(L"CGTextBox", L"Text");
  ASSERT_TRUE(bar && text);
  top->Add(L"CGFrame", L"Frame");  // neither a bar nor a text: skipped
  Receivers({L"Bar", L"Frame", L"Text"});
  Make();
  EXPECT_EQ(generator->Receiver(0), bar);
  EXPECT_EQ(generator->Receiver(2), text);
  Open();
  EXPECT_EQ(generator->Slider().GetRangeMin(), 0);
  EXPECT_EQ(generator->Slider().GetRangeMax(), 100);

  Slide(37);
  EXPECT_DOUBLE_EQ(bar->Value(), 37.0);
  EXPECT_EQ(std::wstring(text->GetTextStr()), L"37.0");
  EXPECT_EQ(listener->log, (std::vector<std::wstring>{L"float 37.000000", L"double 37.000000"}));

  // The picture of the open dialog, for a person to look at.
  CRect outer;
  generator->GetWindowRect(&outer);
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(generator->GetSafeHwnd(), picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"zandrel-value-generator.png"));
}

TEST_F(ValueGeneratorTest, ReversedLimitsRunTheValueBackwards) {
  auto* text = top->Add<CGTextBox>(L"CGTextBox", L"Text");
  Receivers({L"Text"});
  Make(false);
  Open();
  Apply(L"10", L"0");
  EXPECT_DOUBLE_EQ(generator->Minimum(), 10.0);
  EXPECT_DOUBLE_EQ(generator->Maximum(), 0.0);
  Slide(100);
  EXPECT_EQ(std::wstring(text->GetTextStr()), L"0.0");
  Slide(0);
  EXPECT_EQ(std::wstring(text->GetTextStr()), L"10.0");
  Slide(25);
  EXPECT_EQ(std::wstring(text->GetTextStr()), L"7.5");
  EXPECT_EQ(generator->FloatWire(), nullptr);  // no wires: nothing sent, nothing reported
  EXPECT_EQ(generator->DoubleWire(), nullptr);
}

TEST_F(ValueGeneratorTest, AMissingReceiverEndsTheList) {
  auto* a = top->Add<CGTextBox>(L"CGTextBox", L"A");
  auto* c = top->Add<CGTextBox>(L"CGTextBox", L"C");
  Receivers({L"A", L"B", L"C"});
  Make(false);
  Open();
  Slide(50);
  EXPECT_EQ(std::wstring(a->GetTextStr()), L"50.0");
  EXPECT_EQ(generator->Receiver(1), nullptr);
  EXPECT_EQ(generator->Receiver(2), c);  // found, but behind the gap
  EXPECT_NE(std::wstring(c->GetTextStr()), L"50.0");
}

TEST_F(ValueGeneratorTest, FortyReceiverLinesFillThe32Slots) {
  std::vector<std::wstring> names;
  std::vector<CGTextBox*> boxes;
  for (int i = 0; i < 40; ++i) {
    names.push_back(L"T" + std::to_wstring(i));
    boxes.push_back(top->Add<CGTextBox>(L"CGTextBox", names.back().c_str()));
  }
  Receivers(names);
  Make(false);
  for (int i = 0; i < CQornViewValueGen::kMaxReceivers; ++i)
    EXPECT_EQ(generator->Receiver(i), boxes[i]) << i;
  Open();
  Slide(12);
  EXPECT_EQ(std::wstring(boxes[31]->GetTextStr()), L"12.0");
  EXPECT_NE(std::wstring(boxes[32]->GetTextStr()), L"12.0");
}

// The maximum edit is read before the minimum: with "abc" there the
// exchange stops at it, and the value goes out with the old limits.
TEST_F(ValueGeneratorTest, ALimitThatIsNoNumberIsReportedAndTheValueStillSent) {
  Make();
  Open();
  Slide(40);
  listener->log.clear();
  Apply(L"5", L"abc");
  const std::vector<AFX_MESSAGEBOX_RECORD> boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text), L"Please enter a number.");
  EXPECT_DOUBLE_EQ(generator->Maximum(), 100.0);
  EXPECT_DOUBLE_EQ(generator->Minimum(), 0.0);
  EXPECT_EQ(listener->log, (std::vector<std::wstring>{L"float 40.000000", L"double 40.000000"}));
}

}  // namespace valuegentest
