// Result trains into the value store: a sender thread sends trains through a
// buffered wire, which a worker thread drains as a thread head's worker
// does; the worker hands each train to the intake station, which decodes it
// and queues it for the GUI thread (this program's main thread, pumping its
// messages), where the results are stored. The baseline in the same run is
// the same wire moving the same trains to an empty handler on the worker.
// Trains: one 4,096-line spectrum and 50 single values (goal: at least 1/4
// of the baseline's rate), and 1,000 single values (printed only).
#include "BenchHarness.h"

#include <cadrimo/cadrimo.h>
#include <tobrekk/tobrekk.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kTrainsPerRound = 400;

CModule* Add(CModule* parent, const wchar_t* name, CModule* module) {
  module->Create(name, parent);
  parent->AddModule(module);
  return module;
}

void PumpOnce() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The results of one train, kept alive as the wagons' objects.
struct CResults {
  CMeasuringResultLimitCurve spectrum;
  std::vector<CMeasuringResultLimitScalar> values;
  CTrain train;

  CResults(bool withSpectrum, int scalars) {
    if (withSpectrum) {
      CDescription d;
      d.XDims(1);
      d.YDims(1);
      d.X(0).Len(4096);
      d.X(0).Delta(0.5f);
      d.X(0).Unit() = CMeasuringUnit(cuHertz);
      d.Y(0).Unit() = CMeasuringUnit(cuVolt);
      spectrum = CMeasuringResultLimitCurve(CSignalieee32(d));
      for (int i = 0; i < 4096; ++i) spectrum.begin()[i] = 0.001f * static_cast<float>(i);
      spectrum.clavis() = QClavis(1, 2500, 3, -1, 1, -1).idx;
    }
    for (int i = 0; i < scalars; ++i) {
      CMeasuringResultLimitScalar s(1.0f);
      s.clavis() = QClavis(1, 1001, 3, -1, 100 + i, -1).idx;
      s.Unit() = CMeasuringUnit(cuVolt);
      values.push_back(s);
    }
    if (withSpectrum) Append(spectrum, MarshalingYard::ID<CSignalieee32>::id());
    for (auto& v : values) Append(v, MarshalingYard::ID<CMeasuringResultScalar>::id());
  }
  void Append(CSerializable& object, unsigned long id) {
    const CTrain::SWagon wagon{id, 0, &object, nullptr};
    train.append(&wagon);
  }
  CMeasuringResultLimitScalar& Last() { return values.back(); }
};

struct CRig {
  CCommandDispatcher dispatcher;
  std::unique_ptr<CModule> root{new CModule};
  CtOutputWire* out = new CtOutputWire;
  CThreadHead* head = new CThreadHead;
  CtBufferWire* buffered = new CtBufferWire;
  CMainStation* station = new CMainStation;
  std::atomic<unsigned long long> handled{0};
  bool toStation = false;
  std::atomic<bool> stop{false};
  std::thread worker;

  CRig() {
    root->ConnectCommandDispatcher(&dispatcher);
    root->Create(L"Root", nullptr);
    Add(Add(root.get(), L"Sender", new CModule), L"Train", out);
    Add(Add(root.get(), L"Head", head), L"Train", buffered);
    Add(root.get(), L"Main", station);
    root->PostCreate();
    buffered->Connect([this](const CTrain& train) {
      if (toStation) station->work_final(train);
      handled.fetch_add(1, std::memory_order_release);
    });
    worker = std::thread([this] {
      while (!stop.load()) {
        WaitForSingleObject(buffered->DataWaitingEvent().m_hObject, 20);
        while (buffered->DataWaiting()) buffered->ProcessData();
      }
    });
  }
  ~CRig() {
    stop = true;
    worker.join();
  }
};

// A round: a sender thread sends the trains; the main thread pumps until
// they have all arrived (at the handler, or with their last value stored).
double Round(CRig& rig, CResults& results, CTobrekkValueStore& store, bool toStation) {
  rig.toStation = toStation;
  const QClavis lastKey = ResultKeyOf(results.Last());
  const float marker = static_cast<float>(std::rand() % 100000 + 2);
  const unsigned long long target = rig.handled.load() + kTrainsPerRound;
  const auto start = std::chrono::steady_clock::now();
  std::thread sender([&] {
    for (int i = 0; i < kTrainsPerRound; ++i) {
      results.Last().Value() = i + 1 == kTrainsPerRound ? marker : 1.0f;
      rig.out->SendData(results.train);
    }
  });
  auto arrived = [&] {
    if (rig.handled.load(std::memory_order_acquire) < target) return false;
    if (!toStation) return true;
    const auto& map = store.FinalScalarStore().ValueMap();
    const auto found = map.find(lastKey);
    return found != map.end() && found->second.Value() == marker;
  };
  while (!arrived()) {
    PumpOnce();
    std::this_thread::yield();
  }
  const auto end = std::chrono::steady_clock::now();
  sender.join();
  return std::chrono::duration<double, std::nano>(end - start).count() / kTrainsPerRound;
}

double Rate(const bench::Result& r) { return 1e9 / r.medianNs; }

}  // namespace

int main() {
  PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t* text) { std::wprintf(L"%s", text); });
  CCentralMessageService service;
  CTobrekkValueStore store;
  CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &store);
  bench::Goals goals("tobrekk_mainstation");
  {
    CRig rig;
    CResults mixed(true, 50), many(false, 1000);
    bench::Harness harness(9, 1);
    const auto results = harness.RunTimedInTurn({
        {"spectrum + 50 values, empty handler", [&] { return Round(rig, mixed, store, false); }},
        {"spectrum + 50 values, into the value store", [&] { return Round(rig, mixed, store, true); }},
        {"1,000 values, empty handler", [&] { return Round(rig, many, store, false); }},
        {"1,000 values, into the value store", [&] { return Round(rig, many, store, true); }},
    });
    harness.Print();
    std::printf("trains/s: %.0f empty, %.0f stored (spectrum + 50); %.0f empty, %.0f stored (1,000 values)\n",
                Rate(results[0]), Rate(results[1]), Rate(results[2]), Rate(results[3]));
    goals.AtLeast("spectrum + 50 values stored / moved to an empty handler", Rate(results[1]) / Rate(results[0]),
                  0.25);
    goals.Report("1,000 values stored / moved to an empty handler", Rate(results[3]) / Rate(results[2]));
  }
  CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
  return goals.Finish();
}
