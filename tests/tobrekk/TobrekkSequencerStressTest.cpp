// The threading rule under load: four worker threads send the trains of a
// test run through buffered wires into the intake station, each measurement
// ending with the final callback of its thread-synchronisation key, while
// the GUI thread evaluates and a reader looks at the result shop and the
// value store at every tick and rebuilds the defect report from the shop,
// beside the report window and the traffic light.
// Nothing is lost, no owner check reports, and
// errors and results equal those of the same trains sent from one thread.
#include <gtest/gtest.h>

#include <cadrimo/BufferWire.h>
#include <cadrimo/ThreadHead.h>
#include <cadrimo/TrainWire.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "SequencerSupport.h"
#include "support/UiTestHelpers.h"
#include "tobrekk/engine/MainStation.h"
#include "tobrekk/windows/Report.h"
#include "tobrekk/windows/Ampel.h"
#include "tobrekk/windows/ReportWindow.h"
#include "yrvenne/CentralMessageService.h"
#include "yrvenne/ThreadSynch.h"

namespace sequencertest {

namespace {

constexpr int kModes = 4;
constexpr int kMeasurements = 20;
constexpr int kTrains = 8;
constexpr int kValuesPerTrain = 8;
constexpr int kFirstParameter = 100;

// Steps 1 to 4, each requesting kTrains * kValuesPerTrain single values
// with an upper limit of 5 (code 42).
std::string StressTables() {
  std::string modes, properties, learn, requests, limits;
  for (int m = 1; m <= kModes; ++m) {
    modes += "\t" + std::to_string(m) + " Step" + std::to_string(m) + "\r\n";
    properties += "\t" + std::to_string(m) + " 6 0 -1 0\r\n";
    for (int p = kFirstParameter; p < kFirstParameter + kTrains * kValuesPerTrain; ++p) {
      const std::string key = "\t" + std::to_string(m) + " 1001 3 -1 " + std::to_string(p) + " -1 ";
      learn += key + "1 0 0 0\r\n";
      requests += key + "42 0 0 0 0\r\n";
      limits += key + "1 0 5 2\r\n";
    }
  }
  return "<TMode>: {\r\n" + modes + "}\r\n<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n<TModeProperty>: {\r\n" + properties +
         "}\r\n<TInstrument>: {\r\n\t1001 Value\r\n}\r\n<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
         "<TErrorCode>: {\r\n\t42 1042 Value 3 5 0\r\n}\r\n"
         "<TLearnProcedures>: {\r\n\t1 -1 100 5.0 Endless 50.0\r\n}\r\n<TIpLearnParams>: {\r\n" +
         learn + "}\r\n<TIpParamAndStore>: {\r\n" + requests + "}\r\n<TLimSValue>: {\r\n" + limits + "}\r\n";
}

// 0 to 9: about four in ten fail.
float ValueOf(int mode, int measurement, int parameter) {
  return static_cast<float>((mode * 7 + measurement * 3 + parameter) % 10);
}

// The trains of one measurement; the wagons point into the values.
struct CMeasurementTrains {
  CMeasurementTrains(int mode, int measurement, const CThreadSynch::Key& synchKey) : key(synchKey) {
    values.reserve(kTrains * kValuesPerTrain);
    for (int t = 0; t < kTrains; ++t) {
      CTrain& train = trains.emplace_back();
      const CTrain::SWagon keyWagon{MarshalingYard::ID<CThreadSynch::Key>::id(), 0, &key, nullptr};
      train.append(&keyWagon);
      for (int v = 0; v < kValuesPerTrain; ++v) {
        const int parameter = kFirstParameter + t * kValuesPerTrain + v;
        values.push_back(tracksupport::Scalar(QClavis(mode, 1001, 3, -1, parameter, -1), 0,
                                              ValueOf(mode, measurement, parameter)));
        const CTrain::SWagon wagon{MarshalingYard::ID<CMeasuringResultScalar>::id(), 0, &values.back(), nullptr};
        train.append(&wagon);
      }
    }
  }
  CThreadSynch::Key key;
  std::vector<CMeasuringResultLimitScalar> values;
  std::vector<CTrain> trains;
};

// What a run leaves: the errors by key and code, the results of the steps
// and of the whole test.
using outcome_t = std::tuple<std::vector<std::pair<QClavis, int>>, std::vector<int>>;

class SequencerStress : public SequencerTest {
protected:
  void SetUp() override {
    SequencerTest::SetUp();
    m_previousHandler = PrWin::InstallOutputHandler([this](PrWin::Category, PrWin::Style, const wchar_t* text) {
      std::lock_guard<std::mutex> lock(m_lock);
      if (std::wstring(text).find(L"belongs to thread") != std::wstring::npos)
        m_ownerReports.push_back(text);
    });
    static const __int64 centre = CThreadSynch::ThreadSynch().RegisterThread(L"test command centre");
    m_centreThread = centre;
    CThreadSynch::ThreadSynch().Start([](const CSimpleCallbackDataPacket& packet) {
      // The final callbacks run on the GUI thread.
      if (!CCentralMessageService::ScheduleMessage(packet, false))
        packet.CallDelegate();
    });
  }
  void TearDown() override {
    CThreadSynch::ThreadSynch().Stop();
    PrWin::InstallOutputHandler(m_previousHandler);
    SequencerTest::TearDown();
  }

