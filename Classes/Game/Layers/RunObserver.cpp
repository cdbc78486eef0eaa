/*
 * Keeps one global observer pointer and two scope guards that report begin and end to it; a guard
 * stores its own copy, so both reports reach the same observer whatever is installed between.
 */
#include "Game/Layers/RunObserver.h"

namespace {

RunObserver* installedObserver = nullptr;

}  // namespace

void setRunObserver(RunObserver* observer) {
  installedObserver = observer;
}

RunObserver* runObserver() {
  return installedObserver;
}

RunWorkScope::RunWorkScope(RunObserver* observer) : observer_(observer) {
  if (observer_) observer_->runWork(true);
}

RunWorkScope::~RunWorkScope() {
  if (observer_) observer_->runWork(false);
}

SceneryDrawScope::SceneryDrawScope() : observer_(installedObserver) {
  if (observer_) observer_->sceneryWork(true);
}

SceneryDrawScope::~SceneryDrawScope() {
  if (observer_) observer_->sceneryWork(false);
}
