/*
 * Sends text over numbered message channels and checks that the one registered receiver gets it
 * and that its answer comes back, or false when nobody is registered. A channel is a process-wide
 * object, one for each template argument, so a registration outlives the test body; the receivers
 * live on the stack and are released or replaced before they go. The last test examines the
 * runtime class record of an interface class that is known by name but cannot be created.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "tobrekk/tobrekk.h"

namespace {

template <int N>
class Receiver : public CCommandReceiver<CRemoteControl<N>> {
public:
  explicit Receiver(bool answer = true) : m_answer(answer) {}
  bool OnRemoteMessage(const wchar_t* text) override {
    last = text;
    ++count;
    return m_answer;
  }
  std::wstring last;
  int count = 0;

private:
  bool m_answer;
};

TEST(RemoteControlTest, MessageReachesOnlyTheRegisteredReceiver) {
  auto& channel = CRemoteControl<2>::Object();
  EXPECT_EQ(&channel, &CRemoteControl<2>::Object());
  EXPECT_FALSE(channel.Message(L"start")) << "nobody registered";

  Receiver<2> first, second(false);
  channel.Register(first);
  EXPECT_TRUE(channel.Message(L"start"));
  EXPECT_EQ(L"start", first.last);
  channel.Release(second);
  EXPECT_TRUE(channel.Message(L"again")) << "releasing another receiver changes nothing";
  EXPECT_EQ(2, first.count);

  // Registering second displaces first without a Release: first.count stays at 2 from here on.
  channel.Register(second);
  EXPECT_FALSE(channel.Message(L"stop")) << "the receiver's answer";
  // A false from Message can also mean that nobody is registered; the count shows that second was
  // reached and refused.
  EXPECT_EQ(1, second.count);
  EXPECT_EQ(2, first.count);
  channel.Release(second);
  EXPECT_FALSE(channel.Message(L"late"));
  EXPECT_EQ(1, second.count);
}

TEST(RemoteControlTest, ChannelsAreIndependent) {
  Receiver<1> one;
  Receiver<5> five;
  CRemoteControl<1>::Object().Register(one);
  CRemoteControl<5>::Object().Register(five);
  EXPECT_FALSE(CRemoteControl<0>::Object().Message(L"zero"));
  EXPECT_FALSE(CRemoteControl<3>::Object().Message(L"three"));
  EXPECT_EQ(0, one.count);
  EXPECT_TRUE(CRemoteControl<5>::Object().Message(L"five"));
  EXPECT_EQ(0, one.count);
  EXPECT_EQ(L"five", five.last);
  CRemoteControl<1>::Object().Release(one);
  CRemoteControl<5>::Object().Release(five);
}

TEST(CalibratorInterfaceTest, KnownByNameButNotCreatable) {
  const CRuntimeClass* rc = RUNTIME_CLASS(CCalibratorInterface);
  EXPECT_STREQ("CCalibratorInterface", rc->m_lpszClassName);
  EXPECT_EQ(RUNTIME_CLASS(CSpecialModeClient), rc->m_pfnGetBaseClass());
  EXPECT_EQ(nullptr, rc->m_pfnCreateObject);
  EXPECT_EQ(nullptr, CRuntimeClass::CreateObject(L"CCalibratorInterface"));
  EXPECT_EQ(static_cast<int>(sizeof(CSpecialModeClient)), rc->m_nObjectSize);
  EXPECT_TRUE(std::is_abstract_v<CCalibratorSignalSource>);
  // Without a virtual destructor a derived object must not be deleted through a
  // CCalibratorSignalSource pointer.
  EXPECT_FALSE(std::has_virtual_destructor_v<CCalibratorSignalSource>);
}

}  // namespace
