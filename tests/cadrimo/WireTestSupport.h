// Helpers of the wire tests: a tree whose root has its own dispatcher,
// receiving modules whose handlers record what they get, and trains of data
// and key wagons built by hand.
#pragma once

#include "CadrimoTestSupport.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace wiretest {

// A root module serving its tree with its own dispatcher. The dispatcher
// outlives the tree, as it does in the program.
struct CTree {
  CCommandDispatcher dispatcher;
  std::unique_ptr<CModule> root;

  CTree() : root(new CModule) {
    root->ConnectCommandDispatcher(&dispatcher);
    root->Create(L"Root", nullptr);
  }

  CModule* Add(CModule* parent, const wchar_t* name) { return Add(parent, name, new CModule); }
  template <class T>
  T* Add(CModule* parent, const wchar_t* name, T* module, int bitmapId = 12) {
    module->SetBitmapId(bitmapId);
    cadtest::AddChild(parent ? parent : root.get(), name, module);
    return module;
  }

  long Phase(std::uint32_t code) { return dispatcher.ProcessCommand(mcSetSpecialMode, code, nullptr, L""); }
};

// What one delivery over a module wire showed the receiver.
struct SDelivery {
  std::wstring receiver;
  std::uint32_t code;
  const void* data;
  std::wstring text;
  const void* parameter;
  CModule* sender;
  int infoTag;
  std::wstring strTag;
};

// A module that receives over module wires; it answers with a fixed result
// and may leave a receipt.
class CReceiver : public CModule, public CCommandDispatcherClient {
public:
  CReceiver(std::vector<SDelivery>& log, long result = 0) : m_log(log), m_result(result) {}

  long OnData(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter) {
    const CModuleInputWire* in = wire;
    m_log.push_back({std::wstring(InstanceName().GetString()), code, data, text ? text : L"<null>", parameter,
                     in ? in->Sender() : nullptr, in ? in->DataInfoTag() : -1,
                     in && in->DataStrTag() ? in->DataStrTag() : L"<null>"});
    if (in && !receipt.empty())
      in->SetDataReceipt(receipt.data(), receipt.size());
    return m_result;
  }

  // Connects the receiver's input wire of the name with OnData.
  CModuleInputWire* Listen(const wchar_t* name, const void* parameter = nullptr) {
    wire = CModuleInputWire::FindAndConnectInWire(this, &CReceiver::OnData, name, parameter, false);
    return wire;
  }

  std::vector<SDelivery>& m_log;
  long m_result;
  CModuleInputWire* wire = nullptr;
  std::vector<unsigned char> receipt;
};

inline unsigned long DataTag() { return MarshalingYard::TagToId("DATA"); }
inline unsigned long TsoTag() { return MarshalingYard::ID<CThreadSynch::Key>::id(); }

// A train of one data wagon of the given size whose bytes count up from the
// first one; optionally a key wagon in front, as an object or as flat bytes.
class CTestTrain {
public:
  enum KeyForm { noKey, keyObject, keyBytes, keyTooShort };

  explicit CTestTrain(std::size_t size, unsigned char first = 0, KeyForm form = noKey,
                      CThreadSynch::Key key = CThreadSynch::Key())
      : m_payload(size), m_key(key) {
    for (std::size_t i = 0; i < size; ++i)
      m_payload[i] = static_cast<unsigned char>(first + i);
    if (form == keyObject) {
      CTrain::SWagon wagon{TsoTag(), 0, &m_key, nullptr};
      train.append(&wagon);
    } else if (form == keyBytes || form == keyTooShort) {
      // A short wagon carries only the key's first half.
      m_key.write(m_keyBytes);
      const std::uint64_t bytes = form == keyBytes ? sizeof m_keyBytes : sizeof m_keyBytes / 2;
      CTrain::SWagon wagon{TsoTag(), CTrain::headlen + bytes, nullptr, m_keyBytes};
      train.append(&wagon);
    }
    CTrain::SWagon data{DataTag(), CTrain::headlen + size, nullptr, m_payload.data()};
    train.append(&data);
  }
  CTestTrain(const CTestTrain&) = delete;
  CTestTrain& operator=(const CTestTrain&) = delete;

  CTrain train;

private:
  std::vector<unsigned char> m_payload;
  CThreadSynch::Key m_key;
  unsigned char m_keyBytes[16] = {};
};

// The first payload byte of the train's data wagon, -1 without one.
inline int FirstDataByte(const CTrain& train) {
  const CTrain::SWagon* cursor = train.begin();
  const CTrain::SWagon* wagon = train.find_id(DataTag(), cursor);
  if (wagon == train.end() || wagon->length <= CTrain::headlen)
    return -1;
  return static_cast<const unsigned char*>(wagon->data)[0];
}

// Texts of the collected messages with the given category and level, in order.
inline std::vector<std::wstring> Texts(const std::vector<seatest::Message>& messages, PrWin::Category category,
                                       PrWin::Style level) {
  std::vector<std::wstring> texts;
  for (const auto& m : messages)
    if (m.category == category && (m.style & PrWin::LevelMask) == level)
      texts.push_back(m.text);
  return texts;
}

}  // namespace wiretest