  // One rig per sending thread: a sender's output wire, a thread head with a
  // buffered wire that a drainer empties into the station.
  struct CRig {
    CtOutputWire* out = nullptr;
    CtBufferWire* buffered = nullptr;
    std::thread drainer;
  };

  // On the GUI thread: a measurement begins, its key's final callback ends it.
  CThreadSynch::Key Begin(int mode, int measurement) {
    Send(Tobrekk::begin_measurement, mode);
    const int handle = CThreadSynch::ThreadSynch().NewKey(
        CSCSVector{}, CSCDelivery(),
        CSCDelivery(2, [this, mode, measurement](const CSimpleDataPacket&) { End(mode, measurement); }));
    EXPECT_GE(handle, 0);
    const CThreadSynch::Key key(handle, m_centreThread);
    CThreadSynch::ThreadSynch().AddPending(key);  // held until every train is sent
    return key;
  }

  // Every value of the measurement is in the store, with its value.
  void End(int mode, int measurement) {
    int found = 0;
    for (const auto& [key, value] : m_sequencer->ValueStore().SingleValueMap())
      if (key.Mode() == mode && value.Value() == ValueOf(mode, measurement, key.Parameter()))
        ++found;
    if (found != kTrains * kValuesPerTrain)
      ++m_incomplete;
    Send(Tobrekk::end_measurement, mode);
    ++m_ended[mode];
  }

  // A worker: for each measurement and each of its steps, begin (on the GUI
  // thread), send the trains, let go of the key, wait for the end.
  void Work(CRig& rig, const std::vector<int>& modes) {
    for (int j = 0; j < kMeasurements; ++j)
      for (int mode : modes) {
        CThreadSynch::Key key;
        CCentralMessageService::SendMessage([&] { key = Begin(mode, j); });
        CMeasurementTrains trains(mode, j, key);
        for (const CTrain& train : trains.trains)
          rig.out->SendData(train);
        CThreadSynch::ThreadSynch().RemovePending(key);
        while (m_ended[mode].load() <= j && !m_stop.load())
          Sleep(1);
      }
  }

