/*
 * Carries the test-run set-up and the component list between memory and archive chunks. Each chunk
 * class fills its reservoirs from a live source (FillDataContent: parameter set or resource list)
 * or from a file (ReadChunk); WriteChunk and the popup work from those reservoirs. ReadChunk and
 * WriteChunk must visit the fields in the same order, because nothing in the stream names them.
 * Fixed-size records pass through byte buffers with explicit offsets, so the file layout does not
 * depend on the structs' layout in memory. RestoreVirtualModes goes the other way and hands
 * recorded virtual modes back to the parameter set.
 */
#include "varnholt/format/TestRunInfo.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/SeaBase.h"
#include "varnholt/format/ChunkFields.h"
#include "pellarin/store/ModeInfo.h"
#include "pellarin/store/ParamInstance.h"
#include "varnholt/format/CurveIo.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/format/RecordIo.h"

IMPLEMENT_DYNCREATE(CPrueflaufInfoChunk, CStoreModule)
IMPLEMENT_DYNCREATE(CComponentInfoChunk, CStoreModule)

namespace {

using ChunkFields::kLeastText;
using ChunkFields::ReadBytes;
using ChunkFields::ReadInt;
using ChunkFields::ReadText;
using ChunkFields::ReadU16;
using ChunkFields::ReadU32;
using ChunkFields::WriteU16;
using CurveIo::kBitmapInfo;
using CurveIo::kShortPayload;
using CurveIo::kUnknownVersion;

// Run name while no automated run is set. FillDataContent also treats it as no name at all when
// the parent's infos deliver it.
constexpr wchar_t kEolTest[] = L"EOL-Test";
constexpr wchar_t kNoInfo[] = L"%s Info:\n no test run information in this archive.";
constexpr wchar_t kInfoHead[] = L"%s Info:\nChunk length: %lu, Start im File: %I64u\n\n";
constexpr int kPopupLimit = 2047;

using ChunkFields::F32At;
using ChunkFields::I32At;
using ChunkFields::PutF32;
using ChunkFields::PutI32;

// The record as stored: known fields first, then what the layout does not
// know. A shorter record leaves the fields behind it at their defaults.
void EncodeTrigger(const TriggerSettings_s& t, std::uint8_t* p) {
  // Six integers, four floats at 24 to 39 and four integers at 40 to 55 fill the 56 bytes exactly,
  // so nothing has to be cleared first, unlike in the two encoders below.
  PutI32(p + 0, t.triggerId);
  PutI32(p + 4, t.baseModeId);
  PutI32(p + 8, t.dimension);
  PutI32(p + 12, t.reserved12);
  PutI32(p + 16, t.triggerValue);
  PutI32(p + 20, t.reserved20);
  for (int i = 0; i < 4; ++i) {
    PutF32(p + 24 + 4 * i, t.values[i]);
    PutI32(p + 40 + 4 * i, t.ints[i]);
  }
}

// Must mirror the offsets of EncodeTrigger. It reads all 56 bytes, so the caller has to pre-fill
// the buffer when the stored record is shorter.
void DecodeTrigger(const std::uint8_t* p, TriggerSettings_s& t) {
  t.triggerId = I32At(p + 0);
  t.baseModeId = I32At(p + 4);
  t.dimension = I32At(p + 8);
  t.reserved12 = I32At(p + 12);
  t.triggerValue = I32At(p + 16);
  t.reserved20 = I32At(p + 20);
  for (int i = 0; i < 4; ++i) {
    t.values[i] = F32At(p + 24 + 4 * i);
    t.ints[i] = I32At(p + 40 + 4 * i);
  }
}

// Mode id at 0, 128 two-byte characters of name at 4, two ids at 260 and 264, six cells at 268,
// six ramp bytes at 292. That ends at 298; the clearing gives the last two bytes and the unused
// rest of the name a defined zero.
void EncodeModeInfo(const MarathonModeInfo_s& m, std::uint8_t* p) {
  std::memset(p, 0, MarathonModeInfo_s::kSize);
  PutI32(p, m.modeId);
  for (int i = 0; i < 128 && m.name[i]; ++i) {
    p[4 + 2 * i] = static_cast<std::uint8_t>(m.name[i]);
    p[5 + 2 * i] = static_cast<std::uint8_t>(m.name[i] >> 8);
  }
  p[4 + 2 * 127] = p[5 + 2 * 127] = 0;
  PutI32(p + 260, m.baseModeId);
  PutI32(p + 264, m.physModeId);
  for (unsigned d = 0; d < MarathonModeInfo_s::kDimensions; ++d) {
    PutI32(p + 268 + 4 * d, m.cells[d]);
    p[292 + d] = m.ramps[d];
  }
}

void DecodeModeInfo(const std::uint8_t* p, MarathonModeInfo_s& m) {
  m.modeId = I32At(p);
  for (int i = 0; i < 128; ++i)
    m.name[i] = static_cast<wchar_t>(p[4 + 2 * i] | p[5 + 2 * i] << 8);
  // A stored name need not be terminated; giving up the last character makes later formatting with
  // %s stop inside the array.
  m.name[127] = 0;
  m.baseModeId = I32At(p + 260);
  m.physModeId = I32At(p + 264);
  for (unsigned d = 0; d < MarathonModeInfo_s::kDimensions; ++d) {
    m.cells[d] = I32At(p + 268 + 4 * d);
    m.ramps[d] = p[292 + d];
  }
}

// Bytes 17 to 19 behind the ramp flag are padding, zeroed by the clearing, and keep cellBits at
// offset 20.
void EncodeDimension(const MarathonDimension_s& d, std::uint8_t* p) {
  std::memset(p, 0, MarathonDimension_s::kSize);
  PutI32(p, d.signalId);
  PutF32(p + 4, d.start);
  PutF32(p + 8, d.end);
  PutF32(p + 12, d.step);
  p[16] = d.canRamp;
  StoreU32(p + 20, d.cellBits);
}

void DecodeDimension(const std::uint8_t* p, MarathonDimension_s& d) {
  d.signalId = I32At(p);
  d.start = F32At(p + 4);
  d.end = F32At(p + 8);
  d.step = F32At(p + 12);
  d.canRamp = p[16];
  d.cellBits = LoadU32(p + 20);
}

// Reads a record of the stored size over the known layout: at most the known
// bytes are taken, the rest is skipped.
bool ReadRecord(CFile& file, std::uint64_t end, std::uint16_t stored, std::uint8_t* room, std::uint16_t known) {
  // With 56 known bytes, a stored size of 60 takes 56 and skips 4; a stored size of 40 takes 40
  // and skips none. Bytes 40 to 55 then keep what the caller put into room, which is why it
  // encodes defaults there first.
  const std::uint16_t taken = std::min(stored, known);
  return ReadBytes(file, end, room, taken) && ChunkFields::Skip(file, end, stored - taken);
}

// Returns the entry's own text, or for an unknown id one built in the caller's buffer, so the
// result can go straight into a %s. The first match wins when an id occurs twice.
const wchar_t* FindName(const CSimpleReservoir<IdNameEntry_s>& list, int id, wchar_t (&buffer)[64]) {
  for (unsigned i = 0; i < list.Count(); ++i)
    if (list[i]->id == id)
      return list[i]->name;
  std::swprintf(buffer, 64, L"\u2014 #%d? \u2014", id);
  return buffer;
}

void AppendNames(CString& text, const CSimpleReservoir<IdNameEntry_s>& list) {
  for (unsigned i = 0; i < list.Count() && i < 10; ++i) {
    if (i)
      text += L", ";
    text += list[i]->name;
  }
  if (list.Count() > 10)
    text += L", ...";
}

void ShowInfo(CString text) {
  if (text.GetLength() > kPopupLimit)
    text = text.Left(kPopupLimit);
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// ------------------------------------------------------------ test-run info

CPrueflaufInfoChunk::CPrueflaufInfoChunk() : CStoreModule("PrlI") {
  SetBitmapId(kBitmapInfo);
  m_runName = kEolTest;
}

// Leaves m_physModes and m_paramModes as they are; ReadChunk and FillDataContent empty these two
// themselves before filling them.
void CPrueflaufInfoChunk::ResetContent() {
  CStoreModule::ResetContent();
  m_triggerSettings.Empty();
  m_triggers.Empty();
  m_dimensionCount = 0;
  m_modeInfos.Empty();
  m_autoMode = 0;
  m_runName = kEolTest;
}

int CPrueflaufInfoChunk::Short() { return Fail(CStorageException::UnexpectedEof, kShortPayload) ? 1 : 0; }

// Reads a count and that many pairs of id and text. On failure the list keeps the complete entries
// read so far, because the half-read one is returned; reporting the short payload is left to the
// caller.
bool CPrueflaufInfoChunk::ReadIdNames(CFile& file, std::uint64_t end, CSimpleReservoir<IdNameEntry_s>& list) {
  std::uint32_t n = 0;
  list.Empty();
  // An entry needs at least 4 bytes of id plus kLeastText, so a count the rest of the chunk cannot
  // hold is refused before any entry is taken.
  if (!ReadU32(file, end, n) || !RecordIo::Have(file, end, (4 + kLeastText) * n))
    return false;
  for (std::uint32_t i = 0; i < n; ++i) {
    IdNameEntry_s& entry = *list.Take();
    if (!ReadInt(file, end, entry.id) || !ReadText(*this, file, end, entry.name, CStoreModuleBase::kMaxTextBytes)) {
      list.ReturnObject(&entry);
      return false;
    }
  }
  return true;
}

// Takes the payload in WriteChunk's order: physical modes, parameter modes, triggers, trigger
// settings, run name and dimensions, virtual modes, then the sub-chunks. Each list is emptied only
// when its turn comes, so an early return has not touched the later ones here.
int CPrueflaufInfoChunk::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  const std::uint64_t end = ChunkEnd();
  std::uint16_t version = 0, reserved = 0;
  if (!ReadU16(file, end, version) || !ReadU16(file, end, reserved))
    return Short();
  // Versions 0 and 1 are read alike. A higher one may be laid out differently, so it ends the read
  // with an exception.
  if (version >= 2)
    throw CStorageException(CStorageException::UnknownVersion, kUnknownVersion, Where());
  if (!ReadIdNames(file, end, m_physModes))
    return Short();
  std::uint32_t n = 0;
  m_paramModes.Empty();
  if (!ReadU32(file, end, n) || !RecordIo::Have(file, end, (8 + kLeastText) * n))
    return Short();
  for (std::uint32_t i = 0; i < n; ++i) {
    ParamModeInfo_s& mode = *m_paramModes.Take();
    CString name;
    if (!ReadInt(file, end, mode.modeId) || !ReadText(*this, file, end, name, kMaxNameChars) ||
        !ReadInt(file, end, mode.physModeId)) {
      m_paramModes.ReturnObject(&mode);
      return Short();
    }
    ChunkFields::CopyFixed(mode.name, 128, name);
  }
  if (!ReadIdNames(file, end, m_triggers))
    return Short();

  // The stored record size lets records be shorter or longer than the 56 bytes known here; only a
  // record version other than 0 makes them unreadable.
  std::uint16_t size = 0, recordVersion = 0;
  if (!ReadU16(file, end, size) || !ReadU16(file, end, recordVersion))
    return Short();
  if (recordVersion != 0)
    throw CStorageException(CStorageException::UnknownVersion, CString(kUnknownVersion) + L" (TriggerSettings_s)",
                            Where());
  m_triggerSettings.Empty();
  // A record size of 0 would let a huge count pass the bound below.
  if (!ReadU32(file, end, n) || (n && size == 0) || !RecordIo::Have(file, end, std::uint64_t{size} * n))
    return Short();
  for (std::uint32_t i = 0; i < n; ++i) {
    TriggerSettings_s& t = *m_triggerSettings.Take();
    std::uint8_t room[TriggerSettings_s::kSize];
    // Encoding the defaults first makes fields behind the end of a shorter record decode to the -1
    // or 0 the struct declares.
    EncodeTrigger(TriggerSettings_s{}, room);
    if (!ReadRecord(file, end, size, room, TriggerSettings_s::kSize)) {
      m_triggerSettings.ReturnObject(&t);
      return Short();
    }
    DecodeTrigger(room, t);
  }

  std::uint32_t dimensions = 0;
  // Dimension records carry no stored size, unlike the other two kinds, so each takes exactly 24
  // bytes.
  if (!ReadU32(file, end, m_autoMode) || !ReadText(*this, file, end, m_runName, CStoreModuleBase::kMaxTextBytes) ||
      !ReadU32(file, end, dimensions) || !RecordIo::Have(file, end, std::uint64_t{MarathonDimension_s::kSize} * dimensions))
    return Short();
  m_dimensionCount = 0;
  for (std::uint32_t d = 0; d < dimensions; ++d) {
    std::uint8_t room[MarathonDimension_s::kSize];
    if (!ReadBytes(file, end, room, MarathonDimension_s::kSize))
      return Short();
    // More than the six the record holds: the excess is skipped.
    if (d < kMaxDimensions) {
      DecodeDimension(room, m_dimensions[d]);
      m_dimensionCount = d + 1;
    }
  }

  if (!ReadU16(file, end, size) || !ReadU16(file, end, recordVersion))
    return Short();
  if (recordVersion != 0)
    throw CStorageException(CStorageException::UnknownVersion, CString(kUnknownVersion) + L" (MarathonModeInfo_s)",
                            Where());
  m_modeInfos.Empty();
  if (!ReadU32(file, end, n) || (n && size == 0) || !RecordIo::Have(file, end, std::uint64_t{size} * n))
    return Short();
  for (std::uint32_t i = 0; i < n; ++i) {
    MarathonModeInfo_s& m = *m_modeInfos.Take();
    std::uint8_t room[MarathonModeInfo_s::kSize];
    MarathonModeInfo_s fresh;
    // Cells missing from a shorter record thus come out as 0, not as the -1 the struct starts
    // with.
    std::fill(std::begin(fresh.cells), std::end(fresh.cells), 0);
    EncodeModeInfo(fresh, room);
    if (!ReadRecord(file, end, size, room, MarathonModeInfo_s::kSize)) {
      m_modeInfos.ReturnObject(&m);
      return Short();
    }
    DecodeModeInfo(room, m);
  }
  // Reached only after the whole payload was read; an early return sets neither the version nor
  // the data flag here.
  m_version = version;
  HabeDatenErhalten(true);
  SetBitmapId(kBitmapInfo);
  AdvanceToSubchunk(file);
  return ReadSubchunks(file);
}

// Writes version 1 whatever version was read. The base call gets 0 because the children must
// follow this payload. Records go out in their full known size: fields a shorter stored record
// lacked appear with defaults, and bytes beyond the known layout, skipped on reading, are not
// written back.
int CPrueflaufInfoChunk::WriteChunk(CFile& file, int withSubchunks) {
  CStoreModule::WriteChunk(file, 0);
  m_version = 1;
  WriteU16(file, m_version);
  WriteU16(file, 0);
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_physModes.Count()));
  for (unsigned i = 0; i < m_physModes.Count(); ++i) {
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_physModes[i]->id));
    TextSchreiben(m_physModes[i]->name, file, 0);
  }
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_paramModes.Count()));
  for (unsigned i = 0; i < m_paramModes.Count(); ++i) {
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_paramModes[i]->modeId));
    TextSchreiben(m_paramModes[i]->name, file, 0);
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_paramModes[i]->physModeId));
  }
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_triggers.Count()));
  for (unsigned i = 0; i < m_triggers.Count(); ++i) {
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_triggers[i]->id));
    TextSchreiben(m_triggers[i]->name, file, 0);
  }
  WriteU16(file, TriggerSettings_s::kSize);
  WriteU16(file, 0);
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_triggerSettings.Count()));
  for (unsigned i = 0; i < m_triggerSettings.Count(); ++i) {
    std::uint8_t room[TriggerSettings_s::kSize];
    EncodeTrigger(*m_triggerSettings[i], room);
    file.Write(room, sizeof room);
  }
  RecordIo::WriteU32(file, m_autoMode);
  TextSchreiben(m_runName, file, 0);
  RecordIo::WriteU32(file, m_dimensionCount);
  for (unsigned d = 0; d < m_dimensionCount; ++d) {
    std::uint8_t room[MarathonDimension_s::kSize];
    EncodeDimension(m_dimensions[d], room);
    file.Write(room, sizeof room);
  }
  WriteU16(file, MarathonModeInfo_s::kSize);
  WriteU16(file, 0);
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_modeInfos.Count()));
  for (unsigned i = 0; i < m_modeInfos.Count(); ++i) {
    std::uint8_t room[MarathonModeInfo_s::kSize];
    EncodeModeInfo(*m_modeInfos[i], room);
    file.Write(room, sizeof room);
  }
  return withSubchunks ? WriteSubchunks(file) : 1;
}

