// End spectra: the result spectra of a measurement, one curve chunk "GtMC"
// per key with an optional limit and a channel info child, under one
// container "GtCS".
#pragma once

#include <framework/FrameworkCore.h>

#include "varnholt/format/ChunkStore.h"
#include "varnholt/format/InfoChunks.h"

class CSigCurve;

// One spectrum with its key. m_dataVersion governs the label count, the label layout and which
// curves the payload is taken to hold, so these have to change together.
class VARNHOLT_API CGtrMCCStore : public CCurveStore {
  DECLARE_DYNCREATE(CGtrMCCStore)

public:
  // Given to an empty sensor on reading.
  static constexpr const wchar_t* kDefaultSensor = L"ACC";

  CGtrMCCStore();

  void Create(const CString& instanceName, CModule* parent) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  // Version 0 carries mode and location only; from version 1 on there are five labels. WriteChunk
  // sets version 1 before this is asked for saving.
  int NrLabels(int /*bRead*/) override { return m_dataVersion > 0 ? 5 : 2; }
  bool ReadLabels(CFile& file, CStoreLabel* label) override;
  void WriteLabels(CFile& file, CStoreLabel* label) override;
  bool ReadCurveData(CFile& file) override;

  // A null spectrum empties both masks and ends the fill; a null limit is allowed.
  void FillDataContent(const CSigCurve* spectrum, const CSigCurve* limit);

  const CChannelInfoChunk* ChannelInfo() const { return m_channelInfo; }
  CChannelInfoChunk* ChannelInfo() { return m_channelInfo; }
  // Tells that the child exists, which is so after a successful Create, not that it has been
  // filled.
  bool HatChannelInfo() const { return m_channelInfo != nullptr; }
  // From here on the Chan accessors answer with neutral values when there is no child: factor 1,
  // false, no wheels, id -1 or the name "-". Callers needn't test for the child first.
  float ChanRatio() const { return m_channelInfo ? m_channelInfo->Ratio() : 1.0f; }
  float ChanInvRatio() const { return m_channelInfo ? m_channelInfo->InvRatio() : 1.0f; }
  bool ChanIsFx() const { return m_channelInfo && m_channelInfo->IsFx(); }
  bool ChanIsMix() const { return m_channelInfo && m_channelInfo->IsMix(); }
  bool ChanIsSync() const { return m_channelInfo && m_channelInfo->IsSync(); }
  unsigned ChanNumRaeder() const { return m_channelInfo ? m_channelInfo->NumRaeder() : 0; }
  int ChanRotorLocId() const { return m_channelInfo ? m_channelInfo->LocationId() : -1; }
  CString ChanRotorName() const { return m_channelInfo ? m_channelInfo->RotorName() : CString(); }
  // The index is handed on as given; ChanNumRaeder tells how many there are.
  const wchar_t* ChanRadName(unsigned i) const { return m_channelInfo ? m_channelInfo->RadName(i) : L"-"; }
  float ChanRadH1(unsigned i) const { return m_channelInfo ? m_channelInfo->RadOrdnung(i) : 1.0f; }
  int ChanRadLocId(unsigned i) const { return m_channelInfo ? m_channelInfo->RadLocationId(i) : -1; }

private:
  // Set in Create and reset by the base along with the other children.
  CChannelInfoChunk* m_channelInfo = nullptr;
};

class VARNHOLT_API CGtrCurveStore : public CChunkStore {
  DECLARE_DYNCREATE(CGtrCurveStore)

public:
  CGtrCurveStore();

  // The casts in FindeMcc, LiefereMccZu, NeuesMcc and NaechstesMCC depend on this type; change
  // them together.
  CCurveStore* NewCurveStore() override { return new CGtrMCCStore; }
  // Goes by m_version, unlike the spectrum's own count. The constructor sets 1, so a new container
  // starts with five labels.
  int NrLabels(int /*bRead*/) override { return m_version != 0 ? 5 : 2; }
  bool ReadLabels(CFile& file, CStoreLabel* label) override;
  void WriteLabels(CFile& file, CStoreLabel* label) override;

  CGtrMCCStore* FindeMcc(const CGtrDataChunkInfo* info) const;
  CGtrMCCStore* LiefereMccZu(const wchar_t* mode, const wchar_t* channel, const wchar_t* location,
                             const wchar_t* instrument, const wchar_t* parameter, const wchar_t* sensor);
  CGtrMCCStore* NeuesMcc(const wchar_t* mode, const wchar_t* channel);
  // Starts a walk; pass the position to NaechstesMCC, which takes it by reference to move it on.
  POSITION StartMCCs() const { return StartKurven(); }
  CGtrMCCStore* NaechstesMCC(POSITION& position) const;
};
