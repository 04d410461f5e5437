// Reading measurements from byte-built archives into the data page's tree:
// the nodes of spectra, tracks, spectrograms and values in the current and
// the old format, the additional and component infos with their order list,
// and the page's questions about what a measurement holds.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <framework/MessageBox.h>

#include <orvanel/data/DatenBox.h>
#include <orvanel/data/DatenBoxEzakewe.h>
#include <orvanel/data/DatenBoxInfo.h>
#include <orvanel/data/DatenBoxZKT.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceEntry.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>

#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "support/ArchiveFixture.h"
#include "support/DibCanvas.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TestPicture.h"

namespace {

using archivefixture::Bytes;
using archivefixture::CurveKey;

// The names the single values and reports of the fixtures use.
archivefixture::BaseNames EinlesenNamen() {
  // IDs in the archive bytes are resolved through these tables, so an entry with ID 1 throughout
  // comes out as M1, I1, C1, L1, P1 and S1. The table order is not the order of a CurveKey: table
  // 1 holds the instruments and table 2 the channels, while a CurveKey names channel and location
  // before the instrument.
  archivefixture::BaseNames names;
  names.tables[0] = {{1, "M1"}, {2, "M2"}};
  names.tables[1] = {{1, "I1"}, {2, "I2"}};
  names.tables[2] = {{1, "C1"}};
  names.tables[3] = {{1, "L1"}};
  names.tables[4] = {{1, "P1"}};
  names.tables[5] = {{1, "S1"}};
  names.tables[6] = {{0, "dB"}};
  return names;
}

// Its presence makes a measurement count as current. Alt leaves it out, and the reading then sets
// the top bit of TestPropsFlags.
const std::pair<std::string, std::string> kVersion{"{SoftwareVersion}", "7.1"};

std::wstring EinlesenW(const CString& text) { return std::wstring(text.GetString()); }

// The child of that name, null when there is none.
CDatenBox* Kind(CDatenBox* box, const wchar_t* name) {
  // A null box gives null back, so a chain of lookups with a missing step ends in null and the
  // test's ASSERT_NE reports it.
  if (!box)
    return nullptr;
  // GetNext returns the child and moves pos on. The first child of the name wins, so a second node
  // of the same name stays unnoticed here; tests that must rule one out compare KinderNamen
  // instead.
  for (POSITION pos = box->Kinder().GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(box->Kinder().GetNext(pos));
    if (child->NameText() == name)
      return child;
  }
  return nullptr;
}

// Follows the names from the box down.
CDatenBox* Pfad(CDatenBox* box, std::initializer_list<const wchar_t*> names) {
  // After a missing name the loop runs on with null. Without names the box itself comes back.
  // {L"M1", L"L1 (C1,S1)", L"I1"} steps from a container to the mode, the channel and the
  // instrument node.
  for (const wchar_t* name : names)
    box = Kind(box, name);
  return box;
}

// Names come in list order, which the comparisons depend on. An empty result can mean a box
// without children or a null box.
std::vector<std::wstring> KinderNamen(CDatenBox* box) {
  std::vector<std::wstring> names;
  if (box)
    for (POSITION pos = box->Kinder().GetHeadPosition(); pos;)
      names.push_back(EinlesenW(static_cast<CDatenBox*>(box->Kinder().GetNext(pos))->NameText()));
  return names;
}

// Lists the parts in the order of a CurveKey's initialisers: mode, channel, location, instrument,
// parameter, sensor. Tests therefore use at(1) for the channel and at(2) for the location. The box
// must not be null.
std::vector<std::wstring> SchluesselTeile(const CDatenBox* box) {
  const CPalvornMFC& k = box->Schluessel();
  return {EinlesenW(k.Mode()), EinlesenW(k.Channel()), EinlesenW(k.Location()),
          EinlesenW(k.Instrument()), EinlesenW(k.Parameter()), EinlesenW(k.Sensor())};
}

// Each test works on one root with its page and tree. Repeated calls of Einlesen add to that tree,
// and Messung(i) counts across them. When a test replaces root, the list of measurements has to be
// emptied with it.
class DatenEinlesenTest : public orvaneltest::ArchivLumetraFixture {
protected:
  // One test calls TearDown and SetUp again for each of its cases. Clearing the list here makes
  // Messung(0) the first measurement of the new round and not one from the round before.
  void SetUp() override {
    m_messungen.clear();
    ArchivLumetraFixture::SetUp();
    AfxSetMessageBoxSuppressed(true);
  }
  // The suppression is lifted after the base class has torn down, so a message box raised during
  // the teardown cannot stop the run.
  void TearDown() override {
    ArchivLumetraFixture::TearDown();
    AfxSetMessageBoxSuppressed(false);
  }

  // Dereferences root, so Anlegen or Einlesen must have run first. The same holds for Wurzel.
  CGtrArLuDaten& Seite() { return *root->DatenSeite(); }
  CDatenBox* Wurzel() { return Seite().DatenWurzel(); }