// Marks the run as automated and keeps at most the first six dimensions; the pointer must cover
// that many. The mode infos are not touched and have to be filled separately.
void CPrueflaufInfoChunk::SetMarathon(const CString& runName, const MarathonDimension_s* dimensions, unsigned count) {
  m_autoMode = 1;
  m_runName = runName;
  m_dimensionCount = std::min(count, kMaxDimensions);
  std::copy(dimensions, dimensions + m_dimensionCount, m_dimensions);
}

// From the lowest bit up, the number holds a two-bit ramp code per ramp-capable dimension, then
// the cell numbers; in both groups the last dimension sits lowest. Example: two dimensions that
// can ramp, with 3 and 4 cell bits, and extension 854. Four ramp bits leave c = 53. Dimension 1
// gets ramp 854 & 3 = 2 and cell (53 & 15) - 1 = 4; dimension 0 gets ramp 213 & 3 = 1 and cell (3
// & 7) - 1 = 2.
void CPrueflaufInfoChunk::DecodeExtension(std::uint32_t extension, const MarathonDimension_s* dimensions,
                                          unsigned count, MarathonModeInfo_s& info) {
  count = std::min(count, kMaxDimensions);
  unsigned rampBits = 0;
  for (unsigned d = 0; d < count; ++d)
    rampBits += dimensions[d].canRamp ? 2 : 0;
  std::fill(std::begin(info.cells), std::end(info.cells), 0);
  std::fill(std::begin(info.ramps), std::end(info.ramps), 0);
  std::uint64_t e = extension;
  // Two cursors run through the same number: e over the ramp bits, c over the cell bits above
  // them. With six dimensions rampBits is at most 12.
  std::uint64_t c = rampBits < 64 ? e >> rampBits : 0;
  for (unsigned d = count; d-- > 0;) {
    if (dimensions[d].canRamp) {
      info.ramps[d] = static_cast<std::uint8_t>(e & 3);
      e >>= 2;
    }
    // The 64-bit mask allows for a full 32 bits. Stored cells count from 1, so a stored 0, or a
    // dimension without bits, gives cell -1.
    const unsigned bits = std::min<std::uint32_t>(dimensions[d].cellBits, 32);
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    info.cells[d] = static_cast<std::int32_t>(c & mask) - 1;
    c >>= bits;
  }
}

