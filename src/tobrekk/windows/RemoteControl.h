// Remote control: per channel N one process-wide registry of the one command
// receiver that takes the channel's text messages. Register, Release and
// Message take no lock: callers use a channel from one thread.
#pragma once

#include <framework/FrameworkCore.h>

template <int N>
class CRemoteControl;

// What a measurement program implements to receive a channel's messages.
template <class TRemote>
class CCommandReceiver {
public:
  virtual ~CCommandReceiver() = default;
  // The message's text; true when the receiver handled it.
  virtual bool OnRemoteMessage(const wchar_t* text) = 0;
};

template <int N>
class CRemoteControl {
public:
  using receiver_t = CCommandReceiver<CRemoteControl<N>>;

  // The channel's instance, made on first use; defined in the library once.
  static CRemoteControl& Object();

  // Replaces any receiver registered before.
  void Register(receiver_t& receiver) { m_receiver = &receiver; }
  // Removes the receiver only when it is the registered one.
  void Release(receiver_t& receiver) {
    if (m_receiver == &receiver)
      m_receiver = nullptr;
  }
  // The receiver's answer; false without a receiver.
  bool Message(const wchar_t* text) { return m_receiver ? m_receiver->OnRemoteMessage(text) : false; }

  CRemoteControl(const CRemoteControl&) = delete;
  CRemoteControl& operator=(const CRemoteControl&) = delete;

private:
  CRemoteControl() = default;

  receiver_t* m_receiver = nullptr;  // not owned
};

// Channel 4 is not provided.
extern template class TOBREKK_API CRemoteControl<0>;
extern template class TOBREKK_API CRemoteControl<1>;
extern template class TOBREKK_API CRemoteControl<2>;
extern template class TOBREKK_API CRemoteControl<3>;
extern template class TOBREKK_API CRemoteControl<5>;
