// Curve packets against a reader that fills its work stores in memory: what
// loading builds per data type (tracks of instrument 5000 mirrored at odd
// locations), failures with and without a message, aligning a list with its
// box, the colours of focus, marks and groups, and the pools.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/MessageCapture.h"
#include "undrava/SigCurveArray.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/StorageException.h"
#include "varnholt/format/TrackStores.h"
#include "varnholt/index/ArchivKurvenPaket.h"
#include "varnholt/index/MessungReferenzSammlung.h"

namespace akptest {
namespace {

// Exercises curve packets, their lists and the owning container without a real archive file. The
// fixture hands the container a FakeReader, enters one archive path in the collection and hangs
// references into boxes keyed by instrument and location. A load goes from the packet's reference
// to the reader's store for the data type, and from there into the packet's polygons or vectors.
// The tests check the packet's getters and also the reader's counters, which show whether a load
// or an alignment reached the reader at all.
constexpr std::uint64_t kAkpBroken = 666;

// Work stores filled by hand: the track at any position holds the pairs
// (1, 2) and (2, -3) with a limit at y 4; position 666 fails with an
// exception; position 0 reads nothing.
class FakeReader : public IKurvenArchivLeser {
public:
  // The three stores are created once and reused for each read, so whatever one read leaves behind
  // is still there when the next begins.
  FakeReader() {
    m_track.Create(L"VMC", nullptr);
    m_spectrum.Create(L"MCC", nullptr);
    m_spectrogram.Create(L"VMS", nullptr);
  }
  bool ArchivOeffnenWennNichtOffen(const CString& path) override {
    opened.push_back(std::wstring(path.GetString()));
    return true;
  }
  // Returns pointers to the reader's own members, so callers must not delete them. The type is the
  // second number given to LiefereBox: a box made with (3, 4) gets the track store, one made with
  // (3, 5) the spectrum store.
  CStoreModule* EinzelDatenChunk(int dataType) override {
    switch (dataType) {
      case 4: return &m_track;
      case 5: return &m_spectrum;
      case 6: return &m_spectrogram;
      default: return nullptr;
    }
  }
  bool DatenChunkExtrahieren(CStoreModule* store, std::uint64_t position) override {
    // Counted before the position is examined, so a read that throws or returns false counts too.
    ++reads;
    if (position == kAkpBroken)
      throw CStorageException(CStorageException::UnexpectedEof, L"Unexpected end of file", L"VMC (fake)");
    if (position == 0)
      return false;
    if (store == &m_track) {
      CSigPairs& pairs = *m_track.DieDaten();
      // Drops the pairs of the previous read. Without this the second load through the same reader
      // would find four pairs instead of two.
      pairs.SetzeGueltig(0);
      pairs.NeuesPaar(1, 2);
      pairs.NeuesPaar(2, -3);
      CSigPairs& limit = *m_track.GrenzPolygon();
      limit.SetzeGueltig(0);
      // Both limit pairs take limitY, so a test chooses the sign of the limit by setting that
      // field before it loads.
      limit.NeuesPaar(1, limitY);
      limit.NeuesPaar(2, limitY);
    } else if (store == &m_spectrum) {
      // Samples 0, 1, 2, 3 go into the measured curve only. The limit is left untouched, which
      // EndSpectraFillTheVectors relies on.
      CSigCurveExt curve(4);
      for (int i = 0; i < 4; ++i)
        curve.FData()[i] = static_cast<float>(i);
      *m_spectrum.Kurve() = curve;
    }
    return true;
  }
  void ArchivSchliessen() override { ++closed; }