namespace {

// The physical mode of a base mode from its mode-property record; -1 without.
int PhysModeOf(const CQtParamInstance& params, int baseMode) {
  const auto& props = params.ModeProperty();
  const auto record = props.find(QIdx1(baseMode));
  return record != props.end() ? record->second.phys_mode : -1;
}

}  // namespace

// Takes the lists from the parameter set, then decides on the automated part. Without auto-mode
// parameters it stops with the default run name; otherwise the dimensions must be filled before
// the virtual modes, whose extension numbers are decoded over them.
void CPrueflaufInfoChunk::FillDataContent() {
  ResetContent();
  HabeDatenErhalten(true);
  SetBitmapId(kBitmapInfo);
  const CQtParamInstance params;

  m_physModes.Empty();
  for (const auto& [key, name] : params.PhysMode()) {
    IdNameEntry_s& entry = *m_physModes.Take();
    entry.id = key.idx[0];
    entry.name = name.name;
  }
  m_paramModes.Empty();
  for (const auto& [key, name] : params.Mode()) {
    // Virtual modes go into m_modeInfos further down, together with their cells and ramps.
    if (params.IsVirtualMode(key.idx[0]))
      continue;
    ParamModeInfo_s& mode = *m_paramModes.Take();
    mode.modeId = key.idx[0];
    ChunkFields::CopyFixed(mode.name, 128, CString(name.name));
    mode.physModeId = PhysModeOf(params, key.idx[0]);
  }

  // The first entry of a trigger id gives its value.
  std::map<int, int> triggerValues;
  for (const auto& [key, trigger] : params.Trigger()) {
    IdNameEntry_s& entry = *m_triggers.Take();
    entry.id = key.idx[0];
    entry.name = trigger.name;
    triggerValues.emplace(key.idx[0], trigger.tag);
  }
  for (const auto& [key, row] : params.TriggerParam()) {
    TriggerSettings_s& t = *m_triggerSettings.Take();
    // Gives the reserved fields their defaults whatever Take hands out; the lines below set only
    // the others.
    t = TriggerSettings_s{};
    t.baseModeId = key.idx[0];
    t.triggerId = key.idx[1];
    t.dimension = key.idx[2];
    // A trigger id missing from the trigger list yields 0, since the map creates the entry on
    // access.
    t.triggerValue = triggerValues[t.triggerId];
    const float values[] = {row.start, row.stop, row.step, row.param_6};
    const std::int32_t ints[] = {row.kind, row.param_8, row.param_9, row.param_10};
    std::copy(std::begin(values), std::end(values), t.values);
    std::copy(std::begin(ints), std::end(ints), t.ints);
  }

  m_dimensionCount = 0;
  m_modeInfos.Empty();
  m_runName.Empty();
  const auto& autoModes = params.AutoModeParams();
  if (autoModes.empty()) {
    m_autoMode = 0;
    m_runName = kEolTest;
    return;
  }
  m_autoMode = 1;
  if (const auto* info = dynamic_cast<const CGtrInfoStore*>(ContainerModule())) {
    for (const wchar_t* key : {L"Marathon-Name", L"MarathonName", L"MarathonId"})
      if (info->ZusatzInfoZu(key, m_runName))
        break;
  }
  if (m_runName.IsEmpty() || m_runName == kEolTest)
    m_runName = L"Marathon";

  for (const auto& [position, set] : autoModes) {
    if (m_dimensionCount == kMaxDimensions)
      break;
    MarathonDimension_s& d = m_dimensions[m_dimensionCount++];
    d.signalId = set.signal_id;
    d.start = set.start;
    d.end = set.stop;
    d.step = set.step;
    d.canRamp = set.directed ? 1 : 0;
    // A negative bit count would become a huge unsigned one; as 0 it makes DecodeExtension report
    // cell -1.
    d.cellBits = static_cast<std::uint32_t>(std::max(set.bits, 0));
  }
  for (const auto& [key, name] : params.Mode()) {
    const int id = key.idx[0];
    if (!params.IsVirtualMode(id))
      continue;
    MarathonModeInfo_s& m = *m_modeInfos.Take();
    m = MarathonModeInfo_s{};
    m.modeId = id;
    ChunkFields::CopyFixed(m.name, 128, CString(name.name));
    m.baseModeId = params.VirtMode2BaseMode(id);
    // Looked up through the base mode; a base mode without a property record leaves -1.
    m.physModeId = PhysModeOf(params, m.baseModeId);
    DecodeExtension(static_cast<std::uint32_t>(params.VirtModeExtension(id)), m_dimensions, m_dimensionCount, m);
  }
}