  // Writes the measurements as one archive, opens it in the module's
  // reader and reads every measurement with the suffix; the results of
  // DatenInhaltEinlesen in order.
  std::vector<int> Einlesen(const std::vector<Bytes>& measurements, const wchar_t* suffix = nullptr) {
    // Creating root on demand keeps simple tests short. A test that presets settings calls Anlegen
    // itself, so that the settings are in place before the reading.
    if (!root)
      Anlegen();
    Bytes bytes;
    std::vector<std::size_t> positions;
    for (const Bytes& m : measurements) {
      // The offset is taken before the bytes are appended. Measurements of 300 and 200 bytes get
      // the positions 0 and 300, which are later handed to the builder as their places in the
      // file.
      positions.push_back(bytes.size());
      bytes.insert(bytes.end(), m.begin(), m.end());
    }
    // The counter goes up with each call, so a second reading in the same test writes Inhalt2.rdt
    // and leaves Inhalt1.rdt intact for the measurements that refer to it.
    const std::wstring path = ordner / (L"Inhalt" + std::to_wstring(++m_archive) + L".rdt");
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    // The file was created with share mode 0, so it must be closed before the reader can open it.
    CloseHandle(h);
    CGtrExtraktor* reader = root->Extraktor();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns a vector.
    EXPECT_TRUE(reader->ArchivOeffnen(path.c_str()));
    testsupport::CMessungSammlungBuilder builder(root->Messungen());
    std::vector<int> results;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      // Serial and time follow the count of all measurements so far, not i. If the first call read
      // two, the next call starts with S3 at 1700000120, so no two measurements of a test share a
      // serial or a time.
      const std::wstring serial = L"S" + std::to_wstring(m_messungen.size() + 1);
      builder.Messung(1700000000 + 60LL * static_cast<long long>(m_messungen.size()), serial.c_str())
          .Archiv(path.c_str(), positions[i]);
      // Stored whatever the reading returns, so the index keeps matching the order of the
      // measurements even when one cannot be read.
      m_messungen.push_back(builder.Letzte());
      results.push_back(Seite().DatenInhaltEinlesen(builder.Letzte(), path.c_str(), suffix));
    }
    reader->ArchivSchliessen();
    return results;
  }
  // An index beyond the measurements read so far throws and fails the test, where plain indexing
  // would be undefined.
  CMessungReferenz* Messung(std::size_t i) { return m_messungen.at(i); }

  // Puts the info store in front of the data chunks and uses n for both the identity and the
  // serial "S<n>". Tests that need another chunk order or another info store call MeasurementNames
  // directly.
  static Bytes Aktuell(int n, const std::vector<Bytes>& data,
                       std::vector<std::pair<std::string, std::string>> infos = {kVersion}) {
    std::vector<Bytes> children{archivefixture::InfoStoreWith("S" + std::to_string(n), infos)};
    children.insert(children.end(), data.begin(), data.end());
    return archivefixture::MeasurementNames(archivefixture::T(n), EinlesenNamen(), children);
  }
  // Differs from Aktuell in the infos alone: "Comment" stands in for the software version. The
  // data chunks are built the same way, so differences in the tree come from how the reader treats
  // the missing version.
  static Bytes Alt(int n, const std::vector<Bytes>& data) { return Aktuell(n, data, {{"Comment", "old"}}); }

  testsupport::TempFolder ordner;
  std::vector<CMessungReferenz*> m_messungen;
  // Not reset by SetUp, so the file numbers go on when a test sets itself up again.
  int m_archive = 0;
};

// In the current format this key leads to the nodes M1, "L1 (C1,S1)" and I1: the channel node is
// named by the location, with channel and sensor in brackets. The empty parameter matters for
// whether a further level appears below I1.
const CurveKey kSpektrum{"M1", "C1", "L1", "I1", "", "S1"};

// ------------------------------------------------------------ current format

TEST_F(DatenEinlesenTest, ASpectrumOfOneCurveEndsAtItsInstrumentNode) {
  ASSERT_EQ(Einlesen({Aktuell(1, {archivefixture::SpectraOf({{kSpektrum}})})}), std::vector<int>{1});
  CDatenBox* leaf = Pfad(&Seite().SpektrenContainer(), {L"M1", L"L1 (C1,S1)", L"I1"});
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->Ebene(), 4);
  EXPECT_EQ(leaf->Typ(), 4);
  EXPECT_EQ(leaf->Subtyp(), 7);
  EXPECT_TRUE(leaf->SchluesselGebunden());
  // The store reads an empty parameter as "Max".
  EXPECT_EQ(SchluesselTeile(leaf), (std::vector<std::wstring>{L"M1", L"C1", L"L1", L"I1", L"Max", L"S1"}));
  EXPECT_TRUE(leaf->HatMessung(Messung(0), false));
  EXPECT_TRUE(leaf->Kinder().IsEmpty());
  // The nodes above name only the parts set so far.
  EXPECT_EQ(SchluesselTeile(leaf->Eltern()), (std::vector<std::wstring>{L"M1", L"C1", L"L1", L"*", L"*", L"S1"}));
  EXPECT_EQ(leaf->Eltern()->Subtyp(), 11);
}