  // Records of the calls made: paths passed for opening, reads attempted and closings.
  std::vector<std::wstring> opened;
  int reads = 0, closed = 0;
  float limitY = 4;

private:
  CGtrVMCStore m_track;
  CGtrMCCStore m_spectrum;
  CGtrVMSStore m_spectrogram;
};

// Gives each test a fresh collection, container and fake reader; the base class collects the
// messages in m_messages.
class KurvenPaketTest : public pellarintest::MessageTest {
protected:
  void SetUp() override {
    pellarintest::MessageTest::SetUp();
    auto reader = std::make_unique<FakeReader>();
    // The raw pointer has to be taken before the move, because the unique_ptr is null afterwards.
    fake = reader.get();
    container.LeserSetzen(std::move(reader));
    c.ArchivEintragen(L"D:\\a.rdt", 0);
  }

  // A measurement in archive 0 (or none) with a reference in the box.
  CDatenReferenz* Add(CDatenReferenzBox* box, std::uint64_t position, bool inArchive = true) {
    CMessungReferenz* m = c.NeueMessung();
    m->EigenschaftenSetzen(1700000000, L"S", L"T", L"", L"B", L"");
    m->HerkunftSetzen(-1, -1, inArchive ? 0 : -1, 0);
    CDatenReferenz* r = box->NeueReferenzEindeutig(m);
    r->StartImFile(position);
    return r;
  }
  // Only instrument and location vary in the key, so two calls with different values name
  // different boxes.
  CDatenReferenzBox* TrackBox(int instrument, int location) {
    return c.DRefBoxenContainer().LiefereBox(3, 4, CClavis(0, instrument, 1, location, 2, 3));
  }