// A recorded mode already in the set is counted, an unknown one with known physical and base modes
// is added, and the rest are passed over. With one of each the result is 1, although one was
// added.
int CPrueflaufInfoChunk::RestoreVirtualModes() const {
  if (m_modeInfos.Count() == 0)
    return 0;
  CQtParamInstance params;
  int known = 0;
  for (unsigned i = 0; i < m_modeInfos.Count(); ++i) {
    const MarathonModeInfo_s& m = *m_modeInfos[i];
    const auto& modes = params.Mode();
    if (modes.find(QIdx1(m.modeId)) != modes.end())
      ++known;
    else if (params.PhysMode().find(QIdx1(m.physModeId)) != params.PhysMode().end() &&
             modes.find(QIdx1(m.baseModeId)) != modes.end())
      params.AddVModeName(m.modeId, m.name);
  }
  return known;
}

// For an unknown id the text sits in a static buffer shared by all instances and lasts until the
// next unknown id asked here; copy it to keep it.
const wchar_t* CPrueflaufInfoChunk::GetPhysModeName(int id) const {
  static wchar_t buffer[64];
  return FindName(m_physModes, id, buffer);
}

const wchar_t* CPrueflaufInfoChunk::GetTriggerName(int id) const {
  static wchar_t buffer[64];
  return FindName(m_triggers, id, buffer);
}

