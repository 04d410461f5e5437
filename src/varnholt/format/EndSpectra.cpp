/*
 * Keeps measured end spectra as curve chunks inside a container chunk, and bridges the old
 * two-label layout and the present five-label one. Loading runs through ReadLabels and
 * ReadCurveData, where m_dataVersion picks the layout; saving raises that version first, so the
 * label code that follows takes the five-label path. New results enter through FillDataContent,
 * whose content and read masks record which curves are present. The container finds, makes and
 * walks its children through the base class and casts them back to the spectrum type.
 */
#include "varnholt/format/EndSpectra.h"

#include "undrava/SigCurve.h"
#include "varnholt/format/ChunkInfo.h"
#include "varnholt/format/CurveIo.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CGtrMCCStore, CCurveStore)
IMPLEMENT_DYNCREATE(CGtrCurveStore, CChunkStore)


// ------------------------------------------------------------ one spectrum

CGtrMCCStore::CGtrMCCStore() : CCurveStore("GtMC") {
  m_type = 1;
  m_versionAlwaysStored = false;
  m_maxVersion = 2;
  m_preallocation = kKurve | kGrenze;
  m_caption = L"End-Spektren";
  m_internalName = L"MCC";
  SetLocation(LoadStorageString(IDS_END_SPECTRA));
}

// The base runs first because the info chunk is made as a child of this store. Until then
// m_channelInfo is null.
void CGtrMCCStore::Create(const CString& instanceName, CModule* parent) {
  CCurveStore::Create(instanceName, parent);
  m_channelInfo = CurveIo::InfoChild<CChannelInfoChunk>(*this, L" Channel Info", L"-ChannelInfo");
}

void CGtrMCCStore::ResetContent() {
  // The channel info is a child: the base resets it.
  CCurveStore::ResetContent();
}

bool CGtrMCCStore::ReadLabels(CFile& file, CStoreLabel* label) {
  if (m_dataVersion == 0) {
    // Mode and location; the channel comes from the container's label.
    CStoreLabel old = *label;
    // Only the copy is redirected: its channel slot now points at the caller's location text, so
    // the second of the two labels goes there and the caller's channel text stays.
    old.channel = old.location;
    old.fields = 2;
    return CCurveStore::ReadLabels(file, &old);
  }
  if (!CCurveStore::ReadLabels(file, label))
    return false;
  // Only the five-label layout gets these defaults; a stored text that isn't empty is kept.
  if (!*label->parameter)
    Copy(label->parameter, L"Max");
  if (!*label->sensor)
    Copy(label->sensor, kDefaultSensor);
  return true;
}

void CGtrMCCStore::WriteLabels(CFile& file, CStoreLabel* label) {
  if (m_dataVersion == 0) {
    CStoreLabel old = *label;
    old.channel = old.location;
    old.fields = 2;
    CCurveStore::WriteLabels(file, &old);
    return;
  }
  CCurveStore::WriteLabels(file, label);
}

int CGtrMCCStore::WriteChunk(CFile& file, int withSubchunks) {
  // Must come before the base call: NrLabels and WriteLabels look at this version, so a chunk read
  // as version 0 goes out with five labels.
  m_dataVersion = 1;
  return CCurveStore::WriteChunk(file, withSubchunks);
}

bool CGtrMCCStore::ReadCurveData(CFile& file) {
  // Old payloads always hold spectrum and limit.
  if (m_dataVersion == 0)
    m_contentMask = kKurve | kGrenze;
  return CCurveStore::ReadCurveData(file);
}

void CGtrMCCStore::FillDataContent(const CSigCurve* spectrum, const CSigCurve* limit) {
  // A mode whose name starts with a dot doesn't mark the store as having received data.
  if (Mode()[0] != L'.')
    HabeDatenErhalten(true);
  if (!spectrum) {
    m_contentMask = m_readMask = 0;
    return;
  }
  *Kurve() = *spectrum;
  if (Kurve()->IsValid())
    m_contentMask = m_readMask = kKurve;
  // A valid limit adds its bit to both masks. Without one the limit curve becomes a copy of the
  // spectrum, yet a valid spectrum leaves kKurve alone in the masks, so ask the mask, not the
  // curve, whether a limit exists.
  if (limit) {
    *Grenze() = *limit;
    if (Grenze()->IsValid()) {
      m_contentMask |= kGrenze;
      m_readMask |= kGrenze;
    }
  } else {
    *Grenze() = *Kurve();
  }
  // Named after the key; a store attached for this key has that name already.
  NameNachSchluessel();
  EnterLongUnits();
  if (m_channelInfo)
    m_channelInfo->FillDataContent();
}

// ------------------------------------------------------------ the container

CGtrCurveStore::CGtrCurveStore() : CChunkStore("GtCS") {
  m_version = 1;
  m_maxVersion = 2;
}

bool CGtrCurveStore::ReadLabels(CFile& file, CStoreLabel* label) {
  // Swaps the caller's own label, not a copy, before the base reads. WriteLabels makes the same
  // swap, so both directions agree on the order.
  label->SwapFirstTwo();
  return CChunkStore::ReadLabels(file, label);
}

void CGtrCurveStore::WriteLabels(CFile& file, CStoreLabel* label) {
  label->SwapFirstTwo();
  CChunkStore::WriteLabels(file, label);
}

CGtrMCCStore* CGtrCurveStore::FindeMcc(const CGtrDataChunkInfo* info) const {
  if (!info)
    return nullptr;
  const CString* t = info->texts;
  // The cast rests on NewCurveStore, which makes CGtrMCCStore objects.
  return static_cast<CGtrMCCStore*>(FindeKurve(t[0], t[1], t[2], t[3], t[4], t[5]));
}

CGtrMCCStore* CGtrCurveStore::LiefereMccZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                                           const wchar_t* instrument, const wchar_t* parameter,
                                           const wchar_t* sensor) {
  return static_cast<CGtrMCCStore*>(LiefereKurveZu(mode, channel, location, instrument, parameter, sensor));
}

CGtrMCCStore* CGtrCurveStore::NeuesMcc(const wchar_t* mode, const wchar_t* channel) {
  return static_cast<CGtrMCCStore*>(NeueKurve(mode, channel, nullptr, nullptr, nullptr, nullptr));
}

CGtrMCCStore* CGtrCurveStore::NaechstesMCC(POSITION& position) const {
  return static_cast<CGtrMCCStore*>(NaechsteKurve(position));
}
