// The exported names that modules of other libraries register for, send and
// read: the phase texts, the names whose text differs from the constant, the
// texts with a bullet between their words, and the archive post-processing
// commands by step and by text.
#include <gtest/gtest.h>

#include <cadrimo/cadrimo.h>

#include <string>
#include <vector>

namespace {

TEST(CommandNamesTest, TextsOfTheConstants) {
  struct Case {
    const wchar_t* constant;
    const wchar_t* text;
  };
  const std::vector<Case> cases = {
      {mcSetSpecialMode, L"SetSpecialMode"},
      {mcCreate, L"$Create"},
      {mcPostCreate, L"$PostCreate"},
      {mcShutdown, L"$Shutdown"},
      {mcFileSave, L"$FileSave"},
      {mcIdle, L"$Idle"},
      {mcRevertToDefaults, L"RevertToDefaults"},
      {mcReReadSeas, L"ReReadSeas"},
      {mcInsertCandidate, L"InsertCandidate"},
      {mcMilestone, L"GenerateMilestone"},
      {mcAddErrorEntry, L"AddErrorEntryToResultShop"},
      {mcSetPhysMode, L"SetPhysicalMode"},
      {mcMeasureFinished, L"MeasureFinishedMode"},
      {mcWaveRecorderCommand, L"WaveRecoderCommand"},
      {mcParamDbLoadCandidateParams, L"LookupCandidateDatabase"},
      {mcNeutralSerialIdent, L"xxx"},
      {mcWunekSystemSerial, L"WunekBoxSerial"},
      {mcWunekMuxFrames, L"MuxFrames"},
      {wpWavPlaybackCalibFromWave, L"WavPlaybackCalibrationFromWave"},
      {wpSoundCardInput, L"SoundCardInputRunning"},
      {wpArchivePlaybackRunning, L"ArchivePlaybackRunning"},
  };
  // Building a std::wstring from the expected text makes EXPECT_EQ compare characters; two plain
  // wchar_t pointers would be compared by address.
  for (const Case& c : cases)
    EXPECT_EQ(std::wstring(c.text), c.constant);
}

TEST(CommandNamesTest, StateTextsJoinTheirWordsWithABullet) {
  // The bullet is given as code point 0x2022, so the check does not depend on the encoding in
  // which this source file is saved.
  EXPECT_EQ((std::wstring{L'W', L'u', L'n', L'e', L'k', L'S', L'y', L's', L't', L'e', L'm', 0x2022, L'O', L'K'}),
            mcWunekSystemOK);
  // The cast to wchar_t is needed because a std::wstring cannot be joined with a plain int.
  EXPECT_EQ(std::wstring(L"WunekSystem") + wchar_t(0x2022) + L"Eco", mcWunekSystemEco);
  EXPECT_EQ(std::wstring(L"Calibration") + wchar_t(0x2022) + L"OK", mcCalibrationOK);
  // Here the bullet ends the text and no second word follows it.
  EXPECT_EQ(std::wstring(L"CalibInfo4WavPlayer") + wchar_t(0x2022), mcCalibInfo4WavePlayer);
}

TEST(CommandNamesTest, PostProcessingCommandsByStepAndByText) {
  const std::vector<std::wstring> texts = {L"DiesesArchivLumetrieren", L"DiesesArchivKleben",
                                           L"ArchivePostProcessingStep3", L"ArchivePostProcessingStep4",
                                           L"ArchivePostProcessingStep5"};
  // Steps count from 1 and the vector from 0, so step 4 is checked against texts[3],
  // "ArchivePostProcessingStep4", once from number to text and once back.
  for (unsigned step = 1; step <= 5; ++step) {
    EXPECT_EQ(texts[step - 1], mcArchivePostProcessing::CommandText(step).GetString());
    EXPECT_EQ(step, mcArchivePostProcessing::CommandStep(texts[step - 1].c_str()));
  }
  // 0 and 6 are the direct neighbours of the valid range 1 to 5, and 0xFFFFFFFF is the largest
  // 32-bit value; each must give an empty text.
  for (unsigned outside : {0u, 6u, 0xFFFFFFFFu})
    EXPECT_TRUE(mcArchivePostProcessing::CommandText(outside).IsEmpty()) << outside;
  // 0 can stand for "no such command" because no step has that number. The lower-case text shows
  // that case matters, and the one without its digit that a matching beginning is not enough.
  for (const wchar_t* unknown : {L"", L"Unknown", L"archivepostprocessingstep4", L"ArchivePostProcessingStep"})
    EXPECT_EQ(0u, mcArchivePostProcessing::CommandStep(unknown)) << unknown;
  EXPECT_EQ(0u, mcArchivePostProcessing::CommandStep(nullptr));
}

}  // namespace
