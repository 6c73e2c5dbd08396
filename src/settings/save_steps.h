#pragma once
// The system calls of a settings save, one name each, and the point before each where a
// test build can stop the process or make the call fail. Only the test programs are built
// with HAKOBUNE_SAVE_FAULTS (tests/support/save_fault_hook.cpp); in the program the point
// is a constant that the compiler removes, so the save pays nothing for it.
namespace hakobune {

enum class SaveStep : int {
  // The new file put in place by a rename.
  kCreateTemp,
  kWriteTemp,  // each write call
  kTakeMode,
  kSyncTemp,
  kCloseTemp,
  kRename,
  kSyncFolder,
  // The rewrite where the file stands, for a hard-linked file or a read-only folder.
  kOpenInPlace,
  kReserve,
  kWriteInPlace,  // each write call
  kSyncInPlace,
  kTruncate,
  kSyncTruncated,
  kCloseInPlace,
};
inline constexpr int kSaveStepCount = static_cast<int>(SaveStep::kCloseInPlace) + 1;

#ifdef HAKOBUNE_SAVE_FAULTS
// Runs before `step`'s system call: 0 lets the call run, an errno value makes the step
// fail with it instead. It may also end the process there and never return.
int AtSaveStep(SaveStep step);
#else
constexpr int AtSaveStep(SaveStep) { return 0; }
#endif

}  // namespace hakobune