// A parameter level appears below the instrument when the setting asks for it, when the parameter
// is something other than Max, or when the key has a second curve. Otherwise the instrument node
// itself is the leaf, at level 4 instead of 5.
TEST_F(DatenEinlesenTest, ParameterLevelOfSpectraAndTracks) {
  struct Case {
    const char* name;
    bool maxImmer;
    std::vector<archivefixture::SpectrumItem> spectra;
    const wchar_t* leafBelowInstrument;  // null: the instrument node is the leaf
  };
  const CurveKey withMax{"M1", "C1", "L1", "I1", "Max", "S1"};
  const CurveKey other{"M1", "C1", "L1", "I1", "P2", "S1"};
  const std::vector<Case> cases{
      {"empty parameter, one curve", false, {{kSpektrum}}, nullptr},
      {"empty parameter, always shown", true, {{kSpektrum}}, L"Max"},
      {"parameter Max, one curve", false, {{withMax}}, nullptr},
      {"another parameter", false, {{other}}, L"P2"},
      {"two curves of the key", false, {{kSpektrum}, {other}}, L"Max"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty tree: the nodes of an earlier case would still be there and could
    // satisfy the lookups of the next one. Anlegen comes before Preset and Preset before Einlesen,
    // so that the reading meets the setting.
    TearDown();
    SetUp();
    Anlegen();
    seas.Preset(Application(), L"KurvenParameterMaxImmerZeigen", c.maxImmer ? L"1" : L"0");
    Einlesen({Aktuell(1, {archivefixture::SpectraOf(c.spectra)})});
    CDatenBox* instrument = Pfad(&Seite().SpektrenContainer(), {L"M1", L"L1 (C1,S1)", L"I1"});
    ASSERT_NE(instrument, nullptr);
    if (!c.leafBelowInstrument) {
      // Subtype 7 marks a spectrum leaf. In this branch the instrument node must carry it and hold
      // data itself; in the other branch its child does.
      EXPECT_EQ(instrument->Subtyp(), 7);
      EXPECT_TRUE(instrument->HatDaten(false));
    } else {
      CDatenBox* leaf = Kind(instrument, c.leafBelowInstrument);
      ASSERT_NE(leaf, nullptr);
      EXPECT_EQ(leaf->Ebene(), 5);
      EXPECT_EQ(leaf->Subtyp(), 7);
      EXPECT_TRUE(leaf->HatMessung(Messung(0), false));
    }
  }
}

TEST_F(DatenEinlesenTest, ATrackHangsBelowModeChannelAndInstrument) {
  Einlesen({Aktuell(1, {archivefixture::TracksOf({{kSpektrum, {}}})})});
  CDatenBox* leaf = Pfad(&Seite().KurvenContainer(), {L"M1", L"L1 (C1,S1)", L"I1"});
  ASSERT_NE(leaf, nullptr);
  // The path is the same as for a spectrum, and the subtype tells the leaves apart: 7 for a
  // spectrum, 8 for a track and, in the old format test below, 9 for a spectrogram.
  EXPECT_EQ(leaf->Subtyp(), 8);
  EXPECT_TRUE(leaf->HatMessung(Messung(0), false));
}

TEST_F(DatenEinlesenTest, ASynchronousSpectrumGetsItsRotorAndOrderSources) {
  // The expected node names, such as "Ordnungsgeber 1" and "Basisordnung 1", are German, so the
  // language has to be set before the reading creates the nodes.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  Anlegen();
  archivefixture::SpectrumItem item{kSpektrum};
  // The values come back at different places: 2.5 as the leaf's KanalVerhaeltnis, "Antrieb" as the
  // text of the Rotor node, and the one list entry as "Ordnungsgeber 1" with a base order below
  // it.
  item.channelInfo = archivefixture::ChannelInfoOf('S', 2.5f, "Antrieb", {{"Rad A", 17.0f, -1}});
  Einlesen({Aktuell(1, {archivefixture::SpectraOf({item})})});
  // Set back before the first ASSERT, since a failing one leaves the test at once and later tests
  // would then run in German.
  AfxSetResourceLanguage(0);
  // The cast gives null for a missing path as well as for a box of another class, so the one check
  // below covers both.
  auto* leaf = dynamic_cast<CDatenBoxZKT*>(Pfad(&Seite().SpektrenContainer(), {L"M1", L"L1 (C1,S1)", L"I1"}));
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(KinderNamen(leaf), (std::vector<std::wstring>{L"InvRatio", L"Ordnungsgeber 1", L"Ratio", L"Rotor"}));
  CDatenBox* source = Kind(leaf, L"Ordnungsgeber 1");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Subtyp(), 35);
  EXPECT_EQ(EinlesenW(source->Schluessel().Instrument()), L"OrderSrc1");
  EXPECT_EQ(KinderNamen(source), std::vector<std::wstring>{L"Basisordnung 1"});
  EXPECT_EQ(Kind(leaf, L"Rotor")->Subtyp(), 32);
  EXPECT_EQ(EinlesenW(Kind(leaf, L"Rotor")->DRefZurMessung(Messung(0))->TextWert()), L"Antrieb");
  EXPECT_FLOAT_EQ(leaf->KanalVerhaeltnis(), 2.5f);
}

