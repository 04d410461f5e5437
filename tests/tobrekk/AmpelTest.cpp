// The traffic-light module: which test steps get a field, the fields'
// colours as the view paints them into a memory canvas, the signal texts on
// "SerialOutput", the sound, the counts under the fields, and double clicks
// handed to the inspector.
#include <gtest/gtest.h>

#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleWire.h>
#include <gervanti/AmpelLayout.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "WindowsTestSupport.h"
#include "support/DibCanvas.h"

namespace ampeltest {

using windowstest::WindowsFrameTest;

const std::int32_t kMeasured[2] = {0, 5};

// Receives the signal texts.
class CLamp : public CModule, public CCommandDispatcherClient {
public:
  long OnData(std::uint32_t code, const void* data, const wchar_t* text, const void*) {
    texts.emplace_back(static_cast<const wchar_t*>(data), code);
    EXPECT_EQ(text, nullptr);
    return 0;
  }
  std::vector<std::wstring> texts;
};

class Ampel : public WindowsFrameTest {
protected:
  void SetUp() override {
    WindowsFrameTest::SetUp();
    CModeCounter::instance().SetCounting(false);
    m_player = CAmpelModul::SoundPlayer();
    CAmpelModul::SoundPlayer() = [this] { ++sounds; };
  }
  void TearDown() override {
    CAmpelModul::SoundPlayer() = m_player;
    CModeCounter::instance().SetCounting(false);
    WindowsFrameTest::TearDown();
  }

  CAmpelModul* Make(bool onlyAcoustic, bool wire = true) {
    auto* ampel = new CAmpelModul;
    ampel->SetUserIfName(L"Traffic light");
    Add(&m_root, L"Ampel", ampel);
    if (wire) {
      Add(ampel, L"SerialOutput", new CModuleOutputWire);
      lamp = Add(&m_root, L"Lamp", new CLamp);
      Add(lamp, L"SerialOutput", new CModuleInputWire);
      EXPECT_NE(CModuleInputWire::FindAndConnectInWire(lamp, &CLamp::OnData, L"SerialOutput", nullptr, false),
                nullptr);
    }
    CSeaBase::ApplicationSea()->LookupSetBool(L"Ampel-NurAkustik", onlyAcoustic);
    ampel->PostCreate();
    ampel->OnSpecialCreate();
    return ampel;
  }

  static std::vector<std::wstring> Names(const CAmpelModul& ampel) {
    std::vector<std::wstring> names;
    for (const auto& entry : ampel.Results())
      names.push_back(entry.Name.GetString());
    return names;
  }

  // The view of a 640 x 420 frame painted into a memory canvas.
  std::unique_ptr<DibCanvas> Paint(CAmpelModul* ampel) {
    ampel->OnPopupDialog();
    CAmpelView* view = ampel->View();
    EXPECT_NE(view, nullptr);
    if (!view)
      return nullptr;
    ampel->Frame()->MoveWindow(0, 0, 640, 420);
    uitest::PumpPending();
    CRect client;
    view->GetClientRect(&client);
    auto canvas = std::make_unique<DibCanvas>(client.Width(), client.Height());
    view->OnDraw(&canvas->dc);
    return canvas;
  }

  // The plain fill colour of field index of n fields (below the gloss, above
  // the border); the fields run column by column.
  static COLORREF Fill(const CAmpelView& view, const DibCanvas& canvas, int index, int n) {
    const int rows = AmpelLayout::Zeilen(n, view.Spalten());
    const float w = view.ZellBreite();
    const float h = view.ZellHoehe();
    const int m = static_cast<int>(0.2f * (w < h ? w : h));
    const int column = index / rows;
    const int row = index % rows;
    const int left = static_cast<int>(static_cast<float>(column) * w);
    const int top = static_cast<int>(static_cast<float>(row) * h);
    const int bottom = static_cast<int>(static_cast<float>(top) + h) - 1;
    return canvas.Pixel(left + static_cast<int>(w / 2), bottom - m / 4 - 1);
  }

