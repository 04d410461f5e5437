// Virtual modes: the bit layout computed from the auto-mode tables, ids as
// archives store them, the combination and its failures, the refill of the
// tables, the names of virtual modes and virtual modes added to "<TMode>".

#include "support/StoreLoading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace virtualmodestest {

namespace {

using pellarintest::StoreLoadingTest;
using Source = StoreLoadingTest::Source;
using Facade = CQtParamInstance;

// One mode of a physical mode and the given auto-mode tables.
std::string VmTables(const std::string& order, const std::string& params, int largestMode = 7) {
  return "<TMode>: {\r\n\t1 Run\r\n\t" + std::to_string(largestMode) + " Last\r\n}\r\n" +
         "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n" + "<TModeProperty>: {\r\n\t1 6 128 -1 0\r\n\t7 6 0 -1 0\r\n}\r\n" +
         "<TAutoModeParamOrder>: {\r\n" + order + "}\r\n" + "<TAutoModeParam>: {\r\n" + params + "}\r\n";
}

// The two parameters of the archive fixture: 10 intervals with a ramp,
// 4 intervals without.
const std::string kVmOrder = "\t0 10\r\n\t1 11\r\n";
const std::string kVmParams = "\t10 0 10 1 1 0 1 1 1 1\r\n\t11 1000 3000 500 1 0 1 0 1 1\r\n";

class VirtualModes : public StoreLoadingTest {
protected:
  Facade Loaded(const std::string& text) {
    EXPECT_TRUE(Load(Source::lake, text));
    return Facade(m_store.get());
  }
  const CQtModeInfo& Info() const { return m_store->Distillate().ModeInfo(); }
  bool Said(const wchar_t* text, PrWin::Category category, PrWin::Style style) const {
    for (const auto& m : m_messages) {
      if (m.text == text && m.category == category && m.style == style)
        return true;
    }
    return false;
  }
};

// ----------------------------------------------------------- the layout

TEST_F(VirtualModes, AFieldTakesTheBitsOfItsIntervalCount) {
  struct {
    const char* row;
    int bits;
    unsigned total;
  } const cases[] = {
      {"\t5 0 4 1 1 0 1 0 1 1\r\n", 3, 3},   // 4 intervals hold 1 to 4
      {"\t5 0 3 1 1 0 1 0 1 1\r\n", 2, 2},   // 3 intervals
      {"\t5 0 5 1 1 0 1 0 1 1\r\n", 3, 3},   // 5 intervals
      {"\t5 0 1 1 1 0 1 1 1 1\r\n", 1, 3},   // one interval with a direction
      {"\t5 0 10 3 1 0 1 0 1 1\r\n", 3, 3},  // 10 / 3 rounds up to 4
      {"\t5 9 9 1 1 0 1 0 1 1\r\n", 0, 0},   // no intervals: no field
  };
  for (const auto& c : cases) {
    const Facade facade = Loaded(VmTables("\t0 5\r\n", c.row));
    ASSERT_EQ(facade.AutoModeParams().size(), 1u) << c.row;
    EXPECT_EQ(facade.AutoModeParams().begin()->second.bits, c.bits) << c.row;
    EXPECT_EQ(Info().TotalBits(), c.total) << c.row;
  }

  const Facade facade = Loaded(VmTables("\t0 5\r\n", cases[0].row));
  EXPECT_EQ(Info().Mask(), 0x70000000u);
  const int id = facade.VirtModeGenerateId(5, 3);
  EXPECT_EQ(id, 0x30000005);
  EXPECT_TRUE(facade.IsVirtualMode(id));
  EXPECT_EQ(facade.VirtMode2BaseMode(id), 5);
  EXPECT_EQ(facade.VirtModeExtension(id), 3);
  EXPECT_FALSE(facade.IsVirtualMode(5));
  EXPECT_FALSE(facade.IsVirtualMode(-1));
  EXPECT_EQ(facade.VirtMode2BaseMode(-1), -1);
  EXPECT_EQ(facade.VirtModeExtension(-1), -1);
  EXPECT_EQ(facade.VirtModeGenerateId(-1, 3), -1);
  EXPECT_EQ(facade.VirtModeGenerateId(5, -1), 5);
}

TEST_F(VirtualModes, IntervalsAndPositions) {
  const Facade facade;
  CVAutoModeParams p;
  p.start = 1000.0f;
  p.stop = 1000.0f;
  p.step = 500.0f;
  EXPECT_EQ(facade.VirtModeIntervals(p), -1);
  EXPECT_FLOAT_EQ(facade.VirtModePosition(p, 2), 2250.0f);
  p.stop = 900.0f;
  EXPECT_EQ(facade.VirtModeIntervals(p), -1);
  p = CVAutoModeParams();
  p.stop = 10.0f;
  EXPECT_EQ(facade.VirtModeIntervals(p), -1) << "step 0";
  p.step = 3.0f;
  EXPECT_EQ(facade.VirtModeIntervals(p), 4);
}

TEST_F(VirtualModes, TooFewBitsForTheBaseModesFailTheLoad) {
  // Four fields of 7 bits: T = 28 leaves 3 bits, mode 8 needs 4.
  std::string order;
  std::string params;
  for (int k = 0; k < 4; ++k) {
    order += "\t" + std::to_string(k) + " " + std::to_string(20 + k) + "\r\n";
    params += "\t" + std::to_string(20 + k) + " 0 127 1 1 0 1 0 1 1\r\n";
  }
  EXPECT_FALSE(Load(Source::lake, VmTables(order, params, 8)));
  EXPECT_TRUE(Said(L"CQtModeInfo: Not enough bits to encode virtual modes\n", PrWin::Configuration, PrWin::Warning));
  EXPECT_EQ(Info().TotalBits(), 28u);

  m_messages.clear();
  EXPECT_TRUE(Load(Source::lake, VmTables(order, params, 7))) << "mode 7 fits into 3 bits";
  EXPECT_TRUE(m_messages.empty());

  // Beyond 31 bits ids stay plain.
  order += "\t4 24\r\n\t5 25\r\n";
  params += "\t24 0 127 1 1 0 1 0 1 1\r\n\t25 0 127 1 1 0 1 0 1 1\r\n";
  EXPECT_FALSE(Load(Source::lake, VmTables(order, params, 7)));
  EXPECT_EQ(Info().Mask(), 0u);
  EXPECT_FALSE(Facade(m_store.get()).IsVirtualMode(0x7FFFFFFF));
  EXPECT_FALSE(Facade(m_store.get()).UpdateLocalSeas());
}

// ----------------------------------------------------------- ids as archives store them

TEST_F(VirtualModes, IdsMatchTheStoredBytes) {
  const Facade facade = Loaded(VmTables(kVmOrder, kVmParams));
  EXPECT_EQ(Info().TotalBits(), 9u);
  EXPECT_EQ(Info().Mask(), 0x7FC00000u);

  const int intervals[] = {2, 3};
  const int directions[] = {1, 0};
  const int extension = facade.VirtModeExtension(intervals, directions);
  EXPECT_EQ(extension, 0x71);
  const int id = facade.VirtModeGenerateId(7, extension);
  const auto bits = static_cast<std::uint32_t>(id);
  const std::vector<unsigned char> bytes = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                            static_cast<unsigned char>(bits >> 16),
                                            static_cast<unsigned char>(bits >> 24)};
  EXPECT_EQ(bytes, (std::vector<unsigned char>{0x07, 0x00, 0x40, 0x1C}));