TEST_F(DatenEinlesenTest, ATrackWithOrderAndTriggerInfoGetsItsInfoBoxes) {
  archivefixture::TrackItem track{kSpektrum, {}};
  track.info.baseOrder = "Welle";
  track.info.baseOrderValue = 2.0f;
  track.info.orderDef = "1;2";
  track.info.orderValues = "1, 2";
  track.info.orderValuesShort = "1-2";
  track.info.triggerId = 3;
  track.info.triggerName = "Hochlauf";
  track.info.triggerStart = 100.0f;
  track.info.triggerEnd = 900.0f;
  Einlesen({Aktuell(1, {archivefixture::TracksOf({track})})});
  CDatenBox* leaf = Pfad(&Seite().KurvenContainer(), {L"M1", L"L1 (C1,S1)", L"I1"});
  ASSERT_NE(leaf, nullptr);
  // The boxes are found by number and not by name, so this test does not depend on the language.
  // 35 is also the subtype of the order source in the spectrum test above.
  CDatenBox* trigger = leaf->BoxZuTyp(3, 51);
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->Kinder().GetCount(), 2);
  EXPECT_NE(leaf->BoxZuTyp(3, 35), nullptr);
  EXPECT_NE(leaf->BoxZuTyp(3, 36), nullptr);
  EXPECT_NE(leaf->BoxZuTyp(3, 38), nullptr);
  // The query needs the derived class. static_cast does not check this at run time, so the line
  // relies on a track's leaf being a CDatenBoxZKT.
  EXPECT_TRUE(Seite().MessungHatOrdnungsgeber(static_cast<CDatenBoxZKT*>(leaf), Messung(0)));
}

TEST_F(DatenEinlesenTest, SingleValuesHangByModeChannelAndInstrument) {
  // The IDs point into the tables of EinlesenNamen. With 1 in all six, the key parts become M1,
  // C1, L1, I1, P1 and S1.
  archivefixture::SingleValueEntry entry;
  entry.ids[0] = 1;
  entry.ids[1] = 1;
  entry.ids[2] = 1;
  entry.ids[3] = 1;
  entry.ids[4] = 1;
  entry.ids[5] = 1;
  Einlesen({Aktuell(1, {archivefixture::SingleValuesOf({entry})})});
  CDatenBox* node4 = Pfad(&Seite().EinzelwertContainer(), {L"M1", L"L1 (C1,S1)", L"I1"});

  ASSERT_NE(node4, nullptr);
  // The value is taken as the head of the list, not by its name. The count must be fatal here
  // because GetHead needs a list that is not empty.
  ASSERT_EQ(node4->Kinder().GetCount(), 1);
  auto* value = dynamic_cast<CDatenBoxEzakewe*>(node4->Kinder().GetHead());
  ASSERT_NE(value, nullptr);
  EXPECT_TRUE(value->HatMessung(Messung(0), false));
  EXPECT_EQ(SchluesselTeile(value), (std::vector<std::wstring>{L"M1", L"C1", L"L1", L"I1", L"P1", L"S1"}));
}

TEST_F(DatenEinlesenTest, TheContentOfASecondMeasurementJoinsTheSameNodes) {
  Einlesen({Aktuell(1, {archivefixture::SpectraOf({{kSpektrum}})}),
            Aktuell(2, {archivefixture::SpectraOf({{kSpektrum}})})});
  CDatenBox* mode = Pfad(&Seite().SpektrenContainer(), {L"M1"});
  ASSERT_NE(mode, nullptr);
  // The whole list of names is compared, because a lookup by name would stop at the first M1 and
  // miss a duplicate made by the second measurement.
  EXPECT_EQ(KinderNamen(&Seite().SpektrenContainer()), std::vector<std::wstring>{L"M1"});
  CDatenBox* channel = Pfad(mode, {L"L1 (C1,S1)"});
  ASSERT_NE(channel, nullptr);
  // The bound leaf holds the data's parameter where the next reading's
  // working key still has its wildcard: the same leaf, no second one.
  EXPECT_EQ(KinderNamen(channel), std::vector<std::wstring>{L"I1"});
  CDatenBox* leaf = Kind(channel, L"I1");
  ASSERT_NE(leaf, nullptr);
  EXPECT_TRUE(leaf->HatMessung(Messung(0), false));
  EXPECT_TRUE(leaf->HatMessung(Messung(1), false));
}

// ------------------------------------------------------------ old format