const wchar_t* CPrueflaufInfoChunk::GetParamModeName(int id) const {
  static wchar_t buffer[64];
  for (unsigned i = 0; i < m_paramModes.Count(); ++i)
    if (m_paramModes[i]->modeId == id)
      return m_paramModes[i]->name;
  std::swprintf(buffer, 64, L"\u2014 #%d? \u2014", id);
  return buffer;
}

// A chunk length of 0 brings only the short notice. Otherwise the text grows list by list and ends
// before the Marathon part when there are no mode infos, even if dimensions are set.
void CPrueflaufInfoChunk::OnPopupDialog() {
  CString text;
  if (ChunkLength() == 0) {
    text.Format(kNoInfo, UserIfName().GetString());
    ShowInfo(text);
    return;
  }
  text.Format(kInfoHead, UserIfName().GetString(), static_cast<unsigned long>(ChunkLength()),
              static_cast<unsigned long long>(StartImFile()));
  if (m_physModes.Count() == 0) {
    text += L"No phys.modes.";
  } else {
    text += L"Phys.modes: ";
    AppendNames(text, m_physModes);
  }
  if (m_triggers.Count() == 0) {
    text += L"\nNo trigger info.";
  } else {
    text += L"\nTrigger infos for: ";
    AppendNames(text, m_triggers);
  }
  if (m_modeInfos.Count() == 0) {
    text += L"\nNo Marathon information.";
    ShowInfo(text);
    return;
  }
  text += L"\nMarathon name: " + m_runName + L"\nMarathon dimensions:";
  for (unsigned d = 0; d < m_dimensionCount; ++d) {
    const MarathonDimension_s& dim = m_dimensions[d];
    text.AppendFormat(L"\n    %u: Signal Id %d range %g <\u2013> %g", d, dim.signalId, dim.start, dim.end);
    if (dim.canRamp)
      text += L" (can ramp)";
  }
  text += L"\nMarathon mode infos:";
  for (unsigned i = 0; i < m_modeInfos.Count() && i < 6; ++i) {
    const MarathonModeInfo_s& m = *m_modeInfos[i];
    text.AppendFormat(L"\n    %s [%s]: ", m.name, GetParamModeName(m.baseModeId));
    // The value shown is start plus cell times step: start 500, step 250 and cell 2 give 1000.
    for (unsigned d = 0; d < m_dimensionCount; ++d)
      text.AppendFormat(L"\n        Dim. %u cell #%u = %g; ramp %d", d, static_cast<unsigned>(m.cells[d]),
                        m_dimensions[d].start + m.cells[d] * m_dimensions[d].step, m.ramps[d]);
  }
  if (m_modeInfos.Count() > 6)
    text.AppendFormat(L"\n... (+%u entries)", static_cast<unsigned>(m_modeInfos.Count() - 6));
  ShowInfo(text);
}