  // Read back from the bytes as an archive holds them.
  const unsigned char stored[] = {0x07, 0x00, 0x40, 0x1C};
  const int read = static_cast<int>(stored[0] | stored[1] << 8 | stored[2] << 16 | std::uint32_t(stored[3]) << 24);
  EXPECT_EQ(facade.VirtMode2BaseMode(read), 7);
  const auto e = static_cast<unsigned>(facade.VirtModeExtension(read));
  EXPECT_EQ(Info().Field(0, e) - 1, 2u);
  EXPECT_EQ(Info().Field(1, e) - 1, 3u);
  EXPECT_EQ(Info().Direction(0, e), 1u);
  EXPECT_EQ(Info().Direction(1, e), 0u) << "no direction of its own";
  EXPECT_TRUE(facade.IsValidVirtualMode(read));

  // Without directions the direction area stays 0.
  EXPECT_EQ(facade.VirtModeExtension(intervals, nullptr), 0x70);
  // Entries past the given sizes: no interval, direction 0.
  EXPECT_EQ(Info().Extension(intervals, 1, directions, 0), 0x60);
  EXPECT_EQ(Info().Extension(intervals, 2, directions, 2), 0x71);
  // A parameter without interval leaves the id invalid; a base mode is none.
  const int open[] = {-1, 3};
  EXPECT_FALSE(facade.IsValidVirtualMode(facade.VirtModeGenerateId(7, facade.VirtModeExtension(open, directions))));
  EXPECT_FALSE(facade.IsValidVirtualMode(7));
  EXPECT_FALSE(facade.IsValidVirtualMode(-1));
}

