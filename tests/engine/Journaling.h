#pragma once
// A node of any kind that notes its life cycle in a shared journal as
// "<name>.enter", ".finished", ".exit" and ".destroyed".

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace testsupport {

template <typename Base>
class Journaling : public Base {
 public:
  static engine::RefPtr<Journaling> create(std::string name, std::vector<std::string>* journal) {
    return engine::RefPtr<Journaling>::adopt(new Journaling(std::move(name), journal));
  }
  void onEnter() override {
    Base::onEnter();
    journal_->push_back(name_ + ".enter");
  }
  void onEnterTransitionDidFinish() override {
    Base::onEnterTransitionDidFinish();
    journal_->push_back(name_ + ".finished");
  }
  void onExit() override {
    journal_->push_back(name_ + ".exit");
    Base::onExit();
  }
  ~Journaling() override { journal_->push_back(name_ + ".destroyed"); }

 private:
  Journaling(std::string name, std::vector<std::string>* journal)
      : name_(std::move(name)), journal_(journal) {}
  std::string name_;
  std::vector<std::string>* journal_;
};

}  // namespace testsupport
