// What the tests of Rapport runs share: Rapports built line by line, pages
// that answer page commands as scripted, the output of a run collected, and
// a fixed tick clock.
#pragma once

#include <cadrimo/CommandDispatcher.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RapportTestHelpers.h"

namespace rapporttest {

struct Zeile {
  const wchar_t* command;
  const wchar_t* a1 = L"";
  const wchar_t* a2 = L"";
  const wchar_t* a3 = L"";
  const wchar_t* a4 = L"";
  const wchar_t* a5 = L"";
  const wchar_t* mode = L"";
  const wchar_t* channel = L"";
  const wchar_t* location = L"";
};

// Classified lines, as reading them from a sea gives.
inline void Zeilen(CRapport& rapport, const std::vector<Zeile>& lines) {
  for (const Zeile& z : lines)
    rapport.NeuerBefehl()->Setzen(z.command, z.a1, z.a2, z.a3, z.a4, z.a5, z.mode, z.channel, z.location, L"", L"",
                                  L"");
}

// Every text the run writes, in order, with its category and style.
class CAusgabe {
public:
  CAusgabe() {
    PrWin::InstallOutputHandler([this](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
      m_text += text;
      m_styles.push_back(static_cast<int>(category) * 1000 + static_cast<int>(style));
    });
  }
  CAusgabe(const CAusgabe&) = delete;
  CAusgabe& operator=(const CAusgabe&) = delete;
  ~CAusgabe() { PrWin::UninstallOutputHandler(); }
  const std::wstring& Text() const { return m_text; }
  bool Enthaelt(const std::wstring& piece) const { return m_text.find(piece) != std::wstring::npos; }
  const std::vector<int>& Stile() const { return m_styles; }
  void Leeren() { m_text.clear(); }

private:
  std::wstring m_text;
  std::vector<int> m_styles;
};

// Pages that answer each page command as scripted (1 when not scripted)
// and may act while answering.
class CSkriptSeiten : public CCommandDispatcherClient {
public:
  explicit CSkriptSeiten(CCommandDispatcher& dispatcher, const wchar_t* name = L"pages") : m_dispatcher(dispatcher) {
    dispatcher.AddClient(CFernbedienung::kFernbedienen, this, &CSkriptSeiten::On, name);
  }
  CSkriptSeiten(const CSkriptSeiten&) = delete;
  CSkriptSeiten& operator=(const CSkriptSeiten&) = delete;
  ~CSkriptSeiten() { m_dispatcher.RemoveClient(CFernbedienung::kFernbedienen, this); }

  std::map<std::wstring, long> answers;
  long standard = 1;
  std::function<void(const std::wstring&)> beimSenden;
  std::vector<std::wstring> sent;
  std::vector<FernbedienArgumente> arguments;
  std::vector<FernbedienClavis> keys;

private:
  long On(std::uint32_t, const void* data, const wchar_t* text, const void*) {
    sent.emplace_back(text);
    FernbedienArgumente a;
    FernbedienClavis k;
    CFernbedienung::ArgumenteHolen(data, a, k);
    arguments.push_back(a);
    keys.push_back(k);
    if (beimSenden)
      beimSenden(text);
    auto found = answers.find(text);
    return found == answers.end() ? standard : found->second;
  }
  CCommandDispatcher& m_dispatcher;
};

// A clock that moves 42 ticks at every reading while a test runs.
struct CTestTicks {
  CTestTicks() {
    Stand() = 1000;
    CRapport::TickQuelleSetzen([]() -> unsigned long { return Stand() += 42; });
  }
  CTestTicks(const CTestTicks&) = delete;
  CTestTicks& operator=(const CTestTicks&) = delete;
  ~CTestTicks() { CRapport::TickQuelleSetzen(nullptr); }
  static unsigned long& Stand() {
    static unsigned long ticks = 0;
    return ticks;
  }
};

}  // namespace rapporttest