TEST_F(DatenEinlesenTest, AnOldArchiveHangsTracksAndSpectrogramsByChannelAndSuffix) {
  const CurveKey plain{"M1", "C1", "L1", "I1", "", ""};
  // The first list holds the tracks, the second the spectrograms. The suffix goes to different key
  // parts: a track's location becomes L1_x, a spectrogram's channel becomes C1_x. The mode and
  // channel nodes above the track keep their plain names.
  Einlesen({Alt(1, {archivefixture::TracksOf({{plain, {}}}, {plain})})}, L"_x");
  EXPECT_NE(Messung(0)->TestPropsFlags() & 0x80000000u, 0u);
  // The leaf stands at level 4 and is named by its key's instrument, still
  // the wildcard: empty.
  CDatenBox* channel = Pfad(&Seite().KurvenContainer(), {L"M1", L"C1"});
  ASSERT_NE(channel, nullptr);
  ASSERT_EQ(channel->Kinder().GetCount(), 1);
  auto* track = static_cast<CDatenBox*>(channel->Kinder().GetHead());
  EXPECT_EQ(EinlesenW(track->NameText()), L"");
  EXPECT_EQ(track->Subtyp(), 8);
  EXPECT_TRUE(track->HatMessung(Messung(0), false));
  // The name is empty, so the suffix shows in the key alone.
  EXPECT_EQ(SchluesselTeile(track).at(2), L"L1_x");
  EXPECT_EQ(SchluesselTeile(track->Eltern()->Eltern()), (std::vector<std::wstring>{L"M1", L"*", L"*", L"*", L"*", L"*"}));
  // Going up from the leaf, each key loses a part: the channel node still has M1 and C1, the mode
  // node just M1. Neither takes on the suffix.
  EXPECT_EQ(SchluesselTeile(track->Eltern()), (std::vector<std::wstring>{L"M1", L"C1", L"*", L"*", L"*", L"*"}));
  CDatenBox* spectrogram = Pfad(&Seite().SpektrogrammContainer(), {L"M1", L"C1_x"});
  ASSERT_NE(spectrogram, nullptr);
  EXPECT_EQ(spectrogram->Subtyp(), 9);
  EXPECT_TRUE(spectrogram->HatMessung(Messung(0), false));
  EXPECT_EQ(SchluesselTeile(spectrogram).at(1), L"C1_x");
  EXPECT_EQ(SchluesselTeile(spectrogram->Eltern()), (std::vector<std::wstring>{L"M1", L"*", L"*", L"*", L"*", L"*"}));
}

TEST_F(DatenEinlesenTest, OldLeavesKeepOneNodePerSuffix) {
  const CurveKey plain{"M1", "C1", "L1", "I1", "", ""};
  // The same bytes serve for all three measurements, so the suffix is the one thing in the content
  // that can separate the leaves. Measurements 0 and 1 are read with "_x", measurement 2 with "_y"
  // in a second call.
  const Bytes old = Alt(1, {archivefixture::TracksOf({{plain, {}}}, {plain})});
  Einlesen({old, old}, L"_x");
  Einlesen({old}, L"_y");
  CDatenBox* channel = Pfad(&Seite().KurvenContainer(), {L"M1", L"C1"});
  ASSERT_NE(channel, nullptr);
  // Both leaves have an empty name, so Kind cannot tell them apart. Their order does: the "_x"
  // leaf was made first and is the head, the "_y" leaf is the tail.
  ASSERT_EQ(channel->Kinder().GetCount(), 2);
  const auto* x = static_cast<CDatenBox*>(channel->Kinder().GetHead());
  const auto* y = static_cast<CDatenBox*>(channel->Kinder().GetTail());
  EXPECT_TRUE(x->HatMessung(Messung(0), false) && x->HatMessung(Messung(1), false));
  EXPECT_TRUE(y->HatMessung(Messung(2), false));
  EXPECT_EQ(KinderNamen(Pfad(&Seite().SpektrogrammContainer(), {L"M1"})),
            (std::vector<std::wstring>{L"C1_x", L"C1_y"}));
}

TEST_F(DatenEinlesenTest, TheFlagOfOldMeasurementsFollowsTheSoftwareVersion) {
  // Neither measurement has data chunks, so the flag can come from the infos alone.
  Einlesen({Aktuell(1, {}), Alt(2, {})});
  EXPECT_EQ(Messung(0)->TestPropsFlags() & 0x80000000u, 0u);
  EXPECT_NE(Messung(1)->TestPropsFlags() & 0x80000000u, 0u);
}

// ------------------------------------------------------------ infos

