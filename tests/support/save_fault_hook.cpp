// Test builds only: the definition of the point before each system call of a save.
#include "support/save_fault_hook.h"

#include <signal.h>
#include <unistd.h>

namespace hakobune {

namespace {

struct Plan {
  std::optional<testing::SaveFault> fault;
  // Doubles as the step counter: its size before a push is the number of the step about to run.
  std::vector<SaveStep> seen;
  std::atomic<int>* shown_in = nullptr;
};

Plan& ThePlan() {
  static Plan plan;
  return plan;
}

}  // namespace

int AtSaveStep(SaveStep step) {
  Plan& plan = ThePlan();
  // Stored before the fault is looked at, so that a kill at this step leaves its number in the
  // word.
  if (plan.shown_in) plan.shown_in->store(static_cast<int>(step), std::memory_order_release);
  const int number = static_cast<int>(plan.seen.size());
  plan.seen.push_back(step);
  // The fault fires once at most: with step_number 2 the third step returns the error, and the
  // fourth, number 3, gets 0 again.
  if (!plan.fault || plan.fault->step_number != number) return 0;
  if (plan.fault->action == testing::FaultAction::kFail) return plan.fault->error;
  ::raise(SIGKILL);
  for (;;) ::pause();  // SIGKILL is never caught; the process ends here
}

namespace testing {

// Leaves shown_in as it is, so a word set by ShowSaveStepsIn stays in use across plans.
void PlanSaveFault(std::optional<SaveFault> fault) {
  ThePlan().fault = fault;
  ThePlan().seen.clear();
}

std::vector<SaveStep> SaveStepsSeen() { return ThePlan().seen; }

// The word is not owned: it must outlive every later step, or be taken out with nullptr.
void ShowSaveStepsIn(std::atomic<int>* word) { ThePlan().shown_in = word; }

const char* SaveStepName(SaveStep step) {
  switch (step) {
    case SaveStep::kCreateTemp:
      return "create temp file";
    case SaveStep::kWriteTemp:
      return "write temp file";
    case SaveStep::kTakeMode:
      return "take old mode";
    case SaveStep::kSyncTemp:
      return "fsync temp file";
    case SaveStep::kCloseTemp:
      return "close temp file";
    case SaveStep::kRename:
      return "rename";
    case SaveStep::kSyncFolder:
      return "fsync folder";
    case SaveStep::kOpenInPlace:
      return "open in place";
    case SaveStep::kReserve:
      return "reserve room";
    case SaveStep::kWriteInPlace:
      return "write in place";
    case SaveStep::kSyncInPlace:
      return "fsync written";
    case SaveStep::kTruncate:
      return "truncate";
    case SaveStep::kSyncTruncated:
      return "fsync truncated";
    case SaveStep::kCloseInPlace:
      return "close in place";
  }
  // The switch has no default, so compilers can warn of a step without a name; a value outside the
  // enumerators ends here.
  return "?";
}

bool IsSyncStep(SaveStep step) {
  return step == SaveStep::kSyncTemp || step == SaveStep::kSyncFolder || step == SaveStep::kSyncInPlace ||
         step == SaveStep::kSyncTruncated;
}

}  // namespace testing
}  // namespace hakobune