// ----------------------------------------------------------- the combination

TEST_F(VirtualModes, AFailedCombinationLeavesNoVirtualModes) {
  const wchar_t* failure = L"CQtModeInfo: Failed to combine the Auto Mode Param Table from the Application Sea.\n";
  const std::string cases[] = {
      VmTables(kVmOrder, "\t10 0 10 1 1 0 1 1 1 1\r\n"),                     // unequal counts
      VmTables("\t0 10\r\n\t1 12\r\n", kVmParams),                          // a signal without row
      VmTables("\t0 10\r\n\t1 -1\r\n", kVmParams),                          // no signal
  };
  for (const std::string& text : cases) {
    m_messages.clear();
    const Facade facade = Loaded(text);
    EXPECT_TRUE(Said(failure, PrWin::Configuration, PrWin::Plain));
    EXPECT_TRUE(facade.AutoModeParams().empty());
    EXPECT_EQ(Info().TotalBits(), 0u);
    EXPECT_FALSE(facade.IsVirtualMode(0x1C400007));
    EXPECT_EQ(facade.VirtMode2BaseMode(0x1C400007), 0x1C400007);
  }
}

TEST_F(VirtualModes, UpdateLocalSeasRecomputesTheLayout) {
  Facade facade = Loaded(VmTables(kVmOrder, kVmParams));
  facade.AutoModeParams().erase(0);
  EXPECT_EQ(Info().TotalBits(), 9u) << "until recomputed";
  EXPECT_TRUE(facade.UpdateLocalSeas());
  EXPECT_EQ(Info().TotalBits(), 3u);
  EXPECT_EQ(Info().Mask(), 0x70000000u);
}

// An in-memory project, so that the Application sea exists.
class VirtualModeSeas : public VirtualModes {
protected:
  void SetUp() override {
    VirtualModes::SetUp();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  }
  void TearDown() override {
    m_store.reset();
    CSeaBase::Cleanup();
    VirtualModes::TearDown();
  }
};

TEST_F(VirtualModeSeas, TheRefillWritesBackEveryValueRead) {
  const Facade facade = Loaded(VmTables("\t0 12\r\n\t1 11\r\n", "\t12 0 10 1 1 0 1 1 1 1\r\n\t11 1000 3000 500 "
                                                                "2.5 0.5 7 0 3.5 9\r\n"));
  ASSERT_TRUE(facade.WriteTablesToLocalSeas());
  CResourceSea* application = CSeaBase::ApplicationSea();
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(pellarintest::ListLines(*application, L"<TAutoModeParamOrder>"),
            (std::vector<std::wstring>{L"0 12", L"1 11"}));
  EXPECT_EQ(pellarintest::ListLines(*application, L"<TAutoModeParam>"),
            (std::vector<std::wstring>{L"11 1000 3000 500 2.5 0.5 7 0 3.5 9", L"12 0 10 1 1 0 1 1 1 1"}));
}