TEST_F(DatenEinlesenTest, ANewAdditionalInfoTakesItsPlaceInTheOrderList) {
  Anlegen();
  // Emptied first so that the list starts with exactly the three lines added below. Column 0 holds
  // the name, column 1 the flag.
  seas.Preset(Application(), L"AdditionalInfoOrder", L"");
  {
    CResourceList list(&Application(), L"AdditionalInfoOrder");
    for (const wchar_t* name : {L"Aaa", L"Mmm", L"Zzzz"}) {
      CResourceEntry* line = list.AddLineTail();
      line->SetString(name, 0);
      line->SetBool(true, 1);
    }
  }
  Einlesen({Aktuell(1, {}, {kVersion, {"Zzz", "neu"}, {"WaveFileName", "a.wav"}})});
  std::vector<std::pair<std::wstring, bool>> lines;
  // A new list object is made after the reading, so the lines checked are not those of the object
  // filled beforehand.
  CResourceList list(&Application(), L"AdditionalInfoOrder");
  for (bool valid = list.GotoHead(); valid; valid = list.GotoNext())
    if (CResourceEntry* line = list.GetCurrentLine())
      lines.emplace_back(EinlesenW(line->GetString(0)), line->GetBool(1));
  // Three lines were there and three infos are new, which makes six. WaveFileName and
  // {SoftwareVersion} enter with true, Zzz with false; the lines already present keep their flag.
  const std::vector<std::pair<std::wstring, bool>> expected{
      {L"Aaa", true}, {L"Mmm", true}, {L"WaveFileName", true}, {L"Zzz", false}, {L"Zzzz", true},
      {L"{SoftwareVersion}", true}};
  // The software version sorts last ("{" after the letters); the others
  // stand at their alphabetical place, whatever order the store gave.
  std::vector<std::pair<std::wstring, bool>> sorted = lines;
  EXPECT_EQ(lines.size(), expected.size());
  for (const auto& line : expected)
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << EinlesenW(line.first.c_str());
  // The differences are positions in the list. In the expected order Mmm is at 1, Zzz at 3 and
  // Zzzz at 4, so the new line has to land between two that were already there.
  EXPECT_LT(std::find(lines.begin(), lines.end(), expected[3]) - lines.begin(),
            std::find(lines.begin(), lines.end(), expected[4]) - lines.begin());
  EXPECT_LT(std::find(lines.begin(), lines.end(), expected[1]) - lines.begin(),
            std::find(lines.begin(), lines.end(), expected[3]) - lines.begin());

  CDatenBox* further = Wurzel()->BoxZuTyp(2, 17);
  ASSERT_NE(further, nullptr);
  CDatenBox* wave = Kind(further, L"WaveFileName");
  ASSERT_NE(wave, nullptr);
  // WaveFileName has a subtype of its own, 53, where an ordinary info such as Zzz has 6. For both,
  // InZusammenfassung agrees with the flag in the order list.
  EXPECT_EQ(wave->Subtyp(), 53);
  EXPECT_TRUE(static_cast<CDatenBoxInfo*>(wave)->InZusammenfassung());
  CDatenBox* zzz = Kind(further, L"Zzz");
  ASSERT_NE(zzz, nullptr);
  EXPECT_EQ(zzz->Subtyp(), 6);
  EXPECT_FALSE(static_cast<CDatenBoxInfo*>(zzz)->InZusammenfassung());
  EXPECT_EQ(EinlesenW(zzz->DRefZurMessung(Messung(0))->TextWert()), L"neu");
}

TEST_F(DatenEinlesenTest, TheLocalTimeZoneOfTheArchiveSetsTheCorrection) {
  struct Case {
    const char* zone;  // null: no "{LocalTimeZone}"
    int expected;
  };
  Anlegen();
  seas.Preset(Application(), L"ZeitzonenOrtszeitKorrektur", L"0, 30");
  // Called after the preset and before the reading, so that the page works with "0, 30" when a
  // measurement names no zone.
  Seite().ZeitzonenKorrekturLesen();
  // The three results differ, so each rule can be recognised: without a zone the setting gives 30,
  // "-1" changes nothing, and "120" is taken as it is in place of the setting.
  const std::vector<Case> cases{{nullptr, 30}, {"-1", 0}, {"120", 120}};
  std::vector<Bytes> measurements;
  int n = 0;
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> infos{kVersion};
    if (c.zone)
      infos.emplace_back("{LocalTimeZone}", c.zone);
    measurements.push_back(Aktuell(++n, {}, infos));
  }
  Einlesen(measurements);
  // "-1" keeps what the measurement had (none yet: 0).
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(Messung(i)->ZeitzonenKorrektur(), cases[i].expected) << i;
}

TEST_F(DatenEinlesenTest, ComponentInfosGoIntoTheirContainer) {
  // Built without Aktuell, which has no way to pass the third argument of InfoStoreWith. With true
  // there, the store also carries the component infos, among them "Gear Housing" with the text
  // SN-7.
  Einlesen({archivefixture::MeasurementNames(archivefixture::T(1), EinlesenNamen(),
                                              {archivefixture::InfoStoreWith("S1", {kVersion}, true)})});
  CDatenBox* components = Wurzel()->BoxZuTyp(2, 56);
  ASSERT_NE(components, nullptr);
  CDatenBox* gear = Kind(components, L"Gear Housing");
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(EinlesenW(gear->DRefZurMessung(Messung(0))->TextWert()), L"SN-7");
}

