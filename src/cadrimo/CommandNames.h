// Names shared by the modules of a test run: the dispatcher commands they
// exchange, the texts of the life-cycle phases, the Messages-sea flags of
// playback sources, and the commands of the archive post-processing steps.
#pragma once

#include <framework/FrameworkCore.h>

// Phases of the command "SetSpecialMode" (codes 1 to 7).
extern CADRIMO_API const wchar_t mcSetSpecialMode[];
extern CADRIMO_API const wchar_t mcCreate[];
extern CADRIMO_API const wchar_t mcPostCreate[];
extern CADRIMO_API const wchar_t mcShutdown[];
extern CADRIMO_API const wchar_t mcFileSave[];
extern CADRIMO_API const wchar_t mcIdle[];
extern CADRIMO_API const wchar_t mcRevertToDefaults[];
extern CADRIMO_API const wchar_t mcReReadSeas[];

extern CADRIMO_API const wchar_t mcPreferencesChanging[];
extern CADRIMO_API const wchar_t mcDisplayLanguageChanged[];

// The test sequence.
extern CADRIMO_API const wchar_t mcPreInsertCandidate[];
extern CADRIMO_API const wchar_t mcInsertCandidate[];
extern CADRIMO_API const wchar_t mcModifyCandidate[];
extern CADRIMO_API const wchar_t mcInsertCandidateCompleted[];
extern CADRIMO_API const wchar_t mcRemoveCandidate[];
extern CADRIMO_API const wchar_t mcPostRemoveCandidate[];
extern CADRIMO_API const wchar_t mcAbortTestRun[];
extern CADRIMO_API const wchar_t mcEndOfTest[];
extern CADRIMO_API const wchar_t mcMilestone[];
extern CADRIMO_API const wchar_t mcAddErrorEntry[];
extern CADRIMO_API const wchar_t mcCriticalFault[];
extern CADRIMO_API const wchar_t mcSetNormalMode[];
extern CADRIMO_API const wchar_t mcEndNormalMode[];
extern CADRIMO_API const wchar_t mcSetPhysMode[];
extern CADRIMO_API const wchar_t mcMeasureStarted[];
extern CADRIMO_API const wchar_t mcMeasureFinished[];
extern CADRIMO_API const wchar_t mcMeasureCancelled[];
extern CADRIMO_API const wchar_t mcRefreshReport[];
extern CADRIMO_API const wchar_t mcRetype[];
extern CADRIMO_API const wchar_t mcWaitForOperatorChoice[];
extern CADRIMO_API const wchar_t mcFreezeScopes[];
extern CADRIMO_API const wchar_t mcStartAudioSources[];
extern CADRIMO_API const wchar_t mcStopAudioSources[];
extern CADRIMO_API const wchar_t mcActivateWunekInput[];
extern CADRIMO_API const wchar_t mcWaveRecorderCommand[];
extern CADRIMO_API const wchar_t mcParamDbLoadCandidateParams[];
extern CADRIMO_API const wchar_t mcParamDbInterfaceRecache[];
extern CADRIMO_API const wchar_t mcProject[];

// Module wires: an input wire asks the output wires of its name to connect
// (code 1) or disconnect (code 0).
extern CADRIMO_API const wchar_t mcConnectWire[];

// Names and state texts of the measuring system.
extern CADRIMO_API const wchar_t mcNeutralSerialIdent[];
extern CADRIMO_API const wchar_t mcWunekSystemSerial[];
extern CADRIMO_API const wchar_t mcWunekSystemOK[];
extern CADRIMO_API const wchar_t mcWunekSystemEco[];
extern CADRIMO_API const wchar_t mcCalibrationOK[];
extern CADRIMO_API const wchar_t mcCalibInfo4WavePlayer[];
extern CADRIMO_API const wchar_t mcWunekMuxFrames[];

// Messages-sea flags of the playback sources (McGetPlaybackStatus).
extern CADRIMO_API const wchar_t wpWavPlaybackRunning[];
extern CADRIMO_API const wchar_t wpWavPlaybackNoRecording[];
extern CADRIMO_API const wchar_t wpWavPlaybackNoLearning[];
extern CADRIMO_API const wchar_t wpWavPlaybackNoArchive[];
extern CADRIMO_API const wchar_t wpWavPlaybackBlockSpsCommands[];
extern CADRIMO_API const wchar_t wpWavPlaybackCalibFromWave[];
extern CADRIMO_API const wchar_t wpWavPlaybackSpeed[];
extern CADRIMO_API const wchar_t wpSoundCardInput[];
extern CADRIMO_API const wchar_t wpArchivePlaybackRunning[];

// The five commands a storage module sends, in step order with the step as
// code, after it has filed an archive.
namespace mcArchivePostProcessing {

constexpr unsigned FirstStep = 1;
constexpr unsigned LastStep = 5;

// Empty for a step outside 1 to 5.
CADRIMO_API CString CommandText(unsigned step);
// 0 for a text that names no step.
CADRIMO_API unsigned CommandStep(const wchar_t* text);

}  // namespace mcArchivePostProcessing

// Holds back the ticks of inhibitable timer modules (nonzero code) or lets
// them go again (0).
extern CADRIMO_API const wchar_t mcInhibitTimers[];