TEST_F(VirtualModeSeas, TheWriteBackRewritesOnlyTheTwoAutoModeLists) {
  CResourceSea* application = CSeaBase::ApplicationSea();
  ASSERT_NE(application, nullptr);
  {
    CResourceList other(application, L"<Other>");
    other.AddLineTail()->SetSeaLine(L"kept as it was");
    CResourceList stale(application, L"<TAutoModeParam>");
    stale.AddLineTail()->SetSeaLine(L"99 stale");
  }
  Facade facade = Loaded(VmTables("\t0 12\r\n\t1 11\r\n", "\t12 0 10 1 1 0 1 1 1 1\r\n\t11 1000 3000 500 "
                                                          "2.5 0.5 7 0 3.5 9\r\n"));
  // The lists come from the parameters as they are now, not from the rows read.
  facade.AutoModeParams().erase(0);
  facade.AutoModeParams().at(1).start = 1500.0f;
  ASSERT_TRUE(facade.WriteTablesToLocalSeas());
  EXPECT_EQ(pellarintest::ListLines(*application, L"<TAutoModeParamOrder>"), (std::vector<std::wstring>{L"1 11"}));
  EXPECT_EQ(pellarintest::ListLines(*application, L"<TAutoModeParam>"),
            (std::vector<std::wstring>{L"11 1500 3000 500 2.5 0.5 7 0 3.5 9"}));
  EXPECT_EQ(pellarintest::ListLines(*application, L"<Other>"), (std::vector<std::wstring>{L"kept as it was"}));
  for (const wchar_t* list : {L"<TMode>", L"<TModeProperty>", L"<TPhysMode>", L"<PiBaseChannelId>"})
    EXPECT_FALSE(application->IsListEntry(list)) << list;
}

// ----------------------------------------------------------- names

TEST_F(VirtualModes, NamesOfVirtualModes) {
  Facade facade = Loaded(VmTables("\t0 21\r\n", "\t21 1000 3000 500 1 0 1 0 1 1\r\n"));
  const int interval[] = {2};
  const int id = facade.VirtModeGenerateId(1, facade.VirtModeExtension(interval, nullptr));
  EXPECT_EQ(std::wstring(facade.VirtModeName(id)), L"Drive-cn\u00B72250");
  EXPECT_EQ(std::wstring(facade.ModeName(id)), L"Drive-cn\u00B72250");
  EXPECT_EQ(std::wstring(facade.ClavisElementName(0, id)), L"Drive-cn\u00B72250");
  const int none[] = {-1};
  EXPECT_EQ(std::wstring(facade.VirtModeName(facade.VirtModeGenerateId(1, facade.VirtModeExtension(none, nullptr)))),
            L"");
  EXPECT_EQ(std::wstring(facade.VirtModeName(facade.VirtModeGenerateId(3, facade.VirtModeExtension(interval, nullptr)))),
            L"") << "a base mode without physical mode";
  EXPECT_EQ(std::wstring(facade.VirtModeName(1)), L"");
  EXPECT_EQ(std::wstring(facade.ModeName(1)), L"Run");
  EXPECT_EQ(std::wstring(facade.ModeName(-1)), L"");
  EXPECT_EQ(std::wstring(facade.VirtModeBaseName(facade.VirtModeExtension(id), 6)), L"Drive-cn");
  // A fragment needs the signal's property record.
  EXPECT_EQ(std::wstring(facade.VirtModeNameFragment(facade.AutoModeParams().begin(), 2250.0f, 1)), L"");
}

TEST_F(VirtualModes, DirectionTextsAndUnits) {
  Facade facade = Loaded(VmTables("\t0 10\r\n", "\t10 1000 3000 500 1 0 1 1 1 1\r\n") +
                         "<TApplicationSignal>: {\r\n\t10 Speed\r\n}\r\n"
                         "<TAppSignalProperty>: {\r\n\t10 0 rpm 1 99 0\r\n}\r\n");
  CQtParamDistillery::AutoModeNaming naming;
  struct {
    int direction;
    std::map<int, std::pair<int, CString>> texts;
    const wchar_t* name;
  } const cases[] = {
      {0, {}, L"Drive-i\u00B72250rpm"},
      {1, {}, L"Drive-cn\u00B72250rpm"},
      {2, {}, L"Drive-d\u00B72250rpm"},
      {3, {}, L"Drive-u\u00B72250rpm"},
      {2, {{10, {0, CString(L"n")}}}, L"Drive-nd\u00B72250rpm"},
      {3, {{10, {1, CString(L"n")}}}, L"Drive-nu\u00B72250rpm"},
  };
  for (const auto& c : cases) {
    naming.parameter_texts = c.texts;
    facade.SetAutoModeNaming(naming);
    const int interval[] = {2};
    const int direction[] = {c.direction};
    const int id = facade.VirtModeGenerateId(1, facade.VirtModeExtension(interval, direction));
    EXPECT_EQ(std::wstring(facade.VirtModeName(id)), c.name) << c.direction;
  }
  EXPECT_EQ(std::wstring(facade.VirtModeNameFragment(facade.AutoModeParams().begin(), 2250.0f, 1)), L"2250.0rpm");
  EXPECT_EQ(std::wstring(facade.VirtModeNameFragment(facade.AutoModeParams().end(), 2250.0f, 1)), L"");
}

