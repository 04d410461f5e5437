// The sequencer command server: receivers in construction order, a copy of
// the value for each, leaving at destruction, and the shared main-thread mode.
#include <gtest/gtest.h>

#include <cadrimo/cadrimo.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Delivery {
  std::wstring receiver;
  Tobrekk::sequencer_events_t event;
  VARTYPE type;
  std::wstring value;  // the value as text
};

class CRecordingReceiver : public CSequencerInterface {
public:
  CRecordingReceiver(std::vector<Delivery>& log, const wchar_t* name) : m_log(log), m_name(name) {}

  void OnSequencerEvent(Tobrekk::sequencer_events_t event, _variant_t value) override {
    _variant_t text;
    text.ChangeType(VT_BSTR, &value);
    m_log.push_back({m_name, event, value.vt, text.vt == VT_BSTR ? std::wstring(text.bstrVal) : L""});
    if (m_spoil) {
      // Whatever a receiver does with its copy stays with it.
      value.Clear();
      value = L"spoiled";
    }
    if (m_throw)
      throw std::runtime_error("receiver failed");
  }

  std::vector<Delivery>& m_log;
  std::wstring m_name;
  bool m_spoil = false;
  bool m_throw = false;
};

std::wstring Order(const std::vector<Delivery>& log) {
  std::wstring order;
  for (const Delivery& d : log)
    order += d.receiver + L" ";
  return order;
}

}  // namespace

TEST(SequencerCommandServer, ReceiversHearEveryEventInConstructionOrderUntilTheyAreDestroyed) {
  CSequencerCommandServer& server = CSequencerCommandServer::Server();
  const size_t before = server.Receivers().size();
  std::vector<Delivery> log;

  server.Message(Tobrekk::begin_mode, _variant_t(3));  // nobody listens: nothing happens
  {
    CRecordingReceiver a(log, L"A");
    {
      CRecordingReceiver b(log, L"B");
      CRecordingReceiver c(log, L"C");
      EXPECT_EQ(server.Receivers().size(), before + 3);
      server.Message(Tobrekk::begin_mode, _variant_t(3));
      server.Message(Tobrekk::end_mode, _variant_t(4));
      EXPECT_EQ(Order(log), L"A B C A B C ");
    }
    log.clear();
    server.Message(Tobrekk::insert_candidate, _variant_t(L"SN-17"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].receiver, L"A");
    EXPECT_EQ(log[0].event, Tobrekk::insert_candidate);
    EXPECT_EQ(log[0].type, VT_BSTR);
    EXPECT_EQ(log[0].value, L"SN-17");
  }
  EXPECT_EQ(server.Receivers().size(), before);
}

// A receiver that clears or replaces its copy must not change what the next
// one gets, for plain numbers as for texts the copy has to duplicate.
TEST(SequencerCommandServer, EveryReceiverGetsAnUntouchedCopyOfTheValue) {
  struct Case {
    _variant_t value;
    VARTYPE type;
    const wchar_t* text;
  };
  const Case cases[] = {
      {_variant_t(5), VT_INT, L"5"},
      {_variant_t(9L, VT_I4), VT_I4, L"9"},
      {_variant_t(L"SN 0815"), VT_BSTR, L"SN 0815"},
  };
  for (const Case& c : cases) {
    std::vector<Delivery> log;
    CRecordingReceiver first(log, L"first");
    CRecordingReceiver second(log, L"second");
    first.m_spoil = true;
    _variant_t sent = c.value;
    CSequencerCommandServer::Server().Message(Tobrekk::evaluate, sent);
    ASSERT_EQ(log.size(), 2u) << c.text;
    for (const Delivery& d : log) {
      EXPECT_EQ(d.type, c.type) << d.receiver;
      EXPECT_EQ(d.value, c.text) << d.receiver;
    }
    EXPECT_EQ(sent.vt, c.type) << "the sender's own value is not the one cleared";
  }
}

TEST(SequencerCommandServer, RegisteringTwiceCallsTwiceAndReleasingAStrangerChangesNothing) {
  CSequencerCommandServer& server = CSequencerCommandServer::Server();
  const size_t before = server.Receivers().size();
  std::vector<Delivery> log;
  CRecordingReceiver twice(log, L"T");
  server.Register(twice);
  server.Message(Tobrekk::evaluate, _variant_t(1));
  EXPECT_EQ(Order(log), L"T T ");

  server.Release(twice);  // only one of the two registrations goes
  std::vector<Delivery> strangerLog;
  CRecordingReceiver stranger(strangerLog, L"S");
  server.Release(stranger);
  server.Release(stranger);  // not registered any more: ignored
  EXPECT_EQ(server.Receivers().size(), before + 1);
  ASSERT_FALSE(server.Receivers().empty());
  EXPECT_EQ(server.Receivers().back(), &twice);
}

TEST(SequencerCommandServer, AFailingReceiverEndsTheDeliveryAndTheSenderSeesIt) {
  std::vector<Delivery> log;
  CRecordingReceiver a(log, L"A");
  CRecordingReceiver b(log, L"B");
  a.m_throw = true;
  EXPECT_THROW(CSequencerCommandServer::Server().Message(Tobrekk::begin_measurement, _variant_t(1)),
               std::runtime_error);
  EXPECT_EQ(Order(log), L"A ");
}

TEST(SequencerCommandServer, CopiesShareTheReceiversAndMovesTakeThemOver) {
  std::vector<Delivery> log;
  CRecordingReceiver a(log, L"A");
  CSequencerCommandServer& server = CSequencerCommandServer::Server();
  server.MainThreadMode(4);
  CSequencerCommandServer copy(server);
  EXPECT_EQ(copy.Receivers(), server.Receivers());
  EXPECT_EQ(copy.MainThreadMode(), 4);

  CSequencerCommandServer moved(std::move(copy));
  EXPECT_TRUE(copy.Receivers().empty());
  EXPECT_EQ(moved.Receivers(), server.Receivers());
  EXPECT_EQ(moved.MainThreadMode(), 4);
  copy.Message(Tobrekk::evaluate, _variant_t(1));  // an emptied server calls no one
  EXPECT_TRUE(log.empty());
  server.MainThreadMode(0);
}

TEST(SequencerCommandServer, TheMainThreadModeIsSharedByServerAndReceivers) {
  std::vector<Delivery> log;
  CRecordingReceiver receiver(log, L"R");
  CSequencerCommandServer& server = CSequencerCommandServer::Server();
  EXPECT_EQ(server.MainThreadMode(), 0);
  EXPECT_EQ(receiver.MainThreadMode(), 0);
  server.MainThreadMode(2);
  EXPECT_EQ(receiver.MainThreadMode(), 2);
  server.MainThreadMode(0);
}

TEST(SequencerCommandServer, AValueThatCannotBeCopiedRaisesItsComError) {
  std::vector<Delivery> log;
  CRecordingReceiver receiver(log, L"R");
  _variant_t broken;
  broken.vt = 0x0FFF;  // no variant type
  EXPECT_THROW(CSequencerCommandServer::Server().Message(Tobrekk::evaluate, broken), _com_error);
  EXPECT_TRUE(log.empty());
  broken.vt = VT_EMPTY;
}
