// A whole measurement archive built byte by byte from the layouts: a
// project-info chunk, measurements holding every chunk type (curves and
// curve arrays included), an analyser chunk and a lone info chunk between
// them, a deleted measurement and one of payload version 1. The places of
// the measurements and of a few inner chunks are kept, so that tests can
// damage the archive where they mean to.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/ByteBuilder.h"
#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveExt.h"
#include "varnholt/format/StoreModule.h"

namespace archivefixture {

using testsupport::ByteBuilder;
using Bytes = ByteBuilder::Bytes;

inline Bytes FileBytes(CFile& file) {
  Bytes bytes(static_cast<std::size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty())
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// A chunk: header, payload and the subchunks behind it.
inline Bytes Chunk(const char (&dtype)[5], const wchar_t* instance, const Bytes& payload,
                   const std::vector<Bytes>& children = {}) {
  std::size_t childBytes = 0;
  for (const Bytes& c : children)
    childBytes += c.size();
  ByteBuilder b;
  b.U32(static_cast<std::uint32_t>(16 + payload.size() + childBytes))
      .U32(children.empty() ? 0 : static_cast<std::uint32_t>(16 + payload.size()))
      .U32(TextToMagic(instance))
      .DType(dtype)
      .Raw(payload);
  for (const Bytes& c : children)
    b.Raw(c);
  return b.Get();
}

// What identifies a measurement.
struct Identity {
  std::string type, serial, bench, line, baseType;
  std::uint32_t time = 0, result = 1, kind = 1, properties = 0;
};

// The base tables of the parameter names (version 2 of their form).
inline ByteBuilder& BaseTables(ByteBuilder& b) {
  return b.U32(2)
      .IdNameMap({{1, "Run-up"}})
      .IdNameMap({{2001, "Level"}})
      .IdNameMap({{1, "Mic"}})
      .IdNameMap({{2, "Front"}})
      .IdNameMap({{0, "Peak"}})
      .IdNameMap({{4, "Left"}})
      .IdNameMap({{0, "dB"}});
}

// The data block of block version 2.
inline Bytes DataBlock(const Identity& m, const std::string& typeInBlock) {
  ByteBuilder d;
  d.U32(2).Fixed(m.line, 20).Fixed(m.baseType, 20).U32(0).U32(m.kind);
  d.U32(static_cast<std::uint32_t>(m.serial.size() + 1));
  if (m.serial.size() + 1 >= 20)
    d.Fixed(m.serial, 80);
  d.U32(m.properties).U32(0);
  for (const std::string* t : {&typeInBlock, &m.serial, &m.bench, &m.line, &m.baseType})
    d.U32(static_cast<std::uint32_t>(t->size() + 1)).Raw(*t).U8(0);
  return d.Get();
}

// The main payload of version 3; a deleted one carries the mark in its
// fixed type field only.
inline Bytes MainPayload3(const Identity& m, bool deleted = false) {
  const std::string fixedType = deleted ? "@@@ GELOESCHT @@@ " + m.type : m.type;
  const Bytes block = DataBlock(m, m.type);
  ByteBuilder p;
  p.U8(0).U32(3).Fixed(fixedType, 40).U32(m.time).U32(static_cast<std::uint32_t>(block.size())).Raw(block);
  BaseTables(p);
  return p.Fixed(m.serial, 20).Fixed(m.bench, 20).U32(m.result).Get();
}

// The main payload of version 1: a block of version 1 and the skipped block,
// no base tables.
inline Bytes MainPayload1(const Identity& m) {
  ByteBuilder d;
  d.U32(1).Fixed(m.line, 20).Fixed(m.baseType, 20).U32(0).U32(m.kind).U32(static_cast<std::uint32_t>(m.serial.size() + 1));
  ByteBuilder p;
  p.U8(0).U32(1).Fixed(m.type, 40).U32(m.time).U32(static_cast<std::uint32_t>(d.Size())).Raw(d.Get());
  p.U32(6).Raw(std::string("skip!!"));
  return p.Fixed(m.serial, 20).Fixed(m.bench, 20).U32(m.result).Get();
}

// ---- the data chunks

// Additional infos (the value of K reserved to 20 characters, the comment
// key "Comment" with a reserved value), a test-run set-up and a bill of
// material.
inline Bytes InfoStore(const std::string& serial, const std::string& comment = "first") {
  ByteBuilder info;
  info.Text(serial).U32(0).U32(0).U32(2).Text("K").Text("abc", 17).Text("Comment").Text(comment, 30 - comment.size());
  info.Text("Comment");
  ByteBuilder run;
  run.U16(1).U16(0).U32(0).U32(0).U32(0).U16(56).U16(0).U32(0).U32(0).Text("EOL-Test").U32(0).U16(300).U16(0).U32(0);
  ByteBuilder parts;
  parts.U32(1).U32(0).U32(1).Text("Gear").Text("SN-7").Text("Housing");
  return Chunk("GtIS", L"InfoStore", info.Get(),
               {Chunk("PrlI", L"PrueflaufInfo", run.Get()), Chunk("CmpI", L"ComponentInfo", parts.Get())});
}

// One single value of version 2: Run-up / Level / Mic / Front.
inline Bytes SingleValues() {
  ByteBuilder p;
  p.U32(2).U32(1);
  p.U32(1).U32(2001).U32(1).U32(2).U32(0).U32(0xFFFFFFFF).U32(0).F32(1.5f).F32(2.0f).F32(100.0f).F32(1.25f);
  p.U32(0).U32(1);
  return Chunk("Ezkw", L"EzakeweStore", p.Get());
}

inline ByteBuilder& NameTable(ByteBuilder& b, const std::vector<std::pair<std::uint32_t, std::string>>& entries) {
  b.U32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& [id, text] : entries)
    b.U32(id).U8(static_cast<std::uint8_t>(text.size())).Raw(text);
  return b;
}

// One protocol value M1/C1/L1/I1/P1 = 1.5 (limit 2.0 at 100) in dB.
inline Bytes ProtocolValues() {
  ByteBuilder p;
  p.U32(1).U32(1);
  p.U16(1).U16(1).U16(1).U16(1).U16(1).U16(0).F32(1.5f).F32(2.0f).F32(100.0f).U16(1).U16(0).U16(0).U16(0);
  for (const char* name : {"M1", "C1", "L1", "I1", "P1", "dB"})
    NameTable(p, {{1, name}});
  NameTable(p, {});
  NameTable(p, {});
  return Chunk("GtPS", L"ProtokollStore", p.Get());
}

// Two defects of the older report store, version 4 with every text.
inline Bytes OlderReports() {
  const std::string packed = std::string("a \x05-\x01", 5) + std::string(1, '\0') + std::string("x \x03y\0", 5);
  ByteBuilder b;
  b.U32(4).U32(40).U32(40).U32(static_cast<std::uint32_t>(packed.size())).Raw(packed);
  b.U32(2).U32(0).U32(20).U32(1).U32(5).U32(50).U32(3);
  b.F32(1).F32(2).F32(3).F32(4).F32(5).F32(6);
  b.Text("M0").Text("C0").Text("L0").Text("M1").Text("C1").Text("L1");
  b.Text("code zero").Text("Grenze");
  b.Text("I0").Text("P0").Text("dB").Text("I1").Text("P1").Text("mm");
  return Chunk("GtRS", L"BerichtsStore", b.Get());
}

// One defect 4711 and one group of the current report store, version 5.
inline Bytes CurrentReports() {
  ByteBuilder b;
  b.U32(5).U32(1);
  b.U32(4711).U32(4711).U32(1).U32(0xFFFFFFFF).U32(0xFFFFFFFF).U32(0xFFFFFFFF).U32(0xFFFFFFFF).U32(0xFFFFFFFF);
  b.F32(3.0f).F32(2.0f).F32(50.0f).F32(1.0f).Fixed("Defect code 4711 undefined.", 80).U32(0).U32(1);
  b.U32(1).U32(7).U32(0).U32(3).Text("Noise").Text("Too loud");
  return Chunk("RpSt", L"ReportStore", b.Get());
}

inline CSigCurveExt Spectrum(int samples, float scale) {
  CSigCurveExt curve(samples);
  for (int i = 0; i < samples; ++i)
    curve.SetAt(i, scale * static_cast<float>(i + 1));
  curve.SetXMinMax(0.0f, 400.0f);
  curve.ResetVMinMax();
  curve.SetXUnit(L"Hz");
  curve.SetYUnit(L"V");
  return curve;
}

// A curve record is the signal model's own form, written by it.
inline Bytes CurveRecord(const CSigCurveExt& curve) {
  CMemFile file;
  curve.WriteToFile(file, 1);
  return FileBytes(file);
}

inline ByteBuilder& InstrumentField(ByteBuilder& b, const std::string& instrument) {
  std::string field(40, '\0');
  field.replace(0, instrument.size(), instrument);
  return b.Raw(field);
}

inline Bytes ChannelInfo(const wchar_t* instance) {
  ByteBuilder p;
  p.U16(2).U16(0).U16(2).F32(1.0f).F32(0.0f).U8('?').Text("").U32(0xFFFFFFFF).U16(0);
  return Chunk("ChnI", instance, p.Get());
}

// End spectra: M1 without curve data, M2 with its curve and limit of the
// given number of samples.
inline Bytes EndSpectra(int samples = 4) {
  ByteBuilder curve1;
  curve1.U8(0).U32(1).Label("M1", 12).Label("C1", 12).Label("L1", 40);
  InstrumentField(curve1, "I1").Label("P1", 40).U32(0x200);
  ByteBuilder curve2;
  curve2.U8(0).U32(1).Label("M2", 12).Label("C2", 12).Label("L2", 40);
  InstrumentField(curve2, "I2").Label("P2", 40).U32(0x03 | 1u << 8);
  curve2.Fixed("Hz", 10).Fixed("V", 10).Raw(CurveRecord(Spectrum(samples, 1.0f))).Raw(CurveRecord(Spectrum(samples, 2.0f)));
  ByteBuilder container;
  container.U32(2).U32(1);
  container.Label("C1", 12).Label("M1", 12).Label("L1", 40);
  InstrumentField(container, "I1").Label("P1", 40);
  container.Label("C2", 12).Label("M2", 12).Label("L2", 40);
  InstrumentField(container, "I2").Label("P2", 40);
  return Chunk("GtCS", L"MesskurvenStore", container.Get(),
               {Chunk("GtMC", L"MCC", curve1.Get(), {ChannelInfo(L"MCC-ChannelInfo")}),
                Chunk("GtMC", L"MCC", curve2.Get(), {ChannelInfo(L"MCC-ChannelInfo")})});
}

// An end-spectrum container of one curve of the given samples without a
// limit; the record compressed or not (record modes 1 and 0).
inline Bytes OneSpectrum(int samples, bool compressed) {
  CSigCurveExt spectrum = Spectrum(samples, 1.0f);
  spectrum.SetFileCompression(compressed);
  ByteBuilder curve;
  curve.U8(0).U32(1).Label("M", 12).Label("C", 12).Label("L", 40);
  InstrumentField(curve, "I").Label("P", 40).U32(0x01 | 1u << 8);
  curve.Fixed("Hz", 10).Fixed("V", 10).Raw(CurveRecord(spectrum));
  ByteBuilder container;
  container.U32(1).U32(1).Label("C", 12).Label("M", 12).Label("L", 40);
  InstrumentField(container, "I").Label("P", 40);
  return Chunk("GtCS", L"MesskurvenStore", container.Get(),
               {Chunk("GtMC", L"MCC", curve.Get(), {ChannelInfo(L"MCC-ChannelInfo")})});
}

inline Bytes TrackInfo(const wchar_t* instance, std::int32_t trigger) {
  ByteBuilder p;
  p.U16(3).U16(0).Text("-").F32(1.0f).Text("").U8(0).Text("").Text("").Text("").F32(0.0f).F32(0.0f);
  p.U32(static_cast<std::uint32_t>(trigger)).F32(1.0f).U32(0xFFFFFFFF).Text("").U32(0xFFFFFFFF).F32(0.0f).Text("");
  return Chunk("ChnI", instance, p.Get());
}

inline Bytes ArrayExport(CSigCurveArray& array) {
  CMemFile file;
  array.DateiExport(file);
  return FileBytes(file);
}

// The payload of a track without curve data, version 0, with the given
// 40-byte instrument field.
inline Bytes TrackPayload(const std::string& instrument) {
  ByteBuilder track;
  track.U8(0).U32(3).Label("M", 12).Label("C", 12).Label("L", 40).Raw(instrument).Label("P", 40);
  for (int i = 0; i < 24; ++i)
    track.F32(i == 0 ? 1.5f : 0.0f);
  for (int i = 0; i < 24; ++i)
    track.U32(i == 0 ? 7 : 0);
  track.U32(11).U32(12).U32(0).U32(0x200);
  return track.Get();
}

// A track without curve data and a spectrogram of two spectra with its
// stored curve array, or, without curves stored, a spectrogram chunk that
// counts none and holds no array.
inline Bytes TracksAndSpectrograms(bool curvesStored = true) {
  std::string instrument(40, '\0');
  instrument.replace(0, 7, "Ordnung");
  const Bytes track = TrackPayload(instrument);
  CSigCurveArray curves(2);
  CSigCurveExt c0 = Spectrum(3, 1.0f), c1 = Spectrum(3, 2.0f);
  c0.SetXMinMax(0.0f, 30.0f);
  c1.SetXMinMax(0.0f, 30.0f);
  c1.Date(10.0f);
  curves.KurveSetzen(size_t{0}, &c0);
  curves.KurveSetzen(size_t{1}, &c1);
  curves.Expandieren(2);
  ByteBuilder vms;
  vms.U32(0xFEDC).U32(2);
  for (const char* text : {"M", "C", "", "0", "", ""})
    vms.Fixed(text, 40);
  if (curvesStored)
    vms.U32(1).Raw(ArrayExport(curves));
  else
    vms.U32(0);
  ByteBuilder payload;
  payload.U32(1).U32(0x3).Label("M", 12).Label("C", 12).Label("L", 40).Raw(instrument).Label("P", 40);
  payload.U32(1).Fixed("C", 12).Fixed("M", 12);
  return Chunk("GtVS", L"ValMonStore", payload.Get(),
               {Chunk("GtVC", L"VMC", track, {TrackInfo(L"VMC-TrackInfo", -1)}),
                Chunk("GtVs", L"VMS", vms.Get(), {TrackInfo(L"VMS-TrackInfo", 5)})});
}

inline Bytes ProjectInfo(const std::vector<std::pair<std::string, std::string>>& pairs) {
  ByteBuilder list;
  for (const auto& [k, v] : pairs)
    list.Text(k).Text(v);
  list.U32(0);
  ByteBuilder b;
  b.Raw(std::string("PInfLIST")).U32(0).U32(0).U32(static_cast<std::uint32_t>(list.Size())).Raw(list.Get());
  return b.Get();
}

// A chunk of the analyser format that is not the project info.
inline Bytes AnalyserChunk() {
  ByteBuilder b;
  b.Raw(std::string("ANLZDATA")).U32(0).U32(20).U32(32).Raw(std::string("analyser0123"));
  return b.Get();
}

inline Bytes Measurement(const Identity& m, const std::vector<Bytes>& children, bool deleted = false) {
  return Chunk("Gtr ", L"MainChunkStore", MainPayload3(m, deleted), children);
}

// ---- the whole archive

struct FullArchive {
  Bytes bytes;
  // Where each measurement's main header stands, in file order: T1, the
  // deleted T2, T3 (version 1), T4 and T5.
  std::vector<std::size_t> measurements;
  std::size_t analyser = 0;
  std::size_t loneInfo = 0;
  // The second curve chunk inside T4's end-spectrum container.
  std::size_t curveInT4 = 0;
  std::vector<Identity> identities;
};

inline Identity T(int n) {
  Identity m;
  m.type = "T" + std::to_string(n);
  m.serial = "S" + std::to_string(n);
  m.bench = "Bench" + std::to_string(n);
  m.line = "Line" + std::to_string(n);
  m.baseType = "Base" + std::to_string(n);
  m.time = 1700000000u + static_cast<std::uint32_t>(n) * 60u;
  m.result = static_cast<std::uint32_t>(n % 2);
  m.kind = n == 4 ? 12u : 1u;
  m.properties = static_cast<std::uint32_t>(n);
  return m;
}

inline FullArchive BuildFullArchive() {
  FullArchive a;
  ByteBuilder b;
  b.Raw(ProjectInfo({{"Project", "Gearbox 7"}, {"Site", "Hall \xC3\xA4"}}));
  const auto add = [&](const Identity& m, const Bytes& chunk) {
    a.measurements.push_back(b.Size());
    a.identities.push_back(m);
    b.Raw(chunk);
  };
  // T1 has the serial of 20 bytes and more that is stored three times.
  Identity t1 = T(1);
  t1.serial = "SERIAL-0123456789-ABCDEF";
  add(t1, Measurement(t1, {InfoStore(t1.serial), CurrentReports(), SingleValues(), ProtocolValues(), OlderReports(),
                           EndSpectra(), TracksAndSpectrograms()}));
  a.analyser = b.Size();
  b.Raw(AnalyserChunk());
  a.loneInfo = b.Size();
  b.Raw(InfoStore("lone"));
  add(T(2), Measurement(T(2), {SingleValues()}, true));
  const Identity t3 = T(3);
  add(t3, Chunk("Gtr ", L"MainChunkStore", MainPayload1(t3), {SingleValues()}));
  // T4: the spectra container, whose second curve chunk is kept.
  const Identity t4 = T(4);
  const Bytes payload4 = MainPayload3(t4);
  const Bytes info4 = InfoStore(t4.serial);
  const std::size_t t4Start = b.Size();
  add(t4, Measurement(t4, {info4, EndSpectra(), SingleValues()}));
  // The second curve chunk: found by its D-type behind T4's info store.
  for (std::size_t i = t4Start + 16 + payload4.size() + info4.size(), seen = 0; i + 16 <= b.Size(); ++i)
    if (std::memcmp(b.Get().data() + i + 12, "GtMC", 4) == 0 && ++seen == 2) {
      a.curveInT4 = i;
      break;
    }
  add(T(5), Measurement(T(5), {InfoStore(T(5).serial, "last one"), SingleValues()}));
  a.bytes = b.Get();
  return a;
}

// ---- the archives of one key's curves

// The six texts of a data key as the curve stores label it.
struct CurveKey {
  std::string mode, channel, location, instrument, parameter, sensor;
};

// The 40-byte instrument field with the sensor packed behind the
// instrument (byte 26 on, marked in the last byte).
inline ByteBuilder& InstrumentWithSensor(ByteBuilder& b, const std::string& instrument, const std::string& sensor) {
  std::string field(40, '\0');
  field.replace(0, instrument.size(), instrument);
  if (!sensor.empty()) {
    field.replace(26, sensor.size(), sensor);
    field[39] = '\x01';
  }
  return b.Raw(field);
}

// An end-spectrum container with one curve store of the key: the curve
// record and, when given, its limit's (records of version 1).
inline Bytes KeyedSpectrumRecords(const CurveKey& k, const Bytes& curve, const Bytes* limit = nullptr) {
  ByteBuilder c;
  c.U8(0).U32(1).Label(k.mode, 12).Label(k.channel, 12).Label(k.location, 40);
  InstrumentWithSensor(c, k.instrument, k.sensor).Label(k.parameter, 40).U32((limit ? 0x03u : 0x01u) | 1u << 8);
  c.Fixed("Hz", 10).Fixed("V", 10).Raw(curve);
  if (limit)
    c.Raw(*limit);
  ByteBuilder container;
  container.U32(1).U32(1).Label(k.channel, 12).Label(k.mode, 12).Label(k.location, 40);
  InstrumentWithSensor(container, k.instrument, k.sensor).Label(k.parameter, 40);
  return Chunk("GtCS", L"MesskurvenStore", container.Get(),
               {Chunk("GtMC", L"MCC", c.Get(), {ChannelInfo(L"MCC-ChannelInfo")})});
}

// The same with the records the curves write of themselves.
inline Bytes KeyedSpectrum(const CurveKey& k, const CSigCurveExt& curve, const CSigCurveExt* limit = nullptr) {
  const Bytes limitRecord = limit ? CurveRecord(*limit) : Bytes();
  return KeyedSpectrumRecords(k, CurveRecord(curve), limit ? &limitRecord : nullptr);
}

// What a curve of samples y reads back as from a quantised (mode 1) sample
// block, by the layout's rules: each byte the low 8 bits of (y - min) * k *
// 255 (in float, k = 1 / (max - min), 0 for a constant curve) widened, plus
// 0.5, truncated; each sample byte * (max - min) * 0.003921569 + min.
inline std::vector<unsigned char> QuantisedBytes(const std::vector<float>& y, float& minimum, float& maximum) {
  minimum = maximum = y.empty() ? 0.0f : y[0];
  for (float v : y) {
    minimum = v < minimum ? v : minimum;
    maximum = v > maximum ? v : maximum;
  }
  const float k = maximum == minimum ? 0.0f : 1.0f / (maximum - minimum);
  std::vector<unsigned char> bytes;
  for (float v : y) {
    const float t = (v - minimum) * k * 255.0f;
    bytes.push_back(static_cast<unsigned char>(static_cast<long long>(static_cast<double>(t) + 0.5) & 0xFF));
  }
  return bytes;
}

inline std::vector<float> Dequantised(const std::vector<float>& y) {
  float minimum, maximum;
  const std::vector<unsigned char> bytes = QuantisedBytes(y, minimum, maximum);
  const float f = (maximum - minimum) * 0.003921569f;
  std::vector<float> read;
  for (unsigned char b : bytes)
    read.push_back(static_cast<float>(b) * f + minimum);
  return read;
}

// The payload of a track container naming one track of the key.
inline Bytes TrackContainerPayload(const CurveKey& k) {
  ByteBuilder payload;
  payload.U32(1).U32(0x3).Label(k.mode, 12).Label(k.channel, 12).Label(k.location, 40);
  InstrumentWithSensor(payload, k.instrument, "").Label(k.parameter, 40);
  payload.U32(1).Fixed(k.channel, 12).Fixed(k.mode, 12);
  return payload.Get();
}

// A track container holding only the track curve of the key.
inline Bytes KeyedTrack(const CurveKey& k, const CSigCurveExt& curve) {
  ByteBuilder t;
  t.U8(0).U32(3).Label(k.mode, 12).Label(k.channel, 12).Label(k.location, 40);
  InstrumentWithSensor(t, k.instrument, "").Label(k.parameter, 40);
  for (int i = 0; i < 24; ++i)
    t.F32(i == 0 ? 1.5f : 0.0f);
  for (int i = 0; i < 24; ++i)
    t.U32(i == 0 ? 7 : 0);
  // First and second order, the kind flags (no limit curve), the content word.
  t.U32(11).U32(12).U32(0x04).U32(0x01u | 1u << 8);
  // A track record ends in its valid range and its T position.
  t.Fixed("rpm", 10).Fixed("V", 10).Raw(CurveRecord(curve)).F32(curve.VMin()).F32(curve.VMax()).F32(0.0f);
  return Chunk("GtVS", L"ValMonStore", TrackContainerPayload(k),
               {Chunk("GtVC", L"VMC", t.Get(), {TrackInfo(L"VMC-TrackInfo", -1)})});
}

// A track container holding the spectrogram of the key with its curve array.
inline Bytes KeyedSpectrogram(const CurveKey& k, CSigCurveArray& curves) {
  ByteBuilder vms;
  vms.U32(0xFEDC).U32(2);
  // The spectrogram's own labels: the instrument before the location.
  for (const std::string* text : {&k.mode, &k.channel, &k.instrument, &k.location, &k.parameter, &k.sensor})
    vms.Fixed(*text, 40);
  vms.U32(1).Raw(ArrayExport(curves));
  return Chunk("GtVS", L"ValMonStore", TrackContainerPayload(k),
               {Chunk("GtVs", L"VMS", vms.Get(), {TrackInfo(L"VMS-TrackInfo", 5)})});
}

// Measurements of one data chunk each, one after the other; where each
// data chunk stands is kept.
struct KeyedArchive {
  Bytes bytes;
  std::vector<std::size_t> dataChunks;
  void Add(const Identity& m, const Bytes& chunk) {
    dataChunks.push_back(bytes.size() + 16 + MainPayload3(m).size());
    const Bytes measurement = Measurement(m, {chunk});
    bytes.insert(bytes.end(), measurement.begin(), measurement.end());
  }
};

// ---- the content of measurements as the data page reads it

// The base tables of a measurement's names: mode, instrument, channel,
// location, parameter, sensor and unit, each id with its name.
struct BaseNames {
  std::vector<std::pair<std::int32_t, std::string>> tables[7];
};

inline Bytes MainPayload3Names(const Identity& m, const BaseNames& names) {
  const Bytes block = DataBlock(m, m.type);
  ByteBuilder p;
  p.U8(0).U32(3).Fixed(m.type, 40).U32(m.time).U32(static_cast<std::uint32_t>(block.size())).Raw(block);
  p.U32(2);
  for (const auto& table : names.tables)
    p.IdNameMap(table);
  return p.Fixed(m.serial, 20).Fixed(m.bench, 20).U32(m.result).Get();
}

inline Bytes MeasurementNames(const Identity& m, const BaseNames& names, const std::vector<Bytes>& children) {
  return Chunk("Gtr ", L"MainChunkStore", MainPayload3Names(m, names), children);
}

// An info store of the given additional infos (name, value) and, when
// asked, the bill of material "Gear" / "SN-7" / "Housing".
inline Bytes InfoStoreWith(const std::string& serial, const std::vector<std::pair<std::string, std::string>>& infos,
                           bool components = false) {
  ByteBuilder info;
  info.Text(serial).U32(0).U32(0).U32(static_cast<std::uint32_t>(infos.size()));
  for (const auto& [name, value] : infos)
    info.Text(name).Text(value);
  info.Text("Comment");
  std::vector<Bytes> children;
  if (components) {
    ByteBuilder parts;
    parts.U32(1).U32(0).U32(1).Text("Gear").Text("SN-7").Text("Housing");
    children.push_back(Chunk("CmpI", L"ComponentInfo", parts.Get()));
  }
  return Chunk("GtIS", L"InfoStore", info.Get(), children);
}

// One single value: the ids name the base tables' entries (mode,
// instrument, channel, location, parameter, sensor; -1 none), then its
// unit's id.
struct SingleValueEntry {
  std::int32_t ids[6] = {1, 2001, 1, 2, 0, -1};
  std::int32_t unit = 0;
  float value = 1.5f, limit = 2.0f, position = 100.0f, learnedMean = 1.25f;
};

inline Bytes SingleValuesOf(const std::vector<SingleValueEntry>& entries) {
  ByteBuilder p;
  p.U32(2).U32(static_cast<std::uint32_t>(entries.size()));
  for (const SingleValueEntry& e : entries) {
    for (std::int32_t id : e.ids)
      p.U32(static_cast<std::uint32_t>(id));
    p.U32(0).F32(e.value).F32(e.limit).F32(e.position).F32(e.learnedMean).U32(static_cast<std::uint32_t>(e.unit));
    p.U32(1);
  }
  return Chunk("Ezkw", L"EzakeweStore", p.Get());
}

// A channel info of the kind ('F' fixed rate, 'S' synchronous, 'M' mixed,
// '?' other) with its rotor and wheels (name, first harmonic, location id).
struct Wheel {
  std::string name;
  float order = 1.0f;
  std::int32_t locationId = -1;
};

inline Bytes ChannelInfoOf(char kind, float ratio, const std::string& rotor, const std::vector<Wheel>& wheels) {
  ByteBuilder p;
  p.U16(2).U16(0).U16(2).F32(ratio).F32(0.0f).U8(static_cast<std::uint8_t>(kind)).Text(rotor).U32(0xFFFFFFFF);
  p.U16(static_cast<std::uint16_t>(wheels.size()));
  for (const Wheel& w : wheels)
    p.Text(w.name).F32(w.order).U32(static_cast<std::uint32_t>(w.locationId));
  return Chunk("ChnI", L"MCC-ChannelInfo", p.Get());
}

// One spectrum of an end-spectrum container: its key, curve, limit and
// reference when given, and its channel info (the plain one when empty).
struct SpectrumItem {
  CurveKey key;
  int samples = 4;
  bool limit = false;
  bool reference = false;
  Bytes channelInfo;
};

inline Bytes SpectraOf(const std::vector<SpectrumItem>& items) {
  ByteBuilder container;
  container.U32(static_cast<std::uint32_t>(items.size())).U32(1);
  std::vector<Bytes> chunks;
  for (const SpectrumItem& item : items) {
    const CurveKey& k = item.key;
    container.Label(k.channel, 12).Label(k.mode, 12).Label(k.location, 40);
    InstrumentWithSensor(container, k.instrument, k.sensor).Label(k.parameter, 40);
    const std::uint32_t content = 0x01u | (item.limit ? 0x02u : 0u) | (item.reference ? 0x10u : 0u);
    ByteBuilder c;
    c.U8(0).U32(1).Label(k.mode, 12).Label(k.channel, 12).Label(k.location, 40);
    InstrumentWithSensor(c, k.instrument, k.sensor).Label(k.parameter, 40).U32(content | 1u << 8);
    c.Fixed("Hz", 10).Fixed("V", 10).Raw(CurveRecord(Spectrum(item.samples, 1.0f)));
    if (item.limit)
      c.Raw(CurveRecord(Spectrum(item.samples, 2.0f)));
    if (item.reference)
      c.Raw(CurveRecord(Spectrum(item.samples, 0.5f)));
    chunks.push_back(Chunk("GtMC", L"MCC", c.Get(),
                           {item.channelInfo.empty() ? ChannelInfo(L"MCC-ChannelInfo") : item.channelInfo}));
  }
  return Chunk("GtCS", L"MesskurvenStore", container.Get(), chunks);
}

// The track info of a track: base order and its value, the order
// definition with its values, and the trigger (id -1: none).
struct TrackInfoItem {
  std::string baseOrder = "-", orderDef, orderValues, orderValuesShort;
  float baseOrderValue = 1.0f;
  std::int32_t triggerId = -1;
  std::string triggerName;
  float triggerStart = 0.0f, triggerEnd = 0.0f, triggerStep = 0.0f;
};

inline Bytes TrackInfoOf(const wchar_t* instance, const TrackInfoItem& t) {
  ByteBuilder p;
  p.U16(3).U16(0).Text(t.baseOrder).F32(t.baseOrderValue).Text(t.orderDef).U8(0).Text(t.orderValues);
  p.Text(t.orderValuesShort).Text("").F32(t.triggerStart).F32(t.triggerEnd);
  p.U32(static_cast<std::uint32_t>(t.triggerId)).F32(t.triggerStep).U32(0xFFFFFFFF).Text(t.triggerName);
  p.U32(0xFFFFFFFF).F32(0.0f).Text("");
  return Chunk("ChnI", instance, p.Get());
}

// A track store of tracks (each with its curve and track info) and
// spectrograms (each with a stored array of two spectra).
struct TrackItem {
  CurveKey key;
  TrackInfoItem info;
};

inline Bytes TracksOf(const std::vector<TrackItem>& tracks, const std::vector<CurveKey>& spectrograms = {}) {
  ByteBuilder payload;
  payload.U32(static_cast<std::uint32_t>(tracks.size())).U32(0x3);
  std::vector<Bytes> chunks;
  for (const TrackItem& item : tracks) {
    const CurveKey& k = item.key;
    payload.Label(k.mode, 12).Label(k.channel, 12).Label(k.location, 40);
    InstrumentWithSensor(payload, k.instrument, k.sensor).Label(k.parameter, 40);
    CSigCurveExt curve = Spectrum(4, 1.0f);
    ByteBuilder t;
    t.U8(0).U32(3).Label(k.mode, 12).Label(k.channel, 12).Label(k.location, 40);
    InstrumentWithSensor(t, k.instrument, k.sensor).Label(k.parameter, 40);
    for (int i = 0; i < 24; ++i)
      t.F32(i == 0 ? 1.5f : 0.0f);
    for (int i = 0; i < 24; ++i)
      t.U32(i == 0 ? 7 : 0);
    t.U32(11).U32(12).U32(0x04).U32(0x01u | 1u << 8);
    t.Fixed("rpm", 10).Fixed("V", 10).Raw(CurveRecord(curve)).F32(curve.VMin()).F32(curve.VMax()).F32(0.0f);
    chunks.push_back(Chunk("GtVC", L"VMC", t.Get(), {TrackInfoOf(L"VMC-TrackInfo", item.info)}));
  }
  payload.U32(static_cast<std::uint32_t>(spectrograms.size()));
  for (const CurveKey& k : spectrograms)
    payload.Fixed(k.channel, 12).Fixed(k.mode, 12);
  for (const CurveKey& k : spectrograms) {
    CSigCurveArray curves(2);
    CSigCurveExt c0 = Spectrum(3, 1.0f), c1 = Spectrum(3, 2.0f);
    curves.KurveSetzen(size_t{0}, &c0);
    curves.KurveSetzen(size_t{1}, &c1);
    curves.Expandieren(2);
    ByteBuilder vms;
    vms.U32(0xFEDC).U32(2);
    for (const std::string* text : {&k.mode, &k.channel, &k.instrument, &k.location, &k.parameter, &k.sensor})
      vms.Fixed(*text, 40);
    vms.U32(1).Raw(ArrayExport(curves));
    chunks.push_back(Chunk("GtVs", L"VMS", vms.Get(), {TrackInfo(L"VMS-TrackInfo", 5)}));
  }
  return Chunk("GtVS", L"ValMonStore", payload.Get(), chunks);
}

// One protocol value M1/C1/L1/I1 of the given parameter text = 1.5 (limit
// 2.0 at 100) in dB.
inline Bytes ProtocolValueOf(const std::string& parameter) {
  ByteBuilder p;
  p.U32(1).U32(1);
  p.U16(1).U16(1).U16(1).U16(1).U16(1).U16(0).F32(1.5f).F32(2.0f).F32(100.0f).U16(1).U16(0).U16(0).U16(0);
  for (const std::string& name : {std::string("M1"), std::string("C1"), std::string("L1"), std::string("I1"), parameter,
                                  std::string("dB")})
    NameTable(p, {{1, name}});
  NameTable(p, {});
  NameTable(p, {});
  return Chunk("GtPS", L"ProtokollStore", p.Get());
}

}  // namespace archivefixture