TEST_F(VirtualModes, WithoutOrderRecordsTheNameCarriesTheExtension) {
  Facade facade = Loaded(VmTables(kVmOrder, kVmParams));
  const int intervals[] = {2, 3};
  const int id = facade.VirtModeGenerateId(1, facade.VirtModeExtension(intervals, nullptr));
  m_store->m_TAutoModeParamOrder.clear();
  EXPECT_EQ(std::wstring(facade.VirtModeName(id)), L"Run#112");
  EXPECT_FALSE(facade.IsValidVirtualMode(id));
}

// ----------------------------------------------------------- virtual modes in "<TMode>"

TEST_F(VirtualModes, AddedVirtualModesTakeTheirNames) {
  Facade facade = Loaded(VmTables("\t0 21\r\n", "\t21 1000 3000 500 1 0 1 0 1 1\r\n"));
  const int interval[] = {2};
  const int id = facade.VirtModeGenerateId(1, facade.VirtModeExtension(interval, nullptr));
  EXPECT_FALSE(facade.AddVMode(1)) << "a base mode";
  EXPECT_EQ(facade.Mode().size(), 2u);
  EXPECT_TRUE(facade.AddVMode(id));
  EXPECT_EQ(facade.ModeId(L"Drive-cn\u00B72250"), id);

  CQtParamDistillery::AutoModeNaming naming;
  naming.undirected_text = L"const";
  facade.SetAutoModeNaming(naming);
  EXPECT_FALSE(facade.AddVMode(id));
  EXPECT_EQ(std::wstring(facade.ModeName(id)), L"Drive-const\u00B72250");
  EXPECT_EQ(facade.ModeId(L"Drive-const\u00B72250"), id);
  EXPECT_TRUE(facade.IsValidMode(id));

  // A name restored from an archive, cut to 199 characters.
  const int other = facade.VirtModeGenerateId(7, facade.VirtModeExtension(interval, nullptr));
  const std::wstring restored(230, L'r');
  EXPECT_TRUE(facade.AddVModeName(other, restored.c_str()));
  EXPECT_EQ(facade.ModeId(restored.substr(0, 199).c_str()), other);
  EXPECT_FALSE(facade.AddVModeName(other, L"again"));
  EXPECT_FALSE(facade.AddVModeName(7, L"base"));
  EXPECT_EQ(facade.ModeId(L"base"), -1);
}

TEST_F(VirtualModes, PropertiesOfAVirtualModeAreThoseOfItsBase) {
  const Facade facade = Loaded(VmTables(kVmOrder, kVmParams));
  const int intervals[] = {2, 3};
  const int id = facade.VirtModeGenerateId(1, facade.VirtModeExtension(intervals, nullptr));
  EXPECT_EQ(facade.PhysModeId(id), 6);
  EXPECT_EQ(facade.PhysModeId(1), 6);
  EXPECT_EQ(facade.PhysModeId(3), -1);
  EXPECT_EQ(facade.PhysModeId(-1), -1);
  EXPECT_TRUE(facade.ModeIsOfType(id, QVModeProps::no_end_evaluation));
  EXPECT_FALSE(facade.ModeIsOfType(id, QVModeProps::hidden));
  EXPECT_FALSE(facade.ModeIsOfType(3, QVModeProps::no_end_evaluation));
  QVModeProps props;
  props.flags = QVModeProps::hidden | QVModeProps::system_mode;
  EXPECT_TRUE(facade.ModeIsOfType(props, QVModeProps::system_mode));
  EXPECT_FALSE(facade.ModeIsOfType(props, QVModeProps::eval_with_result_state));
}

}  // namespace

}  // namespace virtualmodestest