// ------------------------------------------------------------ component info

CComponentInfoChunk::CComponentInfoChunk() : CStoreModule("CmpI") { SetBitmapId(kBitmapInfo); }

void CComponentInfoChunk::AddEntry(const wchar_t* name, const wchar_t* serial, const wchar_t* description) {
  ComponentEntry_s& entry = *m_entries.Take();
  ChunkFields::CopyFixed(entry.name, 128, name);
  ChunkFields::CopyFixed(entry.serial, 128, serial);
  ChunkFields::CopyFixed(entry.description, 128, description);
}

// Rebuilds the entries, one per resource line. Without a Messages sea the list ends up empty.
void CComponentInfoChunk::FillDataContent() {
  m_entries.Empty();
  const CResourceSea* sea = CSeaBase::MessagesSea();
  if (!sea)
    return;
  CResourceList list(sea, L"ComponentInfos");
  for (bool on = list.GotoHead(); on; on = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    // A missing line or column becomes an empty text, so AddEntry gets no null pointer from here.
    auto value = [line](std::size_t i) {
      const wchar_t* text = line ? line->EintragText(i) : nullptr;
      return text ? text : L"";
    };
    AddEntry(value(0), value(1), value(2));
  }
}

int CComponentInfoChunk::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  const std::uint64_t end = ChunkEnd();
  auto shortPayload = [this] { return Fail(CStorageException::UnexpectedEof, kShortPayload) ? 1 : 0; };
  std::uint32_t version = 0, reserved = 0, n = 0;
  if (!ReadU32(file, end, version) || !ReadU32(file, end, reserved))
    return shortPayload();
  if (version >= 2)
    throw CStorageException(CStorageException::UnknownVersion, kUnknownVersion, Where());
  m_reserved = reserved;
  m_entries.Empty();
  if (!ReadU32(file, end, n) || !RecordIo::Have(file, end, 3 * kLeastText * n))
    return shortPayload();
  for (std::uint32_t i = 0; i < n; ++i) {
    // All three texts are read before the entry is added, so a short payload leaves only complete
    // entries.
    CString texts[3];
    for (CString& text : texts)
      if (!ReadText(*this, file, end, text, kMaxChars))
        return shortPayload();
    AddEntry(texts[0], texts[1], texts[2]);
  }
  // A reserved word we do not know: whatever follows is not ours to read.
  if (reserved != 0)
    MoveToEnd(file);
  else
    AdvanceToSubchunk(file);
  return ReadSubchunks(file);
}