TEST_F(DatenEinlesenTest, AProtocolItemWithParameterMinusHangsBelowItsChannel) {
  Einlesen({Aktuell(1, {archivefixture::ProtocolValueOf("P1")}), Aktuell(2, {archivefixture::ProtocolValueOf("-")})});
  CDatenBox* channel = Pfad(&Seite().EinzelwertContainer(), {L"M1", L"C1"});
  ASSERT_NE(channel, nullptr);
  // "P1" below channel and instrument, "-" right below the channel.
  CDatenBox* instrument = Kind(channel, L"I1");
  ASSERT_NE(instrument, nullptr);
  ASSERT_EQ(instrument->Kinder().GetCount(), 1);
  EXPECT_TRUE(static_cast<CDatenBox*>(instrument->Kinder().GetHead())->HatMessung(Messung(0), false));
  CDatenBox* minus = nullptr;
  // The instrument node I1 hangs below the same channel, so neither the head nor the count
  // identifies the value. It is picked out by its type, 5.
  for (POSITION pos = channel->Kinder().GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(channel->Kinder().GetNext(pos));
    if (child->Typ() == 5)
      minus = child;
  }
  ASSERT_NE(minus, nullptr);
  EXPECT_EQ(EinlesenW(minus->Schluessel().Parameter()), L"-");
  EXPECT_TRUE(minus->HatMessung(Messung(1), false));
  EXPECT_FALSE(minus->HatMessung(Messung(0), false));
}

TEST_F(DatenEinlesenTest, FlatMeasurementsAddNoNodes) {
  Anlegen();
  // This setting is preset under Messages(), not under Application() as in the other tests.
  seas.Preset(seas.Messages(), L"MwArchiveKeineInhaltsknoten", L"1");
  archivefixture::Identity flat = archivefixture::T(2);
  flat.kind = 5;
  // The order matters: the first measurement creates the nodes for kSpektrum. The flat one, of
  // kind 5, then brings that key and an unknown one. It joins the existing leaf, while M9 must not
  // appear in the tree.
  Einlesen({Aktuell(1, {archivefixture::SpectraOf({{kSpektrum}})}),
            archivefixture::MeasurementNames(flat, EinlesenNamen(),
                                              {archivefixture::InfoStoreWith("S2", {kVersion}),
                                               archivefixture::SpectraOf({{kSpektrum}, {{"M9", "C9", "", "I9", "", ""}}})})});
  EXPECT_EQ(KinderNamen(&Seite().SpektrenContainer()), std::vector<std::wstring>{L"M1"});
  CDatenBox* leaf = Pfad(&Seite().SpektrenContainer(), {L"M1", L"L1 (C1,S1)", L"I1"});
  ASSERT_NE(leaf, nullptr);
  EXPECT_TRUE(leaf->HatMessung(Messung(1), false));
}

TEST_F(DatenEinlesenTest, AnUnreadableMainChunkLeavesTheTreeAsItWas) {
  Anlegen();
  Bytes broken = Aktuell(1, {archivefixture::SpectraOf({{kSpektrum}})});
  // The start of the measurement stays and its end is missing. The archive can still be opened, as
  // Einlesen expects; it is the reading of the measurement that returns 0.
  broken.resize(broken.size() / 2);
  EXPECT_EQ(Einlesen({broken}), std::vector<int>{0});
  EXPECT_FALSE(Wurzel()->HatDaten(true));
}