  std::function<void()> m_player;
  CLamp* lamp = nullptr;
  int sounds = 0;
};

TEST_F(Ampel, OnlyStepsWithInstrumentParametersAndAcousticFlags) {
  CAmpelModul* ampel = Make(true);
  Send(mcInsertCandidate);
  // Delta and Epsilon have property records without the acoustic bits,
  // Zeta is hidden.
  EXPECT_EQ(Names(*ampel), (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma"}));
  EXPECT_FALSE(ampel->RowWise());
  ampel->OnlyAcoustic() = false;
  Send(mcRefreshReport, static_cast<std::uint32_t>(-1));
  EXPECT_EQ(Names(*ampel), (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma", L"Delta", L"Epsilon"}));
}

TEST_F(Ampel, SignalTextsOnTheOutputWire) {
  CAmpelModul* ampel = Make(false);
  EXPECT_EQ(lamp->texts, (std::vector<std::wstring>{L"wr00000"}));
  Send(mcInsertCandidate);
  Measure(1);
  Measure(2);
  AddError(2, 40);
  Send(mcEndNormalMode, 1);  // passed: nothing
  Send(mcEndNormalMode, 2);
  Send(mcEndOfTest);
  EXPECT_EQ(lamp->texts, (std::vector<std::wstring>{L"wr00000", L"wr10000", L"wr10000"}));
  // A system error ends the test without a text.
  m_shop->PurgeShop();
  Measure(1);
  AddError(1, 99);
  Send(mcEndOfTest);
  EXPECT_EQ(lamp->texts.size(), 3u);
  ampel->OnSpecialShutdown();
  EXPECT_EQ(lamp->texts.back(), L"wr00000");
}

TEST_F(Ampel, FieldsInTheirResultColours) {
  CAmpelModul* ampel = Make(false);
  Send(mcRefreshReport, 2);
  EXPECT_TRUE(ampel->Results().empty()) << "no refresh before a candidate";
  Send(mcInsertCandidate);
  Measure(1);
  Measure(2);
  AddError(2, 12, 2.0f, 1.0f, 7);
  AddError(2, 40);
  Measure(3);
  AddError(3, 99);
  ampel->PlaySound() = true;
  Send(mcRefreshReport, static_cast<std::uint32_t>(-1));
  EXPECT_EQ(sounds, 0) << "a refresh of all steps plays nothing";
  Send(mcRefreshReport, 3);
  EXPECT_EQ(sounds, 1);
  Send(mcSetNormalMode, 4);

  const auto canvas = Paint(ampel);
  ASSERT_NE(canvas, nullptr);
  const CAmpelView& view = *ampel->View();
  // Column by column: the first two names differ.
  EXPECT_EQ(Fill(view, *canvas, 0, 5), RGB(0, 255, 0)) << "measured without errors";
  EXPECT_EQ(Fill(view, *canvas, 1, 5), RGB(255, 100, 100)) << "severity 9 without a group row";
  EXPECT_EQ(Fill(view, *canvas, 2, 5), RGB(255, 0, 200)) << "a code without a record";
  EXPECT_EQ(Fill(view, *canvas, 3, 5), RGB(255, 255, 0)) << "the started step";
  EXPECT_EQ(Fill(view, *canvas, 4, 5), RGB(210, 210, 210)) << "not measured";
  EXPECT_TRUE(Save(canvas->Bitmap(), L"tobrekk-traffic-light.png"));

  // Starting another step gives the yellow one its result back.
  Send(mcSetNormalMode, 1);
  EXPECT_EQ(std::next(ampel->Results().begin(), 3)->Farbe, 0);

  // A double click on Beta's field sends its first error by priority.
  const int x = static_cast<int>(view.ZellBreite() / 2);
  const int y = static_cast<int>(view.ZellHoehe() * 1.5f);
  ASSERT_EQ(ampel->View()->mode_from_point(CPoint(x, y)), 2);
  ampel->View()->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  ASSERT_EQ(spy->keys.size(), 1u);
  EXPECT_EQ(spy->keys[0], (std::vector<int>{2, 1001, 2, 4, 11, -1}));
  ampel->MausLDoppelKlick(0, CPoint(), 5);
  EXPECT_EQ(spy->keys.size(), 1u) << "a step without errors sends nothing";
}

// Tolerances of limit 100 per step: -10 % for Alpha and Delta, +10 % for
// Beta and Gamma. A tolerance reaches in the direction of its sign only.
class AmpelTolerances : public Ampel {
protected:
  std::string Tables() const override {
    return windowstest::kWindowTables +
           "<TRelativeLimit>: {\r\n\t1 -1 -1 -1 -1 -1 0 -10\r\n\t2 -1 -1 -1 -1 -1 0 10\r\n"
           "\t3 -1 -1 -1 -1 -1 0 10\r\n\t4 -1 -1 -1 -1 -1 0 -10\r\n}\r\n";
  }
};

TEST_F(AmpelTolerances, FieldsShowTheColoursOfTheTolerancesSeverities) {
  CAmpelModul* ampel = Make(false);
  Send(mcInsertCandidate);
  for (int mode = 1; mode <= 4; ++mode)
    Measure(mode);
  AddError(1, 40, 95.0f, 100.0f);   // down to 90: tolerated
  AddError(2, 40, 95.0f, 100.0f);   // +10 % reaches up only: severity 9
  AddError(3, 40, 105.0f, 100.0f);  // up to 110: tolerated
  AddError(4, 40, 85.0f, 100.0f);   // below 90: severity 9
  Send(mcRefreshReport, static_cast<std::uint32_t>(-1));
  const auto canvas = Paint(ampel);
  ASSERT_NE(canvas, nullptr);
  const CAmpelView& view = *ampel->View();
  EXPECT_EQ(Fill(view, *canvas, 0, 5), RGB(0, 255, 0)) << "95 within -10 %";
  EXPECT_EQ(Fill(view, *canvas, 1, 5), RGB(255, 100, 100)) << "95 against +10 %";
  EXPECT_EQ(Fill(view, *canvas, 2, 5), RGB(0, 255, 0)) << "105 within +10 %";
  EXPECT_EQ(Fill(view, *canvas, 3, 5), RGB(255, 100, 100)) << "85 beyond -10 %";
  EXPECT_EQ(Fill(view, *canvas, 4, 5), RGB(210, 210, 210)) << "not measured";
}

TEST_F(Ampel, CountedStepsAreShownWithTheirCounts) {
  auto* counter = new CModeCounterModule;
  Add(&m_root, L"Counter", counter);
  CModeCounter::instance().SetCounting(true);
  CAmpelModul* ampel = Make(true, false);
  Send(mcInsertCandidate);
  Send(mcRefreshReport, 6, kMeasured);
  Send(mcRefreshReport, 6, kMeasured);
  EXPECT_EQ(Names(*ampel), (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma", L"Zeta"}));
  EXPECT_EQ(ampel->Results().back().Zusatz, L"2 \x00D7");
  EXPECT_TRUE(ampel->Results().front().Zusatz.IsEmpty());
  // Without a wire nothing is sent, and nothing breaks.
  Send(mcEndOfTest);
  Send(mcRemoveCandidate);
  Send(mcRefreshReport, 6, kMeasured);
  EXPECT_EQ(ampel->Results().back().Zusatz, L"2 \x00D7") << "no refresh after the candidate";
}

TEST_F(Ampel, WithoutAResultShopTheHandlersDoNothing) {
  CEvStoreServer<CResultShop>::Object().Release(-1);
  CAmpelModul* ampel = Make(false);
  Send(mcInsertCandidate);
  Send(mcEndNormalMode, 1);
  Send(mcEndOfTest);
  ampel->MausLDoppelKlick(0, CPoint(), 1);
  Send(mcRefreshReport, 1);
  EXPECT_EQ(lamp->texts.size(), 1u);
  EXPECT_TRUE(spy->keys.empty());
  EXPECT_EQ(ampel->Results().size(), 5u);
}

TEST(AmpelSound, IsAShortMonoPcmWave) {
  HINSTANCE library = TobrekkInstanceHandle();
  HRSRC found = ::FindResourceW(library, MAKEINTRESOURCEW(CAmpelModul::kSound), L"WAVE");
  ASSERT_NE(found, nullptr);
  const DWORD size = ::SizeofResource(library, found);
  const auto* bytes = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(library, found)));
  ASSERT_GE(size, 44u);
  auto u16 = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | bytes[at + 1] << 8); };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  EXPECT_EQ(std::memcmp(bytes, "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(bytes + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(u16(20), 1u);      // PCM
  EXPECT_EQ(u16(22), 1u);      // mono
  EXPECT_EQ(u32(24), 22050u);  // samples a second
  EXPECT_EQ(u16(34), 16u);     // bits a sample
  EXPECT_EQ(std::memcmp(bytes + 36, "data", 4), 0);
  const double seconds = u32(40) / 2.0 / 22050.0;
  EXPECT_NEAR(seconds, 0.74, 0.01);
  EXPECT_EQ(u32(40) + 44u, size);
}

}  // namespace ampeltest
