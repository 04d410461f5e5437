#include "cadrimo/CommandNames.h"


#include <cwchar>

const wchar_t mcSetSpecialMode[] = L"SetSpecialMode";
const wchar_t mcCreate[] = L"$Create";
const wchar_t mcPostCreate[] = L"$PostCreate";
const wchar_t mcShutdown[] = L"$Shutdown";
const wchar_t mcFileSave[] = L"$FileSave";
const wchar_t mcIdle[] = L"$Idle";
const wchar_t mcRevertToDefaults[] = L"RevertToDefaults";
const wchar_t mcReReadSeas[] = L"ReReadSeas";

// Code 1 after the preferences were read anew, any other code before they
// are saved.
const wchar_t mcPreferencesChanging[] = L"PreferencesChanging";
const wchar_t mcDisplayLanguageChanged[] = L"DisplayLanguageChanged";

const wchar_t mcPreInsertCandidate[] = L"PreInsertCandidate";
const wchar_t mcInsertCandidate[] = L"InsertCandidate";
const wchar_t mcModifyCandidate[] = L"ModifyCandidate";
const wchar_t mcInsertCandidateCompleted[] = L"InsertCandidateCompleted";
const wchar_t mcRemoveCandidate[] = L"RemoveCandidate";
const wchar_t mcPostRemoveCandidate[] = L"PostRemoveCandidate";
const wchar_t mcAbortTestRun[] = L"AbortTestRun";
const wchar_t mcEndOfTest[] = L"EndOfTest";
const wchar_t mcMilestone[] = L"GenerateMilestone";
const wchar_t mcAddErrorEntry[] = L"AddErrorEntryToResultShop";
const wchar_t mcCriticalFault[] = L"CriticalFault";
const wchar_t mcSetNormalMode[] = L"SetNormalMode";
const wchar_t mcEndNormalMode[] = L"EndNormalMode";
const wchar_t mcSetPhysMode[] = L"SetPhysicalMode";
const wchar_t mcMeasureStarted[] = L"MeasureStarted";
const wchar_t mcMeasureFinished[] = L"MeasureFinishedMode";
const wchar_t mcMeasureCancelled[] = L"MeasureCancelled";
const wchar_t mcRefreshReport[] = L"RefreshReport";
const wchar_t mcRetype[] = L"Retype";
const wchar_t mcWaitForOperatorChoice[] = L"WaitForOperatorChoice";
const wchar_t mcFreezeScopes[] = L"FreezeScopes";
const wchar_t mcStartAudioSources[] = L"StartAudioSources";
const wchar_t mcStopAudioSources[] = L"StopAudioSources";
const wchar_t mcActivateWunekInput[] = L"ActivateWunekInput";
// The spelling is the one the wave recorder listens for.
const wchar_t mcWaveRecorderCommand[] = L"WaveRecoderCommand";
const wchar_t mcParamDbLoadCandidateParams[] = L"LookupCandidateDatabase";
const wchar_t mcParamDbInterfaceRecache[] = L"ParamDbInterfaceRecache";
const wchar_t mcProject[] = L"Project";

const wchar_t mcConnectWire[] = L"ConnectWire";

// The state texts join their words with a bullet (U+2022).
const wchar_t mcNeutralSerialIdent[] = L"xxx";
const wchar_t mcWunekSystemSerial[] = L"WunekBoxSerial";
const wchar_t mcWunekSystemOK[] = L"WunekSystem\x2022OK";
const wchar_t mcWunekSystemEco[] = L"WunekSystem\x2022" L"Eco";
const wchar_t mcCalibrationOK[] = L"Calibration\x2022OK";
const wchar_t mcCalibInfo4WavePlayer[] = L"CalibInfo4WavPlayer\x2022";
const wchar_t mcWunekMuxFrames[] = L"MuxFrames";

const wchar_t wpWavPlaybackRunning[] = L"WavPlaybackRunning";
const wchar_t wpWavPlaybackNoRecording[] = L"WavPlaybackNoRecording";
const wchar_t wpWavPlaybackNoLearning[] = L"WavPlaybackNoLearning";
const wchar_t wpWavPlaybackNoArchive[] = L"WavPlaybackNoArchive";
const wchar_t wpWavPlaybackBlockSpsCommands[] = L"WavPlaybackBlockSpsCommands";
const wchar_t wpWavPlaybackCalibFromWave[] = L"WavPlaybackCalibrationFromWave";
const wchar_t wpWavPlaybackSpeed[] = L"WavPlaybackSpeed";
const wchar_t wpSoundCardInput[] = L"SoundCardInputRunning";
const wchar_t wpArchivePlaybackRunning[] = L"ArchivePlaybackRunning";

namespace mcArchivePostProcessing {

namespace {

// Index 0 is step 1.
const wchar_t* const kCommands[LastStep] = {
    L"DiesesArchivLumetrieren",    L"DiesesArchivKleben",         L"ArchivePostProcessingStep3",
    L"ArchivePostProcessingStep4", L"ArchivePostProcessingStep5",
};

}  // namespace

CString CommandText(unsigned step) {
  if (step < FirstStep || step > LastStep)
    return CString();
  return CString(kCommands[step - FirstStep]);
}

unsigned CommandStep(const wchar_t* text) {
  if (!text)
    return 0;
  for (unsigned step = FirstStep; step <= LastStep; ++step)
    if (wcscmp(kCommands[step - FirstStep], text) == 0)
      return step;
  return 0;
}

}  // namespace mcArchivePostProcessing

const wchar_t mcInhibitTimers[] = L"InhibitTimers";
