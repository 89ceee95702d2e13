#pragma once
// A message presenter for tests: keeps every box it is asked to show and
// answers from a script (OK when the script has run out).
#include <deque>
#include <vector>

#include "ModMessages.h"

class TMessageRecorder : public TMessagePresenter {
 public:
  int Show(const TMessageBox& box) override {
    Shown.push_back(box);
    if (Answers.empty()) return mrOK;
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
  }

  std::vector<TMessageBox> Shown;
  std::deque<int> Answers;
};