  outcome_t Run(const std::vector<std::vector<int>>& modesPerWorker) {
    CMainStation* station = nullptr;
    std::vector<CRig> rigs(modesPerWorker.size());
    Build(false, [&] {
      for (std::size_t w = 0; w < rigs.size(); ++w) {
        const CString name = CString(L"Train") + std::to_wstring(w).c_str();
        CModule* sender = Add(new CModule, CString(L"Sender") + name);
        rigs[w].out = new CtOutputWire;
        rigs[w].out->Create(name, sender);
        sender->AddModule(rigs[w].out);
        CThreadHead* head = Add(new CThreadHead, CString(L"Head") + name);
        rigs[w].buffered = new CtBufferWire(true);
        rigs[w].buffered->Create(name, head);
        head->AddModule(rigs[w].buffered);
      }
      station = Add(new CMainStation, L"Main");
      // The report window and the traffic light follow the shop through the
      // commands the sequencer sends while the trains come in.
      Add(new CReportWindowModule, L"Report");
      Add(new CAmpelModul, L"Ampel");
    });
    for (CRig& rig : rigs) {
      rig.buffered->Connect([station](const CTrain& train) { station->work_final(train); });
      rig.drainer = std::thread([&rig, this] {
        while (!m_drainStop.load()) {
          WaitForSingleObject(rig.buffered->DataWaitingEvent().m_hObject, 20);
          while (rig.buffered->DataWaiting())
            rig.buffered->ProcessData();
        }
      });
    }
    for (auto& ended : m_ended)
      ended = 0;
    m_incomplete = 0;
    std::atomic<unsigned> reads{0};
    // The defect report reads the shop on the GUI thread while the senders
    // write, as the report window does at its ticks.
    CReportContent report;
    report.shop = &m_sequencer->ResultShop();
    report.options.allModes = true;
    std::size_t reportRows = 0;
    const unsigned reader = CCentralMessageService::RegisterRegularCallback(
        [&] {
          m_seen = m_sequencer->ResultShop().ErrorList().size() + m_sequencer->ValueStore().SingleValueMap().size();
          report.Rebuild();
          reportRows = report.rows.size();
          ++reads;
        },
        25, true);

    SendText(Tobrekk::insert_candidate, L"SN stress");
    for (int m = 1; m <= kModes; ++m)
      Send(Tobrekk::begin_mode, m);
    std::atomic<std::size_t> done{0};
    std::vector<std::thread> workers;
    for (std::size_t w = 0; w < rigs.size(); ++w)
      workers.emplace_back([&, w] {
        Work(rigs[w], modesPerWorker[w]);
        ++done;
      });
    const bool finished = uitest::PumpUntil([&] { return done.load() == workers.size(); }, 60000);
    m_stop = !finished;
    for (std::thread& worker : workers)
      worker.join();
    EXPECT_TRUE(finished) << "the run did not end";
    for (int m = 1; m <= kModes; ++m)
      Send(Tobrekk::end_mode, m);
    Send(Tobrekk::remove_candidate);
    CCentralMessageService::UnRegisterRegularCallback(reader);
    EXPECT_GT(reads.load(), 0u);
    EXPECT_GT(reportRows, 0u) << "the report showed no errors while the senders wrote";
    report.Rebuild();
    EXPECT_FALSE(report.lineText.IsEmpty());

    m_drainStop = true;
    for (CRig& rig : rigs)
      rig.drainer.join();
    m_drainStop = false;

    outcome_t outcome;
    for (const auto& [key, error] : m_sequencer->ResultShop().ErrorList())
      std::get<0>(outcome).emplace_back(key, error.code());
    for (int m = -1; m <= kModes; ++m)
      if (m != 0)
        std::get<1>(outcome).push_back(m_sequencer->ResultShop().GetResultForMode(m, nullptr, nullptr, nullptr));
    EXPECT_EQ(m_incomplete.load(), 0) << "a measurement ended with values missing";
    m_root.reset();
    return outcome;
  }

  std::mutex m_lock;
  std::vector<std::wstring> m_ownerReports;
  PrWin::OutputHandler m_previousHandler;
  __int64 m_centreThread = -1;
  std::atomic<int> m_ended[kModes + 1] = {};
  std::atomic<int> m_incomplete{0};
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_drainStop{false};
  std::size_t m_seen = 0;  // what the reader saw last
};

TEST_F(SequencerStress, FourSendersGiveTheResultsOfOne) {
  CCentralMessageService service;
  Load(StressTables());
  const outcome_t one = Run({{1, 2, 3, 4}});
  const outcome_t four = Run({{1}, {2}, {3}, {4}});
  EXPECT_FALSE(std::get<0>(one).empty());
  EXPECT_EQ(std::get<0>(four), std::get<0>(one));
  EXPECT_EQ(std::get<1>(four), std::get<1>(one));
  std::lock_guard<std::mutex> lock(m_lock);
  EXPECT_TRUE(m_ownerReports.empty()) << (m_ownerReports.empty() ? L"" : m_ownerReports.front());
}

}  // namespace

}  // namespace sequencertest