  // Members are destroyed in reverse order, so the container goes before the collection whose
  // references its packets point to.
  CMessungReferenzSammlung c;
  CArchivKurvenContainer container;
  // Not owned: it points at the reader handed over to the container in SetUp and must not be used
  // after that reader is replaced.
  FakeReader* fake = nullptr;
};

// In the first case the reader delivers y 2 and limit 4 at location 3; the packet shows -2 and
// still 4. In the third, location 2 keeps y 2, but limit -1 becomes 1.
TEST_F(KurvenPaketTest, TracksOfInstrument5000AreMirroredAtOddLocations) {
  struct Case {
    int instrument, location;
    float limitY;
    float firstY, firstLimitY;
  } cases[] = {
      {5000, 3, 4, -2, 4},    // odd location: the measurement mirrored, a positive limit kept
      {5000, 2, 4, 2, 4},     // even location: as read
      {5000, 2, -1, 2, 1},    // a limit not above 0 is mirrored
      {77, 3, -1, 2, -1},     // other instruments as read
  };
  for (const Case& k : cases) {
    fake->limitY = k.limitY;
    CDatenReferenz* r = Add(TrackBox(k.instrument, k.location), 100);
    CArchivKurvenPaket* packet = container.NeuesPaket(r);
    ASSERT_TRUE(packet->ArchivDatenLaden(fake)) << k.instrument << "/" << k.location;
    EXPECT_TRUE(packet->DatenGeladen());
    ASSERT_EQ(packet->PolygonMessung().NPoints(), 2u);
    EXPECT_FLOAT_EQ(packet->PolygonMessung().Value(0), k.firstY) << k.instrument << "/" << k.location;
    EXPECT_FLOAT_EQ(packet->PolygonGrenze().Value(0), k.firstLimitY) << k.instrument << "/" << k.limitY;
    EXPECT_TRUE(packet->ArchivDatenLaden(fake));  // loaded: no second read
  }
  // Four cases with two load calls each give four reads, as the second call returns true from the
  // loaded state.
  EXPECT_EQ(fake->reads, 4);
  EXPECT_EQ(fake->opened.front(), L"D:\\a.rdt");
}

TEST_F(KurvenPaketTest, FailuresLeaveThePacketUnloaded) {
  CDatenReferenzBox* box = TrackBox(5000, 3);
  // The position is a readable one, so the failure comes from the missing archive alone, and it
  // happens before any path is opened.
  CArchivKurvenPaket* noArchive = container.NeuesPaket(Add(box, 100, false));
  EXPECT_FALSE(noArchive->ArchivDatenLaden(fake));
  EXPECT_TRUE(fake->opened.empty());
  EXPECT_TRUE(m_messages.empty());  // silent

  // At position 0 the reader returns false without throwing, so there is no exception text to
  // report.
  CArchivKurvenPaket* nothing = container.NeuesPaket(Add(box, 0));
  EXPECT_FALSE(nothing->ArchivDatenLaden(fake));
  EXPECT_TRUE(m_messages.empty());

  // The exception does not leave ArchivDatenLaden: it turns into one warning, with the detail in
  // brackets after the text, and a false result.
  CArchivKurvenPaket* broken = container.NeuesPaket(Add(box, kAkpBroken));
  EXPECT_FALSE(broken->ArchivDatenLaden(fake));
  EXPECT_FALSE(broken->DatenGeladen());
  ASSERT_EQ(Texts(), (std::vector<std::wstring>{L"Unexpected end of file [VMC (fake)]\n"}));
  EXPECT_EQ(m_messages[0].category, PrWin::General);
  EXPECT_EQ(m_messages[0].style, PrWin::Warning);

  CDatenReferenzBox* infos = c.DRefBoxenContainer().LiefereBox(1, 1, CClavis());
  EXPECT_FALSE(container.NeuesPaket(Add(infos, 100))->ArchivDatenLaden(fake));  // no store for the type
  EXPECT_FALSE(container.NeuesPaket(Add(box, 100))->ArchivDatenLaden(nullptr));
}

TEST_F(KurvenPaketTest, EndSpectraFillTheVectors) {
  CDatenReferenzBox* box = c.DRefBoxenContainer().LiefereBox(3, 5, CClavis(0, 1, 1, 1, 1, 1));
  CArchivKurvenPaket* packet = container.NeuesPaket(Add(box, 100));
  ASSERT_TRUE(packet->ArchivDatenLaden(fake));
  EXPECT_EQ(packet->VektorMessung().DLen(), 4u);
  EXPECT_EQ(packet->VektorGrenze().DLen(), 0u);  // no limit samples: no limit vector
}

TEST_F(KurvenPaketTest, AligningFollowsTheBoxUntilMarkedUnaligned) {
  CDatenReferenzBox* box = TrackBox(7, 1);
  // The third reference belongs to no archive. It still gets a packet in the list, which explains
  // three packets but only two reads.
  CDatenReferenz* refs[3] = {Add(box, 100), Add(box, 200), Add(box, 300, false)};
  CArchivKurvenListe* list = container.LiefereListeZu(box);
  EXPECT_EQ(container.LiefereListeZu(box), list);
  list->DRefPaketAbgleich(false);
  EXPECT_TRUE(list->IstAbgeglichen());
  EXPECT_EQ(list->PaketListe().GetCount(), 3);
  EXPECT_EQ(fake->reads, 2);
  // The archive is closed once for the whole alignment, not once per packet.
  EXPECT_EQ(fake->closed, 1);
  EXPECT_FALSE(list->FindePaketZu(refs[2])->DatenGeladen());

  // A reference removed from its box: nothing until the list is unaligned.
  box->ReferenzEntfernen(refs[1]);
  // The list still counts as aligned, so this call returns without comparing it with the box; the
  // unchanged closing count shows that.
  list->DRefPaketAbgleich(false);
  EXPECT_EQ(list->PaketListe().GetCount(), 3);
  EXPECT_EQ(fake->closed, 1);
  container.SetzeAufNichtAbgeglichen();
  list->DRefPaketAbgleich(false);
  EXPECT_EQ(list->PaketListe().GetCount(), 2);
  EXPECT_EQ(list->FindePaketZu(refs[1]), nullptr);
  EXPECT_EQ(container.PaketAnzahl(), 2u);  // its packet went back to the pool
  EXPECT_EQ(fake->reads, 2);  // loaded packets are not read again

  // Two packets remain: the second GetNext sets the position to null, and a further call with a
  // null position must throw.
  POSITION pos = list->GetHeadPosition();
  EXPECT_NE(list->GetNext(pos), nullptr);
  list->GetNext(pos);
  EXPECT_EQ(pos, nullptr);
  EXPECT_THROW(
      try { list->GetNext(pos); } catch (CInvalidArgException* e) {
        // The framework throws this exception by pointer, so it has to be deleted here. The int
        // thrown instead gives EXPECT_THROW a plain type to match.
        e->Delete();
        throw 1;
      },
      int);
}

TEST_F(KurvenPaketTest, LieferePaketZuEmptiesALoadedPacket) {
  CDatenReferenzBox* box = TrackBox(7, 1);
  CDatenReferenz* r = Add(box, 100);
  CArchivKurvenListe* list = container.LiefereListeZu(box);
  CArchivKurvenPaket* packet = list->LieferePaketZu(r);
  ASSERT_TRUE(packet->ArchivDatenLaden(fake));
  // Asking again for the same reference yields the same packet, but emptied: flag and points are
  // gone while the reference and the list entry stay.
  EXPECT_EQ(list->LieferePaketZu(r), packet);
  EXPECT_FALSE(packet->DatenGeladen());
  EXPECT_EQ(packet->PolygonMessung().NPoints(), 0u);
  EXPECT_EQ(packet->DieDRef(), r);
  EXPECT_EQ(list->PaketListe().GetCount(), 1);
}

TEST_F(KurvenPaketTest, GroupColoursFocusAndMarks) {
  CDatenReferenzBox* box = TrackBox(7, 1);
  CDatenReferenz* plain = Add(box, 100);
  CDatenReferenz* focused = Add(box, 100);
  CDatenReferenz* marked = Add(box, 100);
  CDatenReferenz* grouped = Add(box, 100);
  c.FokusMessungSetzen(focused->Messung());
  marked->Messung()->Markieren(true);
  CMessungGruppenInfo* group = c.GruppeAnlegen();
  group->FarbenSetzen(9, 10);
  grouped->Messung()->GruppeSetzen(group->Id());
  // This measurement is both marked and grouped; the expected 9 and 10 show that the group's
  // colours win over the mark's 3 and 17.
  grouped->Messung()->Markieren(true);
  CArchivKurvenListe* list = container.LiefereListeZu(box);
  list->DRefPaketAbgleich(true);

  struct Case {
    CDatenReferenz* reference;
    int measurement, limit;
    bool foreground;
  } cases[] = {{plain, 0, 2, false}, {focused, 22, 15, true}, {marked, 3, 17, false}, {grouped, 9, 10, false}};
  for (const Case& k : cases) {
    CArchivKurvenPaket* p = list->FindePaketZu(k.reference);
    EXPECT_EQ(p->PolygonMessung().ColourCode(), k.measurement);
    EXPECT_EQ(p->PolygonGrenze().ColourCode(), k.limit);
    // The vectors take the colour as well, although these boxes only deliver tracks.
    EXPECT_EQ(p->VektorMessung().ColourCode(), k.measurement);
    EXPECT_EQ(p->PolygonMessung().HasDisplayMode(CArchivKurvenPaket::kVordergrund), k.foreground);
  }
  // The group wins over the focus; the focus still brings it to the front.
  c.FokusMessungSetzen(grouped->Messung());
  // Brings colours and display modes of existing packets up to date after the focus moved, without
  // loading them again.
  container.FokusMarkenAktualisieren();
  CArchivKurvenPaket* p = list->FindePaketZu(grouped);
  EXPECT_EQ(p->PolygonMessung().ColourCode(), 9);
  EXPECT_EQ(p->PolygonMessung().DisplayMode(), +CArchivKurvenPaket::kVordergrund);
  EXPECT_FALSE(list->FindePaketZu(focused)->PolygonMessung().HasDisplayMode(CArchivKurvenPaket::kVordergrund));

  // The order matters: the first value colours a plain measurement and the sixth the limit of a
  // marked one, hence the 1 and 6 expected below.
  const int colours[6] = {1, 2, 3, 4, 5, 6};
  container.FarbwerteSetzen(colours);
  container.FokusMarkenAktualisieren();
  EXPECT_EQ(list->FindePaketZu(plain)->PolygonMessung().ColourCode(), 1);
  EXPECT_EQ(list->FindePaketZu(marked)->PolygonGrenze().ColourCode(), 6);
}

TEST_F(KurvenPaketTest, CurvesFilledByTheCallerAndTheirNames) {
  // A packet without a reference can be filled directly; no reader takes part.
  CArchivKurvenPaket* packet = container.NeuesPaket(nullptr);
  CSigCurveExt curve(3);
  curve.FData()[2] = 5;
  CSigPairs pairs;
  pairs.NeuesPaar(0, 1);
  // Null arguments leave their curve empty: the second one is null, so VektorGrenze stays at
  // length 0, while the fifth gives TrackGrenze its single pair.
  packet->ArchivDatenEinfüllen(&curve, nullptr, &curve, &pairs, &pairs, nullptr);
  EXPECT_TRUE(packet->DatenGeladen());
  EXPECT_TRUE(packet->InBenutzung());
  EXPECT_EQ(packet->VektorMessung().DLen(), 3u);
  EXPECT_EQ(packet->SpektrumMessung().XLen(), 3u);
  EXPECT_EQ(packet->VektorGrenze().DLen(), 0u);
  EXPECT_EQ(packet->TrackGrenze().NPaare(), 1u);
  packet->KurvenCaptionSetzen(L"S 17");
  EXPECT_EQ(packet->VektorMessung().ExtName(), CString(L"S 17"));
  // The caption reaches the measurement's vector but not the reference's, whose name stays empty.
  EXPECT_EQ(packet->VektorReferenz().ExtName(), CString());
  packet->KurvenFarbenSetzen(4, 5, 6);
  EXPECT_EQ(packet->VektorReferenz().ColourCode(), 6);
  EXPECT_EQ(packet->TrackGrenze().Color(), 5);
  packet->Reset(nullptr);
  EXPECT_FALSE(packet->DatenGeladen());
  EXPECT_EQ(packet->VektorMessung().DLen(), 0u);
  EXPECT_EQ(packet->SpektrumMessung().XLen(), 3u);  // the spectra keep their contents
}

TEST_F(KurvenPaketTest, PoolsAndTheirReset) {
  EXPECT_EQ(container.PaketKapazitaet(), 1024u);
  CDatenReferenzBox* boxes[17];
  for (int i = 0; i < 17; ++i) {
    // A different instrument per pass makes 17 distinct boxes, and so 17 lists with one packet
    // each.
    boxes[i] = TrackBox(100 + i, 1);
    Add(boxes[i], 100);
    container.LiefereListeZu(boxes[i])->DRefPaketAbgleich(false);
  }
  EXPECT_EQ(container.NListen(), 17u);
  EXPECT_EQ(container.PaketAnzahl(), 17u);
  // Removing a list also gives back its packet, so both counts fall from 17 to 16.
  container.ListeEntfernenZu(boxes[0]);
  EXPECT_EQ(container.NListen(), 16u);
  EXPECT_EQ(container.PaketAnzahl(), 16u);
  EXPECT_EQ(container.FindeListeZu(boxes[0]), nullptr);
  container.KomplettReset();
  EXPECT_EQ(container.NListen(), 0u);
  EXPECT_EQ(container.PaketAnzahl(), 0u);
  // After the reset a list fetched for a box used before must show no trace of its earlier packets
  // or aligned state.
  CArchivKurvenListe* reused = container.LiefereListeZu(boxes[3]);
  EXPECT_TRUE(reused->IsEmpty());
  EXPECT_FALSE(reused->IstAbgeglichen());
}

}  // namespace
}  // namespace akptest
