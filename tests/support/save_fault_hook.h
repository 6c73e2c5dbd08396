#pragma once
// The test side of the points in a settings save (settings/save_steps.h): a test plans
// what happens at the n-th step of the next saves, and reads which steps a save went
// through. Linked into the test programs only, never into the program.
#include <atomic>
#include <optional>
#include <vector>

#include "settings/save_steps.h"

namespace hakobune::testing {

enum class FaultAction { kKill, kFail };

struct SaveFault {
  int step_number;  // counted from 0 over every step since the plan was made
  FaultAction action;
  int error = 0;  // the errno value of kFail
};

// Starts counting and recording the steps anew; at step `fault->step_number` the process
// is killed with SIGKILL, or the step fails with `fault->error`. No fault: steps run.
void PlanSaveFault(std::optional<SaveFault> fault);

// The steps reached since the last plan, in order.
std::vector<SaveStep> SaveStepsSeen();

// Before every step the hook stores the step's number in `word`, which a parent that
// kills this process at a random moment can read afterwards in shared memory.
void ShowSaveStepsIn(std::atomic<int>* word);

const char* SaveStepName(SaveStep step);

// Whether the step flushes a file or folder to the disk: where a failing disk shows as EIO.
bool IsSyncStep(SaveStep step);

}  // namespace hakobune::testing
