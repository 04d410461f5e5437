// The evaluation windows' modules leave the command dispatcher when they are
// destroyed: a module taken out of a running tree is not called again.

#include <gtest/gtest.h>

#include <cadrimo/CommandNames.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowsTestSupport.h"
#include "tobrekk/windows/Ampel.h"
#include "tobrekk/windows/DiggerWindow.h"
#include "tobrekk/windows/ReportWindow.h"
#include "tobrekk/windows/TableWindow.h"

namespace modulecommandstest {

class ModuleCommands : public windowstest::WindowsTest {};

TEST_F(ModuleCommands, ADestroyedModuleIsNotCalledAgain) {
  const std::vector<std::pair<const wchar_t*, std::function<CModule*()>>> modules{
      {L"CAmpelModul", [] { return new CAmpelModul; }},
      {L"CReportWindowModule", [] { return new CReportWindowModule; }},
      {L"CDiggerWindowModule", [] { return new CDiggerWindowModule; }},
      {L"CTableWindowModule", [] { return new CTableWindowModule; }},
  };
  const std::int64_t before = m_dispatcher.NrClients(mcRefreshReport);
  for (const auto& [name, make] : modules) {
    std::unique_ptr<CModule> module(make());
    module->Create(name, &m_root);
    EXPECT_GT(m_dispatcher.NrClients(mcRefreshReport), before) << name;
    module.reset();
    EXPECT_EQ(m_dispatcher.NrClients(mcRefreshReport), before) << name;
    // Nothing is left to call into the freed module.
    m_dispatcher.ProcessCommand(mcRefreshReport);
    m_dispatcher.ProcessCommand(mcInsertCandidate);
    m_dispatcher.ProcessCommand(mcPreferencesChanging, 0);
  }
}

}  // namespace modulecommandstest
