// A client of both page-command names that records what reaches it (name,
// code, text and copies of both blocks) and answers with a set code. The
// tests of every page that sends or receives page commands use it.
#pragma once

#include <cadrimo/CommandDispatcher.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvanel/archive/Fernbedienung.h"

namespace orvaneltest {

struct RecordedCommand {
  std::wstring name;  // "LumetraFernbedienen" or "LumetraTutEtwas"
  std::uint32_t code = 0;
  std::wstring text;
  bool hadData = false;
  std::optional<FernbedienClavis> keys;  // empty: the key pointer was null
  std::optional<FernbedienArgumente> arguments;
};

class CFernbedienRecorder : public CCommandDispatcherClient {
public:
  // Registers for both names, behind the clients already there.
  explicit CFernbedienRecorder(CCommandDispatcher& dispatcher, long answer = 0)
      : m_dispatcher(dispatcher), m_answer(answer) {
    dispatcher.AddClient(CFernbedienung::kFernbedienen, this, &CFernbedienRecorder::OnFernbedienen, L"recorder");
    dispatcher.AddClient(CFernbedienung::kTutEtwas, this, &CFernbedienRecorder::OnTutEtwas, L"recorder");
  }
  CFernbedienRecorder(const CFernbedienRecorder&) = delete;
  CFernbedienRecorder& operator=(const CFernbedienRecorder&) = delete;
  ~CFernbedienRecorder() {
    m_dispatcher.RemoveClient(CFernbedienung::kFernbedienen, this);
    m_dispatcher.RemoveClient(CFernbedienung::kTutEtwas, this);
  }

  void Answer(long answer) { m_answer = answer; }
  const std::vector<RecordedCommand>& Commands() const { return m_commands; }
  void Clear() { m_commands.clear(); }

private:
  long OnFernbedienen(std::uint32_t code, const void* data, const wchar_t* text, const void*) {
    Record(CFernbedienung::kFernbedienen, code, data, text);
    return m_answer;
  }
  long OnTutEtwas(std::uint32_t code, const void* data, const wchar_t* text, const void*) {
    Record(CFernbedienung::kTutEtwas, code, data, text);
    return 0;
  }
  void Record(const wchar_t* name, std::uint32_t code, const void* data, const wchar_t* text) {
    RecordedCommand command;
    command.name = name;
    command.code = code;
    command.text = text ? text : L"";
    command.hadData = data != nullptr;
    if (const auto* blocks = static_cast<const FernbedienDaten*>(data)) {
      if (blocks->keys)
        command.keys = *blocks->keys;
      if (blocks->arguments)
        command.arguments = *blocks->arguments;
    }
    m_commands.push_back(std::move(command));
  }

  CCommandDispatcher& m_dispatcher;
  long m_answer;
  std::vector<RecordedCommand> m_commands;
};

}  // namespace orvaneltest
