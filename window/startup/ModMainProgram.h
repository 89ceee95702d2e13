#pragma once
// The start-up services of the program itself: message boxes, the network
// planner environment, file dialogs and the status window; the real welcome
// window and the planner settings wizard of the dialog factory.
#include <memory>

#include "ModMain.h"

class TPlannerEnvironment;

class TProgramStartupServices : public TStartupServices {
 public:
  TProgramStartupServices();
  ~TProgramStartupServices() override;
  void Install(TProg& prog, TKVIniFile& settings) override;
  void Uninstall() override;
  int RunWelcome(bool newPlanner) override;
  bool FileDetailsAvailable() const override;
  std::unique_ptr<TFileDetailsDialog> CreateFileDetails() override;
  void ShowAbortBox(const QString& text) override;

 private:
  std::unique_ptr<TPlannerEnvironment> environment_;
};
