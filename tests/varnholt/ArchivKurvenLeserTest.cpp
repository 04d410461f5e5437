// Curve packets loaded from the whole archive built from the layouts through
// the container's own reader over the archive reader: an end spectrum with
// its limit, a damaged chunk reported once, and a missing archive.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "support/TextBytes.h"
#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"
#include "varnholt/index/ArchivKurvenPaket.h"
#include "varnholt/index/DatenReferenz.h"
#include "varnholt/index/MessungReferenzSammlung.h"

namespace kurvenlesertest {

using archivefixture::Bytes;

// Where the n-th chunk of the D-type begins (its header holds the D-type
// at +12).
std::size_t ChunkAt(const Bytes& b, const char* dtype, int n) {
  int seen = 0;
  for (std::size_t i = 0; i + 16 <= b.size(); ++i)
    if (std::memcmp(b.data() + i + 12, dtype, 4) == 0 && ++seen == n)
      return i;
  return 0;
}


class KurvenLeser : public varnholttest::MessageTest {
protected:
  void SetUp() override {
    MessageTest::SetUp();
    archive = folder / L"archive.rdt";
    ASSERT_TRUE(testsupport::WriteFileBytes(archive, full.bytes));
  }

  // A reference to the chunk at the position of a measurement in the archive.
  CDatenReferenz* Spectrum(std::uint64_t position, const std::wstring& path) {
    c.ArchivEintragen(path.c_str(), 0);
    CMessungReferenz* m = c.NeueMessung();
    m->EigenschaftenSetzen(1700000000, L"S1", L"T1", L"", L"Bench1", L"");
    m->HerkunftSetzen(-1, -1, 0, 0);
    CDatenReferenzBox* box = c.DRefBoxenContainer().LiefereBox(3, 5, CClavis(0, 1, 1, 1, 1, 1));
    CDatenReferenz* r = box->NeueReferenzEindeutig(m);
    r->StartImFile(position);
    return r;
  }

  testsupport::TempFolder folder;
  std::wstring archive;
  archivefixture::FullArchive full = archivefixture::BuildFullArchive();
  CMessungReferenzSammlung c;
  CArchivKurvenContainer container;
};

TEST_F(KurvenLeser, AnEndSpectrumLoadsWithItsLimit) {
  // T1's second curve chunk holds a spectrum of four samples and its limit.
  const std::size_t at = ChunkAt(full.bytes, "GtMC", 2);
  ASSERT_NE(at, 0u);
  CArchivKurvenPaket* packet = container.NeuesPaket(Spectrum(at, archive));
  ASSERT_TRUE(packet->ArchivDatenLaden(container.Leser()));
  container.Leser()->ArchivSchliessen();
  ASSERT_EQ(packet->VektorMessung().DLen(), 4u);
  ASSERT_EQ(packet->VektorGrenze().DLen(), 4u);
  for (std::uint64_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(packet->VektorMessung()[i], static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(packet->VektorGrenze()[i], 2.0f * static_cast<float>(i + 1));
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(KurvenLeser, ADamagedChunkIsReportedOnceAndLeavesThePacketUnloaded) {
  const std::size_t at = ChunkAt(full.bytes, "GtMC", 2);
  ASSERT_NE(at, 0u);
  // The curve chunk's length says more than the archive holds.
  Bytes damaged(full.bytes.begin(), full.bytes.begin() + static_cast<std::ptrdiff_t>(at + 40));
  ASSERT_TRUE(testsupport::WriteFileBytes(archive, damaged));
  CArchivKurvenPaket* packet = container.NeuesPaket(Spectrum(at, archive));
  EXPECT_FALSE(packet->ArchivDatenLaden(container.Leser()));
  container.Leser()->ArchivSchliessen();
  EXPECT_FALSE(packet->DatenGeladen());
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(KurvenLeser, AMissingArchiveIsReportedAndLoadsNothing) {
  CArchivKurvenPaket* packet = container.NeuesPaket(Spectrum(100, folder / L"missing.rdt"));
  EXPECT_FALSE(packet->ArchivDatenLaden(container.Leser()));
  EXPECT_FALSE(packet->DatenGeladen());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(L"missing.rdt"), std::wstring::npos) << messages[0];
}

}  // namespace kurvenlesertest