// The reserved word goes out as 0 whatever was read. This lets ReadChunk go on to the children;
// any other value would make it jump to the chunk's end.
int CComponentInfoChunk::WriteChunk(CFile& file, int withSubchunks) {
  CStoreModule::WriteChunk(file, 0);
  m_version = 1;
  RecordIo::WriteU32(file, m_version);
  RecordIo::WriteU32(file, 0);
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_entries.Count()));
  for (unsigned i = 0; i < m_entries.Count(); ++i) {
    TextSchreiben(m_entries[i]->name, file, 0);
    TextSchreiben(m_entries[i]->serial, file, 0);
    TextSchreiben(m_entries[i]->description, file, 0);
  }
  return withSubchunks ? WriteSubchunks(file) : 1;
}

void CComponentInfoChunk::OnPopupDialog() {
  CString text;
  if (ChunkLength() == 0) {
    text.Format(kNoInfo, UserIfName().GetString());
  } else {
    text.Format(kInfoHead, UserIfName().GetString(), static_cast<unsigned long>(ChunkLength()),
                static_cast<unsigned long long>(StartImFile()));
    if (m_entries.Count() == 0)
      text += L"No component entries.";
    // Every entry is appended; ShowInfo cuts the text if the list is long.
    for (unsigned i = 0; i < m_entries.Count(); ++i)
      text.AppendFormat(L"\nComponent %u: %s\t    Serial number: %s\t    Description: %s", i, m_entries[i]->name,
                        m_entries[i]->serial, m_entries[i]->description);
  }
  ShowInfo(text);
}