// The tree keeps each spectrum's file position; the box reads the curve
// there later, wherever the spectra lie among the measurement's chunks.
TEST_F(DatenEinlesenTest, TheReadSpectrumPreparesItsCurveWhereverItLiesInTheMeasurement) {
  const Bytes info = archivefixture::InfoStoreWith("S1", {kVersion});
  const Bytes spectra = archivefixture::SpectraOf({{kSpektrum}});
  struct Case {
    const char* name;
    std::vector<Bytes> children;
  } cases[] = {
      {"spectra before the info store", {spectra, info}},
      {"spectra after the info store", {info, spectra}},
  };
  // The expected curve is 1 to 4 passed through the fixture's Dequantised, so the comparison is
  // with values as they come back from storage and not with the exact inputs.
  const std::vector<float> expected = archivefixture::Dequantised({1.0f, 2.0f, 3.0f, 4.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Dropping root makes Einlesen create a new one with an empty tree. The measurements came from
    // the old root's collection, so the list is cleared as well.
    root.reset();
    m_messungen.clear();
    ASSERT_EQ(Einlesen({archivefixture::MeasurementNames(archivefixture::T(1), EinlesenNamen(), c.children)}),
              std::vector<int>{1});
    auto* leaf = dynamic_cast<CDatenBoxZKT*>(Pfad(&Seite().SpektrenContainer(), {L"M1", L"L1 (C1,S1)", L"I1"}));
    ASSERT_NE(leaf, nullptr);
    // Einlesen has closed the archive by now, so the box has to get at the curve from what it kept
    // about the measurement.
    EXPECT_EQ(leaf->DatenAufbereiten(root->Extraktor(), 0), 1);
    ASSERT_EQ(leaf->Messkurven().Anzahl(), 1);
    const CSigCurveExt* curve = leaf->Messkurven().GetAt(leaf->Messkurven().GetHeadPosition());
    // The length must be fatal, because the loop below indexes the curve's data up to the expected
    // size.
    ASSERT_EQ(curve->DLen(), expected.size());
    // The tolerance is relative to the value: 1e-5 at 1.0 and 4e-5 at 4.0.
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR(curve->FData()[i], expected[i], 1e-5f * expected[i]) << i;
  }
}

// ------------------------------------------------------------ queries

TEST_F(DatenEinlesenTest, TheQueriesOfTheReadContent) {
  Einlesen({Aktuell(1, {archivefixture::SpectraOf({{kSpektrum}})}, {kVersion, {"Kunde", "Nord"}})});
  CGtrArLuDaten& page = Seite();
  CMessungReferenz* m = Messung(0);
  // The measurement holds a single spectrum in M1. An empty mode with 0 is satisfied by it; with
  // M1 named, 2 finds the spectrum while 1 and 3 find nothing.
  EXPECT_TRUE(page.MessungHatDatenInMode(m, L"", 0));
  EXPECT_FALSE(page.MessungHatDatenInMode(m, L"M1", 3));
  EXPECT_TRUE(page.MessungHatDatenInMode(m, L"M1", 2));
  EXPECT_FALSE(page.MessungHatDatenInMode(m, L"M1", 1));
  // Empty name and value match. Otherwise both have to fit: "Kunde" exists, but with "Sued" the
  // answer is no.
  EXPECT_TRUE(page.MessungHatEigenschaft(m, L"", L""));
  EXPECT_TRUE(page.MessungHatEigenschaft(m, L"Kunde", L"Nord"));
  EXPECT_FALSE(page.MessungHatEigenschaft(m, L"Kunde", L"Sued"));
  CString text;
  EXPECT_EQ(EinlesenW(page.ZusatzInfoText(text, m, L"Kunde")), L"Nord");
}

TEST_F(DatenEinlesenTest, AnUnknownAdditionalInfoIsNamedInGerman) {
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  Einlesen({Aktuell(1, {})});
  // Starts with a text, so the empty result cannot simply be the value the string had before.
  CString text = L"vorher";
  EXPECT_EQ(EinlesenW(Seite().ZusatzInfoText(text, Messung(0), L"X")), L"");
  AfxSetResourceLanguage(0);
  // SetUp suppressed the boxes, so none waits for a click, but their texts are still recorded. The
  // last entry is the one raised by the query.
  const auto boxes = AfxGetMessageBoxRecord();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(EinlesenW(boxes.back().text), L"Zusatzinformation 'X' nicht vorhanden.");
}

// ------------------------------------------------------------ picture

TEST_F(DatenEinlesenTest, ThePageShowsTheReadTreeWithACurrentBox) {
  Anlegen();
  archivefixture::SpectrumItem sync{kSpektrum};
  sync.channelInfo = archivefixture::ChannelInfoOf('S', 2.5f, "Antrieb", {{"Rad A", 17.0f, -1}});
  archivefixture::SingleValueEntry value;
  // By reference, so that the entry's own IDs become 1 and resolve to the names of the fixture.
  for (int& id : value.ids)
    id = 1;
  // Both measurements get the same content and differ in the info "Kunde", so the tree has shared
  // leaves. The second spectrum adds another mode, M2, with a parameter level.
  const std::vector<Bytes> content{archivefixture::SpectraOf({sync, {{"M2", "C1", "", "I2", "P2", ""}}}),
                                   archivefixture::TracksOf({{kSpektrum, {}}}, {kSpektrum}),
                                   archivefixture::SingleValuesOf({value})};
  Einlesen({Aktuell(1, content, {kVersion, {"Kunde", "Nord"}}), Aktuell(2, content, {kVersion, {"Kunde", "Sued"}})});
  root->DialogZeigen();
  Pumpen();
  CGtrArLuDaten& page = Seite();
  // A property page gets its window when it is first activated. Until then there is no tree
  // control, so the window handle is checked before GetDlgItem is used.
  root->Sheet()->SetActivePage(&page);
  Pumpen();
  ASSERT_TRUE(page.GetSafeHwnd());
  CDatenBox* leaf = Pfad(&page.SpektrenContainer(), {L"M1", L"L1 (C1,S1)", L"I1"});
  ASSERT_NE(leaf, nullptr);
  ASSERT_NE(leaf->TreeItem(), nullptr) << "the read spectrum is in the tree control";
  ASSERT_TRUE(page.BoxSelektieren(leaf));
  Pumpen();
  EXPECT_EQ(page.AktuelleBox(), leaf);
  auto* tree = static_cast<CTreeCtrl*>(page.GetDlgItem(1002));
  ASSERT_NE(tree, nullptr);
  // The selection is checked on both sides: the page's current box and the item selected in the
  // control must belong to the same leaf.
  EXPECT_EQ(tree->GetSelectedItem(), static_cast<HTREEITEM>(leaf->TreeItem()));
  // Every container with data has its item.
  for (CDatenBox* container : {&page.SpektrenContainer(), &page.KurvenContainer(), &page.SpektrogrammContainer(),
                               &page.EinzelwertContainer()})
    EXPECT_NE(container->TreeItem(), nullptr);
  CWnd& sheet = *root->Sheet();
  CRect outer;
  sheet.GetWindowRect(&outer);
  // The canvas has the size of the outer window rectangle, so the frame and title bar fit in as
  // well. The picture is saved for viewing and not compared with another one.
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(sheet.m_hWnd, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-data-page.png"));
}

}  // namespace
